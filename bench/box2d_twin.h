// The bare Box2D twin the frame benchmarks compare against: the same bodies and fixtures in a
// world of their own, stepped with nothing of ours around it.
#pragma once
#include <box2d/box2d.h>

#include <memory>

namespace benchtwin {

// A world with a copy of every body and fixture of the level's world, as they are now.
inline std::unique_ptr<b2World> Twin(b2World& from) {
  auto twin = std::make_unique<b2World>(from.GetGravity());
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
    b2Body* c = twin->CreateBody(&d);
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
  return twin;
}

}  // namespace benchtwin
