/*
 * Starts one endless eased tween on the object's local position, so a moving parent carries the
 * whole path along.
 */
#include "level_objects/platform_move.h"

#include "platform/object.h"
#include "platform/tween.h"

VX_REGISTER_COMPONENT(PlatformMove)

void PlatformMove::Start() {
  vx::Vec2 start = transform().localPosition();
  vx::Tweens::MoveLocal(transform(), start + offset, duration)
      .SetEase(vx::Ease::InOutSine)
      .SetDelay(delay)
      .SetLoops(-1, vx::LoopType::Yoyo);
}
