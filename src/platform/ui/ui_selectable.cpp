#include "platform/ui/ui_selectable.h"

#include "platform/object.h"
#include "platform/ui/ui_canvas.h"

namespace vx {

bool UISelectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  if (groupsEpoch_ != GameObject::structureEpoch()) {
    groups_.clear();
    for (const Transform* t = &transform(); t; t = t->parent())
      if (auto* g = t->gameObject().GetComponent<UICanvasGroup>()) groups_.push_back(g);
    groupsEpoch_ = GameObject::structureEpoch();
  }
  for (const UICanvasGroup* g : groups_)
    if (g->enabled() && !g->interactable) return false;
  return true;
}

}  // namespace vx
