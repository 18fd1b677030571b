/*
 * Draws one shape through a Canvas: the transform gives position, rotation and scale, and
 * screenSpace then picks the Screen calls in reference pixels or the world calls. Fills go down
 * first with the outline on top, except for lines, where the order is reversed. Loops and
 * transformed points are built in world_, one buffer shared by the cases, so each case refills it
 * before drawing from it.
 */
#include "platform/render/shape_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"

namespace vx {

namespace {
// A rectangle's outline as a closed loop, for the outline pass.
void RectLoop(Vec2 center, Vec2 half, float rot, std::vector<Vec2>& out) {
  out.clear();
  const Vec2 c[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  // Four corners are enough, without repeating the first, because the callers pass closed as true.
  for (Vec2 p : c) out.push_back(center + p.Rotated(rot));
}

void RoundedLoop(Vec2 center, Vec2 half, float r, float rot, std::vector<Vec2>& out) {
  out.clear();
  r = std::clamp(r, 0.f, std::min(half.x, half.y));
  const Vec2 centres[4] = {{half.x - r, half.y - r}, {-half.x + r, half.y - r}, {-half.x + r, -half.y + r},
                           {half.x - r, -half.y + r}};
  constexpr int k = 6;
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= k; ++i) {
      float t = (float(c) + float(i) / float(k)) * 0.5f * math::kPi;
      Vec2 p{centres[c].x + std::cos(t) * r, centres[c].y + std::sin(t) * r};
      out.push_back(center + p.Rotated(rot));
    }
}
}  // namespace

void ShapeRenderer::Draw(Canvas& canvas) {
  const Transform& t = transform();
  Vec2 pos = t.position(), s = t.lossyScale();
  float rot = t.rotation();
  // A mirrored scale still gives positive extents: size 4 at scale -2 gives half 4.
  Vec2 half{size.x * std::fabs(s.x) * 0.5f, size.y * std::fabs(s.y) * 0.5f};
  // A radius or line width is a single number, so it follows the larger axis: radius 1 at scale
  // (2, 3) becomes 3, and circles stay round.
  float scaleMax = std::max(std::fabs(s.x), std::fabs(s.y));
  bool outlined = outlineWidth > 0 && outlineColor.a > 0;

  if (screenSpace) {
    // Interface shapes: position and sizes are reference pixels, y down, no rotation.
    switch (shape) {
      case Shape::Rect:
        // The screen call wants the top left corner: pos (100, 50) with half (20, 10) gives (80,
        // 40).
        canvas.ScreenFillRect(pos - half, half * 2.f, fillColor);
        if (outlined) {
          RectLoop(pos, half, 0, world_);
          canvas.ScreenDrawPolyline(world_, outlineWidth, outlineColor, true);
        }
        break;
      case Shape::RoundedRect:
        canvas.ScreenFillRoundedRect(pos - half, half * 2.f, cornerRadius * scaleMax, fillColor);
        if (outlined) {
          RoundedLoop(pos, half, cornerRadius * scaleMax, 0, world_);
          canvas.ScreenDrawPolyline(world_, outlineWidth, outlineColor, true);
        }
        break;
      case Shape::Circle:
        canvas.ScreenFillCircle(pos, radius * scaleMax, fillColor);
        if (outlined) canvas.ScreenDrawCircle(pos, radius * scaleMax, outlineWidth, outlineColor);
        break;
      case Shape::Polygon:
      case Shape::Line:
        world_.clear();
        // The signed scale is kept here, so a negative one mirrors the points.
        for (Vec2 p : points) world_.push_back(pos + Vec2{p.x * s.x, p.y * s.y});
        if (shape == Shape::Polygon) {
          canvas.ScreenFillPolygon(world_, fillColor);
          if (outlined) canvas.ScreenDrawPolyline(world_, outlineWidth, outlineColor, true);
        } else {
          if (outlined)
            canvas.ScreenDrawPolyline(world_, lineWidth * scaleMax + 2 * outlineWidth, outlineColor, closed);
          canvas.ScreenDrawPolyline(world_, lineWidth * scaleMax, fillColor, closed);
        }
        break;
    }
    return;
  }

  // outlineWidth is in reference pixels, so world drawing converts it to world units and the
  // outline keeps its thickness on screen at any zoom.
  float outline = outlineWidth * canvas.PixelSize();
  switch (shape) {
    case Shape::Rect:
      canvas.FillRect(pos, half * 2.f, rot, fillColor);
      if (outlined) {
        RectLoop(pos, half, rot, world_);
        canvas.DrawPolyline(world_, outline, outlineColor, true);
      }
      break;
    case Shape::RoundedRect:
      canvas.FillRoundedRect(pos, half * 2.f, cornerRadius * scaleMax, rot, fillColor);
      if (outlined) {
        RoundedLoop(pos, half, cornerRadius * scaleMax, rot, world_);
        canvas.DrawPolyline(world_, outline, outlineColor, true);
      }
      break;
    case Shape::Circle:
      canvas.FillCircle(pos, radius * scaleMax, fillColor);
      if (outlined) canvas.DrawCircle(pos, radius * scaleMax, outline, outlineColor);
      break;
    case Shape::Polygon:
      world_.clear();
      for (Vec2 p : points) world_.push_back(t.TransformPoint(p));
      canvas.FillPolygon(world_, fillColor);
      if (outlined) canvas.DrawPolyline(world_, outline, outlineColor, true);
      break;
    case Shape::Line:
      world_.clear();
      for (Vec2 p : points) world_.push_back(t.TransformPoint(p));
      // The outline is a wider line underneath.
      if (outlined) canvas.DrawPolyline(world_, lineWidth * scaleMax + 2 * outline, outlineColor, closed);
      canvas.DrawPolyline(world_, lineWidth * scaleMax, fillColor, closed);
      break;
  }
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::ShapeRenderer)
