// Tweens: move, scale, rotate, fade, interface sizes and anchored positions over time, with
// easing, delay, loops and callbacks.
//
//   vx::Tweens::Scale(transform(), {1, 1}, 0.3f).SetEase(vx::Ease::OutBack).SetUpdate(true)
//       .OnComplete([this] { ... });
//
// A tween belongs to a target (an object or component); when the target is destroyed the tween
// ends silently. Start values are read when the delay ends, so a tween created ahead of time
// starts from wherever its target is by then.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/callback.h"
#include "platform/lifetime.h"
#include "platform/math.h"

namespace vx {

class Transform;
class Renderer;
class UIRect;
class UIImage;
class UIText;

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic,
  InBounce, OutBounce, InOutBounce,
  InCirc,
};
// The names scene files write for Ease, in enum order.
const std::vector<const char*>& EaseNames();
// Eased progress for t in 0..1 (back and elastic overshoot outside 0..1).
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

class TweenManager;

// A handle to a running tween; stays safe to use after the tween ended (it then does nothing).
class Tween {
 public:
  Tween() = default;
  Tween& SetEase(Ease ease);
  // Waits this many seconds before starting; the delay is not repeated by loops.
  Tween& SetDelay(float seconds);
  // loops: how many times the tween plays (-1 forever); Yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: runs on real time, so it goes on while Time::timeScale is 0.
  Tween& SetUpdate(bool unscaledTime);
  Tween& OnComplete(Callback<void()> fn);
  Tween& OnUpdate(Callback<void()> fn);
  // Stops the tween; with complete, it first goes to its end value and runs OnComplete.
  void Kill(bool complete = false);
  bool IsActive() const;
  // Seconds played (delay included).
  float Elapsed() const;

 private:
  friend class TweenManager;
  Tween(TweenManager* m, uint32_t index, uint32_t generation) : manager_(m), index_(index), generation_(generation) {}
  TweenManager* manager_ = nullptr;
  uint32_t index_ = 0, generation_ = 0;
};

// Up to four floats: the common shape of every tweened value.
struct TweenValue {
  float v[4] = {0, 0, 0, 0};
};

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;

  // Advances every tween; the engine calls it each frame after the routines.
  void Update(float deltaTime, float unscaledDeltaTime);

  // The general form behind the facade: `components` floats of a value read by get, written by set.
  Tween Create(Lifetime* target, int components, Callback<TweenValue()> get, Callback<void(const TweenValue&)> set,
               TweenValue to, float duration);
  // Kills every tween of target; returns how many.
  int Kill(const Lifetime* target, bool complete = false);
  void KillAll();
  int ActiveCount() const;

 private:
  friend class Tween;
  struct Data;
  Data* Find(uint32_t index, uint32_t generation) const;
  void Finish(Data& d, bool runComplete);
  void Release(uint32_t index);
  void Apply(Data& d, float elapsed);

  std::vector<std::unique_ptr<Data>> slots_;
  std::vector<uint32_t> free_;
  std::vector<std::unique_ptr<Data>> spare_;  // made ahead, never handed out yet
  bool updating_ = false;
};

// The facade game code calls; every tween goes to the current engine's manager.
class Tweens {
 public:
  static Tween Move(Transform& t, Vec2 to, float duration);
  static Tween MoveLocal(Transform& t, Vec2 to, float duration);
  static Tween MoveX(Transform& t, float to, float duration);
  static Tween MoveY(Transform& t, float to, float duration);
  static Tween MoveLocalX(Transform& t, float to, float duration);
  static Tween MoveLocalY(Transform& t, float to, float duration);
  static Tween Scale(Transform& t, Vec2 to, float duration);
  static Tween Scale(Transform& t, float to, float duration);
  // World z rotation in degrees.
  static Tween Rotate(Transform& t, float degrees, float duration);
  static Tween RotateLocal(Transform& t, float degrees, float duration);
  // Renderer::alpha.
  static Tween Fade(Renderer& r, float alpha, float duration);
  // UIRect::sizeDelta and UIRect::anchoredPosition (reference pixels).
  static Tween Size(UIRect& r, Vec2 to, float duration);
  static Tween AnchorPos(UIRect& r, Vec2 to, float duration);
  static Tween ColorTo(UIImage& image, Color to, float duration);
  static Tween ColorTo(UIText& text, Color to, float duration);

  // Any float or Vec2; target (may be null) decides its lifetime and Kill(target).
  static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                  Lifetime* target = nullptr);
  static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration,
                  Lifetime* target = nullptr);
  // Calls fn after seconds (game time unless SetUpdate(true)); ends with target.
  static Tween DelayedCall(float seconds, Callback<void()> fn, Lifetime* target = nullptr);

  // Kills every tween of the target (a transform's tweens belong to its object); returns how many.
  static int Kill(const Lifetime* target, bool complete = false);
  static int Kill(Transform& t, bool complete = false);

 private:
  static TweenManager& Manager();
};

}  // namespace vx
