/*
 * Decides whether a widget takes input from its own flags and the canvas groups above it, whose
 * pointers are cached until the structure epoch changes.
 */
#include "platform/ui/ui_selectable.h"

#include "platform/object.h"
#include "platform/ui/ui_canvas.h"

namespace vx {

bool UISelectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Read from the groups on every call, so toggling one takes effect without a new lookup.
  auto off = [](const UICanvasGroup* g) { return g->enabled() && !g->interactable; };
  if (groupsEpoch_ != GameObject::structureEpoch()) {
    groupCount_ = 0;
    for (const Transform* t = &transform(); t; t = t->parent()) {
      auto* g = t->gameObject().GetComponent<UICanvasGroup>();
      if (!g) continue;
      if (groupCount_ == int(groups_.size())) {
        // A fifth group does not fit; -1 sends this and later calls to the full walk.
        groupCount_ = -1;
        break;
      }
      groups_[size_t(groupCount_++)] = g;
    }
    groupsEpoch_ = GameObject::structureEpoch();
  }
  if (groupCount_ < 0) {
    for (const Transform* t = &transform(); t; t = t->parent())
      if (auto* g = t->gameObject().GetComponent<UICanvasGroup>(); g && off(g)) return false;
    return true;
  }
  for (int i = 0; i < groupCount_; ++i)
    if (off(groups_[size_t(i)])) return false;
  return true;
}

}  // namespace vx
