// Rays cast again and again the same way (the beams): the answer from memory must be the one a
// fresh cast gives after every kind of change, and memory must only be used where nothing that
// could reach the ray changed.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

using namespace vx;

namespace {

// The tests hold RaycastAllSteady against RaycastAll on the same world, hit for hit, and read
// steadyCastsRemembered around the steady call to tell whether its answer came from memory. One
// walks a single ray through a chain of world changes and then past a falling body; the others
// cover hits tied at one distance and a ray that starts inside a collider. Floats are compared by
// their bits, so even 0 and -0 count as different. The world carries over from one cast to the
// next within a test, so the order of changes and casts is part of what is checked.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// An empty string means the lists agree, which lets the tests print the reason when they don't.
// Sizes are compared first, so b[i] stays in range. Order counts too: the same hits in another
// order differ.
std::string Diff(const std::vector<RaycastHit2D>& a, const std::vector<RaycastHit2D>& b) {
  if (a.size() != b.size()) return std::to_string(a.size()) + " hits against " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    const RaycastHit2D &x = a[i], &y = b[i];
    if (x.collider != y.collider || !Same(x.point.x, y.point.x) || !Same(x.point.y, y.point.y) ||
        !Same(x.normal.x, y.normal.x) || !Same(x.normal.y, y.normal.y) || !Same(x.distance, y.distance) ||
        !Same(x.fraction, y.fraction) || x.fixtureIndex != y.fixtureIndex)
      return "hit " + std::to_string(i) + " differs";
  }
  return "";
}

struct SteadyRayFixture : ::testing::Test {
  // gtest builds a new fixture for each test, so no blocks or remembered casts carry over from one
  // test to the next.
  Engine engine;
  PhysicsWorld& world() { return engine.physics(); }
  // The block gets a collider but no Rigidbody2D; a test that wants it to fall adds one itself.
  GameObject* Block(const std::string& name, Vec2 pos, Vec2 size, int layer = 0) {
    GameObject* g = engine.CreateObject(name);
    g->transform().SetPosition(pos);
    g->layer = layer;
    g->AddComponent<BoxCollider2D>()->size = size;
    return g;
  }
  Collider2D* Col(GameObject* g) { return g->GetComponent<Collider2D>(); }
};

// Bits 0 and 9 give 1 + 512 = 513. Layer 4 is left out, so a block put there can't be hit by these
// rays.
constexpr unsigned kSeen = (1u << 0) | (1u << 9);  // the layers the ray looks at

TEST_F(SteadyRayFixture, AnswersAsAFreshCastAfterEveryChangeAndFromMemoryOnlyWhenNothingNearItChanged) {
  // A ray along y = 0.5 from x = -10 that meets a wall, with a second wall behind it.
  const Vec2 origin{-10, 0.5f}, dir{1, 0};
  // The cast is 40 long, so it runs from x = -10 to x = 30: the wall's centre lies 10 along it and
  // the back wall's 16, both in reach.
  GameObject* wall = Block("Wall", {0, 0.5f}, {1, 4});
  GameObject* back = Block("Back", {6, 0.5f}, {1, 4}, 9);
  GameObject* far = Block("Far", {0, 12}, {1, 1});
  GameObject* other = Block("OtherLayer", {-20, 12}, {1, 1}, 4);
  // The rows below capture these two by reference and fill them in when applied, so they must be
  // declared before the table and outlive it.
  GameObject* added = nullptr;
  GameObject* faller = nullptr;
  struct Row {
    const char* change;
    std::function<void()> apply;
    // Holds for the first ask after the change only; the second ask is expected from memory in
    // every row.
    bool remembered;  // the answer may come from memory
    // A function rather than a pointer, because a collider such as that of the added block doesn't
    // exist yet when the table is built. Call it after apply.
    std::function<Collider2D*()> first;
  };
  // Each row starts from the world the row before it left, so a row can't be moved or dropped
  // alone: "and away again" needs the far block already in front of the wall.
  const Row rows[] = {
      {"the first cast", [] {}, false, [&] { return Col(wall); }},
      {"nothing changed", [] {}, true, [&] { return Col(wall); }},
      {"a step with nothing awake", [&] { engine.Tick(0.02f); }, true, [&] { return Col(wall); }},
      {"something far from the ray moved", [&] { far->transform().SetPosition({3, 14}); }, true,
       [&] { return Col(wall); }},
      {"something on another layer moved across it", [&] { other->transform().SetPosition({-5, 0.5f}); }, true,
       [&] { return Col(wall); }},
      {"the wall set to where it is", [&] { wall->transform().SetPosition({0, 0.5f}); }, true,
       [&] { return Col(wall); }},
      {"the far block moved in front of the wall", [&] { far->transform().SetPosition({-3, 0.5f}); }, false,
       [&] { return Col(far); }},
      {"and away again", [&] { far->transform().SetPosition({-3, 14}); }, false, [&] { return Col(wall); }},
      {"the wall turned", [&] { wall->transform().SetRotation(30); }, false, [&] { return Col(wall); }},
      {"the wall made thinner", [&] { wall->GetComponent<BoxCollider2D>()->size = Vec2{0.4f, 4}; }, false,
       [&] { return Col(wall); }},
      {"the wall moved to a layer not looked at", [&] { wall->layer = 4; }, false, [&] { return Col(back); }},
      {"and back", [&] { wall->layer = 0; }, false, [&] { return Col(wall); }},
      {"the wall switched off", [&] { Col(wall)->SetEnabled(false); }, false, [&] { return Col(back); }},
      {"and on", [&] { Col(wall)->SetEnabled(true); }, false, [&] { return Col(wall); }},
      {"the wall made a trigger that queries skip",
       [&] {
         world().queriesHitTriggers = false;
         Col(wall)->isTrigger = true;
       },
       false, [&] { return Col(back); }},
      {"triggers count again: the world as the ray last saw it with them",
       [&] {
         // Both settings go back together. The answer expected from memory is the one from before
         // the trigger row, so it has to outlast the casts made in between with triggers skipped.
         world().queriesHitTriggers = true;
         Col(wall)->isTrigger = false;
       },
       true, [&] { return Col(wall); }},
      {"a block made on the ray", [&] { added = Block("Added", {-6, 0.5f}, {0.5f, 0.5f}, 9); }, false,
       [&] { return Col(added); }},
      {"it destroyed", [&] { engine.Destroy(added); }, false, [&] { return Col(wall); }},
      {"a body falling towards the ray", [&] {
         // It starts 2.5 above the ray and no tick has run, so the wall is still hit first, yet a
         // fresh cast is expected. At x = -2 it will come before the wall once it reaches the ray.
         faller = Block("Faller", {-2, 3}, {0.5f, 0.5f});
         faller->AddComponent<Rigidbody2D>();
       },
       false, [&] { return Col(wall); }},
  };
  std::vector<RaycastHit2D> steady, fresh;
  for (const Row& r : rows) {
    r.apply();
    for (int ask = 0; ask < 2; ++ask) {
      // The counter is read on both sides of the steady call alone, before RaycastAll runs, so a
      // rise can only come from that call.
      long before = world().steadyCastsRemembered();
      world().RaycastAllSteady(origin, dir, 40, steady, kSeen);
      bool fromMemory = world().steadyCastsRemembered() > before;
      world().RaycastAll(origin, dir, 40, fresh, kSeen);
      EXPECT_EQ(Diff(steady, fresh), "") << r.change;
      // Stops the test here, since front() on an empty vector is undefined.
      ASSERT_FALSE(steady.empty()) << r.change;
      EXPECT_EQ(steady.front().collider, r.first()) << r.change;
      // Asked again at once, nothing can have changed.
      EXPECT_EQ(fromMemory, ask == 1 || r.remembered) << r.change << (ask ? " (asked again)" : "");
    }
  }
  // The body falls through the ray step by step: every step's answer is a fresh cast's.
  bool crossed = false;
  // 60 steps of 0.02 make 1.2 seconds of falling. Whether memory was used isn't checked here, only
  // that the answers agree.
  for (int i = 0; i < 60; ++i) {
    engine.Tick(0.02f);
    world().RaycastAllSteady(origin, dir, 40, steady, kSeen);
    world().RaycastAll(origin, dir, 40, fresh, kSeen);
    EXPECT_EQ(Diff(steady, fresh), "") << "step " << i;
    crossed = crossed || (!steady.empty() && steady.front().collider == Col(faller));
  }
  // Without this the loop would pass even if the body never reached the ray.
  EXPECT_TRUE(crossed);
}

TEST_F(SteadyRayFixture, HitsAtOneDistanceAreCastAfreshInTheWorldsOrder) {
  // Two blocks in one place: both hit at the same distance, in an order Box2D's tree decides.
  Block("A", {0, 0}, {1, 1});
  Block("B", {0, 0}, {1, 1});
  std::vector<RaycastHit2D> steady, fresh;
  // The first round has nothing to remember; the second and third show that a repeated cast with a
  // tie still leaves the counter alone.
  for (int i = 0; i < 3; ++i) {
    long before = world().steadyCastsRemembered();
    world().RaycastAllSteady({-5, 0}, {1, 0}, 20, steady, kSeen);
    world().RaycastAll({-5, 0}, {1, 0}, 20, fresh, kSeen);
    EXPECT_EQ(Diff(steady, fresh), "");
    EXPECT_EQ(steady.size(), 2u);
    EXPECT_EQ(world().steadyCastsRemembered(), before) << "a tied cast is never taken from memory";
  }
}

TEST_F(SteadyRayFixture, ARayStartingInsideAColliderHitsItAtOnceFromMemoryToo) {
  GameObject* box = Block("Box", {0, 0}, {2, 2});
  Block("Wall", {5, 0}, {1, 4});
  std::vector<RaycastHit2D> steady, fresh;
  for (int i = 0; i < 2; ++i) {
    world().RaycastAllSteady({0, 0}, {1, 0}, 20, steady, kSeen);
    world().RaycastAll({0, 0}, {1, 0}, 20, fresh, kSeen);
    EXPECT_EQ(Diff(steady, fresh), "");
    ASSERT_EQ(steady.size(), 2u);
    EXPECT_EQ(steady[0].collider, Col(box));
    EXPECT_EQ(steady[0].distance, 0.f);
  }
  // Two equal casts: the first is fresh, the second remembered, hence exactly 1.
  EXPECT_EQ(world().steadyCastsRemembered(), 1);
  // Zero direction or a negative length: nothing, as RaycastAll.
  EXPECT_EQ(world().RaycastAllSteady({0, 0}, {0, 0}, 20, steady, kSeen), 0);
  // The same origin and direction hit two colliders at length 20, so the negative length alone
  // accounts for the 0.
  EXPECT_EQ(world().RaycastAllSteady({0, 0}, {1, 0}, -1, steady, kSeen), 0);
}

}  // namespace
