#include "level_objects/switches/group_check.h"

#include <set>

#include "level_objects/lasers/on_off_laser.h"
#include "level_objects/switches/platform_move_controller.h"
#include "level_objects/switches/switches.h"
#include "platform/engine.h"

namespace SwitchGroupCheck {

namespace {
std::string Named(const vx::Component& c) { return "'" + c.gameObject().name + "' (" + std::string(c.TypeName()) + ")"; }

bool Carries(const vx::GameObject& o, const char* type) {
  for (auto& c : o.components())
    if (c->IsAlive() && c->TypeName() == type) return true;
  return false;
}
}  // namespace

std::string Problem(vx::Engine& e) {
  std::set<const vx::GameObject*> grouped;
  for (auto* g : e.FindObjectsOfType<SwitchGroup>(true)) {
    size_t switches = 0, targets = 0;
    for (auto& r : g->Switches()) {
      if (!r) continue;
      if (!Carries(*r.Get(), g->SwitchKind()))
        return "switch group " + Named(*g) + " lists '" + r->name + "' as a switch, but it has no " + g->SwitchKind();
      grouped.insert(r.Get());
      ++switches;
    }
    for (auto& r : g->Targets()) {
      if (!r) continue;
      if (!Carries(*r.Get(), g->TargetKind()))
        return "switch group " + Named(*g) + " lists '" + r->name + "' as a target, but it has no " + g->TargetKind();
      grouped.insert(r.Get());
      ++targets;
    }
    if (switches > 0 && targets == 0) return "switch group " + Named(*g) + " has switches but no target";
    if (targets > 0 && switches == 0) return "switch group " + Named(*g) + " has targets but no switch";
    if (switches == 0 && targets == 0) return "switch group " + Named(*g) + " is empty";
  }
  for (auto* l : e.FindObjectsOfType<LeverPullBase>(true))
    if (!grouped.count(&l->gameObject())) return "switch " + Named(*l) + " belongs to no group, so it drives nothing";
  for (auto* b : e.FindObjectsOfType<PushButtonBase>(true))
    if (!grouped.count(&b->gameObject())) return "switch " + Named(*b) + " belongs to no group, so it drives nothing";
  for (auto* p : e.FindObjectsOfType<PlatformMoveController>(true))
    if (!grouped.count(&p->gameObject())) return "target " + Named(*p) + " belongs to no group, so no switch moves it";
  // A laser outside every group is a fixed barrier, which levels may want.
  return "";
}

}  // namespace SwitchGroupCheck
