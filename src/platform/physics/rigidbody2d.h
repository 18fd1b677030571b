// A physics body on an object: its colliders and those of its children move with it.
#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics/physics_types.h"
#include "platform/registry.h"
#include "platform/tuned.h"

class b2Body;

namespace vx {

class PhysicsWorld;
class Collider2D;

class Rigidbody2D : public Component {
 public:
  VX_TYPE_NAME("Rigidbody2D")
  Rigidbody2D();
  ~Rigidbody2D() override;
  // Bodies in existence, enabled or not: the world keeps room for all of them.
  static size_t liveCount() { return live_; }

  // Tuning fields; changes reach the simulation before the next step or the next call below.
  Tuned<RigidbodyType2D> bodyType = RigidbodyType2D::Dynamic;
  Tuned<float> mass = 1;             // used unless useAutoMass
  Tuned<bool> useAutoMass = false;   // mass from the colliders' density instead
  Tuned<float> gravityScale = 1;
  Tuned<float> linearDrag = 0;
  Tuned<float> angularDrag = 0.05f;
  Tuned<bool> fixedRotation = false;
  Tuned<bool> simulated = true;      // false: the body neither moves nor touches anything
  Tuned<bool> sleepingAllowed = true; // false for bodies that must notice colliders appearing around them

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 position() const;          // world position of the body (its object's origin)
  float rotation() const;         // degrees
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Reaches the pose during the next step, carrying what stands on it (meant for kinematic bodies).
  void MovePosition(Vec2 worldPosition);
  void MoveRotation(float degrees);
  bool IsAwake() const;
  void WakeUp();

  // --- physics side ---
  b2Body* body() const { return body_; }
  void SyncFields();  // pushes the tuning fields into the body
  // Nothing to push: every tuning field is what the body was built with (polled every step, so
  // it stays inline and cheap).
  bool FieldsAsBuilt() const {
    return bodyType == builtType_ && gravityScale == builtGravity_ && linearDrag == builtLinearDrag_ &&
           angularDrag == builtAngularDrag_ && fixedRotation == builtFixedRotation_ && mass == builtMass_ &&
           useAutoMass == builtAutoMass_ && simulated == builtSimulated_ && sleepingAllowed == builtSleeping_;
  }
  void ApplyMass();   // re-applies the mass after the colliders changed

 private:
  friend class PhysicsWorld;
  static inline size_t live_ = 0;
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> attached_;  // colliders whose fixtures hang on body_
  unsigned long syncedVersion_ = 0;
  // The pose relative to the parent when last synced: a dynamic body whose world pose changed
  // only because a moving body it hangs under moved rides along by velocity, not by teleport.
  Ref<GameObject> syncedParent_;
  Vec2 lastStepVelocity_;  // the velocity the body moved at in the last step (kinematic carriers)
  Vec2 syncedLocal_;
  float syncedLocalRotation_ = 0;
  Vec2 carry_;
  bool carried_ = false;
  void RememberLocalPose();
  // What the body was built with, so field changes are noticed.
  RigidbodyType2D builtType_ = RigidbodyType2D::Dynamic;
  float builtMass_ = -1, builtGravity_ = -1, builtLinearDrag_ = -1, builtAngularDrag_ = -1;
  bool builtFixedRotation_ = false, builtSimulated_ = true, builtAutoMass_ = false, builtSleeping_ = true;
  // Kinematic bodies driven by their transform or MovePosition keep this velocity between moves.
  Vec2 ownVelocity_;
  float ownAngularVelocity_ = 0;
  bool driven_ = false;
  bool drivenByTransform_ = false;
  bool hasMoveTarget_ = false, hasRotateTarget_ = false;
  Vec2 moveTarget_;
  float rotateTarget_ = 0;
};

}  // namespace vx
