// The dark-night light: LightControl rides on the steered hero and holds how far its light
// reaches, and its sprite mask follows that reach; ShowLightControl darkens the screen everywhere outside that circle. Both do nothing
// outside a DarkNight level (the darkness object switches itself off there).
#pragma once
#include "core/event_dispatcher.h"
#include "core/singleton.h"
#include "platform/registry.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_mask.h"
#include "platform/tween.h"

class LightControl : public SingletonComponent<LightControl> {
 public:
  VX_TYPE_NAME("LightControl")
  static constexpr vx::Vec2 kOffset{0, 1.5f};

  vx::ObjectRef lighAnimator;  // not needed: the triggers below drive the radius directly
  float closeRadius = 2.6f;    // world units of light around the hero while the lights are off
  float openRadius = 16.f;     // enough to light the whole view
  float switchSeconds = 0.6f;

  void Fields(vx::FieldVisitor& f) override {
    f("lighAnimator", lighAnimator);
    f("closeRadius", closeRadius);
    f("openRadius", openRadius);
    f("switchSeconds", switchSeconds);
  }
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  void TurnOnLight() { SetTrigger("open"); }
  void TurnOffLight() { SetTrigger("close"); }
  // Moves the light onto the steered hero.
  void SwapPoss();
  // "open" or "close": the last trigger set ("" before the first).
  const std::string& lastTrigger() const { return trigger_; }
  // The light's reach now, in world units.
  float radius() const { return radius_; }
  bool darkLevel() const { return dark_; }
  // A world point lies inside the light (always true outside a dark level).
  bool IsInside(vx::Vec2 world) const;

 private:
  void SetTrigger(const std::string& name);
  void OnSwapPlayer(vx::Component*, const GameTool::EventParam&) { SwapPoss(); }
  std::string trigger_;
  float radius_ = 2.6f;
  bool dark_ = false;
  bool listening_ = false;
  vx::Tween tween_;
  vx::SpriteMask* mask_ = nullptr;  // what the coins, enemies and blood show through
};

// The darkness itself, drawn over the world and under the interface: a soft ring around the
// light and full dark beyond.
class ShowLightControl : public vx::Renderer {
 public:
  VX_TYPE_NAME("ShowLightControl")
  ShowLightControl() {
    screenSpace = true;
    sortingOrder = -5000;
  }
  vx::Color darkColor{0.02f, 0.02f, 0.08f, 0.93f};
  float softEdge = 0.35f;  // fraction of the radius that fades from light to dark

  void Fields(vx::FieldVisitor& f) override {
    vx::Renderer::Fields(f);
    f("darkColor", darkColor);
    f("softEdge", softEdge);
  }
  void Start() override;
  void Draw(vx::Canvas& canvas) override;

  // Where the light sits on the reference screen and its radius there (for the drawing and tests).
  bool LightOnScreen(vx::Vec2& center, float& radiusPx) const;
};
