#include "platform/render/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace vx {

void CameraFollow::Start() {
  base_ = transform().position();
  if (useBounds && (boundsMin.x >= boundsMax.x || boundsMin.y >= boundsMax.y)) {
    Engine& e = Engine::Current();
    Log::Warning(e.ScenePath(e.activeSceneName()) + ": CameraFollow of '" + gameObject().name + "': boundsMin (" + std::to_string(boundsMin.x) + ", " +
                 std::to_string(boundsMin.y) + ") is not below and left of boundsMax (" + std::to_string(boundsMax.x) +
                 ", " + std::to_string(boundsMax.y) + "); the first view is the bound");
    useBounds = false;
  }
  if (useBounds)
    if (auto* cam = GetComponent<Camera>()) cam->fitWidthLimit = std::max(0.f, boundsMax.x - boundsMin.x);
  if (!useBounds) {
    Vec2 half = Engine::Current().render().ViewHalfExtents();
    boundsMin = base_ - half;
    boundsMax = base_ + half;
    useBounds = true;
  }
  started_ = true;
  // A target given before the first frame is where the scene opens, not a pan from elsewhere.
  SnapToTarget();
}

CameraFollow* CameraFollow::Main() {
  Camera* cam = Camera::main();
  return cam ? cam->GetComponent<CameraFollow>() : nullptr;
}

void CameraFollow::FollowOnly(GameObject* target) { target_.Reset(target); }

void CameraFollow::SnapToTarget() {
  if (!started_) return;  // Start puts it there, once the bounds are known
  if (GameObject* t = target_.Get()) {
    base_ = Clamp(t->transform().position());
    transform().SetPosition(base_ + nudge);
  }
}

void CameraFollow::SetFollowSmoothness(float x, float y) {
  smoothnessX = x;
  smoothnessY = y;
}

void CameraFollow::Shake(const std::string& preset) {
  shakeAmplitude_ = preset == "Explosion" ? 0.35f : preset == "Bump" ? 0.08f : 0.18f;
  shakeDuration_ = shakeLeft_ = preset == "Explosion" ? 0.5f : 0.3f;
}

Vec2 CameraFollow::Clamp(Vec2 c) const {
  if (!useBounds) return c;
  Vec2 half = Engine::Current().render().ViewHalfExtents();
  auto axis = [](float v, float lo, float hi, float h) {
    // A level narrower than the view stays centred on its bounds.
    if (hi - lo <= 2.f * h) return (lo + hi) * 0.5f;
    return std::clamp(v, lo + h, hi - h);
  };
  return {axis(c.x, boundsMin.x, boundsMax.x, half.x), axis(c.y, boundsMin.y, boundsMax.y, half.y)};
}

void CameraFollow::LateUpdate() {
  if (!started_) return;
  float dt = Time::unscaledDeltaTime;
  if (GameObject* t = target_.Get()) {
    Vec2 goal = Clamp(t->transform().position());
    // Exponential easing: frame-rate independent, and never overshoots.
    auto ease = [dt](float from, float to, float smooth) {
      if (smooth <= 0.f) return to;
      return to + (from - to) * std::exp(-3.f * dt / smooth);
    };
    base_ = {ease(base_.x, goal.x, smoothnessX), ease(base_.y, goal.y, smoothnessY)};
  }
  Vec2 offset{0, 0};
  if (shakeLeft_ > 0.f) {
    shakeLeft_ = std::max(0.f, shakeLeft_ - dt);
    float a = shakeAmplitude_ * (shakeDuration_ > 0.f ? shakeLeft_ / shakeDuration_ : 0.f);
    // A fixed wobble, so a shake draws nothing from the game's random sequence and replays stay exact.
    float t = shakeDuration_ - shakeLeft_;
    offset = {a * std::sin(t * 71.f), a * std::cos(t * 53.f)};
  }
  transform().SetPosition(base_ + offset + nudge);
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::CameraFollow)
