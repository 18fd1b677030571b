// The base of interface widgets that draw: a screen-space renderer with a colour, laid out by the
// object's UIRect (or its parent's), faded by its own alpha and every UICanvasGroup above it.
#pragma once
#include "platform/render/renderer.h"
#include "platform/ui/ui_rect.h"

namespace vx {

class UIGraphic : public Renderer {
 public:
  UIGraphic() { screenSpace = true; }
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;  // takes pointer hits, so it blocks what lies below

  void Fields(FieldVisitor& f) override {
    Renderer::Fields(f);
    f("color", color);
    f("raycastTarget", raycastTarget);
  }
  UIArea Area() const { return UIRect::AreaOf(gameObject()); }
  // Renderer alpha times the alpha of every group above.
  float EffectiveAlpha() const;
  // False when a group above turns raycasts off.
  bool GroupsBlockRaycasts() const;
};

}  // namespace vx
