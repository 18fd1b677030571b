// A line of text centred on the object, in the game's font.
#pragma once
#include <string>

#include "platform/registry.h"
#include "platform/render/renderer.h"

namespace vx {

class TextRenderer : public Renderer {
 public:
  VX_TYPE_NAME("TextRenderer")
  std::string text;
  float height = 0.5f;  // font size in world units (reference pixels when screenSpace)
  Color color;
  bool bold = true;

  void Fields(FieldVisitor& f) override {
    Renderer::Fields(f);
    f("text", text);
    f("height", height);
    f("color", color);
    f("bold", bold);
  }
  void Draw(Canvas& canvas) override;
};

}  // namespace vx
