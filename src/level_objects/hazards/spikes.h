// Spikes: a row that drops its spikes one after another, and a spike that falls when a hero
// passes below it and breaks on whatever it hits first.
#pragma once
#include <vector>

#include "platform/physics/rigidbody2d.h"
#include "platform/registry.h"
#include "platform/routine.h"

class ObjectAnimator;

class SprikesUpDown : public vx::Component {
 public:
  VX_TYPE_NAME("SprikesUpDown")
  std::vector<vx::ObjectRef> animators;  // one per spike, each carrying an ObjectAnimator
  bool isMove = false;

  static constexpr float kFirstDelay = 2.f, kStepDelay = 0.2f, kRepeatDelay = 3.f;

  void Fields(vx::FieldVisitor& f) override {
    f("animators", animators);
    f("isMove", isMove);
  }
  void Start() override;
  void OnDisable() override;

 private:
  vx::Routine Move(float delay);
  vx::RoutineId routine_ = 0;
};

class SpikesFalling : public vx::Component {
 public:
  VX_TYPE_NAME("SpikesFalling")
  vx::Rigidbody2D* rigidbody2D = nullptr;
  float gravityValue = 3.f;
  bool falling = false;

  void Fields(vx::FieldVisitor& f) override { f("gravityValue", gravityValue); }
  void Awake() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
  void OnCollisionEnter2D(const vx::Collision2D& c) override;
  void DesTroyEnemy();
};
