/*
 * Sizes one line of text, places it in its rectangle and hands it to the canvas. Empty or fully
 * transparent text, or text less than 1 high, is not drawn.
 */
#include "platform/ui/ui_text.h"

#include <cmath>

#include "platform/registry.h"

namespace vx {

void UIText::Draw(Canvas& canvas) {
  if (text.empty()) return;
  float a = EffectiveAlpha();
  if (a <= 0) return;
  UIArea area = Area();
  float height = fontSize * std::fabs(UIRect::ScaleOf(gameObject()).y);
  if (height < 1) return;
  if (bestFit && area.size.x > 0) {
    float w = canvas.ScreenTextSize(text, height, bold).x;
    // Treats width as proportional to height: 250 wide at height 50 in a 200 wide area gives 40.
    if (w > area.size.x) height *= area.size.x / w;
  }
  Vec2 anchor{area.Center().x, area.Center().y};
  int align = 1;
  if (alignment == TextAlign::Left) {
    anchor.x = area.position.x;
    align = 0;
  } else if (alignment == TextAlign::Right) {
    anchor.x = area.position.x + area.size.x;
    align = 2;
  }
  canvas.ScreenDrawText(text, anchor, height, color.WithAlpha(color.a * a), align, bold);
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::UIText)
