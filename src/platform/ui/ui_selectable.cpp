#include "platform/ui/ui_selectable.h"

#include "platform/object.h"
#include "platform/ui/ui_canvas.h"

namespace vx {

bool UISelectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<UICanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

}  // namespace vx
