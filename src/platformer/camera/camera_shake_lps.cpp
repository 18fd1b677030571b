#include "platformer/camera/camera_shake_lps.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/camera_follow.h"

VX_REGISTER_COMPONENT(CameraShakeLPS)

CameraShakeLPS* CameraShakeLPS::OfMainCamera() {
  vx::Camera* cam = vx::Camera::main();
  if (!cam) return nullptr;
  if (auto* s = cam->GetComponent<CameraShakeLPS>()) return s;
  return cam->gameObject().AddComponent<CameraShakeLPS>();
}

void CameraShakeLPS::Shakedown(float dur, float am) {
  // A camera that follows the hero shakes through its follow, which owns where it stands.
  if (auto* follow = GetComponent<vx::CameraFollow>()) {
    follow->Shake(dur, am);
    return;
  }
  if (running_) {
    StopCoroutine(running_);
    transform().SetLocalPosition(camTransform);
  }
  camTransform = transform().localPosition();
  shakeAmount = am;
  shakeDuration = shakeDurationInitial = dur;
  running_ = StartCoroutine(Shake());
}

vx::Routine CameraShakeLPS::Shake() {
  while (shakeDuration > 0) {
    // A random point inside the unit circle.
    float a = vx::Random::Range(0.f, 2 * vx::math::kPi), r = std::sqrt(vx::Random::Range(0.f, 1.f));
    transform().SetLocalPosition(camTransform + vx::Vec2{std::cos(a), std::sin(a)} * (r * shakeAmount));
    float dt = vx::Time::deltaTime;
    shakeDuration -= dt;
    if (shakeDurationInitial > 0) shakeAmount -= shakeAmount * dt / shakeDurationInitial;
    co_await vx::NextFrame{};
  }
  transform().SetLocalPosition(camTransform);
  running_ = 0;
}
