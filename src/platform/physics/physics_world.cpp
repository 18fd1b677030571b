#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <bit>
#include <cstdint>
#include <optional>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics_contact_filter.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/tuned.h"

namespace vx {

namespace {
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
// What every query asks of a collider: one of the layers looked at, and a trigger only if they count.
bool AcceptsFor(const PhysicsWorld& w, const Collider2D& c, unsigned mask) {
  int layer = c.gameObject().layer;
  if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) return false;
  return w.queriesHitTriggers || !c.isTrigger;
}
float WrapRadians(float a) {
  while (a > b2_pi) a -= 2 * b2_pi;
  while (a < -b2_pi) a += 2 * b2_pi;
  return a;
}

// What the steady ray casts remember (their code is with the queries below).
constexpr size_t kRayChanges = 16;  // changes a scene remembers
constexpr size_t kRayMemos = 32;    // steady casts remembered
constexpr size_t kRayMemoHits = 16;

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(b2Vec2 a, b2Vec2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }
bool SameBits(const b2Transform& a, const b2Transform& b) {
  return SameBits(a.p, b.p) && SameBits(a.q.s, b.q.s) && SameBits(a.q.c, b.q.c);
}
bool SameBits(Vec2 a, Vec2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

// Everything of a shape that a ray or a point test reads.
struct ShapeSeen {
  int type = -1;
  int count = 0;
  float radius = 0;
  bool oneSided = false;
  b2Vec2 v[b2_maxPolygonVertices];
  b2Vec2 n[b2_maxPolygonVertices];

  explicit ShapeSeen(const b2Shape& s) : type(int(s.GetType())), radius(s.m_radius) {
    if (s.GetType() == b2Shape::e_polygon) {
      auto& p = static_cast<const b2PolygonShape&>(s);
      count = p.m_count;
      for (int i = 0; i < count; ++i) v[i] = p.m_vertices[i], n[i] = p.m_normals[i];
    } else if (s.GetType() == b2Shape::e_circle) {
      count = 1;
      v[0] = static_cast<const b2CircleShape&>(s).m_p;
    } else if (s.GetType() == b2Shape::e_edge) {
      auto& e = static_cast<const b2EdgeShape&>(s);
      count = 4;
      v[0] = e.m_vertex0, v[1] = e.m_vertex1, v[2] = e.m_vertex2, v[3] = e.m_vertex3;
      oneSided = e.m_oneSided;
    } else {
      count = -1;  // a chain: never taken for unchanged
    }
  }
  // Whether s is still the shape seen, bit for bit.
  bool Matches(const b2Shape& s) const {
    if (count < 0 || type != int(s.GetType()) || !SameBits(radius, s.m_radius)) return false;
    if (s.GetType() == b2Shape::e_polygon) {
      auto& p = static_cast<const b2PolygonShape&>(s);
      if (p.m_count != count) return false;
      for (int i = 0; i < count; ++i)
        if (!SameBits(v[i], p.m_vertices[i]) || !SameBits(n[i], p.m_normals[i])) return false;
      return true;
    }
    if (s.GetType() == b2Shape::e_circle) return SameBits(v[0], static_cast<const b2CircleShape&>(s).m_p);
    if (s.GetType() == b2Shape::e_edge) {
      auto& e = static_cast<const b2EdgeShape&>(s);
      return oneSided == e.m_oneSided && SameBits(v[0], e.m_vertex0) && SameBits(v[1], e.m_vertex1) &&
             SameBits(v[2], e.m_vertex2) && SameBits(v[3], e.m_vertex3);
    }
    return false;
  }
};

struct ColliderSeen {
  const Collider2D* collider;
  unsigned long version;  // of its transform: its fixtures are rebuilt only after that moved
  const b2Body* body;
  b2Transform xf;
  bool enabled;
  bool still;  // on a static body: moved only by its transform, so only with its version
  size_t fixtures;
  size_t firstShape;
  bool any;  // has a shape, in box
  b2AABB box;
};
}  // namespace

struct PhysicsWorld::RayScene {
  unsigned mask = 0;
  bool hitTriggers = true;
  bool built = false;
  unsigned long generation = 1;  // bumped whenever what the rays see changed (0: a memo kept for nothing)
  // When it was last looked at: the world cannot have changed while these stay the same.
  long steps = -1;
  unsigned long moves = 0, tuning = 0, layout = 0;
  std::vector<ColliderSeen> colliders;  // every collider on the layers, in the world's order
  std::vector<ShapeSeen> shapes;        // their fixtures' shapes, in order
  // What changed lately, newest last: a cast stays good while no change touched its ray.
  struct Change {
    unsigned long generation;
    bool everything;
    b2AABB box;
  };
  std::vector<Change> changes;
  unsigned long knownSince = 1;  // every change of a later generation than this - 1 is listed
};

struct PhysicsWorld::RayMemo {
  size_t scene = 0;
  unsigned long generation = 0;  // the scene's generation it is known good in
  Vec2 origin, dir;
  float length = 0;
  std::vector<RaycastHit2D> hits;
};

struct PhysicsWorld::Listener : b2ContactListener {
  explicit Listener(PhysicsWorld& w) : world(w) {}
  void BeginContact(b2Contact* c) override { world.OnBegin(c); }
  void EndContact(b2Contact* c) override { world.OnEnd(c); }
  void PreSolve(b2Contact* c, const b2Manifold*) override {
    if (!world.OnPreSolve(c)) c->SetEnabled(false);
  }
  PhysicsWorld& world;
};

struct PhysicsWorld::Filter : b2ContactFilter {
  explicit Filter(PhysicsWorld& w) : world(w) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world.ShouldCollide(a, b); }
  PhysicsWorld& world;
};

// Box2D destroys a body's joints with it; the joint component then waits to be rebuilt.
struct PhysicsWorld::Goodbye : b2DestructionListener {
  void SayGoodbye(b2Joint* j) override {
    if (auto* c = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) c->Forget();
  }
  void SayGoodbye(b2Fixture*) override {}
};

PhysicsWorld::PhysicsWorld(Engine& e)
    : engine_(e),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)) {
  goodbye_ = std::make_unique<Goodbye>();
  world_->SetDestructionListener(goodbye_.get());
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  matrix_ = engine_.project().collisionMatrix;
}

PhysicsWorld::~PhysicsWorld() {
  // The engine destroys every object first; anything still here is cut loose without callbacks.
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
  for (Joint2D* j : joints_) j->world_ = nullptr, j->Forget();
  for (Rigidbody2D* rb : bodies_) rb->world_ = nullptr, rb->body_ = nullptr, rb->attached_.clear();
  for (Collider2D* c : colliders_) {
    c->world_ = nullptr;
    c->body_ = c->ownStaticBody_ = nullptr;
    c->attachedRb_ = nullptr;
    c->fixtures_.clear();
  }
  pairs_.clear();
  pairIndex_.Clear();
  world_.reset();
}

Vec2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }
bool PhysicsWorld::inStep() const { return world_->IsLocked(); }

// ---------------- registration ----------------

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  assert(!world_->IsLocked() && "bodies cannot be added inside the world step");
  if (rb->world_) return;
  Transform& t = rb->transform();
  b2BodyDef def;
  def.position = ToB2(t.position());
  def.angle = t.rotation() * math::kDeg2Rad;
  rb->body_ = world_->CreateBody(&def);
  rb->body_->GetUserData().pointer = reinterpret_cast<uintptr_t>(rb);
  rb->world_ = this;
  rb->builtType_ = RigidbodyType2D::Static;  // forces SyncFields to set everything
  rb->builtMass_ = rb->builtGravity_ = rb->builtLinearDrag_ = rb->builtAngularDrag_ = -1;
  rb->builtFixedRotation_ = !rb->fixedRotation;
  rb->builtSimulated_ = true;
  rb->driven_ = rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
  rb->SyncFields();
  rb->body_->SetLinearVelocity(ToB2(rb->ownVelocity_));
  rb->syncedVersion_ = t.version();
  rb->RememberLocalPose();
  rb->carried_ = false;
  bodies_.push_back(rb);
  t.AddPhysicsUsers(1);
  attachDirty_ = true;
  ++layout_;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  if (rb->world_ != this) return;
  assert(!world_->IsLocked() && "bodies cannot be removed inside the world step");
  for (Collider2D* c : rb->attached_) {
    // The fixtures go with the body.
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->attachedRb_ = nullptr;
  }
  rb->attached_.clear();
  rb->ownVelocity_ = FromB2(rb->body_->GetLinearVelocity());
  world_->DestroyBody(rb->body_);
  rb->body_ = nullptr;
  rb->world_ = nullptr;
  rb->transform().AddPhysicsUsers(-1);
  std::erase(bodies_, rb);
  std::erase(moveTargets_, rb);
  attachDirty_ = true;
  ++layout_;
  FlushExits();
}

void PhysicsWorld::AddCollider(Collider2D* c) {
  assert(!world_->IsLocked() && "colliders cannot be added inside the world step");
  if (c->world_) return;
  c->world_ = this;
  c->worldIndex_ = colliders_.size();
  colliders_.push_back(c);
  c->transform().AddPhysicsUsers(1);
  attachDirty_ = true;
  ++layout_;
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
  if (c->world_ != this) return;
  assert(!world_->IsLocked() && "colliders cannot be removed inside the world step");
  Detach(*c);
  size_t i = c->worldIndex_;
  assert(i < colliders_.size() && colliders_[i] == c);
  colliders_[i] = colliders_.back();
  colliders_[i]->worldIndex_ = i;
  colliders_.pop_back();
  c->world_ = nullptr;
  c->transform().AddPhysicsUsers(-1);
  ++layout_;
  FlushExits();
  for (Pair& p : pairs_)
    if (p.a == c || p.b == c) p.dead = true;
  if (dispatchDepth_ == 0) Compact();
}

void PhysicsWorld::AddJoint(Joint2D* j) {
  if (j->world_) return;
  j->world_ = this;
  joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint2D* j) {
  if (j->world_ != this) return;
  assert(!world_->IsLocked() && "joints cannot be removed inside the world step");
  if (j->joint()) world_->DestroyJoint(j->joint());
  j->Forget();
  j->world_ = nullptr;
  std::erase(joints_, j);
}

b2Body* PhysicsWorld::groundBody() {
  if (!ground_) {
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
  }
  return ground_;
}

void PhysicsWorld::SyncJoints() {
  for (Joint2D* j : joints_) {
    if (!j->joint()) j->Build(*this);
    j->SyncFields();
  }
}

// ---------------- transforms into bodies ----------------

void PhysicsWorld::SyncTransforms() {
  if (world_->IsLocked() || syncing_) return;
  syncing_ = true;
  syncedMoves_ = movesCheckedAt_ = Transform::moveEpoch();
  syncedTuning_ = TuningClock::now();
  moveTargets_.clear();
  if (engine_.project().collisionMatrix != matrix_) {
    matrix_ = engine_.project().collisionMatrix;
    RefilterAll();
  }
  for (Rigidbody2D* rb : bodies_) SyncBody(*rb, lastDt_);
  bool all = attachDirty_;
  attachDirty_ = false;
  for (Collider2D* c : colliders_) {
    const GameObject& o = c->gameObject();
    if (all || !c->body_ || c->syncedVersion_ != o.transform().version() || !c->FieldsAsBuilt(o.layer) ||
        c->ShapeFieldsChanged())
      SyncCollider(*c);
  }
  SyncJoints();
  syncing_ = false;
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb, float dt) {
  if (!rb.FieldsAsBuilt()) rb.SyncFields();
  b2Body* b = rb.body_;
  Transform& t = rb.gameObject().transform();
  unsigned long v = t.version();
  if (v == rb.syncedVersion_ && !rb.hasMoveTarget_ && !rb.hasRotateTarget_) return;
  auto drive = [&](Vec2 pos, float deg, bool move, bool turn) {
    if (!rb.driven_) {
      rb.ownVelocity_ = FromB2(b->GetLinearVelocity());
      rb.ownAngularVelocity_ = b->GetAngularVelocity() * math::kRad2Deg;
      rb.driven_ = true;
    }
    if (move) b->SetLinearVelocity(ToB2((pos - FromB2(b->GetPosition())) / dt));
    if (turn) b->SetAngularVelocity(WrapRadians(deg * math::kDeg2Rad - b->GetAngle()) / dt);
    b->SetAwake(true);
  };
  if (v != rb.syncedVersion_) {
    rb.syncedVersion_ = v;
    GameObject* parent = t.parent() ? &t.parent()->gameObject() : nullptr;
    if (b->GetType() == b2_dynamicBody && parent != rb.syncedParent_.Get()) {
      // A rider's velocity is kept relative to what carries it: hopping on a moving platform
      // takes its motion out, hopping off puts it back.
      Vec2 was = rb.syncedParent_ ? CarrierVelocity(&rb.syncedParent_->transform()) : Vec2{};
      Vec2 now = CarrierVelocity(t.parent());
      if (was != now) b->SetLinearVelocity(b->GetLinearVelocity() + ToB2(was - now));
    }
    if (b->GetType() == b2_kinematicBody) {
      // Moving by velocity, not by teleport, carries whatever stands on the body.
      drive(t.position(), t.rotation(), true, true);
      rb.drivenByTransform_ = true;
    } else if (b->GetType() == b2_dynamicBody && RidesMovingAncestor(rb)) {
      // Its parent moved it: it travels with the parent during the step instead of jumping
      // ahead of the body it stands on.
      // Queries sync between steps too: a later sync replaces the carry, it does not add to it.
      Vec2 carry = (t.position() - FromB2(b->GetPosition())) / dt;
      Vec2 before = rb.carried_ ? rb.carry_ : Vec2{};
      b->SetLinearVelocity(b->GetLinearVelocity() + ToB2(carry - before));
      rb.carry_ = carry;
      rb.carried_ = true;
      b->SetAwake(true);
    } else {
      b->SetTransform(ToB2(t.position()), t.rotation() * math::kDeg2Rad);
      b->SetAwake(true);
    }
    rb.RememberLocalPose();
  }
  if (rb.hasMoveTarget_ || rb.hasRotateTarget_) {
    drive(rb.moveTarget_, rb.rotateTarget_, rb.hasMoveTarget_, rb.hasRotateTarget_);
    rb.hasMoveTarget_ = rb.hasRotateTarget_ = false;
  }
}

namespace {
// The nearest body at or above t, when it is a kinematic one that carries what hangs under it.
const Rigidbody2D* Carrier(const Transform* t) {
  for (; t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->body())
      return rb->body()->GetType() == b2_kinematicBody ? rb : nullptr;
  return nullptr;
}
}  // namespace

Vec2 PhysicsWorld::CarrierVelocity(const Transform* t) const {
  const Rigidbody2D* c = Carrier(t);
  return c ? c->lastStepVelocity_ : Vec2{};
}

bool PhysicsWorld::RidesMovingAncestor(const Rigidbody2D& rb) const {
  const Transform& t = rb.transform();
  if (!t.parent() || &t.parent()->gameObject() != rb.syncedParent_.Get() || t.localPosition() != rb.syncedLocal_ ||
      t.localRotation() != rb.syncedLocalRotation_)
    return false;
  for (const Transform* a = t.parent(); a; a = a->parent())
    if (auto* other = a->gameObject().GetComponent<Rigidbody2D>(); other && other->body_)
      return other->body_->GetType() == b2_kinematicBody &&
             (other->drivenByTransform_ || other->transform().version() != other->syncedVersion_);
  return false;
}

// The nearest enabled body at or above the collider (one body per object).
static Rigidbody2D* OwningBody(Collider2D& c) {
  for (Transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->body() && rb->enabled()) return rb;
  return nullptr;
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
  Transform& t = c.transform();
  unsigned long v = t.version();
  Rigidbody2D* rb = OwningBody(c);
  if (rb != c.attachedRb_ || !c.body_) {
    Detach(c);
    Attach(c, rb);
  } else {
    Vec2 scale = t.lossyScale();
    unsigned long rel = rb ? v - rb->transform().version() : 0;
    if (c.ShapeFieldsChanged() || scale != c.builtScale_ || rel != c.relativeVersion_ ||
        c.offset != c.builtOffset_ || c.density != c.builtDensity_) {
      DestroyFixtures(c);
      BuildFixtures(c);
    } else {
      if (c.ownStaticBody_ && v != c.syncedVersion_)
        c.ownStaticBody_->SetTransform(ToB2(t.position()), t.rotation() * math::kDeg2Rad);
      if (c.isTrigger != c.builtTrigger_ || c.friction != c.builtFriction_ || c.bounciness != c.builtBounciness_) {
        for (b2Fixture* f : c.fixtures_) {
          f->SetSensor(c.isTrigger);
          f->SetFriction(c.friction);
          f->SetRestitution(c.bounciness);
        }
        c.builtTrigger_ = c.isTrigger, c.builtFriction_ = c.friction, c.builtBounciness_ = c.bounciness;
      }
      if (c.builtLayer_ != c.gameObject().layer) {
        for (b2Fixture* f : c.fixtures_) f->Refilter();
        c.builtLayer_ = c.gameObject().layer;
      }
    }
  }
  c.syncedVersion_ = v;
}

void PhysicsWorld::Attach(Collider2D& c, Rigidbody2D* rb) {
  c.attachedRb_ = rb;
  if (rb) {
    rb->attached_.push_back(&c);
    c.body_ = rb->body_;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(c.transform().position());
    def.angle = c.transform().rotation() * math::kDeg2Rad;
    c.ownStaticBody_ = c.body_ = world_->CreateBody(&def);
  }
  BuildFixtures(c);
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
  const Transform& bodyT = c.attachedRb_ ? c.attachedRb_->transform() : c.transform();
  Collider2D::Frame frame{&c.transform(), bodyT.position(), bodyT.rotation()};
  // Each shape becomes its fixture as it is made, in the order made.
  struct Fixtures final : Collider2D::ShapeSink {
    Collider2D& c;
    explicit Fixtures(Collider2D& collider) : c(collider) {}
    void Take(const b2Shape& s) override {
      b2FixtureDef def;
      def.shape = &s;
      def.density = c.density;
      def.friction = c.friction;
      def.restitution = c.bounciness;
      def.isSensor = c.isTrigger;
      def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
      c.fixtures_.push_back(c.body_->CreateFixture(&def));
    }
  } fixtures(c);
  c.BuildShapes(frame, fixtures);
  c.RememberShapeFields();
  c.builtScale_ = c.transform().lossyScale();
  c.builtOffset_ = c.offset;
  c.builtLayer_ = c.gameObject().layer;
  c.builtTrigger_ = c.isTrigger;
  c.builtFriction_ = c.friction;
  c.builtBounciness_ = c.bounciness;
  c.builtDensity_ = c.density;
  c.relativeVersion_ = c.attachedRb_ ? c.transform().version() - c.attachedRb_->transform().version() : 0;
  if (c.attachedRb_) c.attachedRb_->ApplyMass();
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
  c.fixtures_.clear();
  if (c.attachedRb_) c.attachedRb_->ApplyMass();
}

void PhysicsWorld::Detach(Collider2D& c) {
  if (c.body_) DestroyFixtures(c);
  if (c.ownStaticBody_) world_->DestroyBody(c.ownStaticBody_);
  c.ownStaticBody_ = c.body_ = nullptr;
  if (c.attachedRb_) std::erase(c.attachedRb_->attached_, &c);
  c.attachedRb_ = nullptr;
}

void PhysicsWorld::RefilterAll() {
  for (Collider2D* c : colliders_)
    for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) const {
  return engine_.project().LayersCollide(ColliderOf(a)->gameObject().layer, ColliderOf(b)->gameObject().layer);
}

// ---------------- the step ----------------

void PhysicsWorld::Step(float dt) {
  assert(dt > 0);
  lastDt_ = dt;
  SyncChanges(true);
  world_->Step(dt, 8, 3);
  ++steps_;
  // Writing the bodies' poses back moves their transforms to where the bodies are: still in sync.
  bool inSync = syncedMoves_ == Transform::moveEpoch();
  WriteBack();
  if (inSync) syncedMoves_ = Transform::moveEpoch();
  Dispatch();
}

void PhysicsWorld::WriteBack() {
  // Bodies that carry others first, so a rider written after its platform keeps its own pose.
  // Dynamic bodies wait for the second pass, except those asleep with nothing to undo: their
  // velocity is all there is to note.
  writeLater_.clear();
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (b->GetType() != b2_dynamicBody) {
      WriteBack(rb);
    } else if (!b->IsAwake() && !rb->carried_ && !rb->driven_) {
      rb->lastStepVelocity_ = FromB2(b->GetLinearVelocity());
    } else {
      writeLater_.push_back(rb);
    }
  }
  for (Rigidbody2D* rb : writeLater_) WriteBack(rb);
}

void PhysicsWorld::WriteBack(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  Transform& t = rb->gameObject().transform();
  if (rb->carried_) {
    b->SetLinearVelocity(b->GetLinearVelocity() - ToB2(rb->carry_));
    rb->carried_ = false;
  }
  rb->lastStepVelocity_ = FromB2(b->GetLinearVelocity());
  if (rb->driven_) {
    // The transform already holds the pose the body was driven to.
    b->SetLinearVelocity(ToB2(rb->ownVelocity_));
    b->SetAngularVelocity(rb->ownAngularVelocity_ * math::kDeg2Rad);
    rb->driven_ = false;
    bool byTransform = rb->drivenByTransform_;
    rb->drivenByTransform_ = false;
    if (byTransform && b->GetType() == b2_kinematicBody && rb->syncedVersion_ == t.version()) return;
  }
  if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) return;
  // Colliders that hang on the body and matched it move with it: nothing to rebuild for them.
  constexpr size_t kMaxTracked = 16;
  std::array<bool, kMaxTracked> colliderInSync{};
  size_t tracked = std::min(rb->attached_.size(), kMaxTracked);
  for (size_t i = 0; i < tracked; ++i)
    colliderInSync[i] = rb->attached_[i]->syncedVersion_ == rb->attached_[i]->transform().version();
  t.SetPosition(FromB2(b->GetPosition()));
  if (!rb->fixedRotation) t.SetRotation(b->GetAngle() * math::kRad2Deg);
  rb->syncedVersion_ = t.version();
  for (size_t i = 0; i < tracked; ++i)
    if (colliderInSync[i]) rb->attached_[i]->syncedVersion_ = rb->attached_[i]->transform().version();
  rb->RememberLocalPose();
}

// ---------------- contacts ----------------

PhysicsWorld::PairKey PhysicsWorld::KeyOf(Collider2D* a, Collider2D* b) {
  auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  return x < y ? PairKey{x, y} : PairKey{y, x};
}

void PhysicsWorld::Contacts::push_back(b2Contact* c) {
  if (!onHeap_ && few_n_ < kFew) {
    few_[few_n_++] = c;
    return;
  }
  if (!onHeap_) {
    heap_.assign(few_, few_ + few_n_);
    onHeap_ = true;
  }
  heap_.push_back(c);
}

void PhysicsWorld::Contacts::erase(b2Contact* c) {
  if (onHeap_) {
    std::erase(heap_, c);
    return;
  }
  size_t kept = 0;
  for (size_t i = 0; i < few_n_; ++i)
    if (few_[i] != c) few_[kept++] = few_[i];
  few_n_ = kept;
}

size_t PhysicsWorld::PairIndex::Home(PairKey k) const {
  uint64_t h = uint64_t(k.first) * 0x9E3779B97F4A7C15ull ^ (uint64_t(k.second) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  return size_t(h ^ (h >> 29)) & (slots_.size() - 1);
}

const size_t* PhysicsWorld::PairIndex::Find(PairKey k) const {
  if (slots_.empty()) return nullptr;
  for (size_t i = Home(k);; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& s = slots_[i];
    if (s.key == k) return &s.index;
    if (s.key.first == 0) return nullptr;
  }
}

void PhysicsWorld::PairIndex::Set(PairKey k, size_t index) {
  if ((used_ + 1) * 2 > slots_.size()) {
    // Grows only past the most pairs seen so far; the old entries move over.
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    used_ = 0;
    for (const Slot& s : old)
      if (s.key.first != 0) Set(s.key, s.index);
  }
  for (size_t i = Home(k);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& s = slots_[i];
    if (s.key == k) {
      s.index = index;
      return;
    }
    if (s.key.first == 0) {
      s = {k, index};
      ++used_;
      return;
    }
  }
}

void PhysicsWorld::PairIndex::Clear() {
  std::fill(slots_.begin(), slots_.end(), Slot{});
  used_ = 0;
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(Collider2D* a, Collider2D* b) {
  const size_t* at = pairIndex_.Find(KeyOf(a, b));
  if (!at) return nullptr;
  Pair& p = pairs_[*at];
  return p.dead ? nullptr : &p;
}

void PhysicsWorld::OnBegin(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  Pair* p = FindPair(a, b);
  if (!p) {
    pairIndex_.Set(KeyOf(a, b), pairs_.size());
    p = &pairs_.emplace_back();
    p->a = a;
    p->b = b;
    p->began = true;
    p->trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    p->relativeVelocity = FromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity() -
                                 contact->GetFixtureB()->GetBody()->GetLinearVelocity());
    if (p->a != a) p->relativeVelocity = -p->relativeVelocity;
  }
  p->touching.push_back(contact);
  // The bodies the pair's fixtures hang on now (a collider rebuilt on another body ends its old contacts).
  p->bodyA = contact->GetFixtureA()->GetBody();
  p->bodyB = contact->GetFixtureB()->GetBody();
  p->ended = false;  // touching again before its exit was sent: it simply goes on
}

void PhysicsWorld::OnEnd(b2Contact* contact) {
  Pair* p = FindPair(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
  if (!p) return;
  p->touching.erase(contact);
  if (p->touching.empty()) p->ended = true;
}

bool PhysicsWorld::OnPreSolve(b2Contact* contact) {
  if (PhysicsContactFilter::liveCount == 0) return true;
  bool enabled = true;
  for (int side = 0; side < 2; ++side) {
    b2Fixture* self = side == 0 ? contact->GetFixtureA() : contact->GetFixtureB();
    b2Fixture* other = side == 0 ? contact->GetFixtureB() : contact->GetFixtureA();
    Collider2D* c = ColliderOf(self);
    auto* filter = c->GetComponent<PhysicsContactFilter>();
    if (!filter || !filter->isActiveAndEnabled()) continue;
    if (scratch_.size() <= size_t(dispatchDepth_)) scratch_.push_back(std::make_unique<Collision2D>());
    Collision2D& col = *scratch_[size_t(dispatchDepth_)];
    Collider2D* o = ColliderOf(other);
    col.collider = c;
    col.otherCollider = o;
    col.gameObject = &o->gameObject();
    col.rigidbody = o->attachedRb_;
    col.enabled = contact->IsEnabled();
    col.relativeVelocity = FromB2(self->GetBody()->GetLinearVelocity() - other->GetBody()->GetLinearVelocity());
    col.contacts.clear();
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    Vec2 n = FromB2(wm.normal) * (side == 0 ? -1.f : 1.f);
    for (int32 i = 0; i < contact->GetManifold()->pointCount; ++i)
      col.contacts.push_back({FromB2(wm.points[i]), n, wm.separations[i]});
    if (!filter->OnPreSolve(col)) enabled = false;
  }
  return enabled;
}

void PhysicsWorld::FillCollision(const Pair& p, bool sideA, Collision2D& out) const {
  Collider2D* self = sideA ? p.a : p.b;
  Collider2D* other = sideA ? p.b : p.a;
  out.collider = self;
  out.otherCollider = other;
  out.gameObject = &other->gameObject();
  out.rigidbody = other->attachedRb_;
  out.relativeVelocity = sideA ? p.relativeVelocity : -p.relativeVelocity;
  out.enabled = true;
  out.contacts.clear();
  for (b2Contact* bc : p.touching) {
    out.enabled = out.enabled && bc->IsEnabled();
    b2WorldManifold wm;
    bc->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to B; ours from the other side to this one.
    bool selfIsA = ColliderOf(bc->GetFixtureA()) == self;
    Vec2 n = FromB2(wm.normal) * (selfIsA ? -1.f : 1.f);
    for (int32 i = 0; i < bc->GetManifold()->pointCount; ++i)
      out.contacts.push_back({FromB2(wm.points[i]), n, wm.separations[i]});
  }
}

void PhysicsWorld::Deliver(Pair& p, bool sideA, Phase phase) {
  Collider2D* self = sideA ? p.a : p.b;
  Collider2D* other = sideA ? p.b : p.a;
  if (engine_.inSceneTeardown()) return;
  GameObject& go = self->gameObject();
  auto live = [&] { return go.IsAlive() && !go.destroyRequested && go.activeInHierarchy(); };
  if (!live()) return;
  // Stays go only to components with a hook for them (the base hook marks itself unused), and
  // an object with none is spared working out the contact points.
  const unsigned stayHook = p.trigger ? Component::kTriggerStayHook : Component::kCollisionStayHook;
  if (phase == Phase::Stay &&
      std::all_of(go.components().begin(), go.components().end(), [&](auto& c) { return c->unusedPhases & stayHook; }))
    return;
  if (scratch_.size() < size_t(dispatchDepth_)) scratch_.resize(size_t(dispatchDepth_));
  auto& slot = scratch_[size_t(dispatchDepth_ - 1)];
  if (!slot) slot = std::make_unique<Collision2D>();
  Collision2D& col = *slot;
  if (!p.trigger) FillCollision(p, sideA, col);
  for (size_t i = 0; i < go.components().size(); ++i) {
    Component* comp = go.components()[i].get();
    if (!comp->IsAlive() || !comp->enabled() || !live()) continue;
    if (phase == Phase::Stay && (comp->unusedPhases & stayHook)) continue;
    if (p.trigger) {
      if (phase == Phase::Enter) comp->OnTriggerEnter2D(*other);
      else if (phase == Phase::Stay) comp->OnTriggerStay2D(*other);
      else comp->OnTriggerExit2D(*other);
    } else {
      if (phase == Phase::Enter) comp->OnCollisionEnter2D(col);
      else if (phase == Phase::Stay) comp->OnCollisionStay2D(col);
      else comp->OnCollisionExit2D(col);
    }
  }
}

void PhysicsWorld::DeliverExit(Pair& p) {
  p.ended = false;
  p.dead = true;
  p.touching.clear();
  if (p.notifiedA) Deliver(p, true, Phase::Exit);
  if (p.notifiedB) Deliver(p, false, Phase::Exit);
}

bool PhysicsWorld::PairAwake(const Pair& p) const {
  auto moving = [](b2Body* b) { return b->GetType() != b2_staticBody && b->IsAwake(); };
  return moving(p.bodyA) || moving(p.bodyB);
}

void PhysicsWorld::Dispatch() {
  ++dispatchDepth_;
  // No pair is added outside the world step, so indices hold while callbacks run.
  size_t n = pairs_.size();
  for (size_t i = 0; i < n; ++i) {
    Pair& p = pairs_[i];
    if (p.dead) continue;
    if (p.began) {
      p.began = false;
      p.notifiedA = true;
      Deliver(p, true, Phase::Enter);
      if (!p.dead) {
        p.notifiedB = true;
        Deliver(p, false, Phase::Enter);
      }
    } else if (!p.ended && !p.touching.empty() && PairAwake(p)) {
      // As in the engine we mirror, resting pairs whose bodies all sleep get no stay events.
      Deliver(p, true, Phase::Stay);
      if (!p.dead && !p.ended) Deliver(p, false, Phase::Stay);
    }
    if (p.ended && !p.dead) DeliverExit(p);
  }
  --dispatchDepth_;
  if (dispatchDepth_ == 0) Compact();
}

void PhysicsWorld::FlushExits() {
  ++dispatchDepth_;
  for (size_t i = 0; i < pairs_.size(); ++i)
    if (pairs_[i].ended && !pairs_[i].dead) {
      // An exit without a sent enter: the pair began this step and its enter is still due.
      if (pairs_[i].began) pairs_[i].began = false;
      DeliverExit(pairs_[i]);
    }
  --dispatchDepth_;
  if (dispatchDepth_ == 0) Compact();
}

void PhysicsWorld::Compact() {
  if (std::erase_if(pairs_, [](const Pair& p) { return p.dead; }) == 0) return;
  pairIndex_.Clear();
  for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_.Set(KeyOf(pairs_[i].a, pairs_[i].b), i);
}

// ---------------- queries ----------------

bool PhysicsWorld::Accepts(const Collider2D& c, unsigned layerMask) const { return AcceptsFor(*this, c, layerMask); }

void PhysicsWorld::SyncForQuery() { SyncChanges(false); }

void PhysicsWorld::SyncChanges(bool step) {
  if (world_->IsLocked() || syncing_) return;
  if (attachDirty_ || syncedTuning_ != TuningClock::now() || engine_.project().collisionMatrix != matrix_) {
    SyncTransforms();
    return;
  }
  // No field was written: what moved is all there is to bring over, and a world at rest (a pile
  // of sleeping boxes) costs nothing.
  syncing_ = true;
  if (syncedMoves_ != Transform::moveEpoch()) {
    // Only what moved since the last look can be out of sync (a move marks the transforms below
    // it that carry physics). The step's write-back does not count as a look.
    const unsigned long since = movesCheckedAt_;
    syncedMoves_ = movesCheckedAt_ = Transform::moveEpoch();
    for (Rigidbody2D* rb : bodies_) {
      const Transform& t = rb->transform();
      if (t.movedAt() > since && rb->syncedVersion_ != t.version()) SyncBody(*rb, lastDt_);
    }
    for (Collider2D* c : colliders_) {
      const Transform& t = c->transform();
      if (t.movedAt() > since && c->syncedVersion_ != t.version()) SyncCollider(*c);
    }
  }
  if (step) {
    for (size_t i = 0; i < moveTargets_.size(); ++i) SyncBody(*moveTargets_[i], lastDt_);
    moveTargets_.clear();
    SyncJoints();
  }
  syncing_ = false;
}

// One probe of a query: its shape, its bounds a hair wider than the overlap test's own
// tolerance, and the layers it looks at.
struct PhysicsWorld::ShapeProbe {
  const b2Shape* shape;
  b2AABB bounds;  // the shape lies inside
  b2AABB near;
  unsigned mask;
  ShapeProbe() = default;
  ShapeProbe(const b2Shape* s, Vec2 lo, Vec2 hi, unsigned m) : shape(s), mask(m) {
    constexpr float kTolerance = 1e-4f;  // the distance test counts 10 epsilon as touching
    bounds.lowerBound = ToB2(lo);
    bounds.upperBound = ToB2(hi);
    near.lowerBound = ToB2(lo - Vec2{kTolerance, kTolerance});
    near.upperBound = ToB2(hi + Vec2{kTolerance, kTolerance});
  }
};

namespace {
// A probe well inside the core of an upright box (the ground a hero stands in, most often)
// overlaps it for certain: the distance test would find the shapes overlapping. Anything closer
// to an edge is left to that test.
bool DeepInsideUprightBox(const b2Shape* shape, const b2Transform& xf, const b2AABB& probe) {
  if (shape->GetType() != b2Shape::e_polygon || xf.q.s != 0.f || xf.q.c != 1.f) return false;
  const auto* poly = static_cast<const b2PolygonShape*>(shape);
  if (poly->m_count != 4) return false;
  b2Vec2 lo = poly->m_vertices[0], hi = lo;
  for (int i = 1; i < 4; ++i) lo = b2Min(lo, poly->m_vertices[i]), hi = b2Max(hi, poly->m_vertices[i]);
  for (int i = 0; i < 4; ++i) {
    const b2Vec2& v = poly->m_vertices[i];
    if ((v.x != lo.x && v.x != hi.x) || (v.y != lo.y && v.y != hi.y)) return false;  // not a box
  }
  constexpr float kMargin = 1e-3f;
  return probe.lowerBound.x >= xf.p.x + lo.x + kMargin && probe.upperBound.x <= xf.p.x + hi.x - kMargin &&
         probe.lowerBound.y >= xf.p.y + lo.y + kMargin && probe.upperBound.y <= xf.p.y + hi.y - kMargin;
}
}  // namespace

unsigned PhysicsWorld::LayersPresent() {
  // A collider comes or goes with the layout, and a layer changes as a tuned field does.
  if (layersLayout_ != layout_ || layersTuning_ != TuningClock::now()) {
    layersPresent_ = 0;
    for (const Collider2D* c : colliders_) {
      int layer = c->gameObject().layer;
      if (layer >= 0 && layer <= 31) layersPresent_ |= 1u << layer;
    }
    layersLayout_ = layout_;
    layersTuning_ = TuningClock::now();
  }
  return layersPresent_;
}

// fn(k, collider) hears of each collider probe k touches, in the tree's order; it returns false
// when probe k wants no more. Several probes share one walk of the tree, and each hears exactly
// what a walk of its own would give it: the tree visits its leaves in one fixed order, and a
// leaf outside a probe's bounds cannot touch that probe.
template <class Fn>
void PhysicsWorld::QueryShapes(const ShapeProbe* probes, int count, Fn&& fn) {
  SyncForQuery();
  unsigned wanted = 0;
  for (int k = 0; k < count; ++k) wanted |= probes[k].mask;
  if (!(wanted & LayersPresent())) return;  // nothing on the layers asked about
  // Walks the broad phase as b2World::QueryAABB does (each proxy in the same order), with the
  // callback compiled in rather than called through the world's wrapper and a virtual hook.
  struct Callback {
    const b2BroadPhase* broadPhase;
    PhysicsWorld* w;
    const ShapeProbe* probes;
    int count;
    Fn* fn;
    bool done[kMaxProbes] = {};
    int left;
    bool QueryCallback(int32 proxyId) {
      b2Fixture* f = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId))->fixture;
      Collider2D* c = ColliderOf(f);
      b2Transform identity;
      identity.SetIdentity();
      const b2Shape* shape = f->GetShape();
      const b2Transform& xf = f->GetBody()->GetTransform();
      for (int k = 0; k < count; ++k) {
        if (done[k] || !w->Accepts(*c, probes[k].mask)) continue;
        for (int32 i = 0; i < shape->GetChildCount(); ++i) {
          // The tree hands over fattened bounds: a child whose exact bounds miss the probe cannot
          // touch it, and the distance test is the dear part.
          b2AABB exact;
          shape->ComputeAABB(&exact, xf, i);
          if (!b2TestOverlap(exact, probes[k].near)) continue;
          if (DeepInsideUprightBox(shape, xf, probes[k].bounds) ||
              b2TestOverlap(shape, i, probes[k].shape, 0, xf, identity)) {
            if (!(*fn)(k, c)) {
              done[k] = true;
              --left;
            }
            break;
          }
        }
      }
      return left > 0;
    }
  } cb;
  assert(count >= 1 && count <= kMaxProbes);
  cb.w = this;
  cb.probes = probes;
  cb.count = count;
  cb.fn = &fn;
  cb.left = count;
  b2AABB box = probes[0].near;
  for (int k = 1; k < count; ++k) box.Combine(probes[k].near);
  box.lowerBound -= b2Vec2(0.05f, 0.05f);
  box.upperBound += b2Vec2(0.05f, 0.05f);
  const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
  cb.broadPhase = &broadPhase;
  broadPhase.Query(&cb, box);
}

template <class Fn>
void PhysicsWorld::QueryShape(const void* probe, Vec2 lo, Vec2 hi, unsigned layerMask, Fn&& fn) {
  ShapeProbe one(static_cast<const b2Shape*>(probe), lo, hi, layerMask);
  QueryShapes(&one, 1, [&](int, Collider2D* c) { return fn(c); });
}

namespace {
// The probe for an area: a point, a segment or a box, so that flat areas still touch things.
struct AreaProbe {
  b2CircleShape circle;
  b2EdgeShape edge;
  b2PolygonShape box;
  const b2Shape* shape;
  AreaProbe(Vec2 lo, Vec2 hi) {
    Vec2 size = hi - lo;
    constexpr float eps = 1e-5f;
    if (size.x < eps && size.y < eps) {
      circle.m_radius = 0;
      circle.m_p = ToB2((lo + hi) * 0.5f);
      shape = &circle;
    } else if (size.x < eps || size.y < eps) {
      edge.SetTwoSided(ToB2(lo), ToB2(hi));
      edge.m_radius = 0;
      shape = &edge;
    } else {
      box.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2((lo + hi) * 0.5f), 0);
      box.m_radius = 0;
      shape = &box;
    }
  }
};
}  // namespace

Collider2D* PhysicsWorld::OverlapArea(Vec2 a, Vec2 b, unsigned layerMask) {
  Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  AreaProbe probe(lo, hi);
  Collider2D* found = nullptr;
  QueryShape(probe.shape, lo, hi, layerMask, [&](Collider2D* c) {
    found = c;
    return false;
  });
  return found;
}

int PhysicsWorld::OverlapAreaAll(Vec2 a, Vec2 b, std::vector<Collider2D*>& out, unsigned layerMask) {
  out.clear();
  Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  AreaProbe probe(lo, hi);
  QueryShape(probe.shape, lo, hi, layerMask, [&](Collider2D* c) {
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return true;
  });
  return int(out.size());
}

void PhysicsWorld::OverlapAreas(AreaQuery* queries, int count) {
  SyncForQuery();
  for (int k0 = 0; k0 < count; k0 += kMaxProbes) {
    int n = std::min(count - k0, kMaxProbes);
    std::optional<AreaProbe> shapes[kMaxProbes];
    ShapeProbe probes[kMaxProbes];
    int asker[kMaxProbes];  // the query each probe of the walk answers
    int walked = 0;
    for (int k = 0; k < n; ++k) {
      AreaQuery& q = queries[k0 + k];
      q.found = nullptr;
      Vec2 lo{std::min(q.pointA.x, q.pointB.x), std::min(q.pointA.y, q.pointB.y)};
      Vec2 hi{std::max(q.pointA.x, q.pointB.x), std::max(q.pointA.y, q.pointB.y)};
      shapes[k].emplace(lo, hi);
      ShapeProbe probe(shapes[k]->shape, lo, hi, q.layerMask);
      if (q.lastFound && StillTouches(*q.lastFound, probe)) {
        q.found = q.lastFound;
        continue;
      }
      asker[walked] = k0 + k;
      probes[walked++] = probe;
    }
    if (walked == 0) continue;
    QueryShapes(probes, walked, [&](int k, Collider2D* c) {
      queries[asker[k]].found = c;
      return false;
    });
  }
}

// What a walk of the tree would find of this one collider: each of its shapes in the broad phase
// put to the same tests.
bool PhysicsWorld::StillTouches(const Collider2D& c, const ShapeProbe& probe) const {
  if (c.world_ != this || !Accepts(c, probe.mask)) return false;
  b2Transform identity;
  identity.SetIdentity();
  for (b2Fixture* f : c.fixtures_) {
    if (!f->GetBody()->IsEnabled()) continue;  // out of the broad phase
    const b2Shape* shape = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int32 i = 0; i < shape->GetChildCount(); ++i) {
      b2AABB exact;
      shape->ComputeAABB(&exact, xf, i);
      if (!b2TestOverlap(exact, probe.near)) continue;
      if (DeepInsideUprightBox(shape, xf, probe.bounds) || b2TestOverlap(shape, i, probe.shape, 0, xf, identity))
        return true;
    }
  }
  return false;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, unsigned layerMask) {
  b2CircleShape probe;
  probe.m_p = ToB2(center);
  probe.m_radius = std::max(radius, 0.f);
  Collider2D* found = nullptr;
  Vec2 r{probe.m_radius, probe.m_radius};
  QueryShape(&probe, center - r, center + r, layerMask, [&](Collider2D* c) {
    found = c;
    return false;
  });
  return found;
}

int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out, unsigned layerMask) {
  out.clear();
  b2CircleShape probe;
  probe.m_p = ToB2(center);
  probe.m_radius = std::max(radius, 0.f);
  Vec2 r{probe.m_radius, probe.m_radius};
  QueryShape(&probe, center - r, center + r, layerMask, [&](Collider2D* c) {
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return true;
  });
  return int(out.size());
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 p, unsigned layerMask) { return OverlapArea(p, p, layerMask); }

namespace {
constexpr float kMaxRayLength = 1e5f;

// Walks the broad phase along the ray as b2World::RayCast does, but leaves out fixtures on
// layers the ray does not look at before testing their shapes.
struct RayCollector {
  const b2BroadPhase* broadPhase;
  const PhysicsWorld* world;
  b2Vec2 origin, dir;
  float length;
  unsigned mask;
  std::vector<RaycastHit2D>* hits;
  bool (*accepts)(const PhysicsWorld&, const Collider2D&, unsigned);

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    Collider2D* c = ColliderOf(f);
    // Box2D's own walk goes on with the same bounds after a miss or an ignored fixture.
    if (!accepts(*world, *c, mask)) return input.maxFraction;
    b2RayCastOutput output;
    if (!f->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
    float fraction = output.fraction;
    const b2Vec2& normal = output.normal;
    // Box2D casts against a polygon's core; its surface lies one skin further out.
    float skin = f->GetType() == b2Shape::e_circle ? 0.f : f->GetShape()->m_radius;
    float along = -b2Dot(dir, normal);
    if (skin > 0 && along > 1e-4f) fraction = std::max(0.f, fraction - skin / along / length);
    RaycastHit2D h{c, FromB2(origin + fraction * length * dir), FromB2(normal), 0, fraction};
    const auto& fx = c->fixtures();
    h.fixtureIndex = int(std::find(fx.begin(), fx.end(), f) - fx.begin());
    hits->push_back(h);
    return 1;
  }
};

using Seen = ColliderSeen;

void Describe(const Collider2D& c, const b2Body* body, const std::vector<b2Fixture*>& fixtures, Seen& e) {
  e.collider = &c;
  e.version = c.transform().version();
  e.body = body;
  e.xf.SetIdentity();
  if (body) e.xf = body->GetTransform();
  e.enabled = body && body->IsEnabled();
  e.still = !body || body->GetType() == b2_staticBody;
  e.fixtures = fixtures.size();
  e.any = false;
  e.box.lowerBound.SetZero();
  e.box.upperBound.SetZero();
  for (const b2Fixture* f : fixtures)
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, e.xf, i);
      if (e.any) e.box.Combine(box);
      else e.box = box, e.any = true;
    }
}

bool SameShapes(const std::vector<b2Fixture*>& fixtures, const ShapeSeen* seen) {
  for (size_t i = 0; i < fixtures.size(); ++i)
    if (!seen[i].Matches(*fixtures[i]->GetShape())) return false;
  return true;
}

// Whether anything in box could reach the ray: far wider than the rounding of Box2D's tests.
bool Touches(const b2AABB& box, b2Vec2 p1, b2Vec2 p2) {
  constexpr float kMargin = 0.05f;
  b2AABB b = box;
  b.lowerBound -= b2Vec2(kMargin, kMargin);
  b.upperBound += b2Vec2(kMargin, kMargin);
  b2AABB seg;
  seg.lowerBound = b2Min(p1, p2);
  seg.upperBound = b2Max(p1, p2);
  if (!b2TestOverlap(b, seg)) return false;
  b2Vec2 r = p2 - p1;
  if (r.Normalize() == 0) return true;
  b2Vec2 v = b2Cross(1.0f, r);
  return b2Abs(b2Dot(v, p1 - b.GetCenter())) <= b2Dot(b2Abs(v), b.GetExtents());
}
}  // namespace

PhysicsWorld::RayScene& PhysicsWorld::SceneSeenBy(unsigned layerMask) {
  RayScene* s = nullptr;
  for (RayScene& r : rayScenes_)
    if (r.mask == layerMask && r.hitTriggers == queriesHitTriggers) s = &r;
  if (!s) {
    s = &rayScenes_.emplace_back();
    s->mask = layerMask;
    s->hitTriggers = queriesHitTriggers;
  }
  if (s->steps == steps_ && s->moves == Transform::moveEpoch() && s->tuning == TuningClock::now() &&
      s->layout == layout_)
    return *s;
  // Colliders come and go, and layers, triggers and shapes change, only with these two.
  bool sameSet = s->built && s->tuning == TuningClock::now() && s->layout == layout_;
  s->steps = steps_, s->moves = Transform::moveEpoch(), s->tuning = TuningClock::now(), s->layout = layout_;
  unsigned long next = s->generation + 1;
  auto note = [&](bool everything, const b2AABB& box) {
    if (s->changes.size() == kRayChanges) {
      s->knownSince = s->changes.front().generation + 1;
      s->changes.erase(s->changes.begin());
    }
    s->changes.push_back({next, everything, box});
    s->generation = next;
  };
  if (sameSet) {
    // Only poses can have changed: look at the colliders that moved.
    for (Seen& e : s->colliders) {
      const Collider2D& c = *e.collider;
      const b2Body* b = c.body_;
      unsigned long version = c.transform().version();
      if (e.still && version == e.version && b == e.body && c.fixtures_.size() == e.fixtures) continue;
      bool enabled = b && b->IsEnabled();
      bool samePose = b == e.body && c.fixtures_.size() == e.fixtures && enabled == e.enabled &&
                      (!b || SameBits(b->GetTransform(), e.xf));
      if (samePose && version == e.version) continue;
      if (c.fixtures_.size() != e.fixtures) {
        sameSet = false;  // the shapes moved up or down the list: look at everything
        break;
      }
      // Set to where it was (a slide at its end stop): the shapes tell whether it was rebuilt.
      if (samePose && SameShapes(c.fixtures_, &s->shapes[e.firstShape])) {
        e.version = version;
        continue;
      }
      Seen was = e;
      Describe(c, b, c.fixtures_, e);
      bool same = e.body == was.body && e.enabled == was.enabled && SameBits(e.xf, was.xf) &&
                  SameShapes(c.fixtures_, &s->shapes[e.firstShape]);
      e.firstShape = was.firstShape;
      if (same) continue;
      for (size_t i = 0; i < c.fixtures_.size(); ++i)
        s->shapes[e.firstShape + i] = ShapeSeen(*c.fixtures_[i]->GetShape());
      if (!was.any && !e.any) continue;
      b2AABB box = was.any ? was.box : e.box;
      if (was.any && e.any) box.Combine(e.box);
      else if (e.any) box = e.box;
      note(false, box);
    }
    if (sameSet) return *s;
  }
  // Colliders may have come or gone: list them again; if anything differs, every cast is stale.
  bool differs = !s->built;
  size_t ci = 0;
  for (const Collider2D* c : colliders_) {
    if (!AcceptsFor(*this, *c, layerMask)) continue;
    const b2Body* b = c->body_;
    if (!differs && ci >= s->colliders.size()) differs = true;
    if (!differs) {
      const Seen& e = s->colliders[ci];
      differs = e.collider != c || e.body != b || e.fixtures != c->fixtures_.size() ||
                e.enabled != (b && b->IsEnabled()) || (b && !SameBits(b->GetTransform(), e.xf)) ||
                !SameShapes(c->fixtures_, &s->shapes[e.firstShape]);
    }
    ++ci;
  }
  differs = differs || ci != s->colliders.size();
  if (!s->built) {
    // Room for every collider there is, so that ones coming onto the layers later fit.
    s->colliders.reserve(colliders_.size() + 16);
    s->shapes.reserve(2 * colliders_.size() + 16);
    s->changes.reserve(kRayChanges);
  }
  s->colliders.clear();
  s->shapes.clear();
  for (const Collider2D* c : colliders_) {
    if (!AcceptsFor(*this, *c, layerMask)) continue;
    Seen& e = s->colliders.emplace_back();
    Describe(*c, c->body_, c->fixtures_, e);
    e.firstShape = s->shapes.size();
    for (const b2Fixture* f : c->fixtures_) s->shapes.emplace_back(*f->GetShape());
  }
  s->built = true;
  if (differs) {
    b2AABB all;
    all.lowerBound.SetZero();
    all.upperBound.SetZero();
    note(true, all);
  }
  return *s;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
  RaycastAll(origin, direction, distance, rayHits_, layerMask);
  return rayHits_.empty() ? RaycastHit2D{} : rayHits_.front();
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out,
                             unsigned layerMask) {
  return CastRay(origin, direction, distance, out, layerMask, nullptr);
}

int PhysicsWorld::RaycastAllSteady(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out,
                                   unsigned layerMask) {
  out.clear();
  Vec2 dir = direction.Normalized();
  if (dir == Vec2{} || !(distance >= 0)) return 0;
  float len = std::min(distance, kMaxRayLength);
  SyncForQuery();
  RayScene& scene = SceneSeenBy(layerMask);
  size_t sceneIndex = size_t(&scene - rayScenes_.data());
  if (rayMemos_.empty()) {
    // Made at once, so that casts never seen before take nothing from the heap.
    rayMemos_.resize(kRayMemos);
    for (RayMemo& m : rayMemos_) m.hits.reserve(kRayMemoHits);
  }
  // Beams cast in the same order every frame: the next memo is nearly always the one after the last.
  RayMemo* memo = nullptr;
  for (size_t k = 0; k < rayMemos_.size() && !memo; ++k) {
    RayMemo& m = rayMemos_[(memoHint_ + k) % rayMemos_.size()];
    if (m.generation != 0 && m.scene == sceneIndex && SameBits(m.origin, origin) && SameBits(m.dir, dir) &&
        SameBits(m.length, len)) {
      memo = &m;
      memoHint_ = (memoHint_ + k + 1) % rayMemos_.size();
    }
  }
  if (memo && memo->generation != 0 && memo->generation < scene.generation) {
    // Still good if nothing that changed since could reach the ray.
    bool good = memo->generation + 1 >= scene.knownSince;
    b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + dir * len);
    for (const RayScene::Change& c : scene.changes)
      if (good && c.generation > memo->generation) good = !c.everything && !Touches(c.box, p1, p2);
    memo->generation = good ? scene.generation : 0;
  }
  if (memo && memo->generation == scene.generation) {
    ++raysRemembered_;
    out.assign(memo->hits.begin(), memo->hits.end());
    if (checkSteadyCasts) {
      CastRay(origin, direction, distance, rayCheck_, layerMask, nullptr);
      auto same = [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.collider == b.collider && SameBits(a.point, b.point) && SameBits(a.normal, b.normal) &&
               SameBits(a.distance, b.distance) && SameBits(a.fraction, b.fraction) && a.fixtureIndex == b.fixtureIndex;
      };
      if (!std::equal(out.begin(), out.end(), rayCheck_.begin(), rayCheck_.end(), same)) {
        ++rayMismatches_;
        Log::Error("physics: a remembered ray cast differs from a fresh one");
      }
    }
    return int(out.size());
  }
  ++raysWalked_;
  bool tied = false;
  int n = CastRay(origin, direction, distance, out, layerMask, &tied);
  // With two hits at one distance the order came from Box2D's tree, which moves with bodies
  // elsewhere: such a cast is not kept.
  if (tied) {
    if (memo) memo->generation = 0;
    return n;
  }
  if (!memo) {
    memo = &rayMemos_[nextMemo_];
    nextMemo_ = (nextMemo_ + 1) % rayMemos_.size();
  }
  memo->scene = sceneIndex;
  memo->generation = scene.generation;
  memo->origin = origin;
  memo->dir = dir;
  memo->length = len;
  memo->hits.assign(out.begin(), out.end());
  return n;
}

int PhysicsWorld::CastRay(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out,
                          unsigned layerMask, bool* tied) {
  out.clear();
  Vec2 dir = direction.Normalized();
  if (dir == Vec2{} || !(distance >= 0)) return 0;
  SyncForQuery();
  if (!(layerMask & LayersPresent())) return 0;  // nothing on the layers the ray looks at
  float len = std::min(distance, kMaxRayLength);
  // A ray that starts inside a collider hits it at once.
  OverlapAreaAll(origin, origin, queryHits_, layerMask);
  for (Collider2D* c : queryHits_) out.push_back({c, origin, -dir, 0, 0});
  if (len > 0) {
    RayCollector rc;
    rc.broadPhase = &world_->GetContactManager().m_broadPhase;
    rc.world = this;
    rc.origin = ToB2(origin);
    rc.dir = ToB2(dir);
    rc.length = len;
    rc.mask = layerMask;
    rc.hits = &out;
    rc.accepts = AcceptsFor;
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + dir * len);
    input.maxFraction = 1;
    rc.broadPhase->RayCast(&rc, input);
  }
  // Stable insertion sort: a handful of hits, and stable_sort would take a heap buffer.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j].fraction < out[j - 1].fraction; --j) std::swap(out[j], out[j - 1]);
  if (tied)
    for (size_t i = 1; i < out.size() && !*tied; ++i) *tied = out[i].fraction == out[i - 1].fraction;
  // One hit per collider: the nearest (kept in place, in order).
  size_t kept = 0;
  for (size_t i = 0; i < out.size(); ++i)
    if (std::none_of(out.begin(), out.begin() + long(kept), [&](auto& u) { return u.collider == out[i].collider; }))
      out[kept++] = out[i];
  out.resize(kept);
  for (auto& h : out) h.distance = h.fraction * len;
  return int(out.size());
}

}  // namespace vx
