// A box a hero can push from the side or stand on and roll with the joystick.
#pragma once
#include "platform/physics/rigidbody2d.h"
#include "platform/registry.h"

class HeroController;
class TargetBoxDetech;
namespace vx {
class AudioSource;
}

class BoxMoving : public vx::Component {
 public:
  VX_TYPE_NAME("BoxMoving")
  bool checkUp = false;  // a hero stands on top
  vx::AudioSource* audioSource = nullptr;
  vx::Rigidbody2D* rigidBody = nullptr;
  float BoxPosY = 0;
  float speed = 7000;
  vx::Ref<TargetBoxDetech> targetBoxDetech;  // the standing hero's foot sensor
  vx::Ref<HeroController> player;            // the last hero that touched the box
  bool isPlayerCollision = false;

  static constexpr int kBoxLayer = 10;

  void Fields(vx::FieldVisitor& f) override { f("speed", speed); }
  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const vx::Collision2D& c) override;
  void OnCollisionStay2D(const vx::Collision2D& c) override;
  void OnCollisionExit2D(const vx::Collision2D& c) override;
};
