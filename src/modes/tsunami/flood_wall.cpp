/*
 * Keeps the wall's right edge in frontX and draws it from there each frame. During a live run
 * Update raises the wall over riseSeconds and, while a started hero is alive, rolls it right; the
 * clamp to the view's left edge then limits how far it can lag, and Place writes position and
 * height.
 */
#include "modes/tsunami/flood_wall.h"

#include <algorithm>
#include <cmath>

#include "modes/tsunami/mode_tsunami_controller.h"
#include "modes/tsunami/player_mode_tsunami.h"
#include "modes/tsunami/tsunami_camera.h"
#include "platform/clock.h"
#include "platform/object.h"

VX_REGISTER_COMPONENT(FloodWall)

void FloodWall::Start() { ResetFlood(); }

void FloodWall::ResetFlood() {
  vx::Vec2 vmin, vmax;
  TsunamiCamera::ViewRect(vmin, vmax);
  frontX = vmin.x + screenLead;
  rise_ = 0;
  Place();
}

void FloodWall::Update() {
  float dt = vx::Time::deltaTime;
  bob_ += dt;
  if (ModeTsunamiController::isPlayGame && ModeTsunamiController::Exists()) {
    rise_ = std::min(1.f, rise_ + dt / std::max(riseSeconds, 0.01f));
    auto* c = ModeTsunamiController::Instance();
    // The water rolls on once the heroes run; while they get ready it only rises.
    bool running = false;
    float base = 4.f;
    for (int i = 0; i < c->HeroCount(); ++i)
      if (PlayerModeTsunami* h = c->Hero(i)) {
        running = running || (h->startPlayer && !h->isDead);
        base = h->normalSpeed * vx::Time::fixedDeltaTime;
      }
    if (running) frontX += base * (1 + c->speedRatio()) * speedFactor * dt;
  }
  vx::Vec2 vmin, vmax;
  TsunamiCamera::ViewRect(vmin, vmax);
  // With the view's left edge at 10 and a screenLead of 1.4, frontX cannot drop below 11.4, so a
  // camera that outruns the water drags it along.
  frontX = std::max(frontX, vmin.x + screenLead);
  Place();
}

void FloodWall::Place() {
  transform().SetPosition({frontX, transform().position().y});
  if (!wave) return;
  float h = startHeight + (1 - startHeight) * rise_;
  float wobble = 1.f + 0.03f * std::sin(bob_ * 3.1f);
  wave->transform().SetLocalScale({1, h * wobble});
}
