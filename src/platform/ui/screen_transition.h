// The full-screen cover that hides scene changes: Close wipes it shut over the screen, Open
// uncovers the screen again. It runs on real time, so it works while the game is paused, and it
// may live on an object that survives scene changes. While it covers anything, the interface
// takes no pointer input.
#pragma once
#include <vector>

#include "platform/callback.h"
#include "platform/registry.h"
#include "platform/render/renderer.h"
#include "platform/tween.h"

namespace vx {

enum class TransitionStyle { CircleWipe, Fade };

class ScreenTransition : public Renderer {
 public:
  VX_TYPE_NAME("ScreenTransition")
  ScreenTransition() { screenSpace = true; }
  TransitionStyle style = TransitionStyle::CircleWipe;
  Color color{0.10f, 0.08f, 0.19f, 1};

  void Fields(FieldVisitor& f) override {
    Renderer::Fields(f);
    f.Enum("style", style, {"CircleWipe", "Fade"});
    f("color", color);
  }

  // Covers the screen over duration real seconds (less when already partly closed), then calls
  // onClosed once. Closing while already closed calls back at once.
  void Close(float duration, Callback<void()> onClosed = {});
  // Uncovers the screen, then calls onOpened once. Opening drops the callbacks of an unfinished Close.
  void Open(float duration, Callback<void()> onOpened = {});
  // Any part of the screen is covered, or a close is under way.
  bool isCovering() const { return progress_ > 0 || closing_; }
  bool isClosed() const { return progress_ >= 1; }
  // 0 open .. 1 fully covered.
  float progress() const { return progress_; }

  // True while any enabled transition covers.
  static bool AnyCovering();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Draw(Canvas& canvas) override;

 private:
  void Run(float target, float duration, Callback<void()> done);
  void Arrived();
  float progress_ = 0;
  float target_ = 0;
  bool closing_ = false;
  std::vector<Callback<void()>> waiting_;
  std::vector<Callback<void()>> spare_;  // the buffer the last arrival ran from, kept for the next
  Tween tween_;
  std::vector<Vec2> quad_ = std::vector<Vec2>(4);
};

}  // namespace vx
