/*
 * Draws a sprite at its object's pose, in the world or on the screen.
 */
#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/object.h"

namespace vx {

void SpriteRenderer::Draw(Canvas& canvas) {
  if (sprite.empty()) return;
  const Transform& t = transform();
  Vec2 s = t.lossyScale();
  Vec2 world{size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
  if (screenSpace) {
    Vec2 p = t.position();
    canvas.ScreenDrawSprite(sprite, p - world * 0.5f, world, color);
    return;
  }
  // A flip on a mirrored object cancels out: flipX true with s.x = -2 passes false.
  canvas.DrawSprite(sprite, t.position(), world, t.rotation(), flipX != (s.x < 0), flipY != (s.y < 0), color);
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::SpriteRenderer)
