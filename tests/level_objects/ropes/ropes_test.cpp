// Ropes, chains and elevators on the real physics world with the shipped templates: pulley pairs
// weighed by what stands on them, press plates driving gates (shared, and timed with a bar),
// chains running to their limits or their stop, the creaking bridge.
#include <gtest/gtest.h>

#include <cmath>

#include "level_objects/doors/level_fixture.h"
#include "level_objects/ropes/ropes.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/platform_effector2d.h"
#include "platform/physics/rigidbody2d.h"

namespace {

using lvtest::LevelFixture;
using nlohmann::json;
using vx::Vec2;

class RopeTest : public LevelFixture {
 protected:
  // A pulley pair at x whose platforms hang at height y, with room to move both ways.
  vx::GameObject* Pulley(const std::string& name, float x, float y) {
    return Spawn(name, "Ropes/PulleyPair", {x, 0},
                 {{"children", {{{"name", "Left"}, {"position", {-1.5f, y}}}, {{"name", "Right"}, {"position", {1.5f, y}}}}}});
  }
  RopeElevator* Side(vx::GameObject* pulley, const char* side) {
    return pulley->transform().Find(std::string(side) + "/Platform")->gameObject().GetComponent<RopeElevator>();
  }
  float Y(RopeElevator* e) { return e->transform().position().y; }
  vx::GameObject* Box(Vec2 at) { return world.engine.Instantiate("Objects/Box", at); }
};

struct WeighCase {
  const char* name;
  bool boxLeft, boxRight, heroRight;
  int leftMoves;  // -1 sinks, 0 holds, 1 rises
};

TEST_F(RopeTest, TheHeavierSideOfAPulleyPairSinksAndEqualWeightsHoldStill) {
  const WeighCase cases[] = {
      {"an empty pair holds", false, false, false, 0},
      {"a box sinks its side", true, false, false, -1},
      {"a hero does not lift a box", true, false, true, -1},
      {"two boxes balance", true, true, false, 0},
      {"a hero beside a box tips the balance", true, true, true, 1},
  };
  Entrance();
  float x = 20;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* p = Pulley(std::string("Pulley ") + c.name, x, 2.5f);
    auto *l = Side(p, "Left"), *r = Side(p, "Right");
    world.Frames(2);
    float l0 = Y(l), r0 = Y(r);
    if (c.boxLeft) Box({x - 1.5f, 3.2f});
    // A body weighs on the platform it touches: the hero stands beside the box, not on it.
    if (c.boxRight) Box({x + 1.15f, 3.2f});
    if (c.heroRight) Put(ice, {x + 1.95f, 2.9f}, 0.f);
    world.Seconds(1.0f);
    float moved = Y(l) - l0;
    EXPECT_EQ(moved < -0.2f ? -1 : moved > 0.2f ? 1 : 0, c.leftMoves) << moved;
    EXPECT_NEAR(Y(r) - r0, -moved, 0.02) << "the sibling moves the other way";
    Put(ice, {x - 10, 0.05f}, 0.2f);
    x += 20;
  }
}

TEST_F(RopeTest, ARisingPlatformCarriesAHeroOnAndStopsAtACeiling) {
  auto* p = Pulley("Pulley", 20, 1.f);
  auto *l = Side(p, "Left"), *r = Side(p, "Right");
  world.Spawn(lvtest::Block("Ceiling", {21.5f, 4.2f}, {1.6f, 0.4f}));
  Entrance();
  Put(fire, {21.5f, 1.4f}, 0.3f);
  EXPECT_FLOAT_EQ(r->SumWeight(), 1);
  EXPECT_EQ(fire->transform().parent(), &r->transform()) << "the hero rides the platform";
  Box({18.5f, 1.7f});
  Box({18.5f, 2.7f});
  world.Seconds(3);
  // The right side rose with the hero on it until the hero's head met the ceiling...
  EXPECT_FALSE(fire->isDead);
  EXPECT_GT(Y(r), 1.8f);
  // ... or until the platform itself met it: it never goes through.
  EXPECT_LT(Y(r) + 0.15f, 4.0f + 0.05f);
  float held = Y(r);
  world.Seconds(1);
  EXPECT_NEAR(Y(r), held, 1e-3);
  EXPECT_NEAR(Y(l), 1.f - (held - 1.f), 0.02);
}

struct BarrierCase {
  const char* name;
  vx::Vec2 at, size;  // of what lies below the sinking side, relative to it (a gap the steps do not divide evenly)
  bool trigger;
  bool stops;
};

// A sinking side stops on ground below it wherever under its width that lies, a narrow post at
// its edge too; a trigger there is no barrier.
TEST_F(RopeTest, ASinkingPlatformStopsOnGroundBelowAnywhereUnderItsWidth) {
  const BarrierCase cases[] = {
      {"a block below the middle", {0, -1.52f}, {1.6f, 0.4f}, false, true},
      {"a narrow post under the left end", {-0.65f, -1.52f}, {0.06f, 0.4f}, false, true},
      {"a narrow post under the right end", {0.65f, -1.52f}, {0.06f, 0.4f}, false, true},
      {"a trigger below", {0, -1.5f}, {1.6f, 0.4f}, true, false},
  };
  Entrance();
  float x = 20;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* p = Pulley(std::string("Pulley ") + c.name, x, 2.5f);
    auto* l = Side(p, "Left");
    world.Frames(2);
    Vec2 under = l->transform().position() + c.at;
    world.Spawn(lvtest::Block(std::string("Below ") + c.name, under, c.size, "Ground", "Ground", c.trigger));
    Box({x - 1.5f, 3.2f});
    world.Seconds(4.0f);
    float bottom = Y(l) - 0.15f, top = under.y + c.size.y * 0.5f;
    if (c.stops) {
      // The rays reach two skins below it; it moves at most a step a frame.
      EXPECT_GT(bottom, top + 0.045f) << "it stops as the rays reach it, more than a skin short of it";
      EXPECT_LT(bottom, top + 0.09f) << "it sank until then";
    } else {
      EXPECT_LT(bottom, top - 0.3f) << "it sinks on through";
    }
    x += 20;
  }
}

TEST_F(RopeTest, SharedPlatesOpenEveryGateOfTheirKindWhileAnythingStandsOnAnyOfThem) {
  Spawn("Plate A", "Ropes/RopePlate", {20, 0});
  Spawn("Plate B", "Ropes/RopePlate", {30, 0});
  auto* gateA = world.engine.Find("Plate A")->transform().Find("Gate");
  auto* gateB = world.engine.Find("Plate B")->transform().Find("Gate");
  Entrance();
  Vec2 closedA = gateA->position(), closedB = gateB->position();
  Put(fire, {20, 0.05f}, 1.5f);
  EXPECT_NEAR(gateA->position().y, closedA.y + 2.4f, 1e-3);
  EXPECT_NEAR(gateB->position().y, closedB.y + 2.4f, 1e-3) << "a hero on one plate opens both gates";
  // Both plates click in the same instant, which the sound manager plays once.
  EXPECT_EQ(Sounds("pushbutton"), 1);
  Box({30, 0.6f});
  world.Seconds(0.5f);
  Put(fire, {10, 0.05f}, 1.5f);
  EXPECT_NEAR(gateA->position().y, closedA.y + 2.4f, 1e-3) << "the box on the other plate holds them open";
  world.engine.Destroy(world.engine.FindGameObjectsWithTag("box").front());
  world.Seconds(1.5f);
  EXPECT_NEAR(gateA->position().y, closedA.y, 1e-3);
  EXPECT_NEAR(gateB->position().y, closedB.y, 1e-3);
}

TEST_F(RopeTest, ATimedPlateHoldsItsGateOpenForItsTimeThenClosesAtAUnitASecond) {
  auto* o = Spawn("Timed", "Ropes/TimedRopePlate", {20, 0});
  auto* plate = o->GetComponent<controllerRope2>();
  auto* gate = o->transform().Find("Gate");
  auto* fill = o->transform().Find("Timer/Fill");
  Entrance();
  Vec2 closed = gate->position();
  Put(fire, {20, 0.05f}, 1.5f);
  EXPECT_NEAR(gate->position().y, closed.y + 2.4f, 1e-3);
  EXPECT_FLOAT_EQ(plate->sliderMaxValue, 3);
  EXPECT_FLOAT_EQ(plate->sliderValue, 3);
  Put(fire, {10, 0.05f}, 1.0f);
  EXPECT_NEAR(gate->position().y, closed.y + 2.4f, 1e-3) << "still open a second after";
  EXPECT_NEAR(plate->t, 2.0f, 0.25);
  EXPECT_NEAR(fill->localScale().x, plate->t / 3, 1e-4);
  // Back on the plate within the time: the bar fills again.
  Put(fire, {20, 0.05f}, 0.3f);
  EXPECT_FLOAT_EQ(plate->sliderValue, 3);
  Put(fire, {10, 0.05f}, 2.9f);
  EXPECT_NEAR(gate->position().y, closed.y + 2.4f, 1e-3) << "open for the whole three seconds";
  world.Seconds(1.0f);
  EXPECT_NEAR(gate->position().y, closed.y + 2.4f - 0.9f, 0.15) << "closing at one unit a second";
  world.Seconds(2.0f);
  EXPECT_NEAR(gate->position().y, closed.y, 1e-3);
  EXPECT_FLOAT_EQ(plate->t, 0);
}

struct ChainCase {
  const char* name;
  bool shortens;
  float height, colliderHeight;
};

TEST_F(RopeTest, MovingChainsRunToTheirLimitLengthsAndAllStopThere) {
  const ChainCase cases[] = {{"lengthening", false, 5, 8.2f}, {"shortening", true, 0.35f, 1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* o = Spawn(std::string("Chain ") + c.name, "Ropes/Chain", {20, 8},
                    {{"components", {{{"type", "xich"}, {"xichlen", c.shortens}, {"height", 2}, {"colliderHeight", 3}}}}});
    auto* chain = o->GetComponent<xich>();
    world.Frames(1);
    EXPECT_FALSE(xich::len()) << "chains start still";
    xich::len() = true;
    world.Seconds(10);
    EXPECT_FALSE(xich::len());
    EXPECT_FLOAT_EQ(chain->height, c.height);
    EXPECT_FLOAT_EQ(chain->colliderHeight, c.colliderHeight);
    EXPECT_NEAR(o->transform().Find("End")->localPosition().y, -c.height, 1e-4);
    world.engine.Destroy(o);
    world.Frames(1);
  }
}

TEST_F(RopeTest, AChainEndTouchingAStopHaltsTheChainsAndLeavingItSetsThemGoing) {
  auto* o = Spawn("Chain", "Ropes/Chain", {20, 8}, {{"components", {{{"type", "xich"}, {"height", 1}}}}});
  auto* chain = o->GetComponent<xich>();
  world.Spawn({{"name", "Stop"}, {"tag", "pos"}, {"layer", "Ground"}, {"position", {20, 5.8f}},
               {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 0.2f}}}}}});
  world.Frames(1);
  xich::len() = true;
  world.Seconds(4);
  EXPECT_FALSE(xich::len());
  // Its end (0.3 tall, hanging from 8) met the stop's top at 5.9.
  EXPECT_NEAR(chain->height, 1.8f, 0.05) << "it stopped where its end met the stop";
  world.engine.Find("Stop")->transform().SetPosition({30, 5.8f});
  world.Seconds(0.2f);
  EXPECT_TRUE(xich::len()) << "the stop went away";
}

TEST_F(RopeTest, TheBridgeCreaksAsLoudAsItSwings) {
  world.Spawn(lvtest::Block("Left", {17, 1.5f}, {6, 1}));
  world.Spawn(lvtest::Block("Right", {26.6f, 1.5f}, {6, 1}));
  Spawn("Bridge", "Ropes/Bridge", {20, 1.91f});  // plank tops flush with the banks
  auto* creak = world.engine.Find("Bridge")->transform().Find("P3")->gameObject().GetComponent<BridgeChain>();
  Entrance();
  world.Seconds(3);
  EXPECT_LT(creak->audioSource->volume, 0.05f);
  Put(fire, {19, 2.05f}, 0.1f);
  Axis(1);
  float loudest = 0;
  for (int i = 0; i < 100; ++i) {
    world.Frames(1);
    loudest = std::max(loudest, creak->audioSource->volume);
    EXPECT_NEAR(creak->audioSource->volume, creak->rigidbody->velocity().Length(), 1e-4);
  }
  Axis(0);
  EXPECT_GT(loudest, 0.1f);
  EXPECT_GT(fire->transform().position().x, 23.6f) << "the hero crossed the bridge";
  EXPECT_FALSE(fire->isDead);
}

TEST_F(RopeTest, ATiltedRopePlatformIsSolidFromEverySide) {
  auto spawn = [&](const char* name, float rotation) {
    world.Spawn({{"name", name}, {"rotation", rotation}, {"position", {20, 3}},
                 {"components", {{{"type", "BoxCollider2D"}}, {{"type", "PlatformEffector2D"}}, {{"type", "RopeMoveCheckPlatform"}}}}});
    return world.engine.Find(name)->GetComponent<vx::PlatformEffector2D>();
  };
  EXPECT_TRUE(spawn("Level", 0)->enabled());
  EXPECT_FALSE(spawn("Tilted", 20)->enabled());
}

}  // namespace

namespace {

class PulleyLinkTest : public lvtest::LevelFixture {};

TEST_F(PulleyLinkTest, RopeLinksShowOnlyBelowTheWheelAsTheirPlatformMoves) {
  nlohmann::json doc = {{"name", "Pulley"}, {"template", "Ropes/PulleyPair"}, {"position", {20, 0}}};
  doc["children"] = nlohmann::json::array({{{"name", "Left"}, {"position", {-1.5f, 2.5f}}},
                                           {{"name", "Right"}, {"position", {1.5f, 2.5f}}}});
  auto* p = world.Spawn(doc);
  auto* left = p->transform().Find("Left/Platform")->gameObject().GetComponent<RopeElevator>();
  float wheelY = left->fixedWheel->transform().position().y;
  auto visible = [&] {
    int n = 0;
    for (auto& link : left->chains) {
      EXPECT_EQ(link->activeSelf(), link->transform().position().y < wheelY);
      n += link->activeSelf();
    }
    return n;
  };
  world.Frames(2);
  int before = visible();
  world.engine.Instantiate("Objects/Box", {18.5f, 3.2f});
  world.Seconds(1.0f);
  EXPECT_GT(visible(), before) << "the sinking side shows more of its rope";
}

}  // namespace
