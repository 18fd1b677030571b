// The falling rock: a hero walking into its trigger sets it shaking, three seconds later it drops
// and kills with its falling part; landing shakes the camera.
#pragma once
#include <functional>
#include <string>

#include "platform/physics/rigidbody2d.h"
#include "platform/registry.h"
#include "platform/routine.h"

class ObjectAnimator;

class FallingRock : public vx::Component {
 public:
  VX_TYPE_NAME("FallingRock")
  vx::Rigidbody2D* rb2 = nullptr;
  vx::ObjectRef boxTrigger;   // active only while the rock falls
  ObjectAnimator* animator = nullptr;
  float timeDelayFalling = 3.f;
  std::string shakePro = "SmallExplosion";  // the camera shake preset
  bool canSFX = false;

  void Fields(vx::FieldVisitor& f) override {
    f("boxTrigger", boxTrigger);
    f("timeDelayFalling", timeDelayFalling);
    f("shakePro", shakePro);
  }
  void Awake() override;
  void Start() override;
  void OnCollisionEnter2D(const vx::Collision2D& c) override;

  void StartFalling();
  void ShakeCam();
  // The rock reached the ground: it stops being deadly and the camera shakes.
  void Landed();
  bool IsFalling() const { return falling_; }

 private:
  vx::Routine Falling();
  bool falling_ = false;
};

// A zone that sets its rock off the first time a hero enters it.
class TriggerRock : public vx::Component {
 public:
  VX_TYPE_NAME("TriggerRock")
  vx::ObjectRef falling;  // the object carrying the FallingRock
  void Fields(vx::FieldVisitor& f) override { f("falling", falling); }
  void OnTriggerEnter2D(vx::Collider2D& other) override;
};

// Falls with the rock; shakes the camera when it reaches the ground.
class TriggerRockTargetPlayer : public vx::Component {
 public:
  VX_TYPE_NAME("TriggerRockTargetPlayer")
  vx::ObjectRef falling;
  void Fields(vx::FieldVisitor& f) override { f("falling", falling); }
  void OnTriggerEnter2D(vx::Collider2D& other) override;
};
