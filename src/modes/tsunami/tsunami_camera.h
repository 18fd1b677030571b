// The run's camera: follows the middle of its targets (both heroes) and tells what it sees.
#pragma once
#include <vector>

#include "platform/fields.h"
#include "platform/math.h"
#include "platform/registry.h"

class TsunamiCamera : public vx::Component {
 public:
  VX_TYPE_NAME("TsunamiCamera")
  float offsetX = 3.5f;     // the view runs ahead of the heroes
  float y = 2.f;            // the track's height on screen; the camera stays level
  float smoothTime = 0.25f; // seconds to catch up with the targets
  std::vector<vx::ObjectRef> targets;

  void Fields(vx::FieldVisitor& f) override {
    f("offsetX", offsetX);
    f("y", y);
    f("smoothTime", smoothTime);
  }
  void LateUpdate() override;

  void AddCameraTarget(vx::GameObject* target);
  void RemoveCameraTarget(vx::GameObject* target);
  void RemoveAllCameraTargets() { targets.clear(); }
  // Jumps to the targets at once.
  void CenterOnTargets();
  bool HasTarget(const vx::GameObject* target) const;

  // The visible world rectangle of the main camera.
  static void ViewRect(vx::Vec2& min, vx::Vec2& max);
  // True when the box [min, max] overlaps the main camera's view.
  static bool Sees(vx::Vec2 min, vx::Vec2 max);

 private:
  bool TargetX(float& x) const;
  float velocity_ = 0;
};
