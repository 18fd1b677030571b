/*
 * Puts the fire and ice heroes against saws, spikes, pools, bombs, rocks, springs and boxes in a
 * running level, and checks who dies, what moves and when. LevelFixture supplies the world and
 * both heroes. Where a hero takes part, the test places the object, calls Entrance, moves the hero
 * onto it with Put, which also runs the given seconds, and then reads the component's state.
 * Hearts, blood mode and effects volume are static and outlive a test's world, so tests that
 * depend on them set them first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/audio/audio_manager.h"
#include "core/event_dispatcher.h"
#include "level_objects/doors/level_fixture.h"
#include "level_objects/doors/object_animator.h"
#include "level_objects/hazards/bomb.h"
#include "level_objects/hazards/box_moving.h"
#include "level_objects/hazards/falling_rock.h"
#include "level_objects/hazards/saw.h"
#include "level_objects/hazards/spikes.h"
#include "platform/physics/rigidbody2d.h"

namespace {

using lvtest::LevelFixture;

class HazardTest : public LevelFixture {
 protected:
  HeroController* Hero(bool isFire) { return isFire ? static_cast<HeroController*>(fire) : ice; }
  vx::Vec2 StartOf(bool isFire) { return isFire ? vx::Vec2{0, 0} : vx::Vec2{-4, 0}; }
  // Dies where it stands, then comes back at its start point for one heart.
  void ExpectDeathAndRevive(HeroController* h, vx::Vec2 start, float heartsBefore) {
    // The hero has to be dead on entry and back within the two seconds. heartsBefore is the count
    // before the death, so 3 must leave 2.
    EXPECT_TRUE(h->isDead);
    world.Seconds(2.0f);
    EXPECT_FALSE(h->isDead);
    EXPECT_FLOAT_EQ(GameConfig::Heart(), heartsBefore - 1);
    EXPECT_NEAR((h->transform().position() - start).Length(), 0, 0.1);
  }
};

struct KillCase {
  const char* name;
  const char* templ;
  bool fireHero;
  // Where the hazard goes; the hero is put at the same x but at y 0, whatever the hazard's height.
  vx::Vec2 at;
};

TEST_F(HazardTest, SawsAndSpikesKillEitherHeroWhoThenRevivesForAHeart) {
  // The cases share one world and stand 20 units apart, so a hazard left from an earlier case
  // can't touch the hero of the next.
  const KillCase cases[] = {
      {"saw, fire hero", "Objects/Saw", true, {20, 0.4f}},
      {"saw, ice hero", "Objects/Saw", false, {40, 0.4f}},
      {"spikes, fire hero", "Objects/Spikes", true, {60, 0}},
      {"spikes, ice hero", "Objects/Spikes", false, {80, 0}},
      {"black goo, ice hero", "Objects/Black", false, {100, 0}},
      {"fire pool, ice hero", "Objects/Fire", false, {120, 0}},
      {"water, fire hero", "Objects/Water", true, {140, 0}},
  };
  Entrance();
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Refilled per case, or hearts spent by earlier deaths would break the expected drop from 3 to
    // 2.
    GameConfig::SetHeart(3);
    Place(c.templ, c.at);
    HeroController* h = Hero(c.fireHero);
    Put(h, {c.at.x, 0}, 0.2f);
    ExpectDeathAndRevive(h, StartOf(c.fireHero), 3);
    world.Seconds(0.6f);
  }
}

TEST_F(HazardTest, AHeroInItsOwnElementSurvives) {
  Entrance();
  Place("Objects/Fire", {20, 0});
  Place("Objects/Water", {30, 0});
  Put(fire, {20, 0}, 0.3f);
  Put(ice, {30, 0}, 0.3f);
  EXPECT_FALSE(fire->isDead);
  EXPECT_FALSE(ice->isDead);
}

TEST_F(HazardTest, ASawThatKillsShowsTheBloodiedBladeInTheCurrentBloodColour) {
  GameConfig::SetModeBlood(false);
  auto* saw = Place("Objects/Saw", {20, 0.4f});
  auto* attack = saw->GetComponentInChildren<SawAttack>();
  EXPECT_EQ(attack->currentSprite, "sprites/objects/saw.svg");
  Entrance();
  Put(ice, {20, 0}, 0.2f);
  ASSERT_TRUE(ice->isDead);
  EXPECT_TRUE(attack->isBlood);
  EXPECT_EQ(attack->currentSprite, "sprites/objects/saw_blood_red.svg");
  EXPECT_TRUE(attack->bloodLook->activeSelf());
  GameConfig::SetModeBlood(true);
  // The event carries no payload, so the new mode is stored first and a listener has to take the
  // colour from GameConfig.
  GameTool::EventDispatcher::PostEvent(EventID::ChangeBloodMode, nullptr);
  EXPECT_EQ(attack->currentSprite, "sprites/objects/saw_blood_green.svg");
  // Disabled blades stop listening.
  saw->SetActive(false);
  // The same steps, towards red this time: a blade that still listened would change back, so the
  // green sprite proves that it doesn't.
  GameConfig::SetModeBlood(false);
  GameTool::EventDispatcher::PostEvent(EventID::ChangeBloodMode, nullptr);
  EXPECT_EQ(attack->currentSprite, "sprites/objects/saw_blood_green.svg");
  GameConfig::SetModeBlood(false);
}

TEST_F(HazardTest, ARollingSawShuttlesBetweenItsEndsAndReversesItsSpin) {
  auto* o = world.Spawn({{"name", "Saw"}, {"components", {{{"type", "Saw"}, {"pos1", 10}, {"pos2", 12},
                                                           {"speedMove", 2}, {"speedRotate", 90}}}}});
  o->transform().SetPosition({15, 3});  // beyond pos2: back towards pos1 at once
  auto* s = o->GetComponent<Saw>();
  world.Frames(3);
  EXPECT_LT(o->transform().position().x, 15);
  EXPECT_EQ(s->move, -2);
  float rot = o->transform().localRotation();
  world.Seconds(0.5f);
  EXPECT_LT(o->transform().localRotation(), rot);  // turning by -rotate: clockwise back
  // The 5 units from 15 back to 10 take about 2.5 seconds, so the turn falls inside this wait.
  world.Seconds(3.0f);                             // reaches pos1 and turns round
  EXPECT_EQ(s->move, 2);
  EXPECT_EQ(s->rotate, -90);
  // Start values outside the track let the first frame set both. 300 frames are 5 seconds, or 10
  // units of travel on a track of 2, so both ends are reached.
  float lo = 99, hi = -99;
  for (int i = 0; i < 300; ++i) {
    world.Frames(1);
    lo = std::min(lo, o->transform().position().x);
    hi = std::max(hi, o->transform().position().x);
  }
  EXPECT_NEAR(lo, 10, 0.1);
  EXPECT_NEAR(hi, 12, 0.1);
  EXPECT_FLOAT_EQ(o->transform().position().y, 3);
}

TEST_F(HazardTest, APathSawLoopsRoundItsPointsInOrder) {
  auto* o = Place("Objects/SawPath", {30, 3});
  auto* ctl = o->GetComponent<SawMoveItemController>();
  world.Frames(1);
  vx::Transform* blade = o->transform().Find("Blade");
  EXPECT_NEAR((blade->position() - vx::Vec2{30, 3}).Length(), 0, 1e-3);  // put on point 0
  EXPECT_EQ(ctl->indexTransformMove, 1);
  // Holds the index the blade is heading for, noted when it changes. It starts with 1; the fifth
  // entry comes when the blade is back on point 0, after about 5 seconds.
  std::vector<int> order;
  for (int i = 0; i < 60 * 7; ++i) {
    world.Frames(1);
    if (order.empty() || order.back() != ctl->indexTransformMove) order.push_back(ctl->indexTransformMove);
  }
  // 10 units of path at 2 units/s: in 7 s it passes points 1, 2, 3, 0 and is on its way round again.
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(HazardTest, TheSpikeRowDropsItsSpikesOneByOneThenAgainThreeSecondsLater) {
  auto* row = Place("Objects/SpikesUpDown", {30, 0});
  std::vector<ObjectAnimator*> spikes;
  for (auto& r : row->GetComponent<SprikesUpDown>()->animators) spikes.push_back(r->GetComponent<ObjectAnimator>());
  ASSERT_EQ(spikes.size(), 3u);
  std::vector<std::vector<float>> at(3);
  std::vector<int> seen(3, 0);
  float t0 = vx::Time::time;
  for (int f = 0; f < 60 * 7; ++f) {
    world.Frames(1);
    for (size_t i = 0; i < 3; ++i)
      if (int n = spikes[i]->TriggerCount("Down"); n != seen[i]) {
        // A rise in the trigger count marks a new drop, stamped with the time since the row was
        // placed.
        seen[i] = n;
        at[i].push_back(vx::Time::time - t0);
      }
  }
  // Spikes follow one another by 0.2 seconds. Three of these steps from 2.0 give 2.6, and three
  // seconds more give 5.6. A third round would start near 9.2, outside the 7 seconds run, so two
  // drops per spike are expected.
  const float expected[3][2] = {{2.0f, 5.6f}, {2.2f, 5.8f}, {2.4f, 6.0f}};
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(at[i].size(), 2u) << "spike " << i;
    EXPECT_NEAR(at[i][0], expected[i][0], 0.05) << "spike " << i;
    EXPECT_NEAR(at[i][1], expected[i][1], 0.05) << "spike " << i;
  }
}

TEST_F(HazardTest, AFallingSpikeDropsOnTheHeroBelowAndBreaksOnItsFirstHit) {
  auto* spike = Place("Objects/SpikeFalling", {20, 4});
  // The spike is destroyed when it breaks, which leaves the raw pointer dangling; the Ref turns
  // false instead and can still be tested.
  vx::Ref<vx::GameObject> alive(spike);
  Entrance();
  GameConfig::SetHeart(2);
  world.Seconds(0.5f);
  EXPECT_NEAR(spike->transform().position().y, 4, 1e-3);  // hangs while nobody passes
  Put(fire, {20, 0}, 0.05f);
  EXPECT_TRUE(spike->GetComponent<SpikesFalling>()->falling);
  world.Seconds(1.0f);
  EXPECT_FALSE(alive);
  // The hero may have revived by now, so a spent heart counts as a kill too.
  EXPECT_TRUE(fire->isDead || GameConfig::Heart() == 1);
}

TEST_F(HazardTest, AFallingRockShakesForThreeSecondsThenDropsKillsAndShakesTheCamera) {
  // The level camera with its follow-and-shake package, as the level managers carry it.
  vx::GameObject* cam = world.Spawn({{"name", "Main Camera"}, {"position", {20, 3}},
                                     {"components", {{{"type", "Camera"}}, {{"type", "CameraFollow"}}}}});
  auto* root = Place("Objects/FallingRock", {20, 5});
  auto* rock = root->transform().Find("Rock")->gameObject().GetComponent<FallingRock>();
  Entrance();
  EXPECT_EQ(rock->animator->state, "FallingRock_Idle");
  GameConfig::SetHeart(2);
  // Starts the three-second shake. 0.1 and 2.5 seconds make 2.6, so the rock still hangs at the
  // next height check; 0.8 more reach 3.4, just past the drop.
  Put(ice, {20, 0}, 0.1f);
  EXPECT_EQ(rock->animator->state, "FallingRock_Vibra");
  EXPECT_FALSE(root->transform().Find("Trigger")->gameObject().activeSelf());  // fires once
  Put(ice, {25, 0}, 2.5f);  // out of the way; the rock still hangs
  EXPECT_NEAR(rock->transform().position().y, 5, 1e-3);
  Put(ice, {20, 0}, 0.8f);  // back under it as it drops
  EXPECT_EQ(rock->rb2->bodyType, vx::RigidbodyType2D::Dynamic);
  EXPECT_LT(rock->transform().position().y, 5);
  // A shaking camera can pass close to its rest position in a given frame, so the largest distance
  // over a second is kept.
  float furthest = 0;
  for (int i = 0; i < 60; ++i) {
    world.Frames(1);
    furthest = std::max(furthest, (cam->transform().position() - vx::Vec2{20, 3}).Length());
  }
  EXPECT_TRUE(ice->isDead || GameConfig::Heart() == 1);
  EXPECT_GT(furthest, 0.02f);  // the view shook
  EXPECT_GE(Sounds("Boss_Lv10_JumpDown"), 1);  // it landed on the floor
  world.Seconds(3.0f);
  EXPECT_NEAR((cam->transform().position() - vx::Vec2{20, 3}).Length(), 0, 1e-4);  // and settled
  // Landed, it kills nobody: the fire hero walks into it and lives.
  GameConfig::SetHeart(2);
  // The landing place is read, not assumed. Hearts were refilled after the ice hero's death, so a
  // count still at 2 shows that the fire hero lost none.
  vx::Vec2 at = rock->transform().position();
  Put(fire, {at.x - 0.6f, 0}, 0.5f);
  EXPECT_FALSE(fire->isDead);
  EXPECT_FLOAT_EQ(GameConfig::Heart(), 2);
}

TEST_F(HazardTest, ABombIgnoresAMagnetFieldButGoesOffAtAHeroAndKillsIt) {
  auto* bomb = Place("Objects/Bomb", {20, 0.5f});
  auto* b = bomb->GetComponent<Bomb>();
  Entrance();
  GameConfig::SetHeart(2);
  // The field sits on the Player layer and right on the bomb, but its tag is Magnet: overlap with
  // that layer must not be enough.
  auto* field = world.Spawn({{"name", "MagnetField"}, {"tag", "Magnet"}, {"layer", "Player"}, {"position", {20, 0.5}},
                             {"components", {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                                             {{"type", "CircleCollider2D"}, {"radius", 1.0}, {"isTrigger", true}}}}});
  world.Seconds(0.2f);
  EXPECT_FALSE(b->isExploy);
  world.engine.Destroy(field);
  Put(fire, {20, 0}, 0.1f);
  EXPECT_TRUE(b->isExploy);
  EXPECT_TRUE(b->bombParticle->activeSelf());
  EXPECT_FALSE(b->img->activeSelf());
  EXPECT_TRUE(fire->isDead);
  world.Seconds(1.0f);
  EXPECT_FALSE(bomb->activeSelf());
  // The hero must still be dead here, 1.1 seconds after it was put on the bomb, because the helper
  // checks that before it waits.
  ExpectDeathAndRevive(fire, {0, 0}, 2);
}

TEST_F(HazardTest, ASpringLaunchesAHeroEvenWithSoundEffectsOffAndBoingsOnlyAtFullVolume) {
  Place("Objects/Spring", {20, 0});
  Place("Objects/Spring", {40, 0});
  Entrance();
  struct Case {
    const char* name;
    float volume;
    float x;
    int boings;
  };
  for (const Case& c : {Case{"effects off", 0.f, 20, 0}, Case{"full volume", 1.f, 40, 1}}) {
    SCOPED_TRACE(c.name);
    GameTool::AudioManager::SetSfxVolume(c.volume);
    int before = Sounds("Bo");
    // Zero seconds, so the loop below sees the fall from its start. Dropped from 1.5, the hero
    // can't pass 3 without the launch.
    Put(fire, {c.x, 1.5f}, 0.f);
    float peak = 0;
    for (int i = 0; i < 90; ++i) {
      world.Frames(1);
      peak = std::max(peak, fire->transform().position().y);
    }
    EXPECT_GT(peak, 3.f);
    EXPECT_EQ(Sounds("Bo") - before, c.boings);
    world.Seconds(1.0f);
  }
  GameTool::AudioManager::SetSfxVolume(1);
}

TEST_F(HazardTest, ABoxIsPushedFromTheSideAndKnowsWhenAHeroStandsOnIt) {
  auto* box = Place("Objects/Box", {2, 0.45f});
  Entrance();
  Axis(1);
  world.Seconds(1.0f);
  Axis(0);
  EXPECT_GT(box->transform().position().x, 2.5f);
  // Pushing from the side is contact too, but must not count as standing on the box.
  EXPECT_FALSE(fire->isAboveBox);
  // Dropped on top.
  vx::Vec2 top = box->transform().position() + vx::Vec2{0, 0.7f};
  Put(fire, top, 0.5f);
  EXPECT_TRUE(fire->isAboveBox);
  EXPECT_TRUE(box->GetComponent<BoxMoving>()->checkUp);
  Put(fire, {-10, 0}, 0.3f);
  EXPECT_FALSE(fire->isAboveBox);
  EXPECT_FALSE(box->GetComponent<BoxMoving>()->checkUp);
}

}  // namespace
