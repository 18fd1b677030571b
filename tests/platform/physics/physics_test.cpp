/*
 * Checks contact events, overlap and ray queries, body movement and collider shapes on a live
 * Box2D world. A test builds objects with the fixture's Ground and Box, advances time in ticks of
 * 0.02 s through Steps, then reads back positions, velocities or the event strings a Recorder has
 * gathered. Many tests change the world and query it with no step between, so the query itself has
 * to pick up the change. Two of them compare grouped or shortened queries with a plain reference
 * answer, over pseudo-random areas from a fixed seed. Each test owns its engine, which is torn
 * down with whatever contacts are still live.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_contact_filter.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

using namespace vx;

namespace {

// Writes every contact event it gets as "Enter:<other name>" and so on.
class Recorder : public Component {
 public:
  VX_TYPE_NAME("Test.PhysicsRecorder")
  std::vector<std::string> events;
  std::vector<std::string>* mirror = nullptr;  // outlives the recorder when its object is destroyed
  // The hooks run after the event has been written down, so a test can destroy objects from inside
  // one and still find the event in the log.
  std::function<void(const Collision2D&)> onEnter;
  std::function<void(Collider2D&)> onTriggerEnter;
  // Overwritten by each collision enter, so it describes the latest contact, not the first.
  Collision2D lastEnter;
  void OnCollisionEnter2D(const Collision2D& c) override {
    Add("Enter:" + c.gameObject->name);
    lastEnter = c;
    if (onEnter) onEnter(c);
  }
  void OnCollisionStay2D(const Collision2D& c) override { Note("Stay:" + c.gameObject->name); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("Exit:" + c.gameObject->name); }
  void OnTriggerEnter2D(Collider2D& o) override {
    Add("TriggerEnter:" + o.name());
    if (onTriggerEnter) onTriggerEnter(o);
  }
  void OnTriggerStay2D(Collider2D& o) override { Note("TriggerStay:" + o.name()); }
  void OnTriggerExit2D(Collider2D& o) override { Add("TriggerExit:" + o.name()); }
  // Runs of the same stay event are kept once so orders read plainly.
  void Note(const std::string& e) {
    // Only the last entry is compared. A run of stays with one object shrinks to one entry, but
    // stays that alternate between two objects are all kept.
    if (events.empty() || events.back() != e) Add(e);
  }
  void Add(const std::string& e) {
    events.push_back(e);
    if (mirror) mirror->push_back(e);
  }
};

struct PhysicsFixture : ::testing::Test {
  Engine engine;
  // With the default values the top surface lies at y = 0, so a 1 by 1 box at rest on it has its
  // centre at 0.5. There is no Rigidbody2D, so the ground does not fall.
  GameObject* Ground(Vec2 pos = {0, -0.5f}, Vec2 size = {20, 1}) {
    GameObject* g = engine.CreateObject("Ground");
    g->transform().SetPosition(pos);
    g->AddComponent<BoxCollider2D>()->size = size;
    return g;
  }
  GameObject* Box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}) {
    GameObject* b = engine.CreateObject(name);
    b->transform().SetPosition(pos);
    b->AddComponent<Rigidbody2D>();
    b->AddComponent<BoxCollider2D>()->size = size;
    return b;
  }
  // One tick is one physics step of 0.02 s here, so 50 steps make a second.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.02f);
  }
};

TEST_F(PhysicsFixture, FallingBoxLandsAndRestsOnGround) {
  Ground();
  GameObject* box = Box("Box", {0, 3});
  auto* rec = box->AddComponent<Recorder>();
  // The box's bottom starts 2.5 above the ground and needs about 0.7 s to fall that far. The 3 s
  // run leaves over two seconds at rest, in which a second Enter or an Exit would show up in the
  // log.
  Steps(150);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().y, 0.f, 0.01f);
  ASSERT_GE(rec->events.size(), 2u);
  EXPECT_EQ(rec->events[0], "Enter:Ground");
  EXPECT_EQ(rec->events[1], "Stay:Ground");
  EXPECT_EQ(rec->events.size(), 2u) << "a resting box must not bounce off and back";
  // The landing contact points up, from the ground to the box, at the box's bottom.
  ASSERT_FALSE(rec->lastEnter.contacts.empty());
  EXPECT_NEAR(rec->lastEnter.contacts[0].normal.y, 1.f, 1e-3f);
  EXPECT_NEAR(rec->lastEnter.contacts[0].point.y, 0.f, 0.03f);
  // The box arrives at about 7 m/s. The loose bound checks that the velocity is the one from
  // before the impact and that it points down.
  EXPECT_LT(rec->lastEnter.relativeVelocity.y, -1.f);
  // The ground has a collider but no Rigidbody2D, so the box is told of no body on the other side.
  EXPECT_EQ(rec->lastEnter.rigidbody, nullptr);

  // After 0.2 s the box is still on its way up, so the exit must be the latest event and no new
  // landing can follow it.
  box->GetComponent<Rigidbody2D>()->SetVelocity({0, 8});
  Steps(10);
  EXPECT_EQ(rec->events.back(), "Exit:Ground");
}

TEST_F(PhysicsFixture, GroundSideHearsTheSameContact) {
  GameObject* ground = Ground();
  auto* rec = ground->AddComponent<Recorder>();
  Box("Box", {0, 1});
  Steps(40);
  ASSERT_GE(rec->events.size(), 2u);
  EXPECT_EQ(rec->events[0], "Enter:Box");
  EXPECT_EQ(rec->events[1], "Stay:Box");
  // Each side gets the normal that points towards itself: the box above saw +1 for such a landing,
  // and the ground below sees -1.
  EXPECT_NEAR(rec->lastEnter.contacts.at(0).normal.y, -1.f, 1e-3f);
  EXPECT_NE(rec->lastEnter.rigidbody, nullptr);
}

// More pairs than the pair index starts with, and dead pairs dropped while others rest: each
// contact is still heard once at its start and once at its end.
TEST_F(PhysicsFixture, ManyContactsEachBeginAndEndOnce) {
  GameObject* ground = Ground({0, -0.5f}, {200, 1});
  auto* rec = ground->AddComponent<Recorder>();
  std::vector<GameObject*> boxes;
  // The boxes stand 2.2 apart and are 1 wide, so they never touch each other, and the last one, at
  // about x = 83.8, is still over ground that reaches to 100. Each therefore makes exactly one
  // contact.
  for (int i = 0; i < 80; ++i) boxes.push_back(Box("Box" + std::to_string(i), {-90.f + float(i) * 2.2f, 0.6f}));
  Steps(60);
  auto count = [&](const std::string& prefix) {
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    return std::count_if(rec->events.begin(), rec->events.end(), [&](auto& e) { return e.rfind(prefix, 0) == 0; });
  };
  EXPECT_EQ(count("Enter:"), 80);
  EXPECT_EQ(count("Exit:"), 0);
  // Destroying every other box drops 40 pairs from among 40 that stay in contact. The Enter count
  // must not move, or a resting pair would have been taken for a new one.
  for (size_t i = 0; i < boxes.size(); i += 2) engine.Destroy(boxes[i]);
  Steps(60);
  EXPECT_EQ(count("Enter:"), 80);
  EXPECT_EQ(count("Exit:"), 40);
  // At 6 m/s a box rises for about 0.6 s. The 20 steps last 0.4 s, so none has come down again to
  // add a second Enter.
  for (size_t i = 1; i < boxes.size(); i += 2) boxes[i]->GetComponent<Rigidbody2D>()->SetVelocity({0, 6});
  Steps(20);
  EXPECT_EQ(count("Exit:"), 80);
}

TEST_F(PhysicsFixture, TriggerGivesTriggerEventsAndNoCollision) {
  GameObject* zone = engine.CreateObject("Zone");
  zone->transform().SetPosition({0, 1});
  auto* zc = zone->AddComponent<BoxCollider2D>();
  zc->size = {2, 0.5f};
  zc->isTrigger = true;
  auto* zoneRec = zone->AddComponent<Recorder>();
  GameObject* box = Box("Box", {0, 3}, {0.5f, 0.5f});
  auto* boxRec = box->AddComponent<Recorder>();
  // The zone covers heights 0.75 to 1.25 and nothing lies under it. In 2 s of free fall the box
  // passes through it and far below, so the full enter, stay and exit sequence has time to happen.
  Steps(100);
  // Passed straight through the zone.
  EXPECT_LT(box->transform().position().y, 0.f);
  // The whole list is compared, so a collision event would fail the test too. Note has already
  // folded the repeated stays into one entry.
  EXPECT_EQ(boxRec->events, (std::vector<std::string>{"TriggerEnter:Zone", "TriggerStay:Zone", "TriggerExit:Zone"}));
  EXPECT_EQ(zoneRec->events, (std::vector<std::string>{"TriggerEnter:Box", "TriggerStay:Box", "TriggerExit:Box"}));
}

TEST_F(PhysicsFixture, LayerMatrixBlocksAPair) {
  engine.project().SetLayersCollide(0, 0, true);
  Ground();
  GameObject* ghost = Box("Ghost", {-2, 2});
  ghost->layer = 9;
  GameObject* solid = Box("Solid", {2, 2});
  solid->layer = 8;
  // The pair is set as (9, 0) and read back as (0, 9), since the order of the two layers must not
  // matter. The ground is left on its default layer.
  Physics2D::IgnoreLayerCollision(9, 0);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 9));
  Steps(80);
  EXPECT_LT(ghost->transform().position().y, -1.f);
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.02f);

  // Changing an object's layer re-filters its existing contacts.
  solid->layer = 9;
  // Once its contact is dropped, the box falls about 1.8 units in 0.6 s, from 0.5 to well below
  // zero.
  Steps(30);
  EXPECT_LT(solid->transform().position().y, 0.f);
}

TEST_F(PhysicsFixture, AreaQueries) {
  GameObject* ground = Ground({0, -0.5f}, {4, 1});  // top at y = 0
  ground->layer = 3;
  Collider2D* gc = ground->GetComponent<Collider2D>();
  // The points a and b are opposite corners of the area. Equal corners make it a single point, and
  // one shared coordinate makes it a flat segment.
  struct Case {
    const char* name;
    Vec2 a, b;
    unsigned mask;
    bool hit;
  };
  const Case cases[] = {
      {"box inside", {-1, -0.8f}, {1, -0.2f}, kAllLayers, true},
      {"box overlapping top", {-1, -0.1f}, {1, 0.5f}, kAllLayers, true},
      {"box above", {-1, 0.05f}, {1, 0.5f}, kAllLayers, false},
      {"zero-size inside", {0.3f, -0.3f}, {0.3f, -0.3f}, kAllLayers, true},
      {"zero-size outside", {0.3f, 0.3f}, {0.3f, 0.3f}, kAllLayers, false},
      {"zero-height segment on top", {-0.1f, 0}, {0.1f, 0}, kAllLayers, true},
      {"zero-height segment just inside", {-0.1f, -0.004f}, {0.1f, -0.004f}, kAllLayers, true},
      {"zero-height segment above", {-0.1f, 0.05f}, {0.1f, 0.05f}, kAllLayers, false},
      {"zero-height segment crossing the side", {1.9f, -0.5f}, {2.5f, -0.5f}, kAllLayers, true},
      {"zero-width segment", {0, -2}, {0, -0.9f}, kAllLayers, true},
      {"masked out", {-1, -0.8f}, {1, -0.2f}, 1u << 4, false},
      {"mask with the layer", {-1, -0.8f}, {1, -0.2f}, (1u << 4) | (1u << 3), true},
  };
  for (const Case& c : cases) {
    // Comparing with the ground's own collider turns the result into a yes or no, so a row that
    // expects no hit passes when null comes back.
    EXPECT_EQ(Physics2D::OverlapArea(c.a, c.b, c.mask) == gc, c.hit) << c.name;
    EXPECT_EQ(Physics2D::OverlapAreaAll(c.a, c.b, c.mask).size(), c.hit ? 1u : 0u) << c.name;
  }
}

// Areas asked together walk the world once; each must still get the very collider it would get
// asked alone (the first the tree reaches, not just some collider), in a crowded spot with
// overlapping colliders, several layers, an edge of many pieces and more areas than one walk takes.
TEST_F(PhysicsFixture, AreasAskedTogetherGetWhatEachGetsAlone) {
  // Neighbours are 0.7 apart but 1.5 wide, so they overlap, and they cycle through three heights
  // and layers 0 to 2. Many areas then touch several colliders, and which one is returned starts
  // to matter.
  for (int i = 0; i < 6; ++i) {
    GameObject* g = Ground({float(i) * 0.7f - 2, -0.5f + float(i % 3) * 0.3f}, {1.5f, 1});
    g->layer = i % 3;
  }
  GameObject* edge = engine.CreateObject("Edge");
  edge->layer = 1;
  edge->AddComponent<EdgeCollider2D>()->points = {{-3, 0.2f}, {-1, 0.6f}, {0, 0.1f}, {1, 0.7f}, {3, 0.2f}};
  GameObject* ball = engine.CreateObject("Ball");
  ball->layer = 2;
  ball->transform().SetPosition({0.5f, 0.4f});
  ball->AddComponent<CircleCollider2D>()->radius = 0.6f;
  Box("Crate", {-0.5f, 0.8f})->layer = 0;
  Steps(3);
  // The last mask looks only at layer 5, where this test puts nothing, so some grouped queries
  // have to come back empty next to others that find something.
  const unsigned masks[] = {kAllLayers, 1u << 0, 1u << 1, (1u << 1) | (1u << 2), 1u << 5};
  uint32_t seed = 7;
  auto rnd = [&](float lo, float hi) {
    // The multiplication wraps at 32 bits on purpose. The upper 24 bits divided by 2^24 give a
    // value from 0 up to but not including 1, which a float holds exactly, and the fixed seed
    // makes each run ask the same areas.
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
  };
  int hits = 0;
  for (int round = 0; round < 200; ++round) {
    AreaQuery q[6];
    // The group size runs from 1 to 6, so single queries and the largest group are both covered.
    int n = 1 + round % 6;
    for (int k = 0; k < n; ++k) {
      Vec2 a{rnd(-3, 3), rnd(-1.2f, 1.4f)};
      // Points, flat segments and boxes.
      Vec2 b = round % 3 == 0 ? a : Vec2{a.x + rnd(0, 0.8f), round % 3 == 1 ? a.y : a.y + rnd(0, 0.5f)};
      // Adding k to the round gives neighbouring queries in a group different masks, so an answer
      // given to the wrong query is likely to show.
      q[k] = {a, b, masks[(round + k) % 5]};
    }
    Physics2D::OverlapAreas(q, n);
    for (int k = 0; k < n; ++k) {
      Collider2D* alone = Physics2D::OverlapArea(q[k].pointA, q[k].pointB, q[k].layerMask);
      EXPECT_EQ(q[k].found, alone) << "round " << round << " query " << k;
      hits += alone != nullptr;
    }
  }
  EXPECT_GT(hits, 100);  // the spot really is crowded
}

// Whatever shortcut a query takes, an area touches a collider exactly when Box2D's own overlap
// test of the two shapes says so: probes deep inside, at the rounded skin and just outside of
// upright boxes (offset and with an edge radius), boxes turned a quarter and a little, and a disc.
TEST_F(PhysicsFixture, AnAreaTouchesAColliderExactlyWhenBox2DSaysTheShapesOverlap) {
  std::vector<Collider2D*> targets;
  // Each target gets a layer equal to its index in the list, so the mask 1u << t further down can
  // find that one target and no other. The push at the end must stay in step with the layer set at
  // the start.
  auto add = [&](const char* name, Vec2 pos, float degrees, Vec2 size, Vec2 offset, float edge, bool body = false) {
    GameObject* o = engine.CreateObject(name);
    o->layer = int(targets.size());
    o->transform().SetPosition(pos);
    o->transform().SetRotation(degrees);
    // Kinematic keeps gravity from moving the body, so the target stays where it was placed.
    if (body) o->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->offset = offset;
    box->edgeRadius = edge;
    targets.push_back(box);
  };
  add("Upright", {0, 0}, 0, {4, 1}, {0, 0}, 0);
  add("Offset", {6, 0}, 0, {2, 2}, {0.5f, 0.25f}, 0);
  add("Rounded", {12, 0}, 0, {2, 1}, {0, 0}, 0.2f);
  add("Quarter", {18, 0}, 90, {2, 1}, {0, 0}, 0);
  add("Tilted", {24, 0}, 20, {3, 1}, {0, 0}, 0);
  // On a body of their own the shapes sit in the body's frame, turned with it.
  add("Upright body", {36, 0}, 0, {3, 1}, {0.2f, 0}, 0, true);
  add("Tilted body", {42, 0}, 20, {3, 1}, {0, 0}, 0, true);
  add("Quarter body", {48, 0}, 90, {2, 1}, {0, 0}, 0, true);
  GameObject* disc = engine.CreateObject("Disc");
  disc->layer = int(targets.size());
  disc->transform().SetPosition({30, 0});
  auto* circle = disc->AddComponent<CircleCollider2D>();
  circle->radius = 1;
  targets.push_back(circle);
  Steps(1);

  uint32_t seed = 11;
  auto rnd = [&](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
  };
  int touching = 0, missing = 0;
  for (size_t t = 0; t < targets.size(); ++t) {
    Collider2D* target = targets[t];
    Vec2 centre = target->transform().position();
    for (int round = 0; round < 1500; ++round) {
      // Most probes land near the skin, where a shortcut could be off by a hair.
      float reach = round % 4 == 0 ? 0.9f : 2.4f;
      Vec2 a = centre + Vec2{rnd(-reach, reach), rnd(-reach, reach)};
      Vec2 b = round % 3 == 0 ? a : Vec2{a.x + rnd(0, 0.3f), round % 3 == 1 ? a.y : a.y + rnd(0, 0.2f)};
      Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
      b2CircleShape point;
      b2EdgeShape segment;
      b2PolygonShape area;
      const b2Shape* probe;
      // The probe's shape follows the area's form. A polygon needs a real width and height, so a
      // point becomes a circle of radius 0 and a flat area becomes an edge.
      if (lo == hi) {
        point.m_radius = 0;
        point.m_p = {lo.x, lo.y};
        probe = &point;
      } else if (lo.y == hi.y) {
        segment.SetTwoSided({lo.x, lo.y}, {hi.x, hi.y});
        // Box2D gives edges and polygons a small skin radius by default. It is set to 0 on the
        // probe so that only the target's own skin decides a near miss.
        segment.m_radius = 0;
        probe = &segment;
      } else {
        area.SetAsBox((hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f}, 0);
        area.m_radius = 0;
        probe = &area;
      }
      // The probe's corners are already in world coordinates, so it needs no transform of its own,
      // while the target's shape is placed by its body's transform.
      b2Transform identity;
      identity.SetIdentity();
      bool overlaps = false;
      // A collider can own several fixtures, and a shape several children. The area touches the
      // collider as soon as one child overlaps the probe.
      for (b2Fixture* f : target->fixtures())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
          overlaps = overlaps || b2TestOverlap(f->GetShape(), i, probe, 0, f->GetBody()->GetTransform(), identity);
      Collider2D* found = Physics2D::OverlapArea(a, b, 1u << t);
      EXPECT_EQ(found, overlaps ? target : nullptr) << target->name() << " round " << round << " " << a.x << "," << a.y << " " << b.x << "," << b.y;
      (overlaps ? touching : missing) += 1;
    }
  }
  // There are 9 targets with 1500 probes each, 13500 in all. Both outcomes must be common, or the
  // comparison could pass by giving the same answer nearly every time.
  EXPECT_GT(touching, 3000);
  EXPECT_GT(missing, 3000);
}

// The ground found last time answers while it is still in the area, even where another collider
// would come first in the walk; once it has left the area, is on a layer the query does not look
// at, or has been switched off, the walk answers as if it had not been named.
TEST_F(PhysicsFixture, AnAreaAsksTheColliderItFoundLastTimeFirst) {
  GameObject* a = Ground({0, -0.5f}, {4, 1});
  GameObject* b = Ground({0.5f, -0.5f}, {4, 1});
  b->layer = 3;
  Steps(1);
  auto* boxA = a->GetComponent<BoxCollider2D>();
  auto* boxB = b->GetComponent<BoxCollider2D>();
  const unsigned both = 1u | (1u << 3);
  auto ask = [&](Collider2D* last, unsigned mask) {
    // The last field names the collider to try first, and the null before it is where the answer
    // is written.
    AreaQuery q[] = {{{-0.1f, -0.2f}, {0.1f, -0.2f}, mask, nullptr, last}};
    Physics2D::OverlapAreas(q, 1);
    return q[0].found;
  };
  Collider2D* walked = ask(nullptr, both);
  ASSERT_NE(walked, nullptr);
  // The test names the collider the plain walk did not return. If the hint were ignored, the next
  // check would get the walk's answer and fail.
  Collider2D* other = walked == boxA ? static_cast<Collider2D*>(boxB) : boxA;
  EXPECT_EQ(ask(other, both), other);
  EXPECT_EQ(ask(boxB, 1u), boxA) << "B is on a layer the query does not look at";
  // At x = 9 the box spans 7 to 11, far from the probe around 0. No step runs in between, so the
  // hint must be checked against the new position and not the old one.
  b->transform().SetPosition({9, -0.5f});
  EXPECT_EQ(ask(boxB, both), boxA) << "B left the area";
  b->transform().SetPosition({0.5f, -0.5f});
  EXPECT_EQ(ask(boxB, both), boxB);
  boxB->SetEnabled(false);
  EXPECT_EQ(ask(boxB, both), boxA) << "B is switched off";
  boxA->SetEnabled(false);
  EXPECT_EQ(ask(boxA, both), nullptr);
}

// A query that looks only at layers no collider is on skips the walk; a collider that comes onto
// such a layer, or whose object moves to it, is found by the very next query.
TEST_F(PhysicsFixture, ALayerWithNothingOnItIsSeenAgainOnceSomethingIsThere) {
  Ground();
  Steps(1);
  const unsigned seven = 1u << 7;
  // This miss comes first on purpose: whatever is remembered about layer 7 being empty must be
  // dropped once the crate arrives.
  EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f}, seven), nullptr);
  GameObject* crate = engine.CreateObject("Crate");
  crate->layer = 7;
  crate->transform().SetPosition({3, 2});
  auto* box = crate->AddComponent<BoxCollider2D>();
  EXPECT_EQ(Physics2D::OverlapPoint({3, 2}, seven), box);
  // The object changes layer but does not move, so the layer write alone has to reach the next
  // query, both on the layer it left and on the one it joined.
  crate->layer = 4;
  EXPECT_EQ(Physics2D::OverlapPoint({3, 2}, seven), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 2}, 1u << 4), box);
  GameObject* ground = engine.Find("Ground");
  ground->layer = 7;
  EXPECT_NE(Physics2D::OverlapPoint({0, -0.5f}, seven), nullptr);
  engine.Destroy(ground);
  Steps(1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f}, seven), nullptr);
}

TEST_F(PhysicsFixture, PointAndCircleQueries) {
  GameObject* disc = engine.CreateObject("Disc");
  disc->transform().SetPosition({5, 5});
  auto* cc = disc->AddComponent<CircleCollider2D>();
  cc->radius = 1;
  Ground({0, -0.5f}, {4, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 5.5f}), cc);
  // This point is about 1.13 from the centre, outside the radius of 1 but inside the square around
  // the disc, so a test of bounds alone would give a false hit.
  EXPECT_EQ(Physics2D::OverlapPoint({5.8f, 5.8f}), nullptr);
  // The radii add up to 1.5. The centres are 1.4 apart here, which touches, and 1.6 apart in the
  // next probe, which does not.
  EXPECT_EQ(Physics2D::OverlapCircle({6.4f, 5}, 0.5f), cc);
  EXPECT_EQ(Physics2D::OverlapCircle({6.6f, 5}, 0.5f), nullptr);
  // The large circle reaches both: the disc's centre is about 3.54 away against a sum of radii of
  // 4, and the ground's corner at (2, 0) is about 2.55 away against 3.
  EXPECT_EQ(Physics2D::OverlapCircleAll({2.5f, 2.5f}, 3.f).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapCircleAll({2.5f, 2.5f}, 3.f, 1u << 5).size(), 0u);
}

TEST_F(PhysicsFixture, RaycastHitPointNormalAndDistance) {
  GameObject* ground = Ground({0, -0.5f}, {4, 1});
  GameObject* wall = engine.CreateObject("Wall");
  wall->transform().SetPosition({5, 0});
  wall->AddComponent<BoxCollider2D>()->size = {1, 4};
  wall->layer = 6;

  RaycastHit2D down = Physics2D::Raycast({0.5f, 3}, {0, -1}, 10);
  ASSERT_TRUE(down);
  EXPECT_EQ(down.collider, ground->GetComponent<Collider2D>());
  EXPECT_NEAR(down.point.y, 0.f, 1e-3f);
  EXPECT_NEAR(down.point.x, 0.5f, 1e-3f);
  EXPECT_NEAR(down.normal.y, 1.f, 1e-4f);
  EXPECT_NEAR(down.distance, 3.f, 1e-3f);
  // The fraction is the share of the full ray length: 3 of 10 gives 0.3.
  EXPECT_NEAR(down.fraction, 0.3f, 1e-4f);

  // At y = 1 the ray passes over the ground, whose top is at 0, and meets the wall's left face at
  // 5 - 0.5 = 4.5.
  RaycastHit2D right = Physics2D::Raycast({0, 1}, {1, 0}, 10);
  ASSERT_TRUE(right);
  EXPECT_NEAR(right.point.x, 4.5f, 1e-3f);
  EXPECT_NEAR(right.normal.x, -1.f, 1e-4f);

  EXPECT_FALSE(Physics2D::Raycast({0, 1}, {1, 0}, 4));           // too short
  EXPECT_FALSE(Physics2D::Raycast({0, 1}, {1, 0}, 10, 1u << 0));  // wall's layer masked out
  // The ray starts inside the ground, which counts as a hit at distance 0 instead of being
  // skipped.
  RaycastHit2D inside = Physics2D::Raycast({0, -0.5f}, {0, 1}, 5);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.distance, 0.f);

  // At this height the ray crosses both colliders, and the nearer must come first. The wall's face
  // at 4.5 is 7.5 from the start at -3.
  auto all = Physics2D::RaycastAll({-3, -0.5f}, {1, 0}, 20);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, ground->GetComponent<Collider2D>());
  EXPECT_EQ(all[1].collider, wall->GetComponent<Collider2D>());
  EXPECT_NEAR(all[1].distance, 7.5f, 1e-3f);
}

TEST_F(PhysicsFixture, KinematicPlatformMovedByTransformCarriesBox) {
  GameObject* platform = engine.CreateObject("Platform");
  platform->transform().SetPosition({0, 0});
  auto* prb = platform->AddComponent<Rigidbody2D>();
  prb->bodyType = RigidbodyType2D::Kinematic;
  platform->AddComponent<BoxCollider2D>()->size = {6, 0.5f};
  GameObject* box = Box("Box", {0, 0.75f});
  box->GetComponent<Collider2D>()->friction = 1;
  platform->GetComponent<Collider2D>()->friction = 1;
  // The box settles on the platform first, so the distance measured afterwards comes from the ride
  // alone.
  Steps(20);
  float startX = box->transform().position().x;
  for (int i = 0; i < 50; ++i) {  // 1 m/s to the right, moved by the transform
    platform->transform().SetPosition({0.02f * float(i + 1), 0});
    engine.Tick(0.02f);
  }
  EXPECT_NEAR(platform->transform().position().x, 1.f, 1e-4f);
  // The box is carried by friction, which works only if the platform moves with a velocity and
  // does not merely jump from place to place. The wider tolerance allows for slip at the start.
  EXPECT_NEAR(box->transform().position().x - startX, 1.f, 0.1f);
  EXPECT_NEAR(box->transform().position().y, 0.75f, 0.03f);
  // Stopped moving: the platform keeps still rather than sliding on.
  Steps(10);
  EXPECT_NEAR(platform->transform().position().x, 1.f, 1e-4f);
  EXPECT_NEAR(prb->velocity().x, 0.f, 1e-4f);
}

TEST_F(PhysicsFixture, KinematicMovePositionAndOwnVelocity) {
  GameObject* lift = engine.CreateObject("Lift");
  auto* rb = lift->AddComponent<Rigidbody2D>();
  rb->bodyType = RigidbodyType2D::Kinematic;
  lift->AddComponent<BoxCollider2D>();
  Steps(1);
  // A move target is used up by one step: the lift arrives in the next step and must then stay
  // there through the three that follow.
  rb->MovePosition({0, 0.5f});
  Steps(1);
  EXPECT_NEAR(lift->transform().position().y, 0.5f, 1e-4f);
  Steps(3);
  EXPECT_NEAR(lift->transform().position().y, 0.5f, 1e-4f);
  rb->SetVelocity({1, 0});
  // 50 steps of 0.02 s at 1 m/s carry the lift 1 unit.
  Steps(50);
  EXPECT_NEAR(lift->transform().position().x, 1.f, 1e-3f);
}

TEST_F(PhysicsFixture, BodyMadeChildOfMovingObjectMovesWithIt) {
  Ground();
  GameObject* carrier = engine.CreateObject("Carrier");  // no physics of its own
  GameObject* box = Box("Box", {0, 0.5f});
  Steps(20);
  box->transform().SetParent(&carrier->transform());
  for (int i = 0; i < 25; ++i) {
    carrier->transform().SetPosition({0.04f * float(i + 1), 0});
    engine.Tick(0.02f);
  }
  // The ground stands still, so only the parent can have taken the box along: 25 moves of 0.04
  // make 1 unit. Its local x stays near 0, which shows the motion was not added a second time.
  EXPECT_NEAR(box->transform().position().x, 1.f, 0.02f);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(box->transform().localPosition().x, 0.f, 0.02f);
}

TEST_F(PhysicsFixture, DestroyDuringContactCallbackSendsExitToSurvivor) {
  GameObject* ground = Ground();
  std::vector<std::string> groundEvents;
  // The ground is destroyed during the run and its Recorder goes with it, so its events have to be
  // read from a copy held by the test.
  ground->AddComponent<Recorder>()->mirror = &groundEvents;
  GameObject* a = Box("A", {-2, 1});
  GameObject* b = Box("B", {2, 1});
  auto* recA = a->AddComponent<Recorder>();
  std::vector<std::string> eventsA;
  recA->mirror = &eventsA;
  // Both boxes destroy one side of the contact from inside the callback that reports it, while the
  // engine is still handing out contact events.
  recA->onEnter = [&](const Collision2D& c) { engine.Destroy(&c.collider->gameObject()); };
  auto* recB = b->AddComponent<Recorder>();
  recB->onEnter = [&](const Collision2D& c) { engine.Destroy(c.gameObject); };  // destroys the ground
  Steps(60);
  // The list must stop at the enter, because an object that is destroyed is not sent the exit of
  // its own contact.
  EXPECT_EQ(eventsA, (std::vector<std::string>{"Enter:Ground"}));
  // The ground heard both boxes arrive and leave; B outlived the ground and heard its exit.
  EXPECT_EQ(std::count(groundEvents.begin(), groundEvents.end(), "Enter:A"), 1);
  EXPECT_EQ(std::count(groundEvents.begin(), groundEvents.end(), "Exit:A"), 1);
  ASSERT_FALSE(recB->events.empty());
  EXPECT_EQ(recB->events.back(), "Exit:Ground");
  EXPECT_LT(b->transform().position().y, 0.f);  // nothing left to stand on
}

TEST_F(PhysicsFixture, DisablingColliderOrDeactivatingEndsContacts) {
  Ground();
  GameObject* box = Box("Box", {0, 0.5f});
  auto* rec = box->AddComponent<Recorder>();
  GameObject* other = Box("Other", {3, 0.5f});
  auto* recOther = other->AddComponent<Recorder>();
  Steps(10);
  Engine::Current().Find("Ground")->GetComponent<Collider2D>()->SetEnabled(false);
  // No step runs between switching the collider off and this check, so the exits have to be sent
  // from within SetEnabled itself.
  EXPECT_EQ(rec->events.back(), "Exit:Ground");
  EXPECT_EQ(recOther->events.back(), "Exit:Ground");
  Engine::Current().Find("Ground")->GetComponent<Collider2D>()->SetEnabled(true);
  // Two steps are needed: the first brings the new enter, and the second the stay that must be the
  // latest event.
  Steps(2);
  EXPECT_EQ(rec->events.back(), "Stay:Ground");
  Engine::Current().Find("Ground")->SetActive(false);
  EXPECT_EQ(rec->events.back(), "Exit:Ground");
}

TEST_F(PhysicsFixture, SceneTeardownWithLiveContactsIsClean) {
  Ground();
  for (int i = 0; i < 5; ++i) {
    GameObject* b = Box("Box" + std::to_string(i), {float(i) * 0.3f, 1.f + float(i)});
    b->AddComponent<Recorder>()->onEnter = [&](const Collision2D& c) {
      // The boxes start close enough in x to land on each other, so Box3 can be destroyed by
      // whichever neighbour or pile member hears it first, in the middle of a live stack.
      if (c.gameObject->name == "Box3") engine.Destroy(c.gameObject);
    };
  }
  Steps(40);
  // The engine's destructor removes everything with contacts still touching; ASan watches.
}

TEST_F(PhysicsFixture, ColliderFollowsScaleAndFlip) {
  GameObject* o = engine.CreateObject("Scaled");
  o->transform().SetPosition({10, 0});
  o->transform().SetLocalScale({-2, 3});  // mirrored and stretched
  auto* box = o->AddComponent<BoxCollider2D>();
  box->size = {1, 1};
  box->offset = {1, 0};  // local right: world left after the flip
  struct Case {
    const char* name;
    Vec2 p;
    bool inside;
  };
  // The offset of 1 times the x scale of -2 puts the centre at 10 - 2 = 8. The size becomes 2 by
  // 3, so the box covers x from 7 to 9 and y from -1.5 to 1.5, and the probes sit just inside and
  // just outside those edges.
  const Case cases[] = {
      {"mirrored offset centre", {8, 0}, true},
      {"unmirrored side stays empty", {12, 0}, false},
      {"stretched in y", {8, 1.4f}, true},
      {"beyond the height", {8, 1.6f}, false},
      {"stretched in x", {7.1f, 0}, true},
      {"beyond the width", {6.9f, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Physics2D::OverlapPoint(c.p) == box, c.inside) << c.name;

  // Scale changes rebuild the shape.
  o->transform().SetLocalScale({1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({8, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({11, 0}), box);

  GameObject* ball = engine.CreateObject("Ball");
  // The signs are ignored and the larger factor wins: 1 times 2 gives a radius of 2, so 1.9 is
  // inside and 2.1 is outside.
  ball->transform().SetLocalScale({0.5f, -2});
  auto* cc = ball->AddComponent<CircleCollider2D>();
  cc->radius = 1;
  EXPECT_EQ(Physics2D::OverlapPoint({0, 1.9f}), cc);  // the larger scale sets the radius
  EXPECT_EQ(Physics2D::OverlapPoint({0, 2.1f}), nullptr);
}

TEST_F(PhysicsFixture, ChildColliderIsPartOfTheBody) {
  Ground();
  GameObject* body = Box("Body", {0, 2});
  // The foot has a collider but no Rigidbody2D of its own, so its shape belongs to the parent's
  // body and holds that body up. Its own Recorder still hears the contact, and the collider names
  // the parent's body as its own.
  GameObject* foot = engine.CreateObject("Foot", &body->transform());
  foot->transform().SetLocalPosition({0, -1});
  foot->AddComponent<BoxCollider2D>()->size = {0.5f, 1};
  auto* footRec = foot->AddComponent<Recorder>();
  Steps(100);
  // The body rests on its foot: the foot's bottom at 0, the body's centre 1.5 above it.
  EXPECT_NEAR(body->transform().position().y, 1.5f, 0.03f);
  EXPECT_EQ(footRec->events.at(0), "Enter:Ground");
  EXPECT_EQ(foot->GetComponent<Collider2D>()->attachedRigidbody(), body->GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsFixture, PolygonAndEdgeColliders) {
  GameObject* slope = engine.CreateObject("Slope");
  slope->AddComponent<EdgeCollider2D>()->points = {{-5, 0}, {0, 0}, {5, 0}};
  GameObject* ell = engine.CreateObject("Ell");
  ell->transform().SetPosition({20, 0});
  // A concave L: split into pieces, the notch stays empty.
  ell->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  // In the L's own space the three probes are (0.5, 1.5) in the upright, (1.5, 0.5) in the foot
  // and (1.5, 1.5) in the notch. A convex hull around the points would cover the last one as well.
  EXPECT_NE(Physics2D::OverlapPoint({20.5f, 1.5f}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({21.5f, 0.5f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({21.5f, 1.5f}), nullptr);
  GameObject* ball = engine.CreateObject("Ball");
  ball->transform().SetPosition({0, -2});
  ball->AddComponent<Rigidbody2D>()->gravityScale = -1;  // falls upwards onto the underside
  ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
  Steps(100);
  // The ball comes from below, so its centre stops one radius, 0.25, under the line.
  EXPECT_NEAR(ball->transform().position().y, -0.25f, 0.03f) << "edges are solid from both sides";
}

TEST_F(PhysicsFixture, ForcesImpulsesAndGravity) {
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
  // Without gravity, each velocity below comes only from the force or impulse under test.
  Physics2D::SetGravity({0, 0});
  GameObject* o = Box("Puck", {0, 0});
  auto* rb = o->GetComponent<Rigidbody2D>();
  rb->mass = 2;
  Steps(1);
  rb->AddImpulse({4, 0});
  // An impulse acts at once, with no step needed: 4 divided by the mass of 2 gives 2. The force
  // added next changes the velocity only when a step runs.
  EXPECT_NEAR(rb->velocity().x, 2.f, 1e-4f);
  rb->AddForce({0, 100});  // one step of 0.02 s: dv = 100 / 2 * 0.02
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, 1.f, 1e-3f);
  rb->AddTorque(10, ForceMode2D::Impulse);
  EXPECT_GT(rb->angularVelocity(), 0.f);
  Steps(5);
  EXPECT_GT(o->transform().rotation(), 0.f);
  rb->fixedRotation = true;
  float turned = o->transform().rotation();
  rb->AddTorque(10, ForceMode2D::Impulse);
  Steps(5);
  EXPECT_FLOAT_EQ(o->transform().rotation(), turned);
  // The puck still has its sideways speed from the impulse, so it would drift on if the body were
  // still being stepped.
  rb->simulated = false;
  Vec2 before = o->transform().position();
  Steps(5);
  EXPECT_EQ(o->transform().position(), before);
}

TEST_F(PhysicsFixture, StaticColliderMovedByTransformFollows) {
  GameObject* g = Ground({0, -0.5f}, {2, 1});
  Steps(1);
  g->transform().SetPosition({10, -0.5f});
  EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({10, -0.5f}), nullptr);
}

// Queries between steps sync only after something moved or came; each row changes the world one
// way between two probes and the second probe must see it.
TEST_F(PhysicsFixture, QueriesBetweenStepsSeeEveryMoveAndEveryNewOrRemovedCollider) {
  GameObject* ground = Ground({0, -0.5f}, {2, 1});
  GameObject* box = Box("Box", {5, 0.5f});
  GameObject* child = engine.CreateObject("Held", &box->transform());
  child->transform().SetLocalPosition({0, 3});
  child->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
  Steps(1);
  GameObject* added = nullptr;
  GameObject* holder = engine.CreateObject("Holder");  // no physics of its own
  GameObject* held = nullptr;
  // The expected collider is a function, not a pointer, because added and held are still null when
  // the table is built and are filled in only as the rows run.
  struct Row {
    const char* change;
    std::function<void()> apply;
    Vec2 probe;
    std::function<Collider2D*()> want;
  };
  const Row rows[] = {
      {"nothing changed", [] {}, {0, -0.5f}, [&] { return ground->GetComponent<Collider2D>(); }},
      {"ground moved", [&] { ground->transform().SetPosition({-6, -0.5f}); }, {0, -0.5f}, [] { return nullptr; }},
      {"probe where it went", [] {}, {-6, -0.5f}, [&] { return ground->GetComponent<Collider2D>(); }},
      {"body moved by its transform", [&] { box->transform().SetPosition({8, 0.5f}); }, {8, 0.5f},
       [&] { return box->GetComponent<Collider2D>(); }},
      {"its child collider came along", [] {}, {8, 3.5f}, [&] { return child->GetComponent<Collider2D>(); }},
      {"a collider added", [&] { added = Ground({20, 0}, {1, 1}); }, {20, 0},
       [&] { return added->GetComponent<Collider2D>(); }},
      {"it was switched off", [&] { added->GetComponent<Collider2D>()->SetEnabled(false); }, {20, 0},
       [] { return nullptr; }},
      {"the body destroyed", [&] { engine.Destroy(box); }, {8, 0.5f}, [] { return nullptr; }},
      {"a collider put under a plain object",
       [&] {
         // The plain object is still at the origin, so the collider sits at (30, 0) under it.
         // Moving the parent to (10, 10) and later to (0, 20) must take it to (40, 10) and (30,
         // 20).
         held = Ground({30, 0}, {1, 1});
         held->transform().SetParent(&holder->transform());
       },
       {30, 0}, [&] { return held->GetComponent<Collider2D>(); }},
      {"the plain object moved it", [&] { holder->transform().SetPosition({10, 10}); }, {40, 10},
       [&] { return held->GetComponent<Collider2D>(); }},
      {"and again after a step",
       [&] {
         Steps(1);
         holder->transform().SetPosition({0, 20});
       },
       {30, 20}, [&] { return held->GetComponent<Collider2D>(); }},
      {"taken out, the plain object moves alone",
       [&] {
         // Once it is taken out, the collider keeps its world position (30, 20), and the parent's
         // next move must leave it there.
         held->transform().SetParent(nullptr);
         holder->transform().SetPosition({0, 40});
       },
       {30, 20}, [&] { return held->GetComponent<Collider2D>(); }},
      {"put back under it and moved with it",
       [&] {
         // It is put back while the parent is at (0, 40), 20 above it. Moving the parent up by 10
         // to (0, 50) therefore brings it to (30, 30).
         held->transform().SetParent(&holder->transform());
         holder->transform().SetPosition({0, 50});
       },
       {30, 30}, [&] { return held->GetComponent<Collider2D>(); }},
      {"the plain object destroyed with it", [&] { engine.Destroy(holder); }, {30, 30}, [] { return nullptr; }},
  };
  for (const Row& r : rows) {
    // The rows build on one another, so their order matters. The second probe asks again with
    // nothing changed, which checks that an answer given without a new sync is the same.
    r.apply();
    EXPECT_EQ(Physics2D::OverlapPoint(r.probe), r.want()) << r.change;
    EXPECT_EQ(Physics2D::OverlapPoint(r.probe), r.want()) << r.change << " (asked again)";
  }
}

// A world at rest, where nothing moves: each field written alone still reaches the next query
// and the next step.
TEST_F(PhysicsFixture, AFieldWrittenInAWorldAtRestReachesTheNextQueryAndStep) {
  GameObject* boxObj = Ground({0, 0}, {1, 1});
  auto* box = boxObj->GetComponent<BoxCollider2D>();
  GameObject* ballObj = engine.CreateObject("Ball");
  ballObj->transform().SetPosition({10, 0});
  auto* ball = ballObj->AddComponent<CircleCollider2D>();
  ball->radius = 0.5f;
  GameObject* shapeObj = engine.CreateObject("Shape");
  shapeObj->transform().SetPosition({20, 0});
  auto* shape = shapeObj->AddComponent<PolygonCollider2D>();
  GameObject* lift = engine.CreateObject("Lift");
  lift->transform().SetPosition({30, 0});
  auto* liftBody = lift->AddComponent<Rigidbody2D>();
  liftBody->bodyType = RigidbodyType2D::Kinematic;
  lift->AddComponent<BoxCollider2D>();
  // These steps bring the world to rest, so afterwards only the written field can tell a query
  // that something has changed.
  Steps(3);
  struct Row {
    const char* change;
    std::function<void()> apply;
    std::function<bool()> seen;
  };
  // The probes lie where only the new value can give the expected answer: the box grows from a
  // half width of 0.5 to 1.5 and is probed at 1.2. The changes add up, so the layer row looks for
  // the box at (0, 2), where the offset row has put it.
  const Row rows[] = {
      {"a box grown", [&] { box->size = Vec2{3, 1}; }, [&] { return Physics2D::OverlapPoint({1.2f, 0}) == box; }},
      {"a box shifted by its offset", [&] { box->offset = Vec2{0, 2}; },
       [&] { return Physics2D::OverlapPoint({0, 2.2f}) == box && !Physics2D::OverlapPoint({0, 0}); }},
      {"a circle grown", [&] { ball->radius = 2; }, [&] { return Physics2D::OverlapPoint({11.5f, 0}) == ball; }},
      {"a polygon given new points",
       [&] { shape->points = std::vector<Vec2>{{0, 0}, {4, 0}, {4, 1}}; },
       [&] { return Physics2D::OverlapPoint({23.5f, 0.2f}) == shape; }},
      {"an object put on another layer", [&] { boxObj->layer = 5; },
       [&] { return Physics2D::OverlapPoint({0, 2}, QueryMask(1 << 5)) == box && !Physics2D::OverlapPoint({0, 2}, QueryMask(1)); }},
      {"a collider made a trigger, queries not hitting triggers",
       [&] {
         engine.physics().queriesHitTriggers = false;
         ball->isTrigger = true;
       },
       [&] {
         bool missed = !Physics2D::OverlapPoint({10, 0});
         // The setting belongs to the whole world, so it is put back before the next row runs.
         engine.physics().queriesHitTriggers = true;
         return missed;
       }},
      {"a kinematic body given a move target, nothing else changing",
       [&] {
         liftBody->MovePosition({30, 2});
         Steps(1);
       },
       [&] { return std::fabs(lift->transform().position().y - 2) < 1e-3f; }},
  };
  for (const Row& r : rows) {
    r.apply();
    EXPECT_TRUE(r.seen()) << r.change;
  }
}

class PassThrough : public PhysicsContactFilter {
 public:
  VX_TYPE_NAME("Test.PassThrough")
  bool open = true;
  // Returning false switches the contact off, so an open gate lets bodies through.
  bool OnPreSolve(const Collision2D&) override { return !open; }
};

TEST_F(PhysicsFixture, PreSolveHookSwitchesContactOff) {
  GameObject* ground = Ground({0, -0.5f}, {4, 1});
  auto* gate = ground->AddComponent<PassThrough>();
  // The box's bottom starts 0.05 above the ground, so the contact begins within the first 10
  // steps.
  GameObject* box = Box("Box", {0, 0.3f}, {0.5f, 0.5f});
  auto* rec = box->AddComponent<Recorder>();
  Steps(10);
  ASSERT_FALSE(rec->events.empty());
  EXPECT_EQ(rec->events[0], "Enter:Ground");
  // The enter is still reported for a contact the hook has switched off. The enabled flag is how a
  // listener can tell that it will not hold anything up.
  EXPECT_FALSE(rec->lastEnter.enabled);
  Steps(60);
  EXPECT_LT(box->transform().position().y, -2.f);  // fell through the ground
  EXPECT_TRUE(gate->open);
}

}  // namespace
