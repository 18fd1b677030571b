// Tweens: move, scale, rotate, fade and size over time with easing, delay, loops and callbacks.
// (placeholder: the full tween library replaces this)
#pragma once

namespace vx {
class TweenManager {
 public:
  void Update(float deltaTime, float unscaledDeltaTime) { (void)deltaTime; (void)unscaledDeltaTime; }
};
}  // namespace vx
