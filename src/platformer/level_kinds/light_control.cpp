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
  if (!dark_) return;
  SwapPoss();
  SetTrigger("close");
  radius_ = closeRadius;
  GameTool::EventDispatcher::RegisterListener(EventID::SwapPlayer,
                                              GameTool::EventCallback::Bind(this, &LightControl::OnSwapPlayer));
  listening_ = true;
}

void LightControl::OnDisable() {
  if (!listening_) return;
  GameTool::EventDispatcher::RemoveListener(EventID::SwapPlayer,
                                            GameTool::EventCallback::Bind(this, &LightControl::OnSwapPlayer));
  listening_ = false;
}

void LightControl::SwapPoss() {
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
  vx::Vec2 edge = render.WindowToReference(render.WorldToScreen(world + vx::Vec2{light->radius(), 0}));
  center = c;
  radiusPx = std::fabs(edge.x - c.x);
  return true;
}

void ShowLightControl::Draw(vx::Canvas& canvas) {
  vx::Vec2 c;
  float r = 0;
  if (!LightOnScreen(c, r)) {
    canvas.ScreenFillRect({0, 0}, {1280, 720}, darkColor);
    return;
  }
  // Far enough to cover the screen from wherever the light is.
  float far = 0;
  for (vx::Vec2 corner : {vx::Vec2{0, 0}, vx::Vec2{1280, 0}, vx::Vec2{0, 720}, vx::Vec2{1280, 720}})
    far = std::max(far, (corner - c).Length());
  far += 8;
  float inner = r * (1 - softEdge);
  if (inner >= far) return;  // the light covers everything
  const int n = std::max(12, segments);
  const int bands = 4;
  std::vector<vx::Vec2> quad(4);
  auto ring = [&](float r0, float r1, vx::Color col) {
    if (r1 <= r0 || col.a <= 0) return;
    for (int i = 0; i < n; ++i) {
      float a0 = 6.2831853f * float(i) / float(n), a1 = 6.2831853f * float(i + 1) / float(n);
      vx::Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
      quad[0] = c + d0 * r0;
      quad[1] = c + d0 * r1;
      quad[2] = c + d1 * r1;
      quad[3] = c + d1 * r0;
      canvas.ScreenFillPolygon(quad, col);
    }
  };
  // The soft edge: bands of rising darkness, each drawn over the light only once.
  float edgeEnd = std::min(r, far);
  for (int b = 0; b < bands; ++b) {
    float r0 = inner + (edgeEnd - inner) * float(b) / bands;
    float r1 = inner + (edgeEnd - inner) * float(b + 1) / bands;
    vx::Color col = darkColor;
    col.a *= float(b + 1) / float(bands + 1);
    ring(r0, r1, col);
  }
  ring(edgeEnd, far, darkColor);
}
