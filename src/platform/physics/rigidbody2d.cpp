/*
 * Holds a body's tuning fields, velocity and move targets on the component and passes them on to
 * its Box2D body while there is one. Enabling and disabling register the component with the
 * physics world and remove it; no method here creates body_, so those that use it handle its
 * absence first. The velocity setters and the force calls run SyncFields before acting, which
 * pushes changed fields and ends in ApplyMass when the mass is affected. Angles are degrees on
 * this side and radians in Box2D.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <cassert>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"

namespace vx {

VX_REGISTER_COMPONENT(Rigidbody2D)

namespace {
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
}  // namespace

Rigidbody2D::Rigidbody2D() {
  ++live_;
  // Room for its colliders now: a pooled copy switched on in play attaches them without allocating.
  attached_.reserve(4);
  if (Engine::HasCurrent()) Engine::Current().physics().MakeRoom(live_, Collider2D::liveCount());
}

Rigidbody2D::~Rigidbody2D() {
  --live_;
  if (world_) world_->RemoveBody(this);
}

void Rigidbody2D::Fields(FieldVisitor& f) {
  f.Enum("bodyType", bodyType.edit(), {"Dynamic", "Kinematic", "Static"});
  f("mass", mass.edit());
  f("useAutoMass", useAutoMass.edit());
  f("gravityScale", gravityScale.edit());
  f("linearDrag", linearDrag.edit());
  f("angularDrag", angularDrag.edit());
  f("fixedRotation", fixedRotation.edit());
  f("simulated", simulated.edit());
  f("sleepingAllowed", sleepingAllowed.edit());
}

void Rigidbody2D::OnEnable() { Engine::Current().physics().AddBody(this); }
void Rigidbody2D::OnDisable() {
  if (world_) world_->RemoveBody(this);
}

// Compares each field with its built copy and updates the copy along with the body, so a repeated
// call with nothing changed pushes nothing. The copies of mass and useAutoMass are updated in
// ApplyMass instead.
void Rigidbody2D::SyncFields() {
  if (!body_) return;
  assert(!body_->GetWorld()->IsLocked() && "bodies cannot change inside the world step");
  bool massDirty = false;
  if (bodyType != builtType_) {
    body_->SetType(ToB2(bodyType));
    builtType_ = bodyType;
    // Box2D recomputes the mass from the fixtures when the type changes, which drops a mass set by
    // hand, so it has to be applied again. Changing the rotation lock does the same.
    massDirty = true;
  }
  if (gravityScale != builtGravity_) body_->SetGravityScale(builtGravity_ = gravityScale);
  if (linearDrag != builtLinearDrag_) body_->SetLinearDamping(builtLinearDrag_ = linearDrag);
  if (angularDrag != builtAngularDrag_) body_->SetAngularDamping(builtAngularDrag_ = angularDrag);
  if (fixedRotation != builtFixedRotation_) {
    body_->SetFixedRotation(builtFixedRotation_ = fixedRotation);
    massDirty = true;
  }
  if (mass != builtMass_ || useAutoMass != builtAutoMass_) massDirty = true;
  if (simulated != builtSimulated_) body_->SetEnabled(builtSimulated_ = simulated);
  if (sleepingAllowed != builtSleeping_) body_->SetSleepingAllowed(builtSleeping_ = sleepingAllowed);
  if (massDirty) ApplyMass();
}

void Rigidbody2D::ApplyMass() {
  if (!body_) return;
  builtMass_ = mass;
  builtAutoMass_ = useAutoMass;
  body_->ResetMassData();
  // The reset above already left the mass that follows from the fixtures' density, and Box2D takes
  // a set mass only for dynamic bodies.
  if (useAutoMass || body_->GetType() != b2_dynamicBody) return;
  b2MassData md;
  body_->GetMassData(&md);
  // Box2D would turn a mass of zero or less into 1, so a tiny positive one stands in.
  float m = mass > 0 ? mass.get() : 1e-4f;
  if (md.mass > 0) {
    // Inertia about the centre scales with the mass; Box2D keeps it about the origin.
    float iCentre = md.I - md.mass * b2Dot(md.center, md.center);
    // Scales the inertia about the centre, then shifts it back to the origin. With mass 2, centre
    // (1, 0) and I 2.5, iCentre is 0.5; for m = 4 the result is 0.5 * 2 + 4 * 1 = 5.
    md.I = iCentre * (m / md.mass) + m * b2Dot(md.center, md.center);
  } else {
    md.I = fixedRotation ? 0.f : m * 0.1f;
  }
  md.mass = m;
  if (fixedRotation) md.I = 0;
  body_->SetMassData(&md);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return ownVelocity_;
  // For a driven body the velocity last set is reported, not the one Box2D is moving it at.
  if (driven_) return ownVelocity_;
  // A rider's velocity is its own, without the carry of the body it stands on.
  return FromB2(body_->GetLinearVelocity()) - (carried_ ? carry_ : Vec2{});
}

// The value is kept even without a body. A carried body gets the carry added, the reverse of
// velocity(): setting 3 on a carry of 2 gives Box2D 5, and velocity() reads 3 again.
void Rigidbody2D::SetVelocity(Vec2 v) {
  ownVelocity_ = v;
  if (!body_) return;
  // Must come before the velocity is written: Box2D ignores a velocity given to a static body, so
  // one just switched to dynamic would lose it.
  SyncFields();
  if (!driven_) body_->SetLinearVelocity(ToB2(v + (carried_ ? carry_ : Vec2{})));
}

float Rigidbody2D::angularVelocity() const {
  if (!body_ || driven_) return ownAngularVelocity_;
  return body_->GetAngularVelocity() * math::kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float d) {
  ownAngularVelocity_ = d;
  if (!body_) return;
  SyncFields();
  if (!driven_) body_->SetAngularVelocity(d * math::kDeg2Rad);
}

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position();
  return FromB2(body_->GetPosition());
}

float Rigidbody2D::rotation() const {
  if (!body_) return transform().rotation();
  return body_->GetAngle() * math::kRad2Deg;
}

// Without a body the force is dropped, not saved for later. Syncing first makes an impulse act on
// the current mass: 4 on a mass just raised from 1 to 2 adds 2 to the speed, not 4.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_) return;
  SyncFields();
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 p, ForceMode2D mode) {
  if (!body_) return;
  SyncFields();
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(ToB2(force), ToB2(p), true);
  else body_->ApplyForce(ToB2(force), ToB2(p), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  SyncFields();
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
  else body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 p) {
  // Tested before the flag is set, so the body is queued once however many position and rotation
  // targets arrive; the latest target of each kind wins.
  if (world_ && !hasMoveTarget_ && !hasRotateTarget_) world_->NoteMoveTarget(this);
  hasMoveTarget_ = true;
  moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (world_ && !hasMoveTarget_ && !hasRotateTarget_) world_->NoteMoveTarget(this);
  hasRotateTarget_ = true;
  rotateTarget_ = degrees;
}

// Parent and local pose are taken together, since a local pose can only be compared under the same
// parent. A root records none.
void Rigidbody2D::RememberLocalPose() {
  const Transform& t = transform();
  syncedParent_.Reset(t.parent() ? &t.parent()->gameObject() : nullptr);
  syncedLocal_ = t.localPosition();
  syncedLocalRotation_ = t.localRotation();
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace vx
