// A short shake of the level camera (a bomb going off), added to the camera in bomb levels.
#pragma once
#include "platform/registry.h"
#include "platform/routine.h"

class CameraShakeLPS : public vx::Component {
 public:
  VX_TYPE_NAME("CameraShakeLPS")
  vx::Vec2 camTransform;  // the camera's rest position
  float shakeAmount = 0, shakeDuration = 0, shakeDurationInitial = 0;
  int target = 60;  // frame rate

  void Fields(vx::FieldVisitor& f) override { f("target", target); }
  // Shakes for dur seconds with amplitude am, dying away; a new shake restarts from rest.
  void Shakedown(float dur, float am);

  // The shake of the main camera, added there when it has none.
  static CameraShakeLPS* OfMainCamera();

 private:
  vx::Routine Shake();
  vx::RoutineId running_ = 0;
};
