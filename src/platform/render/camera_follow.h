// The camera package's follow and shake: the camera eases toward its target, stays inside the
// level's bounds, and shakes by named preset. It sits beside the Camera on the same object.
#pragma once
#include <string>

#include "platform/component.h"
#include "platform/lifetime.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace vx {

class GameObject;

class CameraFollow : public Component {
 public:
  VX_TYPE_NAME("CameraFollow")

  // The world rectangle the view must stay inside (a level's left, bottom and right, top edges).
  // Without bounds set in the scene, the view the camera starts with is the bound, so a one-screen
  // level never scrolls. A window narrower than 16:9 shows more height, never more than the width
  // of the bounds (see Camera::fitAspect).
  bool useBounds = false;
  Vec2 boundsMin{0, 0}, boundsMax{0, 0};
  float smoothnessX = 0.25f, smoothnessY = 0.25f;  // seconds to close most of the gap

  void Fields(FieldVisitor& f) override {
    f("useBounds", useBounds);
    f("boundsMin", boundsMin);
    f("boundsMax", boundsMax);
    f("smoothnessX", smoothnessX);
    f("smoothnessY", smoothnessY);
  }
  void Start() override;
  void LateUpdate() override;

  // An extra offset on top of where the follow puts the camera (a shake that is not the package's).
  Vec2 nudge{0, 0};

  // Follows only this object from now on (nullptr: stands still).
  void FollowOnly(GameObject* target);
  // Puts the camera on its target at once (inside the bounds), without easing there; before the
  // first frame the follow does so by itself.
  void SnapToTarget();
  GameObject* target() const { return target_.Get(); }
  void SetFollowSmoothness(float x, float y);
  // Shakes by preset: "Explosion" (strong), "Bump" (light) or any other name for a medium shake.
  void Shake(const std::string& preset);
  bool shaking() const { return shakeLeft_ > 0.f; }

  // The camera package on the main camera, or nullptr.
  static CameraFollow* Main();

 private:
  Vec2 Clamp(Vec2 center) const;
  Ref<GameObject> target_;
  Vec2 base_{0, 0};  // where the camera stands before the shake is added
  bool started_ = false;
  float shakeLeft_ = 0.f, shakeAmplitude_ = 0.f, shakeDuration_ = 0.f;
};

}  // namespace vx
