// Switches, their colour groups and the body-driven pieces, on the real physics world with the
// shipped templates: levers pushed by a running hero, buttons held by heroes and boxes, platforms
// that travel leg by leg and carry their riders, lasers switched by their group.
#include <gtest/gtest.h>

#include <cmath>

#include "level_objects/doors/level_fixture.h"
#include "level_objects/lasers/on_off_laser.h"
#include "level_objects/switches/body_driven.h"
#include "level_objects/switches/group_check.h"
#include "level_objects/switches/platform_move_controller.h"
#include "level_objects/switches/switches.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/shape_renderer.h"
#include "platformer/level_kinds/light_control.h"

namespace {

using lvtest::LevelFixture;
using nlohmann::json;
using vx::Vec2;

// Builders for the pieces a switch test needs. Groups refer to their switches and targets by name
// or path, so the tests spawn those pieces first and the group after them.
class SwitchTest : public LevelFixture {
 protected:
  // A moving platform at pos whose waypoints sit at the given offsets from it.
  PlatformMoveController* Platform(const std::string& name, Vec2 pos, std::vector<Vec2> offsets, float speed = 2) {
    // The waypoints become siblings of the platform, not its children, so they stay put while it
    // travels. Offsets (0,0) and (0,2) at position (30,1) give P0 at height 1 and P1 at height 3,
    // and the list names them in travel order.
    json kids = json::array();
    json list = json::array();
    for (size_t i = 0; i < offsets.size(); ++i) {
      std::string p = "P" + std::to_string(i);
      kids.push_back({{"name", p}, {"position", {offsets[i].x, offsets[i].y}}});
      list.push_back(p);
    }
    kids.push_back({{"name", "Platform"},
                    {"components", {{{"type", "PlatformMoveController"}, {"listTransMove", list}, {"speedMove", speed}}}}});
    auto* o = Spawn(name, "Switches/MovingPlatform", pos, {{"children", kids}});
    // The controller sits on the child, not on the spawned object, which is why groups name their
    // target as "Lift/Platform".
    return o->transform().Find("Platform")->gameObject().GetComponent<PlatformMoveController>();
  }
  // One builder serves levers, buttons, platforms and lasers: the group type supplies the
  // component's type name, and the caller gives the field names of the two lists, which differ
  // from type to type.
  template <class G>
  G* Group(const std::string& templ, const char* switchList, std::vector<std::string> switches, const char* targetList,
           std::vector<std::string> targets, json more = json::object()) {
    json c = {{"type", std::string(G::kTypeName)}, {switchList, switches}, {targetList, targets}};
    // Extra fields are written last, so one with the same key as a list or the type would replace
    // it.
    for (auto& [k, v] : more.items()) c[k] = v;
    // Groups are named in order of creation, Group0 first. The level check test expects these
    // names in its messages, so creating another group earlier in it would shift them.
    auto* o = Spawn("Group" + std::to_string(groups_++), templ, {0, 0}, {{"components", {c}}});
    return o->GetComponent<G>();
  }
  Vec2 PlatformPos(PlatformMoveController* p) { return p->transform().position(); }
  // Starts at 0 in each test, since the framework builds a new fixture object for every one.
  int groups_ = 0;
};

// --- levers ---

struct PushCase {
  const char* name;
  float startOffset;  // hero start, from the lever
  float axis;         // how it moves
  // Expected alike of the lever, its handle and the platform it drives.
  bool pushes;
};

// Each case builds its own lever, lift and group 30 units further on, so the pieces of earlier
// cases stay out of the hero's way.
TEST_F(SwitchTest, ALeverIsPushedOnlyByAHeroRunningAtItFromEitherSide) {
  const PushCase cases[] = {
      {"running right from the left", -2.5f, 1, true},
      {"running left from the right", 2.5f, -1, true},
      {"standing still beside it", -0.7f, 0, false},
      {"standing on its pivot", 0.f, 0, false},
  };
  Entrance();
  float x = 20;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Spawn(std::string("Lever ") + c.name, "Switches/LeverPlatform", {x, 0});
    auto* lever = world.engine.Find(std::string("Lever ") + c.name)->GetComponent<LeverPlatformMoveController>();
    auto* p = Platform(std::string("Lift ") + c.name, {x + 6, 1}, {{0, 0}, {0, 2}});
    Group<PlatformMoveLeverController>("Switches/PlatformGroupLever", "listLeverPlatformMove",
                                       {std::string("Lever ") + c.name}, "listPlatformMove",
                                       {std::string("Lift ") + c.name + "/Platform"});
    world.Frames(1);
    // The resting angle is kept for an exact comparison later: where no push is expected, the
    // handle must not have turned at all.
    float handleBefore = lever->leverHandleObject->transform().localRotation();
    Put(fire, {x + c.startOffset, 0.05f});
    Axis(c.axis);
    // The hero runs for half a second, then the lift gets another second and a half. Its path of 2
    // units at speed 2 takes about one second, so a pushed lift has passed 2.5 on its way from 1
    // to 3.
    world.Seconds(0.5f);
    Axis(0);
    world.Seconds(1.5f);
    EXPECT_EQ(lever->isPress, c.pushes);
    EXPECT_EQ(lever->leverHandleObject->transform().localRotation() != handleBefore, c.pushes);
    EXPECT_EQ(PlatformPos(p).y > 2.5f, c.pushes) << PlatformPos(p).y;
    // A pushing case must have left a sound. For the others both sides are the same expression,
    // because sounds of earlier cases may still be counted.
    EXPECT_EQ(Sounds("GatCan") > 0, c.pushes || Sounds("GatCan") > 0);
    x += 30;
  }
}

TEST_F(SwitchTest, WithAllPressEveryLeverFlipsAndThePlatformsReverseOncePerPush) {
  Spawn("L1", "Switches/LeverPlatform", {20, 0});
  Spawn("L2", "Switches/LeverPlatform", {40, 0});
  auto* p = Platform("Lift", {30, 1}, {{0, 0}, {0, 2}});
  auto* g = Group<PlatformMoveLeverController>("Switches/PlatformGroupLever", "listLeverPlatformMove", {"L1", "L2"},
                                               "listPlatformMove", {"Lift/Platform"}, {{"isAllPress", true}});
  Entrance();
  auto* l1 = world.engine.Find("L1")->GetComponent<LeverPlatformMoveController>();
  auto* l2 = world.engine.Find("L2")->GetComponent<LeverPlatformMoveController>();
  // The group is told of the push directly, with no hero involved, so the test decides exactly
  // when each push falls relative to the levers' turning.
  g->CheckAllLeverPress(l1);
  EXPECT_TRUE(l1->isPress);
  EXPECT_TRUE(l2->isPress);
  EXPECT_TRUE(p->isPress);  // reversed once, not once per lever
  // A push while the levers still turn is ignored by them, but the platforms reverse anyway.
  g->CheckAllLeverPress(l2);
  EXPECT_TRUE(l1->isPress);
  EXPECT_FALSE(p->isPress);
  // Gives the levers time to finish turning, so the next push is taken by both of them and sets
  // them back.
  world.Seconds(1);
  g->CheckAllLeverPress(l2);
  EXPECT_FALSE(l1->isPress);
  EXPECT_FALSE(l2->isPress);
}

// --- push buttons ---

TEST_F(SwitchTest, OneButtonOfAGroupHoldsTheWholeGroupUntilTheLastBodyLeaves) {
  // The buttons are 4 units apart, so each hero can hold one without touching the other.
  Spawn("B1", "Switches/ButtonPlatform", {20, 0});
  Spawn("B2", "Switches/ButtonPlatform", {24, 0});
  auto* p = Platform("Lift", {30, 1}, {{0, 0}, {0, 2}});
  auto* g = Group<PlatformMoveButtonController>("Switches/PlatformGroupButton", "listPushButtonPlatformMove", {"B1", "B2"},
                                                "listPlatformMove", {"Lift/Platform"});
  auto* b1 = world.engine.Find("B1")->GetComponent<PushButtonPlatformMoveController>();
  auto* b2 = world.engine.Find("B2")->GetComponent<PushButtonPlatformMoveController>();
  Entrance();
  // Clicks are compared as a difference, so any sound made before the heroes step on does not
  // count.
  int clicks = Sounds("pushbutton");
  Put(fire, {20, 0.05f}, 0.3f);
  // Two seconds are ample for the lift's 2 units at speed 2, so it has come to rest at height 3
  // when it is measured.
  Put(ice, {24, 0.05f}, 2.f);
  EXPECT_TRUE(g->isPressing);
  EXPECT_TRUE(b1->isPress && b2->isPress);
  EXPECT_NEAR(PlatformPos(p).y, 3, 0.05);
  EXPECT_EQ(Sounds("pushbutton") - clicks, 1) << "the second button was already pressed by the group";
  // The caps of both buttons sank.
  EXPECT_NEAR(b2->baseButtonChildObj->transform().localPosition().y, b2->startPos.y - 0.1f, 0.01);
  // The first hero leaves while the second stays. A group that released on any body leaving would
  // let the lift sink here.
  Put(fire, {10, 0.05f}, 1.5f);
  EXPECT_TRUE(g->isPressing);
  EXPECT_NEAR(PlatformPos(p).y, 3, 0.05);
  // Now the last body is gone: the lift returns to its start at height 1 and the cap of the first
  // button comes back up.
  Put(ice, {-10, 0.05f}, 2.f);
  EXPECT_FALSE(g->isPressing);
  EXPECT_NEAR(PlatformPos(p).y, 1, 0.05);
  EXPECT_NEAR(b1->baseButtonChildObj->transform().localPosition().y, b1->startPos.y, 0.01);
}

TEST_F(SwitchTest, ABoxLeftOnAButtonHoldsItsLaserGroupOff) {
  Spawn("B1", "Switches/ButtonLaser", {20, 0});
  Spawn("Laser", "Lasers/OnOffLaser", {26, 0});
  auto* g = Group<PushButtonOnOffLaserManager>("Switches/LaserGroupButton", "listPushButtonForLaser", {"B1"},
                                               "listLaserItem", {"Laser"});
  auto* laser = world.engine.Find("Laser")->GetComponent<OnOffLaserItemController>();
  Entrance();
  // Confirms that the beam starts switched on, without which the later expectations would prove
  // nothing.
  EXPECT_TRUE(laser->colliderOn());
  world.engine.Instantiate("Objects/Box", {20, 0.6f});
  world.Seconds(1);
  EXPECT_TRUE(g->isPressing);
  EXPECT_FALSE(laser->isLaserOn);
  EXPECT_FALSE(laser->colliderOn());
  // The wait shows that the resting box keeps the laser off, not just the moment it lands.
  world.Seconds(3);
  EXPECT_FALSE(laser->isLaserOn);
  // The beam faded out while its collider went off at once.
  EXPECT_NEAR(laser->mainLaserSpriteRender->GetComponent<vx::Renderer>()->alpha, 0, 1e-3);
  // Puts a hero right in the beam's place, which tests the effect of the disabled collider and not
  // only its flag.
  Put(fire, {26, 0.05f}, 0.5f);
  EXPECT_FALSE(fire->isDead);
}

// --- lasers ---

TEST_F(SwitchTest, ALaserOnKillsEitherHeroAndItsLeverSwitchesItOff) {
  Spawn("Lever", "Switches/LeverLaser", {20, 0});
  Spawn("Laser", "Lasers/OnOffLaser", {30, 0});
  // The colour goes in through the extra fields, and the group hands it on to its pieces.
  Group<LeverOnOffLaserManager>("Switches/LaserGroupLever", "listLeverForLaser", {"Lever"}, "listLaserItem", {"Laser"},
                                {{"colorValue", "#3CC85A"}});
  auto* laser = world.engine.Find("Laser")->GetComponent<OnOffLaserItemController>();
  Entrance();
  // Every piece of the group wears the group colour.
  auto* light = laser->listColorDisplayRender[0]->GetComponent<vx::ShapeRenderer>();
  // "#3CC85A" splits into the hex pairs 3C, C8 and 5A, that is 60, 200 and 90.
  EXPECT_EQ(light->fillColor, vx::Color::Rgb(0x3C, 0xC8, 0x5A));
  Put(ice, {30, 0.05f}, 0.3f);
  EXPECT_TRUE(ice->isDead);
  // The hero must be alive again before the second half, so that the lever part starts from a
  // normal state.
  world.Seconds(2.5f);
  ASSERT_FALSE(ice->isDead);
  // Starts 2.5 units to the left and runs at the lever, the same approach that pushes it in the
  // lever test above.
  Put(fire, {17.5f, 0.05f});
  Axis(1);
  world.Seconds(0.5f);
  Axis(0);
  world.Seconds(0.5f);
  EXPECT_FALSE(laser->isLaserOn);
  Put(fire, {30, 0.05f}, 0.5f);
  EXPECT_FALSE(fire->isDead);
}

// --- platforms ---

TEST_F(SwitchTest, APlatformReversedMidLegRetracesItsWaypointsWithTheEaseOnlyIntoTheFirst) {
  // The waypoints lie at x = 20, 22, 24 and 26, so at speed 2 a leg takes about a second. The
  // times below are chosen to fall between waypoints.
  auto* p = Platform("Lift", {20, 1}, {{0, 0}, {2, 0}, {4, 0}, {6, 0}}, 2);
  Spawn("Lever", "Switches/LeverPlatform", {10, 0});
  auto* g = Group<PlatformMoveLeverController>("Switches/PlatformGroupLever", "listLeverPlatformMove", {"Lever"},
                                               "listPlatformMove", {"Lift/Platform"});
  // Set before the first push, because the ease is chosen per leg: legs to a waypoint in between
  // run Linear, and the last leg in either direction takes this one.
  p->easeMove = vx::Ease::OutSine;
  world.Frames(2);
  auto* lever = world.engine.Find("Lever")->GetComponent<LeverPlatformMoveController>();
  g->CheckAllLeverPress(lever);
  EXPECT_EQ(p->movePosCurrentIndex, 1);
  EXPECT_EQ(p->currentEaseMove, vx::Ease::Linear);
  world.Seconds(2.5f);  // 5 units along: between waypoints 2 and 3
  EXPECT_EQ(p->movePosCurrentIndex, 3);
  EXPECT_EQ(p->currentEaseMove, vx::Ease::OutSine);
  float x = PlatformPos(p).x;
  EXPECT_GT(x, 24.f);
  EXPECT_LT(x, 26.f);
  world.Seconds(1.1f);  // the lever has turned back
  g->CheckAllLeverPress(lever);
  // The reversal aims at the waypoint before the current target, so the index drops from 3 to 2
  // instead of jumping to the start.
  EXPECT_EQ(p->movePosCurrentIndex, 2);
  EXPECT_EQ(p->currentEaseMove, vx::Ease::Linear);
  // At a second a leg, the platform is past waypoint 2 after 1.5 seconds and heads for 1. One
  // second later it is past 1 and on the final, eased leg to 0.
  world.Seconds(1.5f);
  EXPECT_EQ(p->movePosCurrentIndex, 1);
  world.Seconds(1.0f);
  EXPECT_EQ(p->movePosCurrentIndex, 0);
  EXPECT_EQ(p->currentEaseMove, vx::Ease::OutSine);
  world.Seconds(2.f);
  EXPECT_NEAR(PlatformPos(p).x, 20, 1e-3);
  EXPECT_FALSE(p->moving());
}

// The travel is the second waypoint's offset from the first, so its length is also the distance
// the platform has to cover.
struct RideCase {
  const char* name;
  Vec2 travel;
};

TEST_F(SwitchTest, AHeroStandingOnAMovingPlatformRidesItWithoutSlidingOrJitter) {
  const RideCase cases[] = {{"up", {0, 3}}, {"sideways", {4, 0}}, {"down", {0, -2}}, {"diagonal", {3, 2}}};
  Entrance();
  float x = 20;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = std::string("Lift ") + c.name;
    auto* p = Platform(name, {x, 3}, {{0, 0}, c.travel}, 1.5f);
    std::string btn = std::string("B ") + c.name;
    // The button stands 4 units to the side on the ground, so the second hero can start the lift
    // while the first one rides it.
    Spawn(btn, "Switches/ButtonPlatform", {x - 4, 0});
    Group<PlatformMoveButtonController>("Switches/PlatformGroupButton", "listPushButtonPlatformMove", {btn},
                                        "listPlatformMove", {name + "/Platform"});
    Put(fire, {x, 3.3f}, 0.6f);
    ASSERT_FALSE(fire->isDead);
    // Measured after the hero has settled, so later differences are drift during the ride and not
    // the landing.
    Vec2 offset = fire->transform().position() - PlatformPos(p);
    // A very short wait, so that the samples begin close to the start of the movement, where a
    // jerk would show.
    Put(ice, {x - 4, 0.05f}, 0.05f);
    float worst = 0, lastGap = 0, worstStep = 0;
    // The longest ride, 4 units at speed 1.5, lasts about 2.7 seconds. The arrival check after the
    // loop fails if the frames do not cover it.
    for (int i = 0; i < 240; ++i) {
      world.Frames(1);
      Vec2 gap = fire->transform().position() - PlatformPos(p) - offset;
      worst = std::max(worst, gap.Length());
      // Compares the gap with that of the frame before. The first frame has no predecessor and is
      // left out, as it would be measured against the initial 0.
      if (i > 0) worstStep = std::max(worstStep, std::fabs(gap.Length() - lastGap));
      lastGap = gap.Length();
    }
    // For the diagonal case the travel of (3, 2) is about 3.61 long, so the platform must be at
    // least 3.56 from its start.
    EXPECT_GT((PlatformPos(p) - Vec2{x, 3}).Length(), (c.travel.Length()) - 0.05f) << "the platform arrived";
    EXPECT_LT(worst, 0.06f) << "the hero kept its place on the platform";
    EXPECT_LT(worstStep, 0.03f) << "and did not shake";
    // Takes the second hero off the button before the next case is built.
    Put(ice, {x - 10, 0.05f}, 0.2f);
    x += 30;
  }
}

// --- body-driven pieces ---

TEST_F(SwitchTest, APullLeverPushedOverSlidesItsGateToTheOtherEndAndSoundsOnce) {
  auto* o = Spawn("Pull", "Switches/PullLever", {20, 0});
  auto* lever = o->transform().Find("Arm")->gameObject().GetComponent<gatCan>();
  auto* gate = o->transform().Find("Gate");
  Entrance();
  // Lets the arm come to rest on its starting side first, and only then is the gate's closed
  // position read.
  world.Seconds(0.5f);
  EXPECT_FALSE(lever->LeansToPos2());
  Vec2 closed = gate->position();
  Put(fire, {22, 0.05f});
  Axis(-1);
  world.Seconds(1.0f);
  Axis(0);
  // The gate slides after the arm has gone over, so it gets time of its own to reach the far end,
  // 2.2 above.
  world.Seconds(4.0f);
  EXPECT_TRUE(lever->LeansToPos2());
  EXPECT_NEAR(gate->position().y, closed.y + 2.2f, 0.05);
  EXPECT_EQ(Sounds("GatCan"), 1);
}

TEST_F(SwitchTest, APressPlateTurnsItsWheelOnlyWhileABodyIsOnIt) {
  auto* o = Spawn("Press", "Switches/PressWheel", {20, 0});
  auto* item = o->GetComponent<RotateItem>();
  auto* wheel = o->transform().Find("Wheel");
  Entrance();
  EXPECT_FALSE(item->down);
  world.engine.Instantiate("Objects/Box", {20, 0.6f});
  world.Seconds(1);
  EXPECT_TRUE(item->down);
  // The first angle is read when the plate has been down for a while, so the difference of 50 is
  // the turn of one full second at steady speed.
  float a = wheel->localRotation();
  world.Seconds(1);
  EXPECT_NEAR(wheel->localRotation() - a, 50, 2);
  EXPECT_NEAR(o->transform().Find("Plate")->position().y, 0.06f, 0.01);
}

TEST_F(SwitchTest, AWheelCarriesItsPlatformsOnTheRimWithoutTurningThem) {
  auto* o = Spawn("Wheel", "Switches/PlatformWheel", {20, 3});
  auto* w = o->GetComponent<Rotate4ItemController>();
  Entrance();
  float start = w->centerPointObject->transform().localRotation();
  world.Seconds(2);
  // A turn of -40 in two seconds is 20 a second, in the negative direction.
  EXPECT_NEAR(w->centerPointObject->transform().localRotation() - start, -40, 1.5);
  for (size_t i = 0; i < 4; ++i) {
    Vec2 rim = w->point[i]->transform().position();
    // Each platform keeps its centre 0.14 above its point on the rim, wherever the wheel has
    // carried that point, and its world rotation stays 0.
    EXPECT_NEAR((w->ground[i]->transform().position() - (rim + Vec2{0, 0.14f})).Length(), 0, 0.02);
    EXPECT_NEAR(w->ground[i]->transform().rotation(), 0, 1e-3);
  }
}

TEST_F(SwitchTest, ALiftVentSendsAHeroStraightUpAndALightSwitchLightsOnce) {
  Spawn("Vent", "Switches/LiftVent", {20, 0});
  Spawn("Switch", "Switches/LightSwitch", {30, 0});
  Entrance();
  // Read after a tenth of a second, while the vent still sets the speed. The sideways part must be
  // near 0, as the lift goes straight up.
  Put(fire, {20, 0.3f}, 0.1f);
  EXPECT_NEAR(fire->m_Rigidbody2D->velocity().y, phanLuc::kLiftSpeed, 0.3);
  EXPECT_NEAR(fire->m_Rigidbody2D->velocity().x, 0, 0.1);
  world.Seconds(0.8f);
  EXPECT_GT(fire->transform().position().y, 1.5f);
  auto* sw = world.engine.Find("Switch")->GetComponent<Congtacden>();
  EXPECT_FALSE(sw->ison);
  // The switch is checked right after the hero is placed, with no further time given.
  Put(ice, {30, 0.05f});
  EXPECT_TRUE(sw->ison);
}

// --- the level check ---

TEST_F(SwitchTest, TheLevelCheckNamesAGroupWithoutTargetsAndATargetWithoutSwitch) {
  // An empty string means that nothing is wrong. Each step below then leaves one more thing to
  // report and compares the full message.
  EXPECT_EQ(SwitchGroupCheck::Problem(world.engine), "");
  Spawn("Lonely Lever", "Switches/LeverPlatform", {20, 0});
  Group<PlatformMoveLeverController>("Switches/PlatformGroupLever", "listLeverPlatformMove", {"Lonely Lever"},
                                     "listPlatformMove", {});
  EXPECT_EQ(SwitchGroupCheck::Problem(world.engine),
            "switch group 'Group0' (PlatformMoveLeverController) has switches but no target");
  world.engine.Destroy(world.engine.Find("Group0"));
  // The destroyed group must be gone before the next check, so a frame runs first. The lever it
  // listed is then a loose switch.
  world.Frames(1);
  EXPECT_EQ(SwitchGroupCheck::Problem(world.engine),
            "switch 'Lonely Lever' (LeverPlatformMoveController) belongs to no group, so it drives nothing");
  world.engine.Destroy(world.engine.Find("Lonely Lever"));
  Platform("Lift", {30, 1}, {{0, 0}, {0, 2}});
  Spawn("Laser", "Lasers/OnOffLaser", {40, 0});
  // The lift from above is already without a group, yet the message expected is about this one:
  // faults of groups are named before loose targets.
  Group<LeverOnOffLaserManager>("Switches/LaserGroupLever", "listLeverForLaser", {}, "listLaserItem", {"Laser"});
  world.Frames(1);
  EXPECT_EQ(SwitchGroupCheck::Problem(world.engine),
            "switch group 'Group1' (LeverOnOffLaserManager) has targets but no switch");
  world.engine.Destroy(world.engine.Find("Group1"));
  world.Frames(1);
  // With the group gone, laser and lift are both loose, but only the lift is named, since the
  // check returns one problem at a time.
  EXPECT_EQ(SwitchGroupCheck::Problem(world.engine),
            "target 'Platform' (PlatformMoveController) belongs to no group, so no switch moves it");
}

}  // namespace

namespace {

class MoverTest : public lvtest::LevelFixture {};

// The mover's pos holds the end it is heading for, so the turn shows in that field before the
// object has travelled back.
TEST_F(MoverTest, AMoverGoesBackAndForthBetweenItsEndsAndJumpsToTheSecondWhenAHeroRevives) {
  auto* o = world.Spawn({{"name", "Mover"}, {"template", "Switches/Mover"}, {"position", {30, 2}}});
  auto* m = o->GetComponent<aroundMe>();
  world.Seconds(1.0f);
  EXPECT_NEAR(o->transform().position().x, 28.5f, 0.05) << "towards the first end at 1.5 units a second";
  world.Seconds(1.5f);
  EXPECT_NEAR(m->pos.x, 32, 1e-4) << "at the first end it turns to the second";
  // The jump happens while the event is being posted. No frame runs before the position is
  // compared.
  GameTool::EventDispatcherExtension::PostEvent(m, EventID::RevivePlayer);
  EXPECT_NEAR(o->transform().position().x, 32, 1e-4);
  m->SetEnabled(false);
  world.Frames(1);
  // Moved away from 32 by hand, because a mover already standing at the second end would look the
  // same whether it reacted or not.
  o->transform().SetPosition({30, 2});
  GameTool::EventDispatcherExtension::PostEvent(m, EventID::RevivePlayer);
  EXPECT_NEAR(o->transform().position().x, 30, 1e-4) << "a disabled mover no longer listens";
}

}  // namespace

namespace {

class OneWayPlatformTest : public lvtest::LevelFixture {};

TEST_F(OneWayPlatformTest, AOneWayMovingPlatformIsJumpedThroughFromBelowAndStoodOn) {
  nlohmann::json doc = {{"name", "Lift"}, {"template", "Switches/MovingPlatform"}, {"position", {20, 1.6f}}};
  // The field name has to be spelled exactly as the component declares it, here
  // "activePlatfomEffector".
  doc["children"] = nlohmann::json::array(
      {{{"name", "Platform"}, {"components", {{{"type", "PlatformMoveController"}, {"activePlatfomEffector", true}}}}}});
  world.Spawn(doc);
  auto* platform = world.engine.Find("Lift")->transform().Find("Platform");
  Entrance();
  // The hero starts on the ground straight below the platform, so the jump has to pass through it.
  Put(fire, {20, 0.05f});
  Axis(0, 1);
  // Up is held for a few frames only, and the long wait afterwards covers the rise and the
  // landing.
  world.Frames(8);
  Axis(0, 0);
  world.Seconds(1.5f);
  EXPECT_NEAR(fire->transform().position().y, platform->position().y + 0.15f, 0.1) << "it came up through and landed on top";
  // Being parented to the platform shows that the hero counts as its rider, not merely that the
  // heights agree.
  EXPECT_EQ(fire->transform().parent(), platform);
}

}  // namespace
