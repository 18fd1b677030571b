// Flat shapes drawn in code: boxes, rounded boxes, circles, polygons and lines, with an outline of
// a fixed pixel width so they read the same at any zoom.
#pragma once
#include <vector>

#include "platform/registry.h"
#include "platform/render/renderer.h"

namespace vx {

class ShapeRenderer : public Renderer {
 public:
  VX_TYPE_NAME("ShapeRenderer")
  enum class Shape { Rect, RoundedRect, Circle, Polygon, Line };

  Shape shape = Shape::Rect;
  Vec2 size{1, 1};            // Rect, RoundedRect (world units before the object's scale)
  float radius = 0.5f;        // Circle
  std::vector<Vec2> points;   // Polygon and Line, in the object's local space
  Color fillColor;
  Color outlineColor = Color::Rgb(0, 0, 0);
  float outlineWidth = 0;     // reference pixels; 0 draws no outline
  float cornerRadius = 0.15f; // RoundedRect
  float lineWidth = 0.1f;     // Line, world units
  bool closed = false;        // Line: joins the last point to the first

  void Fields(FieldVisitor& f) override {
    Renderer::Fields(f);
    f.Enum("shape", shape, {"Rect", "RoundedRect", "Circle", "Polygon", "Line"});
    f("size", size);
    f("radius", radius);
    f("points", points);
    f("fillColor", fillColor);
    f("outlineColor", outlineColor);
    f("outlineWidth", outlineWidth);
    f("cornerRadius", cornerRadius);
    f("lineWidth", lineWidth);
    f("closed", closed);
  }
  void Draw(Canvas& canvas) override;

 private:
  std::vector<Vec2> world_;  // the points placed in the world, reused every frame
};

}  // namespace vx
