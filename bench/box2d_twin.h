// The bare Box2D twin the frame benchmarks compare against: the same bodies, fixtures and joints
// in a world of their own, stepped with nothing of ours around it.
#pragma once
#include <box2d/box2d.h>

#include <cstdio>
#include <memory>
#include <unordered_map>

namespace benchtwin {

// A copy of joint j between the twin's bodies a and b; the kinds the game makes (hinge, slider,
// distance), with their limits and motors as they are now.
inline void CopyJoint(b2World& twin, b2Joint* j, b2Body* a, b2Body* b) {
  switch (j->GetType()) {
    case e_revoluteJoint: {
      auto* r = static_cast<b2RevoluteJoint*>(j);
      b2RevoluteJointDef d;
      d.bodyA = a, d.bodyB = b;
      d.localAnchorA = r->GetLocalAnchorA(), d.localAnchorB = r->GetLocalAnchorB();
      d.referenceAngle = r->GetReferenceAngle();
      d.enableLimit = r->IsLimitEnabled(), d.lowerAngle = r->GetLowerLimit(), d.upperAngle = r->GetUpperLimit();
      d.enableMotor = r->IsMotorEnabled(), d.motorSpeed = r->GetMotorSpeed(), d.maxMotorTorque = r->GetMaxMotorTorque();
      d.collideConnected = r->GetCollideConnected();
      twin.CreateJoint(&d);
      return;
    }
    case e_prismaticJoint: {
      auto* p = static_cast<b2PrismaticJoint*>(j);
      b2PrismaticJointDef d;
      d.bodyA = a, d.bodyB = b;
      d.localAnchorA = p->GetLocalAnchorA(), d.localAnchorB = p->GetLocalAnchorB();
      d.localAxisA = p->GetLocalAxisA();
      d.referenceAngle = p->GetReferenceAngle();
      d.enableLimit = p->IsLimitEnabled(), d.lowerTranslation = p->GetLowerLimit(), d.upperTranslation = p->GetUpperLimit();
      d.enableMotor = p->IsMotorEnabled(), d.motorSpeed = p->GetMotorSpeed(), d.maxMotorForce = p->GetMaxMotorForce();
      d.collideConnected = p->GetCollideConnected();
      twin.CreateJoint(&d);
      return;
    }
    case e_distanceJoint: {
      auto* k = static_cast<b2DistanceJoint*>(j);
      b2DistanceJointDef d;
      d.bodyA = a, d.bodyB = b;
      d.localAnchorA = k->GetLocalAnchorA(), d.localAnchorB = k->GetLocalAnchorB();
      d.length = k->GetLength(), d.minLength = k->GetMinLength(), d.maxLength = k->GetMaxLength();
      d.stiffness = k->GetStiffness(), d.damping = k->GetDamping();
      d.collideConnected = k->GetCollideConnected();
      twin.CreateJoint(&d);
      return;
    }
    default:
      fprintf(stderr, "box2d twin: joint of type %d left out\n", int(j->GetType()));
  }
}

// A world with a copy of every body, fixture and joint of the level's world, as they are now.
inline std::unique_ptr<b2World> Twin(b2World& from) {
  auto twin = std::make_unique<b2World>(from.GetGravity());
  std::unordered_map<const b2Body*, b2Body*> copies;
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef d;
    d.type = b->GetType();
    d.position = b->GetPosition();
    d.angle = b->GetAngle();
    d.linearVelocity = b->GetLinearVelocity();
    d.angularVelocity = b->GetAngularVelocity();
    d.fixedRotation = b->IsFixedRotation();
    d.gravityScale = b->GetGravityScale();
    d.allowSleep = b->IsSleepingAllowed();
    d.awake = b->IsAwake();
    d.linearDamping = b->GetLinearDamping();
    d.angularDamping = b->GetAngularDamping();
    d.bullet = b->IsBullet();
    d.enabled = b->IsEnabled();
    b2Body* c = twin->CreateBody(&d);
    copies[b] = c;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      c->CreateFixture(&fd);
    }
    b2MassData m;
    b->GetMassData(&m);
    if (d.type == b2_dynamicBody) c->SetMassData(&m);
  }
  for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) CopyJoint(*twin, j, copies[j->GetBodyA()], copies[j->GetBodyB()]);
  return twin;
}

}  // namespace benchtwin
