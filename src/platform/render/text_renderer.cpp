#include "platform/render/text_renderer.h"

#include <cmath>

#include "platform/object.h"

namespace vx {

void TextRenderer::Draw(Canvas& canvas) {
  if (text.empty()) return;
  const Transform& t = transform();
  // Text never mirrors; only the size follows the scale.
  float h = height * std::fabs(t.lossyScale().y);
  if (screenSpace) {
    canvas.ScreenDrawText(text, t.position(), h, color, 1, bold);
    return;
  }
  canvas.DrawText(text, t.position(), h, color, t.rotation(), bold);
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::TextRenderer)
