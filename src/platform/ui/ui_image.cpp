/*
 * Draws a widget as a sprite or as stacked filled shapes: outline first, then lower edge, then
 * face, each painted over the last.
 */
#include "platform/ui/ui_image.h"

#include <algorithm>

#include "platform/registry.h"

namespace vx {

namespace {
void Fill(Canvas& c, Vec2 p, Vec2 s, float r, Color color) {
  if (s.x <= 0 || s.y <= 0 || color.a <= 0) return;
  // A radius over half the shorter side would make the corners overlap.
  r = std::min(r, std::min(s.x, s.y) * 0.5f);
  if (r > 0.5f) c.ScreenFillRoundedRect(p, s, r, color);
  else c.ScreenFillRect(p, s, color);
}
Color Faded(Color c, float a) { return c.WithAlpha(c.a * a); }
}  // namespace

void UIImage::Draw(Canvas& canvas) {
  UIArea area = Area();
  float a = EffectiveAlpha();
  if (area.size.x <= 0 || area.size.y <= 0 || a <= 0) return;
  if (!sprite.empty()) {
    canvas.ScreenDrawSprite(sprite, area.position, area.size, Faded(color, a));
    return;
  }
  Vec2 s = UIRect::ScaleOf(gameObject());
  float k = std::min(std::fabs(s.x), std::fabs(s.y));  // outlines and corners shrink with a scaling popup
  Vec2 p = area.position, size = area.size;
  float r = cornerRadius * k;
  if (outlineWidth > 0) {
    Fill(canvas, p, size, r, Faded(outlineColor, a));
    float w = outlineWidth * k;
    // Insets the face by the outline: with cornerRadius 20, outlineWidth 4 and scale 0.5, r goes
    // from 10 to 8, which keeps the corners concentric.
    p += Vec2{w, w};
    size -= Vec2{2 * w, 2 * w};
    r = std::max(0.f, r - w);
  }
  if (lowerEdge > 0) {
    Color edge = lowerEdgeColor.a > 0 ? lowerEdgeColor : color.Darker(0.7f);
    Fill(canvas, p, size, r, Faded(edge, a));
    // The top stays put, so the edge shows below the face.
    size.y -= lowerEdge * k;
  }
  Fill(canvas, p, size, r, Faded(color, a));
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::UIImage)
