// 2D physics over Box2D: keeps bodies and colliders in step with their transforms, steps the
// world, and sends the contact and trigger events after each step.
#pragma once
#include <array>
#include <memory>
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/physics/physics_types.h"

class b2World;
class b2Contact;
class b2Fixture;
class b2Body;
class b2Joint;

namespace vx {

class Engine;
class Collider2D;
class Rigidbody2D;
class Joint2D;
class Transform;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& e);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: sync moved transforms into bodies, step the world, write bodies back, send contacts.
  void Step(float dt);
  // Brings bodies and fixtures up to date with the objects without stepping, looking at each.
  void SyncTransforms();
  // What steps and queries call: looks at every body and collider only when one came or went or
  // a tuning field was written since the last sync, at the moved ones when only transforms moved,
  // and at none when nothing changed (several probes a step see the same world).
  void SyncForQuery();

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  bool inStep() const;
  // Steps taken since the world was made.
  long stepCount() const { return steps_; }

  // --- queries (layerMask: bits of the layers to look at) ---
  Collider2D* OverlapArea(Vec2 a, Vec2 b, unsigned layerMask = kAllLayers);
  int OverlapAreaAll(Vec2 a, Vec2 b, std::vector<Collider2D*>& out, unsigned layerMask = kAllLayers);
  // Several areas at once, each with its own layers: one walk of the tree, and for each query
  // the collider OverlapArea would give (or nullptr) in its found.
  void OverlapAreas(AreaQuery* queries, int count);
  Collider2D* OverlapCircle(Vec2 center, float radius, unsigned layerMask = kAllLayers);
  int OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out, unsigned layerMask = kAllLayers);
  Collider2D* OverlapPoint(Vec2 p, unsigned layerMask = kAllLayers);
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask = kAllLayers);
  int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out,
                 unsigned layerMask = kAllLayers);
  // The same, for a ray cast again and again the same way (a beam, every frame): while nothing
  // on its layers came, went, changed shape or moved near the ray, it hands back what that cast
  // found last time instead of walking the world again.
  int RaycastAllSteady(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out,
                       unsigned layerMask = kAllLayers);
  // Steady casts answered from memory, and walked, since the world was made.
  long steadyCastsRemembered() const { return raysRemembered_; }
  long steadyCastsWalked() const { return raysWalked_; }
  // For tests: every answer from memory is also cast afresh, and a difference logged as an error.
  bool checkSteadyCasts = false;
  long steadyCastMismatches() const { return rayMismatches_; }
  bool queriesHitTriggers = true;

  // --- component side ---
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  // Joints are built as soon as both of their bodies exist, and rebuilt after a body came back.
  void AddJoint(Joint2D* j);
  // A body given a MovePosition or MoveRotation target: the next step drives it there.
  void NoteMoveTarget(Rigidbody2D* rb) { moveTargets_.push_back(rb); }
  void RemoveJoint(Joint2D* j);
  // A static body at the origin that joints to "the world" hang on.
  b2Body* groundBody();
  b2World& world() { return *world_; }

  // --- contact bookkeeping (the Box2D listener calls these) ---
  void OnBegin(b2Contact* contact);
  void OnEnd(b2Contact* contact);
  bool OnPreSolve(b2Contact* contact);
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;

 private:
  // The Box2D contacts of a pair that touch now: nearly always one or two, so they are kept in
  // the pair itself and contacts beginning and ending allocate nothing.
  class Contacts {
   public:
    b2Contact* const* begin() const { return onHeap_ ? heap_.data() : few_; }
    b2Contact* const* end() const { return begin() + size(); }
    size_t size() const { return onHeap_ ? heap_.size() : few_n_; }
    bool empty() const { return size() == 0; }
    void push_back(b2Contact* c);
    void erase(b2Contact* c);
    void clear() {
      few_n_ = 0;
      heap_.clear();
      onHeap_ = false;
    }

   private:
    static constexpr size_t kFew = 4;
    b2Contact* few_[kFew] = {};
    size_t few_n_ = 0;
    bool onHeap_ = false;
    std::vector<b2Contact*> heap_;
  };
  struct Pair {
    Collider2D* a;
    Collider2D* b;
    Contacts touching;  // Box2D contacts of the pair that touch now
    b2Body* bodyA = nullptr;           // the bodies of the latest of them, for the awake check
    b2Body* bodyB = nullptr;
    bool trigger = false;
    bool began = false;    // enter still to send
    bool ended = false;    // exit still to send
    bool dead = false;     // done; removed when no dispatch runs
    bool notifiedA = false, notifiedB = false;  // that side got its enter
    Vec2 relativeVelocity;  // a's velocity minus b's at the beginning
  };
  enum class Phase { Enter, Stay, Exit };

  void SyncBody(Rigidbody2D& rb, float dt);
  bool RidesMovingAncestor(const Rigidbody2D& rb) const;
  Vec2 CarrierVelocity(const Transform* t) const;
  void SyncCollider(Collider2D& c);
  void Attach(Collider2D& c, Rigidbody2D* rb);
  void Detach(Collider2D& c);
  void BuildFixtures(Collider2D& c);
  void DestroyFixtures(Collider2D& c);
  void RefilterAll();
  void WriteBack();
  void WriteBack(Rigidbody2D* rb);
  void Dispatch();
  bool PairAwake(const Pair& p) const;
  void FlushExits();
  void DeliverExit(Pair& p);
  void Deliver(Pair& p, bool sideA, Phase phase);
  void FillCollision(const Pair& p, bool sideA, Collision2D& out) const;
  Pair* FindPair(Collider2D* a, Collider2D* b);
  using PairKey = std::pair<uintptr_t, uintptr_t>;
  // A pair's place in pairs_ by its colliders: open addressing in a table that keeps its room,
  // rebuilt whenever dead pairs are dropped (entries are never removed one by one).
  class PairIndex {
   public:
    const size_t* Find(PairKey k) const;
    void Set(PairKey k, size_t index);
    void Clear();

   private:
    struct Slot {
      PairKey key{0, 0};
      size_t index = 0;
    };
    std::vector<Slot> slots_;
    size_t used_ = 0;
    size_t Home(PairKey k) const;
  };
  static PairKey KeyOf(Collider2D* a, Collider2D* b);
  void Compact();
  static constexpr int kMaxProbes = 4;
  struct ShapeProbe;
  template <class Fn>
  void QueryShapes(const ShapeProbe* probes, int count, Fn&& fn);
  bool StillTouches(const Collider2D& c, const ShapeProbe& probe) const;
  template <class Fn>
  void QueryShape(const void* shape, Vec2 lo, Vec2 hi, unsigned layerMask, Fn&& fn);
  // tied: set when two hits lay at the same distance, whose order then follows Box2D's tree.
  int CastRay(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out, unsigned layerMask,
              bool* tied);
  // What the rays on some layers can see, as of the last look, and the steady casts made in it.
  struct RayScene;
  struct RayMemo;
  RayScene& SceneSeenBy(unsigned layerMask);
  std::vector<RayScene> rayScenes_;
  std::vector<RayMemo> rayMemos_;
  size_t nextMemo_ = 0;  // the memo a new cast takes
  size_t memoHint_ = 0;  // where to look first
  long raysRemembered_ = 0, raysWalked_ = 0, rayMismatches_ = 0;
  std::vector<RaycastHit2D> rayCheck_;
  unsigned long layout_ = 0;  // bumped whenever a body or collider comes or goes
  // The layers some collider is on, for queries that look at none of them to skip the walk.
  unsigned LayersPresent();
  unsigned layersPresent_ = 0;
  unsigned long layersLayout_ = ~0ul, layersTuning_ = 0;
  bool Accepts(const Collider2D& c, unsigned layerMask) const;

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  struct Listener;
  struct Filter;
  struct Goodbye;
  void SyncJoints();
  std::vector<Joint2D*> joints_;
  b2Body* ground_ = nullptr;
  std::unique_ptr<Goodbye> goodbye_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Pair> pairs_;
  PairIndex pairIndex_;  // a live pair's place in pairs_
  std::vector<RaycastHit2D> rayHits_;
  std::vector<std::unique_ptr<Collision2D>> scratch_;  // one per nesting depth, reused
  int dispatchDepth_ = 0;
  bool syncing_ = false;
  bool attachDirty_ = false;
  float lastDt_ = 0.02f;
  std::array<unsigned, 32> matrix_{};  // the collision matrix the fixtures were filtered with
  std::vector<Collider2D*> queryHits_;
  std::vector<Rigidbody2D*> writeLater_;  // WriteBack's second pass, kept between steps
  std::vector<Rigidbody2D*> moveTargets_;  // bodies with a move target, since the last step
  unsigned long syncedTuning_ = 0;          // TuningClock::now() when every field was last looked at
  void SyncChanges(bool step);
  long steps_ = 0;
  unsigned long syncedMoves_ = 0;  // Transform::moveEpoch() when bodies last matched the transforms
  unsigned long movesCheckedAt_ = 0;  // Transform::moveEpoch() when every moved body and collider was last looked at
};

}  // namespace vx
