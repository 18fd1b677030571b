/*
 * Tests the followed target against the box every frame and moves the main camera's size only
 * while an ease is under way.
 */
#include "platform/render/camera_zoom_zone.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_follow.h"

namespace vx {

void CameraZoomZone::LateUpdate() {
  CameraFollow* follow = CameraFollow::Main();
  Camera* cam = follow ? follow->GetComponent<Camera>() : nullptr;
  if (!cam) return;
  GameObject* t = follow->target();
  bool in = false;
  if (t) {
    Vec2 d = t->transform().position() - transform().position();
    in = std::abs(d.x) <= size.x * 0.5f && std::abs(d.y) <= size.y * 0.5f;
  }
  // Taken on the entering frame, before this zone's easing changes the size.
  if (in && !inside_) outsideSize_ = cam->orthographicSize;
  if (in != inside_) easing_ = true;
  inside_ = in;
  if (!easing_) return;
  float goal = inside_ ? zoomSize : outsideSize_;
  // The share of the gap that remains: after smoothTime seconds e^-3, about 5 %.
  float k = smoothTime > 0.f ? std::exp(-3.f * Time::deltaTime / smoothTime) : 0.f;
  cam->orthographicSize = goal + (cam->orthographicSize - goal) * k;
  // Easing only approaches the goal; this ends it.
  if (std::abs(cam->orthographicSize - goal) < 1e-3f) {
    cam->orthographicSize = goal;
    easing_ = false;
  }
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::CameraZoomZone)
