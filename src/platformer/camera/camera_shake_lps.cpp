/*
 * Shakes the main camera by random offsets around a remembered rest position. Shakedown records
 * that position and starts Shake, which places a new offset each frame and finally puts the camera
 * back. Rest and Place must address the same value, the follow's nudge or the local position, or
 * the shake would not end where it began.
 */
#include "platformer/camera/camera_shake_lps.h"

#include "platform/clock.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/camera_follow.h"

VX_REGISTER_COMPONENT(CameraShakeLPS)

namespace {
// A uniform point inside the unit sphere, seen from the front.
vx::Vec2 InsideUnitSphere() {
  for (;;) {
    float x = vx::Random::Range(-1.f, 1.f), y = vx::Random::Range(-1.f, 1.f), z = vx::Random::Range(-1.f, 1.f);
    if (x * x + y * y + z * z <= 1.f) return {x, y};
  }
}
}  // namespace

CameraShakeLPS* CameraShakeLPS::OfMainCamera() {
  vx::Camera* cam = vx::Camera::main();
  if (!cam) return nullptr;
  if (auto* s = cam->GetComponent<CameraShakeLPS>()) return s;
  return cam->gameObject().AddComponent<CameraShakeLPS>();
}

// The follow owns where the camera stands; the shake moves only the offset on top of it.
vx::Vec2 CameraShakeLPS::Rest() const {
  if (auto* follow = GetComponent<vx::CameraFollow>()) return follow->nudge;
  return transform().localPosition();
}

void CameraShakeLPS::Place(vx::Vec2 p) {
  if (auto* follow = GetComponent<vx::CameraFollow>()) follow->nudge = p;
  else transform().SetLocalPosition(p);
}

void CameraShakeLPS::Shakedown(float dur, float am) {
  if (running_) {
    StopCoroutine(running_);
    running_ = 0;
    // Returning to rest first matters: Rest() below would otherwise record the displaced position,
    // and repeated shakes would drift.
    Place(camTransform);
  }
  camTransform = Rest();
  shakeAmount = am;
  shakeDuration = shakeDurationInitial = dur;
  running_ = StartCoroutine(Shake());
}

vx::Routine CameraShakeLPS::Shake() {
  while (shakeDuration > 0) {
    Place(camTransform + InsideUnitSphere() * shakeAmount);
    float dt = vx::Time::deltaTime;
    shakeDuration -= dt;
    // Each frame removes the share dt / shakeDurationInitial: over 0.5 seconds with 0.1 second
    // frames, amplitude 1 becomes 0.8, then 0.64.
    if (shakeDurationInitial > 0) shakeAmount -= shakeAmount * dt / shakeDurationInitial;
    co_await vx::NextFrame{};
  }
  Place(camTransform);
  running_ = 0;
}
