/*
 * Walks the level's switch groups, judging each entry by whether its object carries the component
 * type the group names, then looks for levers, buttons and platforms that no group has claimed.
 * The first pass fills a set of accepted objects and the second pass tests against it, so the
 * group loop has to finish first. Findings are gathered as text, in the order they are met.
 */
#include "level_objects/switches/group_check.h"

#include <set>

#include "level_objects/lasers/on_off_laser.h"
#include "level_objects/switches/platform_move_controller.h"
#include "level_objects/switches/switches.h"
#include "platform/engine.h"

namespace SwitchGroupCheck {

namespace {
std::string Named(const vx::Component& c) { return "'" + c.gameObject().name + "' (" + std::string(c.TypeName()) + ")"; }

// Matches the exact type name, so a component of a derived class does not pass under its base's
// name. Dead components are ignored.
bool Carries(const vx::GameObject& o, const char* type) {
  for (auto& c : o.components())
    if (c->IsAlive() && c->TypeName() == type) return true;
  return false;
}
}  // namespace

std::vector<std::string> Problems(vx::Engine& e) {
  std::vector<std::string> out;
  std::set<const vx::GameObject*> grouped;
  for (auto* g : e.FindObjectsOfType<SwitchGroup>(true)) {
    size_t switches = 0, targets = 0;
    for (auto& r : g->Switches()) {
      // An unset entry gives no message and no count, so a list of nothing but unset entries reads
      // as empty.
      if (!r) continue;
      // A wrong-kind entry is reported but not counted: a group with one such switch and one good
      // target yields two messages, this one and "has targets but no switch".
      if (!Carries(*r.Get(), g->SwitchKind())) {
        out.push_back("switch group " + Named(*g) + " lists '" + r->name + "' as a switch, but it has no " + g->SwitchKind());
        continue;
      }
      grouped.insert(r.Get());
      ++switches;
    }
    for (auto& r : g->Targets()) {
      if (!r) continue;
      if (!Carries(*r.Get(), g->TargetKind())) {
        out.push_back("switch group " + Named(*g) + " lists '" + r->name + "' as a target, but it has no " + g->TargetKind());
        continue;
      }
      grouped.insert(r.Get());
      ++targets;
    }
    if (switches > 0 && targets == 0) out.push_back("switch group " + Named(*g) + " has switches but no target");
    if (targets > 0 && switches == 0) out.push_back("switch group " + Named(*g) + " has targets but no switch");
    if (switches == 0 && targets == 0) out.push_back("switch group " + Named(*g) + " is empty");
  }
  for (auto* l : e.FindObjectsOfType<LeverPullBase>(true))
    if (!grouped.count(&l->gameObject())) out.push_back("switch " + Named(*l) + " belongs to no group, so it drives nothing");
  for (auto* b : e.FindObjectsOfType<PushButtonBase>(true))
    if (!grouped.count(&b->gameObject())) out.push_back("switch " + Named(*b) + " belongs to no group, so it drives nothing");
  for (auto* p : e.FindObjectsOfType<PlatformMoveController>(true))
    if (!grouped.count(&p->gameObject())) out.push_back("target " + Named(*p) + " belongs to no group, so no switch moves it");
  // A laser outside every group is a fixed barrier, which levels may want.
  return out;
}

std::string Problem(vx::Engine& e) {
  auto all = Problems(e);
  return all.empty() ? "" : all.front();
}

}  // namespace SwitchGroupCheck
