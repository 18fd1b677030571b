/*
 * Draws a polyline in one of three styles, after WorldPoints has brought the positions into world
 * space. Strokes go down widest first, so each later one leaves the rim of the one before it
 * showing.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"

namespace vx {

VX_REGISTER_COMPONENT(LineRenderer)

void LineRenderer::Fields(FieldVisitor& f) {
  Renderer::Fields(f);
  f("positions", positions);
  f("useWorldSpace", useWorldSpace);
  f("width", width);
  f("color", color);
  f("outlineColor", outlineColor);
  f("outlineWidth", outlineWidth);
  f.Enum("style", style, {"Solid", "Glow", "Links"});
  f("linkLength", linkLength);
  f("linkOffset", linkOffset);
}

void LineRenderer::SetPosition(int i, Vec2 p) {
  if (i < 0) return;
  // Writing past the end grows the list: index 4 on two points also creates 2 and 3 with default
  // values.
  if (size_t(i) >= positions.size()) positions.resize(size_t(i) + 1);
  positions[size_t(i)] = p;
}

Vec2 LineRenderer::GetPosition(int i) const {
  return i >= 0 && size_t(i) < positions.size() ? positions[size_t(i)] : Vec2{};
}

const std::vector<Vec2>& LineRenderer::WorldPoints() {
  // The returned reference is to this buffer, so the next call overwrites what an earlier caller
  // still holds.
  world_.clear();
  const Transform& t = transform();
  for (Vec2 p : positions) world_.push_back(useWorldSpace ? p : t.TransformPoint(p));
  return world_;
}

void LineRenderer::Draw(Canvas& canvas) {
  const auto& pts = WorldPoints();
  if (pts.size() < 2) return;
  auto A = [&](Color c) { return c.WithAlpha(c.a * alpha); };
  float outline = outlineWidth > 0 && outlineColor.a > 0 ? outlineWidth * canvas.PixelSize() : 0.f;
  switch (style) {
    case Style::Solid:
      if (outline > 0) canvas.DrawPolyline(pts, width + 2 * outline, A(outlineColor));
      canvas.DrawPolyline(pts, width, A(color));
      break;
    case Style::Glow: {
      Color halo = color.WithAlpha(color.a * 0.3f);
      canvas.DrawPolyline(pts, width * 3.f, A(halo));
      // Glow takes its outline from the line's own colour; outlineColor only decides, by its
      // alpha, whether there is one.
      if (outline > 0) canvas.DrawPolyline(pts, width + 2 * outline, A(color.Darker(0.6f)));
      canvas.DrawPolyline(pts, width, A(color));
      canvas.DrawPolyline(pts, width * 0.35f, A(Color{1, 1, 1, 0.9f}));
      break;
    }
    case Style::Links: {
      // Links alternate between a flat oval and a thin bar, like a chain seen from the side.
      float step = std::max(linkLength, 0.02f);
      // A running chain starts part of the way into a link pair.
      float shift = std::fmod(std::fabs(linkOffset), 2 * step);
      // With linkLength 0.25 and linkOffset 0.3, shift is 0.3, so k is 1 and first is 0.05: the
      // line opens on a thin bar with 0.05 already cut off.
      int k = shift >= step ? 1 : 0;
      float first = shift >= step ? shift - step : shift;
      for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[i + 1];
        float len = (b - a).Length();
        // Repeated points give no direction to divide out.
        if (len < 1e-5f) continue;
        Vec2 d = (b - a) / len;
        // k runs on across corners, while s starts again at -first on every segment.
        for (float s = -first; s < len; s += step, ++k) {
          Vec2 p0 = a + d * std::max(0.f, s), p1 = a + d * std::min(len, s + step);
          float w = k % 2 == 0 ? width : width * 0.45f;
          if (outline > 0) canvas.DrawLine(p0, p1, w + 2 * outline, A(outlineColor));
          canvas.DrawLine(p0, p1, w, A(color));
        }
      }
      break;
    }
  }
}

}  // namespace vx
