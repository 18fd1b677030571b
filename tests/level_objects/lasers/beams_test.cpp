// Light beams on the real physics world with the shipped templates: what a blue and a red beam
// do to water and snow, bouncing between mirrors, light targets and their gates, mirrors turned by
// a pull lever or a slider, and frozen water that the fire hero walks over.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_config.h"
#include "level_objects/doors/level_fixture.h"
#include "level_objects/lasers/light_beams.h"
#include "level_objects/switches/body_driven.h"
#include "platform/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace {

using lvtest::LevelFixture;
using nlohmann::json;
using vx::Vec2;

// Beam and Mirror spawn templates under names that tests can look up again with engine.Find. A
// beam that meets a mirror at angle r leaves at 2r minus its own angle: travelling right (0) onto
// a mirror at -45 gives -90, straight down.
class BeamTest : public LevelFixture {
 protected:
  tia* Beam(const std::string& name, bool blue, Vec2 pos, Vec2 dir) {
    auto* o = Spawn(name, blue ? "Lasers/BeamBlue" : "Lasers/BeamRed", pos,
                    {{"components", {{{"type", "tia"}, {"direction", {dir.x, dir.y}}}}}});
    return o->GetComponent<tia>();
  }
  vx::GameObject* Mirror(const std::string& name, Vec2 pos, float rotation) {
    return Spawn(name, "Lasers/Mirror", pos, {{"rotation", rotation}});
  }
};

struct ElementCase {
  const char* name;
  bool blue;
  const char* templ;
  bool changes;
};

TEST_F(BeamTest, ABlueBeamFreezesWaterAndARedOneMeltsSnowButNeverTheOtherWayRound) {
  const ElementCase cases[] = {
      {"blue on water", true, "Lasers/FreezingWater", true},
      {"red on water", false, "Lasers/FreezingWater", false},
      {"red on snow", false, "Lasers/MeltingSnow", true},
      {"blue on snow", true, "Lasers/MeltingSnow", false},
  };
  // The four pairs run side by side in one world, 12 units apart, so that a beam going straight
  // down reaches its own target 3 units below and not a neighbour's.
  float x = 20;
  for (auto& c : cases) {
    std::string n = c.name;
    auto* target = Spawn("Target " + n, c.templ, {x, 2});
    Beam("Beam " + n, c.blue, {x, 5}, {0, -1});
    x += 12;
    (void)target;
  }
  world.Seconds(2.5f);
  x = 20;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* target = world.engine.Find(std::string("Target ") + c.name);
    if (std::string(c.templ) == "Lasers/FreezingWater") {
      auto* water = target->transform().Find("Water");
      auto* ice = target->transform().Find("Ice");
      EXPECT_EQ(!water->gameObject().activeSelf(), c.changes);
      EXPECT_EQ(ice->gameObject().activeSelf(), c.changes);
      if (c.changes) {
        EXPECT_FLOAT_EQ(ice->localScale().x, 1);
      }
    } else {
      auto* snow = target->transform().Find("Snow");
      auto* water = target->transform().Find("Water");
      EXPECT_EQ(!snow->gameObject().activeSelf(), c.changes);
      EXPECT_EQ(water->gameObject().activeSelf(), c.changes);
      if (c.changes) {
        auto* melt = snow->gameObject().GetComponent<tanBang>();
        EXPECT_NEAR(melt->WaterWidth(), 1.2f, 1e-4);
        EXPECT_FALSE(snow->gameObject().GetComponent<vx::Collider2D>()->enabled());
      }
    }
    x += 12;
  }
}

TEST_F(BeamTest, TheIceGrowsATenthAFrameAndTheWaterGoesWhenItIsWhole) {
  auto* target = Spawn("Pool", "Lasers/FreezingWater", {20, 0});
  auto* water = target->transform().Find("Water");
  auto* ice = target->transform().Find("Ice");
  auto* freeze = water->gameObject().GetComponent<dongBang>();
  world.Frames(1);
  // Called once, without a beam; growth then goes on by itself. The scale is 0.2 after one frame,
  // 0.6 after five and 1 after nine, and the water stays visible until the ice is whole.
  freeze->Freeze(true);
  world.Frames(1);
  EXPECT_TRUE(ice->gameObject().activeSelf());
  EXPECT_NEAR(ice->localScale().x, 0.2f, 1e-4);
  world.Frames(4);
  EXPECT_NEAR(ice->localScale().x, 0.6f, 1e-4);
  EXPECT_TRUE(water->gameObject().activeSelf());
  world.Frames(4);
  EXPECT_FLOAT_EQ(ice->localScale().x, 1);
  EXPECT_FALSE(water->gameObject().activeSelf());
}

TEST_F(BeamTest, ABeamBetweenTwoFacingMirrorsStopsAfterElevenHitPointsAndTwelveRays) {
  Mirror("Left", {18, 3}, 90);
  Mirror("Right", {22, 3}, 90);
  // The slight slope lifts the beam by about 0.04 over the whole path of some 41 units, so it
  // stays on both mirrors and the bounce limit is what ends it.
  auto* b = Beam("Beam", true, {20, 3.1f}, {1, 0.001f});
  world.Frames(2);
  EXPECT_EQ(b->Points.size(), 12u);  // the start and eleven hits
  // Twelve rays give eleven hits: the last is cast but adds no point.
  EXPECT_EQ(b->raysCast(), 12);
  for (size_t i = 1; i < b->Points.size(); ++i) EXPECT_NEAR(std::fabs(b->Points[i].x - 20), 1.94f, 0.02) << i;
  // The line shows the same points.
  EXPECT_EQ(b->GetComponent<vx::LineRenderer>()->positions, b->Points);
}

TEST_F(BeamTest, ABeamThatHitsNothingRunsFarAlongItsWay) {
  auto* b = Beam("Beam", false, {20, 30}, {0, 1});
  world.Frames(2);
  ASSERT_EQ(b->Points.size(), 2u);
  // A miss still adds an end point, kFarPoint along the direction, so the line has two points to
  // draw.
  EXPECT_NEAR(b->Points[1].y, 30 + ReflectRays::kFarPoint, 1e-2);
}

TEST_F(BeamTest, TurningTheMirrorOffALightTargetUnlightsItInThatFrameAndItsGateSlidesBack) {
  // The beam goes left, the mirror turns it up onto the target; its gate slides down to open.
  auto* mirror = Mirror("Mirror", {24, 3}, -45);
  Spawn("Target", "Lasers/LightTarget", {24, 7});
  auto* target = world.engine.Find("Target")->transform().Find("Target")->gameObject().GetComponent<RopeMove>();
  auto* gate = world.engine.Find("Target")->transform().Find("Gate");
  Vec2 closed = gate->position();
  Beam("Beam", true, {27, 3}, {-1, 0});
  world.Seconds(0.5f);
  EXPECT_TRUE(target->move);
  EXPECT_EQ(target->spriteRenderer->sprite, target->lightActive);
  world.Seconds(1.5f);
  EXPECT_NEAR(gate->position().y, closed.y - 2.4f, 0.05);
  mirror->transform().SetRotation(45);  // now the beam goes down to the ground
  // The target drops its request in this frame; its sprite is checked one frame later, as the look
  // may follow the state by a frame.
  world.Frames(1);
  EXPECT_FALSE(target->move);
  world.Frames(1);
  EXPECT_EQ(target->spriteRenderer->sprite, target->lighDeactive);
  // Half a second at 2 units a second gives 1 unit back, from 2.4 below the closed height to 1.4
  // below.
  world.Seconds(0.5f);
  EXPECT_NEAR(gate->position().y, closed.y - 2.4f + 1.0f, 0.1) << "it closes at two units a second";
}

TEST_F(BeamTest, APullLeverTurnsItsMirrorToTheSideItLeansTo) {
  auto* o = Spawn("Lever", "Lasers/LeverMirror", {20, 0});
  auto* lever = o->transform().Find("Arm")->gameObject().GetComponent<gatCan>();
  auto* mirror = o->transform().Find("Holder/Mirror");
  Entrance();
  EXPECT_FALSE(lever->LeansToPos2());
  EXPECT_NEAR(mirror->localRotation(), 90, 0.5);
  // The hero starts to the right of the lever and walks left through it, pushing the arm over. The
  // mirror then gets four seconds to finish its turn before it is measured.
  Put(fire, {22, 0.05f});
  Axis(-1);
  world.Seconds(1.0f);
  Axis(0);
  world.Seconds(4);
  EXPECT_TRUE(lever->LeansToPos2());
  EXPECT_NEAR(mirror->localRotation(), 0, 2);
  EXPECT_NEAR(mirror->rotation(), -45, 2);
}

TEST_F(BeamTest, ASliderTurnsItsMirrorsByItsPositionUpToFortyFiveDegrees) {
  world.Spawn({{"name", "Rail"}, {"position", {20, 0}}, {"children", {{{"name", "Slider"}}}}});
  world.Spawn({{"name", "M1"}, {"position", {25, 3}}});
  world.Spawn({{"name", "M2"}, {"position", {28, 3}}});
  auto* slider = world.engine.Find("Rail")->transform().Find("Slider");
  auto* c = slider->gameObject().AddComponent<TiaController>();
  c->guong.Set(world.engine.Find("M1"));
  c->guong2.Set(world.engine.Find("M2"));
  // The slider's local x times angle gives x: 1 times 30 is 30, while -3 would give -90 and is
  // held at -45. The mirrors get eight seconds to arrive, but x follows the slider within a frame.
  // M2 turns twice as far as M1.
  c->angle = 30;
  slider->SetLocalPosition({1, 0});
  world.Seconds(8);
  EXPECT_FLOAT_EQ(c->x, 30);
  EXPECT_NEAR(world.engine.Find("M1")->transform().localRotation(), 30, 0.5);
  EXPECT_NEAR(world.engine.Find("M2")->transform().localRotation(), 60, 1);
  slider->SetLocalPosition({-3, 0});
  world.Frames(1);
  EXPECT_FLOAT_EQ(c->x, -45);
}

TEST_F(BeamTest, ABeamOffTwoMirrorsFreezesTheWaterAndTheFireHeroWalksOverIt) {
  // Banks on either side of a pool the fire hero cannot cross.
  world.Spawn(lvtest::Block("Left Bank", {20, 0.5f}, {16, 1}));
  world.Spawn(lvtest::Block("Right Bank", {36, 0.5f}, {8, 1}));
  world.Spawn({{"name", "Pool"}, {"template", "Lasers/FreezingWater"}, {"position", {30, 1}}});
  Mirror("M1", {22, 6}, -45);  // right -> down
  // The second mirror sends the beam down and right, onto the middle of the pool.
  Mirror("M2", {22, 3}, -52.2f);
  Beam("Beam", true, {18, 6}, {1, 0});
  Entrance();
  world.Seconds(0.5f);
  auto* pool = world.engine.Find("Pool");
  EXPECT_FALSE(pool->transform().Find("Water")->gameObject().activeSelf());
  EXPECT_TRUE(pool->transform().Find("Ice")->gameObject().activeSelf());
  auto* beam = world.engine.Find("Beam")->GetComponent<tia>();
  EXPECT_EQ(beam->Points.size(), 4u);  // start, two mirrors, the ice
  Put(fire, {26, 1.05f});
  Axis(1);
  world.Seconds(2.0f);
  Axis(0);
  EXPECT_FALSE(fire->isDead);
  EXPECT_GT(fire->transform().position().x, 33);
}

}  // namespace

namespace {

using nlohmann::json;
using vx::Vec2;

class StraightBeamTest : public lvtest::LevelFixture {};

TEST_F(StraightBeamTest, AStraightRedBeamMeltsTheSnowItPointsAtAndKeepsItsEndWhenNothingIsHit) {
  world.Spawn({{"name", "Snow"}, {"template", "Lasers/MeltingSnow"}, {"position", {26, 2}}});
  json straight = {{"name", "Beam"}, {"position", {20, 2.5f}}};
  // json::array keeps the list an array; a bare brace list of pairs that begin with a string would
  // be read as an object.
  straight["components"] = json::array(
      {{{"type", "LineRenderer"}}, {{"type", "tialv3"}, {"pos1", "Beam/To"}, {"pos2", "Beam/From"}, {"tiado", true}}});
  straight["children"] = json::array({{{"name", "From"}}, {{"name", "To"}, {"position", {1, 0}}}});
  world.Spawn(straight);
  auto* beam = world.engine.Find("Beam")->GetComponent<tialv3>();
  world.Frames(2);
  ASSERT_GE(beam->lr->positionCount(), 2);
  EXPECT_NEAR(beam->lr->GetPosition(1).x, 25.5f, 0.02) << "the beam ends on the snow's face";
  world.Seconds(1);
  EXPECT_FALSE(world.engine.Find("Snow")->transform().Find("Snow")->gameObject().activeSelf());
  // Aimed at the sky: nothing hit, the end stays where it was.
  Vec2 end = beam->lr->GetPosition(1);
  world.engine.Find("Beam")->transform().Find("To")->SetLocalPosition({0, 1});
  world.Frames(2);
  EXPECT_EQ(beam->lr->GetPosition(1), end);
}

TEST_F(StraightBeamTest, TheMirrorBeamOpensTheFirstGateAtItsTargetAndTheSecondThroughItsMirror) {
  // The first beam goes right from x=20; the marker sets where it aims.
  auto wall = [&](const char* name, Vec2 at, const char* tag) {
    world.Spawn({{"name", name}, {"tag", tag}, {"layer", "Ground"}, {"position", {at.x, at.y}},
                 {"components", {{{"type", "BoxCollider2D"}, {"size", {0.4f, 0.4f}}}}}});
  };
  wall("Target A", {24, 3}, "pos");
  wall("Mirror", {24, 5}, "guong");
  wall("Target B", {24, 9}, "pos");
  wall("Wall", {24, 1}, "Untagged");
  // Gates and markers are bare objects. Names with Open stand at y 3 and the rest at 0, so an
  // opening gate rises.
  for (const char* g : {"GateA", "GateA Rest", "GateA Open", "GateB", "GateB Open", "GateB Rest"})
    world.Spawn({{"name", g}, {"position", {40, std::string(g).find("Open") != std::string::npos ? 3.f : 0.f}}});
  json mirrorBeam = {{"name", "Beam2"}, {"position", {20, 3}}};
  // The two gates take their markers in opposite order: posR1 is the rest place and posR2 the open
  // one, but posR3 is open and posR4 rest.
  mirrorBeam["components"] = json::array(
      {{{"type", "tia2"}, {"lr", "Line1"}, {"lr2", "Line2"}, {"pos1", "Beam2/Aim"}, {"pos2", "Beam2/From"}, {"pos3", "Beam2/Up"},
        {"Rope", "/GateA"}, {"posR1", "/GateA Rest"}, {"posR2", "/GateA Open"}, {"Rope2", "/GateB"},
        {"posR3", "/GateB Open"}, {"posR4", "/GateB Rest"}}});
  // Up lies at (24, 12) in the world, straight above the mirror and target B, which gives the
  // reflected beam its way.
  mirrorBeam["children"] = json::array({{{"name", "From"}},
                                        {{"name", "Aim"}, {"position", {1, 0}}},
                                        {{"name", "Up"}, {"position", {4, 9}}},
                                        {{"name", "Line1"}, {"components", json::array({{{"type", "LineRenderer"}}})}},
                                        {{"name", "Line2"}, {"components", json::array({{{"type", "LineRenderer"}}})}}});
  world.Spawn(mirrorBeam);
  auto* beam = world.engine.Find("Beam2")->GetComponent<tia2>();
  auto* aim = world.engine.Find("Beam2")->transform().Find("Aim");
  world.Seconds(1);
  EXPECT_TRUE(beam->move);
  EXPECT_NEAR(world.engine.Find("GateA")->transform().position().y, 1, 0.05) << "at one unit a second";
  // Local (4, 2) is world (24, 5), the mirror's centre. Leaving target A clears move, while the
  // reflected beam sets ler2 and move2.
  aim->SetLocalPosition({4, 2});  // onto the mirror: the reflected beam goes up to target B
  world.Frames(2);
  EXPECT_FALSE(beam->move);
  EXPECT_TRUE(beam->ler2);
  EXPECT_TRUE(beam->move2);
  world.Seconds(1);
  EXPECT_NEAR(world.engine.Find("GateA")->transform().position().y, 0.05f, 0.1) << "the first gate slid back";
  // Local (4, -2) is world (24, 1), the untagged wall, so there is no reflection: ler2 falls while
  // move2 keeps its last value.
  aim->SetLocalPosition({4, -2});  // onto the wall
  world.Frames(2);
  EXPECT_FALSE(beam->ler2);
  EXPECT_TRUE(beam->move2) << "the reflected beam's request stays as it was";
}

// The shipped beam levels played by their solutions: the mirrors swing, gates slide and heroes
// run through, and every beam ray answered from memory must be what a fresh cast finds.
TEST(ShippedBeamLevels, EveryRayTakenFromMemoryIsWhatAFreshCastFinds) {
  for (int level : {23, 38}) {
    const std::string scene = "Level_" + std::to_string(level);
    SCOPED_TRACE(scene);
    vxtest::TestWorld world;
    GameConfig::SetCurrentLevel(level);
    ASSERT_TRUE(world.engine.LoadSceneNow(scene));
    std::string error;
    ASSERT_TRUE(world.engine.input().LoadScript(
        std::string(VEXLOR_SOURCE_ASSETS) + "/levels/solutions/" + scene + ".jsonl", error))
        << error;
    vx::PhysicsWorld& physics = world.engine.physics();
    // Turned on before the first frame, so that remembered answers are compared with fresh casts
    // over the whole run.
    physics.checkSteadyCasts = true;
    // Stops early when the scene changes; 4000 frames bound a run that stays in the level.
    for (int i = 0; i < 4000 && world.engine.activeSceneName() == scene; ++i) world.Frames(1);
    // Zero mismatches would mean little if memory was hardly used, so the two counts below must
    // also pass 500.
    EXPECT_EQ(physics.steadyCastMismatches(), 0);
    // Both ways were taken many times: still mirrors from memory, swinging ones cast afresh.
    EXPECT_GT(physics.steadyCastsRemembered(), 500);
    EXPECT_GT(physics.steadyCastsWalked(), 500);
  }
}

}  // namespace
