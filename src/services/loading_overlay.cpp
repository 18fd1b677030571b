#include "services/loading_overlay.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"

VX_REGISTER_COMPONENT(AdLoadingOverlay)

void AdLoadingOverlay::Awake() {
  sortingLayerName = vx::Engine::Current().project().OverlayLayer();
  sortingOrder = 40000000;  // under the ad it leads to, over dialogs
}

void AdLoadingOverlay::OnEnable() { vx::Engine::Current().input().PushModal(this); }
void AdLoadingOverlay::OnDisable() { vx::Engine::Current().input().PopModal(this); }

void AdLoadingOverlay::Draw(vx::Canvas& c) {
  c.ScreenFillRect({0, 0}, {1280, 720}, vx::Color{0.05f, 0.05f, 0.1f, 0.8f * alpha});
  c.ScreenDrawText("Loading...", {640, 330}, 48, vx::Color{1, 1, 1, alpha});
  // Three dots that pulse in turn, on real time so a paused game still shows life.
  for (int i = 0; i < 3; ++i) {
    float k = 0.5f + 0.5f * std::sin(vx::Time::realtimeSinceStartup * 6.f - float(i));
    c.ScreenFillCircle({610.f + 30.f * float(i), 400}, 8 + 4 * k, vx::Color{1, 0.75f, 0.2f, alpha});
  }
}
