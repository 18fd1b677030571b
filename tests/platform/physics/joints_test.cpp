// Joints, one-way platforms and what ray casts report, on the real Box2D world.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/recording_canvas.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/platform_effector2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"

using namespace vx;

namespace {

// Each test gets its own engine. Static adds no Rigidbody2D, so what it builds stays put, while
// Body adds one so that gravity and joints can move the object.
struct JointFixture : ::testing::Test {
  Engine engine;
  GameObject* Static(const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* g = engine.CreateObject(name);
    g->transform().SetPosition(pos);
    g->AddComponent<BoxCollider2D>()->size = size;
    return g;
  }
  GameObject* Body(const std::string& name, Vec2 pos, Vec2 size, float mass = 1) {
    GameObject* b = engine.CreateObject(name);
    b->transform().SetPosition(pos);
    b->AddComponent<Rigidbody2D>()->mass = mass;
    b->AddComponent<BoxCollider2D>()->size = size;
    return b;
  }
  // Adding 0.5 rounds the tick count to the nearest whole number, so a product landing just under
  // it loses no tick: 0.1 s gives 6 ticks and 0.5 s gives 30.
  void Seconds(float s) {
    for (int i = 0; i < int(s * 60 + 0.5f); ++i) engine.Tick(1.f / 60.f);
  }
};

TEST_F(JointFixture, AHingeHoldsItsPivotAndStopsAtItsLimits) {
  // A bar hinged at its left end to the world swings down under gravity until its lower limit.
  GameObject* bar = Body("Bar", {1, 0}, {2, 0.1f});
  auto* h = bar->AddComponent<HingeJoint2D>();
  // The anchor is in the bar's own space. The bar is 2 long and centred on (1, 0), so (-1, 0) is
  // its left end and lies at the world origin, which is what the WorldAnchor checks compare with.
  h->anchor = {-1, 0};
  h->useLimits = true;
  h->lowerAngle = -30;
  h->upperAngle = 10;
  Seconds(2);
  ASSERT_TRUE(h->isBuilt());
  // Gravity pulls the free right end down, which counts as a negative angle, so the bar comes to
  // rest on the lower limit and the upper one is not tested.
  EXPECT_NEAR(h->jointAngle(), -30, 1.5);
  EXPECT_NEAR((h->WorldAnchor() - Vec2{0, 0}).Length(), 0, 0.02);
  EXPECT_NEAR(bar->transform().rotation(), -30, 1.5);
  // Widened at run time, the limit lets it hang straight down.
  h->lowerAngle = -90;
  Seconds(3);
  EXPECT_LT(h->jointAngle(), -80);
  EXPECT_NEAR((h->WorldAnchor() - Vec2{0, 0}).Length(), 0, 0.02);
}

TEST_F(JointFixture, AHingeMotorTurnsAtItsSpeed) {
  GameObject* wheel = Body("Wheel", {0, 3}, {1, 1});
  wheel->GetComponent<Rigidbody2D>()->gravityScale = 0;
  auto* h = wheel->AddComponent<HingeJoint2D>();
  h->useMotor = true;
  h->motorSpeed = -90;
  Seconds(0.5f);
  // The first half second lets the motor reach its speed. Measuring the turn over the next full
  // second leaves that start out, so -90 degrees per second must show as -90 degrees.
  float a = h->jointAngle();
  Seconds(1);
  EXPECT_NEAR(h->jointAngle() - a, -90, 3);
  EXPECT_NEAR(h->jointSpeed(), -90, 1);
}

TEST_F(JointFixture, ASliderKeepsItsBodyOnItsAxisBetweenItsLimits) {
  Static("Ground", {0, -0.5f}, {20, 1});
  // A slider on a slope: the block slides down the 30 degree axis until the limit.
  GameObject* block = Body("Block", {0, 4}, {0.5f, 0.5f});
  auto* s = block->AddComponent<SliderJoint2D>();
  s->angle = 30;
  s->useLimits = true;
  s->lowerTranslation = -2;
  s->upperTranslation = 1;
  Seconds(2);
  EXPECT_NEAR(s->jointTranslation(), -2, 0.05);
  // The axis at 30 degrees points up and to the right, so sliding down is a negative translation.
  // Two units back from (0, 4) is about (-1.73, 3), well above the ground's top at y = 0, so it is
  // the limit that stops the block.
  Vec2 expected = Vec2{0, 4} + Vec2{1, 0}.Rotated(30) * -2.f;
  EXPECT_NEAR((block->transform().position() - expected).Length(), 0, 0.05);
}

struct DistanceCase {
  const char* name;
  bool ropeOnly;
  Vec2 push;          // a sideways shove towards the anchor
  // Whether the distance is still within 0.05 of 2 after the shove.
  bool staysAtLength;
};

TEST_F(JointFixture, ARodKeepsItsLengthAndARopeOnlyStopsStretching) {
  const DistanceCase cases[] = {
      {"rod pushed in", false, {-6, 0}, true},
      {"rope pushed in goes slack", true, {-6, 0}, false},
  };
  float x = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* anchor = Static(std::string("Anchor ") + c.name, {x, 5}, {0.2f, 0.2f});
    (void)anchor;
    GameObject* weight = Body(std::string("Weight ") + c.name, {x + 2, 5}, {0.3f, 0.3f});
    weight->GetComponent<Rigidbody2D>()->gravityScale = 0;
    auto* j = weight->AddComponent<DistanceJoint2D>();
    // The joint is tied to this fixed world point and not to the Anchor object, which merely
    // stands at the same place. Automatic configuration is turned off so that the point set here
    // is kept.
    j->connectedAnchor = {x, 5};
    j->autoConfigureConnectedAnchor = false;
    j->maxDistanceOnly = c.ropeOnly;
    Seconds(0.1f);
    // The test never sets distance. It must come out as 2, the gap between the weight at x + 2 and
    // the anchor point at x.
    EXPECT_NEAR(j->distance, 2, 1e-3);
    weight->GetComponent<Rigidbody2D>()->SetVelocity(c.push);
    Seconds(0.2f);
    // Both sides are booleans, so the rope fails if it stays at full length just as the rod fails
    // if it shortens. At 6 m/s for 0.2 s the slack rope closes about 1.2 of its 2 units, still
    // short of the anchor's box.
    EXPECT_EQ(std::fabs(j->currentDistance() - 2) < 0.05f, c.staysAtLength) << j->currentDistance();
    EXPECT_LE(j->currentDistance(), 2.05f);
    x += 10;
  }
}

TEST_F(JointFixture, AJointGoesWithItsBodyAndComesBackWithIt) {
  GameObject* bar = Body("Bar", {1, 0}, {2, 0.1f});
  auto* h = bar->AddComponent<HingeJoint2D>();
  h->anchor = {-1, 0};
  Seconds(0.1f);
  ASSERT_TRUE(h->isBuilt());
  // Only the body is switched off and the joint itself is left alone, so the joint has to follow
  // its body's state both ways during the ticks that come after.
  bar->GetComponent<Rigidbody2D>()->SetEnabled(false);
  Seconds(0.1f);
  EXPECT_FALSE(h->isBuilt());
  bar->GetComponent<Rigidbody2D>()->SetEnabled(true);
  Seconds(0.1f);
  EXPECT_TRUE(h->isBuilt());
  engine.Destroy(bar);
  Seconds(0.1f);  // nothing dangles
}

struct OneWayCase {
  const char* name;
  // The x is relative to the shelf, but the y is a world height.
  Vec2 start;
  Vec2 velocity;
  bool endsOnTop;
  float pastX;  // it went through the shelf's side: it ends right of here (relative to the shelf)
};

TEST_F(JointFixture, AOneWayPlatformIsPassedFromBelowAndFromTheSideAndStoodOnFromAbove) {
  // The shelf covers heights 0.9 to 1.1. Thrown up at 11 m/s, the box rises about 121 / 19.62 =
  // 6.2 units to roughly y = 4.7, so it passes the shelf and has to be caught on the way down.
  const OneWayCase cases[] = {
      {"dropped from above", {0, 3}, {0, 0}, true, -1},
      {"thrown up from below", {0, -1.5f}, {0, 11}, true, -1},
      {"thrown in from the side", {-1.6f, 1.0f}, {5, 0}, false, -0.5f},
  };
  float x = 0;
  Static("Floor", {0, -3}, {100, 1});
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* shelf = Static(std::string("Shelf ") + c.name, {x, 1}, {2, 0.2f});
    shelf->AddComponent<PlatformEffector2D>();
    GameObject* box = Body(std::string("Box ") + c.name, {x + c.start.x, c.start.y}, {0.4f, 0.4f});
    box->GetComponent<Rigidbody2D>()->SetVelocity(c.velocity);
    Seconds(3);
    float y = box->transform().position().y;
    // A box 0.4 high standing on the shelf's top at 1.1 has its centre at 1.3. One that missed
    // ends on the floor, whose top is at -2.5.
    EXPECT_EQ(y > 1.1f && y < 1.4f, c.endsOnTop) << y;
    // A box stopped by the shelf's left side would stay near -1.2, half its width short of the
    // edge at -1, so passing -0.5 proves it went through.
    EXPECT_GT(box->transform().position().x - x, c.pastX);
    x += 10;
  }
}

TEST_F(JointFixture, ARayReportsTheShapeItHitWithItsNormalAndFraction) {
  GameObject* wall = Static("Wall", {5, 0}, {1, 4});
  // A second shape on the same object, further along.
  wall->AddComponent<CircleCollider2D>()->offset = {3, 0};
  Physics2D::SyncTransforms();
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, wall->GetComponent<BoxCollider2D>());
  EXPECT_EQ(hit.fixtureIndex, 0);
  EXPECT_NEAR(hit.point.x, 4.5f, 0.02);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);
  EXPECT_NEAR(hit.fraction, 0.45f, 0.002);
  // The circle's offset puts its centre at (8, 0), clear of the box, which ends at x = 5.5. The
  // upward ray therefore meets the circle's lowest point, where the normal points straight down.
  RaycastHit2D up = Physics2D::Raycast({8, -3}, {0, 1}, 10);
  ASSERT_TRUE(up);
  EXPECT_EQ(up.collider, wall->GetComponent<CircleCollider2D>());
  EXPECT_NEAR(up.normal.y, -1, 1e-3);
}

TEST_F(JointFixture, ALineRendererDrawsItsPointsWithAnOutlineUnderneath) {
  GameObject* o = engine.CreateObject("Rope");
  o->transform().SetPosition({1, 1});
  auto* l = o->AddComponent<LineRenderer>();
  // The points are local, so the object's position (1, 1) is added and the line is drawn from (1,
  // 1) to (3, 1).
  l->useWorldSpace = false;
  l->positions = {{0, 0}, {2, 0}};
  l->width = 0.1f;
  l->color = Color::Rgb(255, 0, 0);
  RecordingCanvas canvas;
  l->Draw(canvas);
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_EQ(canvas.calls[0].color, l->outlineColor);
  EXPECT_GT(canvas.calls[0].size, canvas.calls[1].size);
  EXPECT_EQ(canvas.calls[1].points, (std::vector<Vec2>{{1, 1}, {3, 1}}));
  // Links draw one segment per link, the outline under each.
  canvas.calls.clear();
  l->style = LineRenderer::Style::Links;
  l->linkLength = 0.5f;
  l->Draw(canvas);
  EXPECT_EQ(canvas.calls.size(), 8u);
  // Fewer than two points draw nothing.
  canvas.calls.clear();
  l->SetPositionCount(1);
  l->Draw(canvas);
  EXPECT_TRUE(canvas.calls.empty());
}

}  // namespace
