/*
 * Keeps a circle of light on the hero being played and paints the rest of the screen dark. The
 * light reads once at start whether the level is dark; only then does it attach to a hero, listen
 * for hero swaps and begin at its closed reach. Tweens change one radius value, which the sprite
 * mask copies in each late update and the darkness renderer projects onto the screen when it
 * draws.
 */
#include "platformer/level_kinds/light_control.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/render_system.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/level/game_manager.h"
#include "platformer/level_kinds/level_progress_notes.h"

VX_REGISTER_COMPONENT(LightControl)
VX_REGISTER_COMPONENT(ShowLightControl)

void LightControl::Start() {
  dark_ = LevelProgressNotes::Instance()->IsLevelDarkLight();
  mask_ = GetComponent<vx::SpriteMask>();
  if (mask_) mask_->SetEnabled(dark_);
  if (!dark_) return;
  SwapPoss();
  SetTrigger("close");
  radius_ = closeRadius;
  GameTool::EventDispatcher::RegisterListener(EventID::SwapPlayer,
                                              GameTool::EventCallback::Bind(this, &LightControl::OnSwapPlayer));
  listening_ = true;
}

void LightControl::LateUpdate() {
  if (mask_) mask_->radius = radius_;
}

void LightControl::OnDisable() {
  if (!listening_) return;
  GameTool::EventDispatcher::RemoveListener(EventID::SwapPlayer,
                                            GameTool::EventCallback::Bind(this, &LightControl::OnSwapPlayer));
  listening_ = false;
}

void LightControl::SwapPoss() {
  // With no game manager the fire hero is assumed. If the chosen hero does not exist, the light
  // keeps its present parent and place.
  bool fire = !GameManager::Exists() || GameManager::Instance()->fire;
  vx::Component* hero = nullptr;
  if (fire && FireController::Exists()) hero = FireController::Instance();
  if (!fire && IceController::Exists()) hero = IceController::Instance();
  if (!hero) return;
  transform().SetParent(&hero->transform(), false);
  transform().SetLocalPosition(kOffset);
}

void LightControl::SetTrigger(const std::string& name) {
  trigger_ = name;
  float target = name == "open" ? openRadius : closeRadius;
  // The old tween must go first, or two would write radius_ together. The new one reads the
  // current radius, so a switch made halfway turns round from there without a jump.
  tween_.Kill();
  tween_ = vx::Tweens::To([this] { return radius_; }, [this](float v) { radius_ = v; }, target, switchSeconds, this)
               .SetEase(vx::Ease::OutCubic);
}

bool LightControl::IsInside(vx::Vec2 world) const {
  if (!dark_) return true;
  return (world - transform().position()).Length() <= radius_;
}

void ShowLightControl::Start() {
  // Only a dark level is dark.
  if (!LevelProgressNotes::Instance()->IsLevelDarkLight()) gameObject().SetActive(false);
}

bool ShowLightControl::LightOnScreen(vx::Vec2& center, float& radiusPx) const {
  if (!LightControl::Exists()) return false;
  LightControl* light = LightControl::Instance();
  auto& render = vx::Engine::Current().render();
  vx::Vec2 world = light->transform().position();
  vx::Vec2 c = render.WindowToReference(render.WorldToScreen(world));
  // Projects a point one radius to the right and takes the horizontal distance, so camera zoom and
  // window scaling are already in the result.
  vx::Vec2 edge = render.WindowToReference(render.WorldToScreen(world + vx::Vec2{light->radius(), 0}));
  center = c;
  radiusPx = std::fabs(edge.x - c.x);
  return true;
}

void ShowLightControl::Draw(vx::Canvas& canvas) {
  vx::Vec2 c;
  float r = 0;
  // Well past the reference screen, so a wide or tall window is dark to its edges too.
  constexpr float kFar = 4000.f;
  if (!LightOnScreen(c, r)) {
    canvas.ScreenFillRect({-kFar, -kFar}, {1280 + 2 * kFar, 720 + 2 * kFar}, darkColor);
    return;
  }
  // With softEdge 0.35 and a radius of 200, full light reaches 130 and the fade fills the last 70.
  float inner = r * (1 - softEdge);
  vx::Color clear = darkColor;
  clear.a = 0;
  // The light fades into the dark smoothly, then the dark runs to beyond the screen.
  canvas.ScreenFillRing(c, inner, r, clear, darkColor);
  canvas.ScreenFillRing(c, r, r + kFar, darkColor, darkColor);
}
