/*
 * Connects bodies with Box2D hinge, slider and distance joints. Enabling a component registers it
 * with the physics world; Build then makes the Box2D joint through the subclass's Create, once the
 * bodies it needs exist. Create notes the field values it used, and SyncFields compares against
 * those notes to pass later edits on to the live joint. With no connected object, the world's
 * ground body takes the other side.
 */
#include "platform/physics/joint2d.h"

#include <box2d/box2d.h>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace vx {

VX_REGISTER_COMPONENT(HingeJoint2D)
VX_REGISTER_COMPONENT(SliderJoint2D)
VX_REGISTER_COMPONENT(DistanceJoint2D)

namespace {
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
}  // namespace

Joint2D::~Joint2D() {
  if (world_) world_->RemoveJoint(this);
}

void Joint2D::Fields(FieldVisitor& f) {
  f("connectedBody", connectedBody);
  f("enableCollision", enableCollision);
  f("anchor", anchor);
  f("connectedAnchor", connectedAnchor);
  f("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
}

void Joint2D::OnEnable() { Engine::Current().physics().AddJoint(this); }
void Joint2D::OnDisable() {
  if (world_) world_->RemoveJoint(this);
}

Rigidbody2D* Joint2D::body() const { return GetComponent<Rigidbody2D>(); }

Vec2 Joint2D::WorldAnchor() const { return transform().TransformPoint(anchor); }

// The automatic anchor is the spot on the other body that lies under ours right now, so the joint
// starts without a pull: our anchor at world (3,1) and an unrotated, unscaled other at (1,1) give
// (2,0). With no other body, local means world coordinates.
Vec2 Joint2D::OtherAnchorLocal(Rigidbody2D* other) const {
  if (autoConfigureConnectedAnchor) {
    Vec2 w = WorldAnchor();
    return other ? other->transform().InverseTransformPoint(w) : w;
  }
  return connectedAnchor;
}

// False means a body is not there yet; nothing has been made, so the call can be repeated. Once
// the joint exists, further calls change nothing.
bool Joint2D::Build(PhysicsWorld& world) {
  if (joint_) return true;
  Rigidbody2D* self = body();
  if (!self || !self->body()) return false;
  Rigidbody2D* other = nullptr;
  if (connectedBody) {
    other = connectedBody->GetComponent<Rigidbody2D>();
    // A connected object without a body fails the build instead of quietly tying this one to the
    // world.
    if (!other || !other->body()) return false;
  }
  joint_ = Create(world, *self, other);
  // Leads from the Box2D joint back to its component. The stored pointer is a Joint2D*, so it must
  // be cast back to exactly that type.
  if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  return joint_ != nullptr;
}

// ---------------- hinge ----------------

void HingeJoint2D::Fields(FieldVisitor& f) {
  Joint2D::Fields(f);
  f("useLimits", useLimits);
  f("lowerAngle", lowerAngle);
  f("upperAngle", upperAngle);
  f("useMotor", useMotor);
  f("motorSpeed", motorSpeed);
  f("maxMotorTorque", maxMotorTorque);
}

b2Joint* HingeJoint2D::Create(PhysicsWorld& world, Rigidbody2D& self, Rigidbody2D* other) {
  b2RevoluteJointDef def;
  b2Body* a = self.body();
  b2Body* b = other ? other->body() : world.groundBody();
  Vec2 w = WorldAnchor();
  // Puts both anchors at one world point and takes the present pose as angle 0, so the limits
  // count from the pose at build time.
  def.Initialize(a, b, ToB2(w));
  if (!autoConfigureConnectedAnchor) {
    Vec2 o = OtherAnchorLocal(other);
    // The transform applies the object's scale, which the body knows nothing of, hence the detour
    // through world space.
    def.localAnchorB = other ? b->GetLocalPoint(ToB2(other->transform().TransformPoint(o))) : b->GetLocalPoint(ToB2(o));
  }
  def.collideConnected = enableCollision;
  def.enableLimit = builtLimits_ = useLimits;
  // Our angles are measured on this body; Box2D measures body B against body A.
  def.lowerAngle = -upperAngle * math::kDeg2Rad;
  // Negating swaps the ends: limits of -30 to 90 become -90 to 30 for Box2D.
  def.upperAngle = -lowerAngle * math::kDeg2Rad;
  builtLower_ = lowerAngle, builtUpper_ = upperAngle;
  def.enableMotor = builtMotor_ = useMotor;
  def.motorSpeed = -motorSpeed * math::kDeg2Rad;
  def.maxMotorTorque = maxMotorTorque;
  builtSpeed_ = motorSpeed, builtTorque_ = maxMotorTorque;
  return world.world().CreateJoint(&def);
}

void HingeJoint2D::SyncFields() {
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  if (!j) return;
  if (useLimits != builtLimits_) j->EnableLimit(builtLimits_ = useLimits);
  if (lowerAngle != builtLower_ || upperAngle != builtUpper_) {
    // Both limits go together because of the swap. Keep lowerAngle at or below upperAngle, as
    // Box2D asserts that order.
    j->SetLimits(-upperAngle * math::kDeg2Rad, -lowerAngle * math::kDeg2Rad);
    builtLower_ = lowerAngle, builtUpper_ = upperAngle;
  }
  if (useMotor != builtMotor_) j->EnableMotor(builtMotor_ = useMotor);
  // The noted speed keeps our sign and degrees; only the value handed to Box2D is negated and
  // converted.
  if (motorSpeed != builtSpeed_) j->SetMotorSpeed(-(builtSpeed_ = motorSpeed) * math::kDeg2Rad);
  if (maxMotorTorque != builtTorque_) j->SetMaxMotorTorque(builtTorque_ = maxMotorTorque);
  j->GetBodyA()->SetAwake(true);
}

// Also switches the limits on. Before the joint is built SyncFields does nothing, and Create picks
// the fields up later.
void HingeJoint2D::SetLimits(float lower, float upper) {
  lowerAngle = lower;
  upperAngle = upper;
  useLimits = true;
  SyncFields();
}

// Turned back to our sign and degrees; 0 while there is no joint.
float HingeJoint2D::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  return j ? -j->GetJointAngle() * math::kRad2Deg : 0.f;
}

float HingeJoint2D::jointSpeed() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  return j ? -j->GetJointSpeed() * math::kRad2Deg : 0.f;
}

// ---------------- slider ----------------

void SliderJoint2D::Fields(FieldVisitor& f) {
  Joint2D::Fields(f);
  f("angle", angle);
  f("useLimits", useLimits);
  f("lowerTranslation", lowerTranslation);
  f("upperTranslation", upperTranslation);
}

b2Joint* SliderJoint2D::Create(PhysicsWorld& world, Rigidbody2D& self, Rigidbody2D* other) {
  // Box2D slides body B along an axis fixed in body A: the other body (or the world) is A.
  b2PrismaticJointDef def;
  b2Body* a = other ? other->body() : world.groundBody();
  b2Body* b = self.body();
  Vec2 axis = Vec2{1, 0}.Rotated(angle);
  // The axis is given in world space but stored in body A's frame, so it turns with the other body
  // afterwards. Translation 0 is the position at build time: limits -1 and 2 allow one unit back
  // and two forward.
  def.Initialize(a, b, ToB2(WorldAnchor()), ToB2(axis));
  def.collideConnected = enableCollision;
  def.enableLimit = builtLimits_ = useLimits;
  def.lowerTranslation = builtLower_ = lowerTranslation;
  def.upperTranslation = builtUpper_ = upperTranslation;
  return world.world().CreateJoint(&def);
}

void SliderJoint2D::SyncFields() {
  auto* j = static_cast<b2PrismaticJoint*>(joint_);
  if (!j) return;
  if (useLimits != builtLimits_) j->EnableLimit(builtLimits_ = useLimits);
  if (lowerTranslation != builtLower_ || upperTranslation != builtUpper_)
    j->SetLimits(builtLower_ = lowerTranslation, builtUpper_ = upperTranslation);
}

float SliderJoint2D::jointTranslation() const {
  auto* j = static_cast<b2PrismaticJoint*>(joint_);
  return j ? j->GetJointTranslation() : 0.f;
}

// ---------------- distance ----------------

void DistanceJoint2D::Fields(FieldVisitor& f) {
  Joint2D::Fields(f);
  f("distance", distance);
  f("autoConfigureDistance", autoConfigureDistance);
  f("maxDistanceOnly", maxDistanceOnly);
}

b2Joint* DistanceJoint2D::Create(PhysicsWorld& world, Rigidbody2D& self, Rigidbody2D* other) {
  b2DistanceJointDef def;
  b2Body* a = self.body();
  b2Body* b = other ? other->body() : world.groundBody();
  Vec2 o = OtherAnchorLocal(other);
  Vec2 ow = other ? other->transform().TransformPoint(o) : o;
  def.Initialize(a, b, ToB2(WorldAnchor()), ToB2(ow));
  // Overwrites the component's own field with the measured length, so it must come before the
  // lengths below: anchors at (0,0) and (3,4) set distance to 5.
  if (autoConfigureDistance) distance = def.length;
  def.length = distance;
  def.maxLength = distance;
  // A minimum of 0 makes a rope: with distance 5 the anchors may come closer but not move further
  // apart. Otherwise equal ends make a stiff rod.
  def.minLength = maxDistanceOnly ? 0.f : distance;
  def.collideConnected = enableCollision;
  builtDistance_ = distance;
  builtMaxOnly_ = maxDistanceOnly;
  return world.world().CreateJoint(&def);
}

void DistanceJoint2D::SyncFields() {
  auto* j = static_cast<b2DistanceJoint*>(joint_);
  if (!j || (distance == builtDistance_ && maxDistanceOnly == builtMaxOnly_)) return;
  builtDistance_ = distance;
  builtMaxOnly_ = maxDistanceOnly;
  j->SetLength(distance);
  j->SetMaxLength(distance);
  j->SetMinLength(maxDistanceOnly ? 0.f : distance);
  // Sleeping bodies are not solved, so both ends are woken for the new length to act.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

// Measured between the anchors as the bodies stand now, so a slack rope reads less than distance.
float DistanceJoint2D::currentDistance() const {
  if (!joint_) return 0.f;
  return (FromB2(joint_->GetAnchorA()) - FromB2(joint_->GetAnchorB())).Length();
}

}  // namespace vx
