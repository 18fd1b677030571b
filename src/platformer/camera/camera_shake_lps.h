// A short shake of the level camera (a bomb drone striking), added to the camera in bomb levels.
// On a camera that follows the hero the shake rides on top of the follow.
#pragma once
#include "platform/registry.h"
#include "platform/routine.h"

class CameraShakeLPS : public vx::Component {
 public:
  VX_TYPE_NAME("CameraShakeLPS")
  vx::Vec2 camTransform;  // the camera's rest position (its offset on the follow, when it follows)
  float shakeAmount = 0, shakeDuration = 0, shakeDurationInitial = 0;
  // The frame rate the shake is tuned for; the game loop already holds 60 frames a second.
  int target = 60;

  void Fields(vx::FieldVisitor& f) override { f("target", target); }
  // Shakes for dur seconds with amplitude am, dying away; a new shake restarts from rest.
  void Shakedown(float dur, float am);
  bool shaking() const { return running_ != 0; }

  // The shake of the main camera, added there when it has none.
  static CameraShakeLPS* OfMainCamera();

 private:
  vx::Routine Shake();
  vx::Vec2 Rest() const;
  void Place(vx::Vec2 p);
  vx::RoutineId running_ = 0;
};
