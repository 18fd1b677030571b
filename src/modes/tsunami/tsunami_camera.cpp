/*
 * Follows the average x of its targets at a fixed height and answers whether a box is in view.
 * LateUpdate eases towards that point, while CenterOnTargets jumps there and drops the built-up
 * speed. The view test uses the main camera, whichever object that is.
 */
#include "modes/tsunami/tsunami_camera.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

VX_REGISTER_COMPONENT(TsunamiCamera)

void TsunamiCamera::AddCameraTarget(vx::GameObject* target) {
  // A target listed twice would weigh double in the average.
  if (!target || HasTarget(target)) return;
  vx::ObjectRef r;
  r.Set(target);
  targets.push_back(r);
}

void TsunamiCamera::RemoveCameraTarget(vx::GameObject* target) {
  targets.erase(std::remove_if(targets.begin(), targets.end(), [&](const vx::ObjectRef& r) { return r.Get() == target; }),
                targets.end());
}

bool TsunamiCamera::HasTarget(const vx::GameObject* target) const {
  for (auto& r : targets)
    if (r.Get() == target) return true;
  return false;
}

bool TsunamiCamera::TargetX(float& x) const {
  float sum = 0;
  int n = 0;
  for (auto& r : targets)
    if (r) sum += r->transform().position().x, ++n;
  // Heroes at 4 and 6 give 5 + 3.5 = 8.5. With no live target x is left unset, so callers must
  // check the result.
  if (n == 0) return false;
  x = sum / float(n) + offsetX;
  return true;
}

void TsunamiCamera::CenterOnTargets() {
  float x;
  if (!TargetX(x)) return;
  velocity_ = 0;
  transform().SetPosition({x, y});
}

void TsunamiCamera::LateUpdate() {
  float x;
  if (!TargetX(x)) return;
  vx::Vec2 p = transform().position();
  float dt = vx::Time::deltaTime;
  if (dt <= 0) return;
  // A critically damped follow: no overshoot, so the heroes never swing off the left edge.
  float omega = 2.f / std::max(smoothTime, 0.01f);
  float k = omega * dt;
  // Approximates exp(-k), the decay over this frame: smoothTime 0.25 and dt 1/60 give k = 0.133
  // and e = 0.875.
  float e = 1.f / (1.f + k + 0.48f * k * k + 0.235f * k * k * k);
  float change = p.x - x;
  float temp = (velocity_ + omega * change) * dt;
  velocity_ = (velocity_ - omega * temp) * e;
  float nx = x + (change + temp) * e;
  transform().SetPosition({nx, y});
}

void TsunamiCamera::ViewRect(vx::Vec2& min, vx::Vec2& max) {
  auto& e = vx::Engine::Current();
  vx::Vec2 half = e.render().ViewHalfExtents();
  vx::Camera* cam = vx::Camera::main();
  vx::Vec2 c = cam ? cam->transform().position() : vx::Vec2{};
  min = c - half;
  max = c + half;
}

bool TsunamiCamera::Sees(vx::Vec2 min, vx::Vec2 max) {
  vx::Vec2 vmin, vmax;
  ViewRect(vmin, vmax);
  // Boxes that only touch the edge count as seen.
  return max.x >= vmin.x && min.x <= vmax.x && max.y >= vmin.y && min.y <= vmax.y;
}
