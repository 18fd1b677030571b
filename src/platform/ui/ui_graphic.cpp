/*
 * Combines a graphic's own settings with those of the enabled UICanvasGroup components on its
 * object and ancestors.
 */
#include "platform/ui/ui_graphic.h"

#include "platform/object.h"
#include "platform/ui/ui_canvas.h"

namespace vx {

float UIGraphic::EffectiveAlpha() const {
  float a = alpha;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<UICanvasGroup>(); g && g->enabled()) a *= g->alpha;
  // Alpha 0.8 under two groups of 0.5 gives 0.2.
  return math::Clamp01(a);
}

bool UIGraphic::GroupsBlockRaycasts() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<UICanvasGroup>(); g && g->enabled() && !g->blocksRaycasts)
      return false;
  return true;
}

}  // namespace vx
