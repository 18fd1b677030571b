// A picture from assets/ at the object's pose; a negative x scale mirrors it.
#pragma once
#include <string>

#include "platform/registry.h"
#include "platform/render/renderer.h"

namespace vx {

class SpriteRenderer : public Renderer {
 public:
  VX_TYPE_NAME("SpriteRenderer")
  std::string sprite;  // asset path, "sprites/lamp.svg"
  Vec2 size{1, 1};     // world units before the object's scale
  Color color;         // tint
  bool flipX = false, flipY = false;

  void Fields(FieldVisitor& f) override {
    Renderer::Fields(f);
    f("sprite", sprite);
    f("size", size);
    f("color", color);
    f("flipX", flipX);
    f("flipY", flipY);
  }
  void Draw(Canvas& canvas) override;
};

}  // namespace vx
