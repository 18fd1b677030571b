// Joints between a body and another body or the world: hinges (revolute), sliders (prismatic)
// and distance joints (rods, or ropes that only stop stretching). A joint sits on an object with
// a Rigidbody2D; it is built once both bodies exist and goes away with either of them.
#pragma once
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/registry.h"

class b2Joint;

namespace vx {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
 public:
  ~Joint2D() override;

  ObjectRef connectedBody;       // an object with a Rigidbody2D; empty joins the world
  bool enableCollision = false;  // the two bodies still touch each other
  Vec2 anchor;                   // on this body, in its object's local space
  Vec2 connectedAnchor;          // on the other body (local), or a world point without one
  bool autoConfigureConnectedAnchor = true;  // connectedAnchor is taken where anchor is at build

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  // The Rigidbody2D this joint moves (on its own object), nullptr before it exists.
  Rigidbody2D* body() const;
  bool isBuilt() const { return joint_ != nullptr; }
  // The world point of anchor.
  Vec2 WorldAnchor() const;

  // --- physics side ---
  b2Joint* joint() const { return joint_; }
  // Builds the Box2D joint; false while a body is missing.
  bool Build(PhysicsWorld& world);
  // Pushes changed tuning fields (limits, motor) into the built joint.
  virtual void SyncFields() {}
  void Forget() { joint_ = nullptr; }

 protected:
  virtual b2Joint* Create(PhysicsWorld& world, Rigidbody2D& self, Rigidbody2D* other) = 0;
  Vec2 OtherAnchorLocal(Rigidbody2D* other) const;  // connected anchor in the other body's frame
  b2Joint* joint_ = nullptr;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
};

// Turns about the anchor; optionally between two angles and driven by a motor.
class HingeJoint2D : public Joint2D {
 public:
  VX_TYPE_NAME("HingeJoint2D")
  bool useLimits = false;
  float lowerAngle = 0, upperAngle = 0;  // degrees, relative to the pose at build
  bool useMotor = false;
  float motorSpeed = 0;       // degrees per second
  float maxMotorTorque = 1e4f;

  void Fields(FieldVisitor& f) override;
  void SyncFields() override;
  // The angle turned since the joint was built, in degrees.
  float jointAngle() const;
  float jointSpeed() const;  // degrees per second
  void SetLimits(float lower, float upper);

 protected:
  b2Joint* Create(PhysicsWorld& world, Rigidbody2D& self, Rigidbody2D* other) override;

 private:
  bool builtLimits_ = false, builtMotor_ = false;
  float builtLower_ = 0, builtUpper_ = 0, builtSpeed_ = 0, builtTorque_ = 0;
};

// Slides along one axis through the anchor; optionally between two offsets.
class SliderJoint2D : public Joint2D {
 public:
  VX_TYPE_NAME("SliderJoint2D")
  float angle = 0;  // the axis, degrees from the world x axis
  bool useLimits = false;
  float lowerTranslation = 0, upperTranslation = 0;  // world units along the axis from the build pose

  void Fields(FieldVisitor& f) override;
  void SyncFields() override;
  float jointTranslation() const;

 protected:
  b2Joint* Create(PhysicsWorld& world, Rigidbody2D& self, Rigidbody2D* other) override;

 private:
  bool builtLimits_ = false;
  float builtLower_ = 0, builtUpper_ = 0;
};

// Keeps the anchors at a distance: a rod, or with maxDistanceOnly a rope that may go slack.
class DistanceJoint2D : public Joint2D {
 public:
  VX_TYPE_NAME("DistanceJoint2D")
  float distance = 1;
  bool autoConfigureDistance = true;  // the distance is taken from the build pose
  bool maxDistanceOnly = false;

  void Fields(FieldVisitor& f) override;
  void SyncFields() override;
  // The anchors' distance now.
  float currentDistance() const;

 protected:
  b2Joint* Create(PhysicsWorld& world, Rigidbody2D& self, Rigidbody2D* other) override;

 private:
  float builtDistance_ = -1;
  bool builtMaxOnly_ = false;
};

}  // namespace vx
