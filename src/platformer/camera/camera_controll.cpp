#include "platformer/camera/camera_controll.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

VX_REGISTER_COMPONENT(cameraControll)

vx::Camera* cameraControll::Cam() const { return m_Camera ? m_Camera->GetComponent<vx::Camera>() : nullptr; }

vx::Vec2 cameraControll::DesiredPosition() const {
  float sum = 0;
  int n = 0;
  for (const auto& t : m_Targets)
    if (t && t->activeInHierarchy()) {
      sum += t->transform().position().y;
      ++n;
    }
  // The rig only ever moves up and down; with nothing to frame it settles at 0.
  return {transform().position().x, n > 0 ? sum / float(n) : 0.f};
}

float cameraControll::RequiredSize(vx::Vec2 desired) const {
  vx::Vec2 out = vx::Engine::Current().render().OutputSize();
  float aspect = out.y > 0 ? out.x / out.y : 16.f / 9.f;
  float size = 0;
  for (const auto& t : m_Targets) {
    if (!t || !t->activeInHierarchy()) continue;
    vx::Vec2 d = t->transform().position() - desired;
    // The size is half the view's height: a target above or below needs its distance, one to the
    // side its distance over the aspect.
    size = std::max({size, std::fabs(d.y), std::fabs(d.x) / aspect});
  }
  return std::max(size + m_ScreenEdgeBuffer, m_MinSize);
}

void cameraControll::FixedUpdate() {
  float dt = vx::Time::fixedDeltaTime;
  vx::Vec2 desired = DesiredPosition();
  transform().SetPosition(vx::math::SmoothDamp(transform().position(), desired, moveVelocity_, m_DampTime, dt));
  if (vx::Camera* cam = Cam())
    cam->orthographicSize =
        vx::math::SmoothDamp(cam->orthographicSize, RequiredSize(desired), zoomSpeed_, m_DampTime, dt);
}

void cameraControll::SetStartPositionAndSize() {
  vx::Vec2 desired = DesiredPosition();
  transform().SetPosition(desired);
  moveVelocity_ = {0, 0};
  zoomSpeed_ = 0;
  if (vx::Camera* cam = Cam()) cam->orthographicSize = RequiredSize(desired);
}
