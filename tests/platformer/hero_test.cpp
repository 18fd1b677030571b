/*
 * Steps both heroes through simulated time on flat ground and checks how they enter, run, jump,
 * push, ride, swap, die and revive. Input goes in as virtual axes that keep their value until set
 * again; results are read from the heroes' fields, the playing animation, the physics body and the
 * draw order of the frame. A test that steers a hero calls Entrance first, because input has no
 * effect before the entrance ends. The magnet clock, time scale and stored hearts are global, so
 * tests set those they depend on.
 */
#include <gtest/gtest.h>

#include "core/game_config.h"
#include "platform/audio/audio_system.h"
#include "platform/input.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/renderer.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hero/magnet_clock.h"
#include "platformer/hero/player_animation_controller.h"
#include "platformer/level/game_manager.h"
#include "platformer/level/level_manager.h"
#include "support/draw_order.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;

using vxtest::Block;

// Flat ground whose top is at y = 0, both heroes standing on it, the fire hero steered.
class HeroTest : public ::testing::Test {
 protected:
  vxtest::TestWorld world;
  FireController* fire = nullptr;
  IceController* ice = nullptr;

  void SetUp() override {
    // The clock is static and outlives a world; a value left by another test would change which
    // animations play.
    MagnetClock::timeLeft = 0;
    // With fire set to true the fire hero is the steered one until a swap.
    world.Spawn({{"name", "GameManager"}, {"components", {{{"type", "GameManager"}, {"fire", true}}}}});
    world.Spawn({{"name", "LevelManager"}, {"components", {{{"type", "LevelManager"}}}}});
    // Centre -1 plus half of the height 2 puts the top at 0. It spans x from -100 to 100, which
    // covers the far spots the tests use.
    world.Spawn(Block("Ground", {0, -1}, {200, 2}));
    fire = world.engine.Instantiate("Hero/Fire", {0, 0})->GetComponent<FireController>();
    ice = world.engine.Instantiate("Hero/Ice", {-4, 0})->GetComponent<IceController>();
  }
  void TearDown() override { MagnetClock::timeLeft = 0; }

  // Just long enough: the entrance test below sees the heroes ready after 0.5 + 1.0 + 0.3 + 0.5 =
  // 2.3 s.
  void Entrance() { world.Seconds(2.3f); }
  // Sets both axes at once, so Axis(1) also lets go of a held jump.
  void Axis(float h, float j = 0) {
    world.engine.input().SetVirtualAxis("Horizontal", h);
    world.engine.input().SetVirtualAxis("Jump", j);
  }
  static std::string Anim(HeroController* h) { return h->playerAnimationControl->PlayingAnimation(); }
  static float Vy(HeroController* h) { return h->m_Rigidbody2D->velocity().y; }
  // The hero's drawn body, and where the frame draws it (-1: not drawn).
  static const vx::Renderer* Body(HeroController* h) { return vxtest::ChildRenderer(h->gameObject(), "Body"); }
  int Drawn(HeroController* h) { return vxtest::DrawIndex(world.engine, Body(h)); }
};

TEST_F(HeroTest, EntrancePlaysThenRecordsTheStartPointAndShowsTheArrowOfTheSteeredHero) {
  world.Seconds(0.5f);
  EXPECT_FALSE(fire->startPlayer);
  EXPECT_EQ(Anim(fire), "anim_fake");
  world.Seconds(1.0f);
  EXPECT_EQ(Anim(fire), "win_2");
  Axis(1);  // nothing is steered before the entrance ends
  world.Seconds(0.3f);
  EXPECT_NEAR(fire->transform().position().x, 0, 0.01);
  // Let go before the entrance can end, or the hero would run off and the recorded start point
  // would not be 0.
  Axis(0);
  world.Seconds(0.5f);
  ASSERT_TRUE(fire->startPlayer);
  EXPECT_TRUE(fire->arrow->activeSelf());
  EXPECT_FALSE(ice->arrow->activeSelf());
  // The argument picks the hero: true for fire, false for ice.
  EXPECT_NEAR(LevelManager::Instance()->GetStartPointPos(true).x, 0, 0.01);
  EXPECT_NEAR(LevelManager::Instance()->GetStartPointPos(false).x, -4, 0.01);
  EXPECT_TRUE(fire->m_Grounded);
  // Both bodies are drawn, on the same layer.
  EXPECT_GE(Drawn(fire), 0);
  EXPECT_GE(Drawn(ice), 0);
  EXPECT_EQ(Body(fire)->sortingLayerName, Body(ice)->sortingLayerName);
}

TEST_F(HeroTest, SteeredHeroRunsAndFlipsWhileTheOtherStandsStill) {
  Entrance();
  Axis(1);
  world.Seconds(1);
  EXPECT_GT(fire->transform().position().x, 2.5f);
  EXPECT_EQ(Anim(fire), "run");
  EXPECT_TRUE(fire->m_FacingRight);
  EXPECT_NEAR(ice->transform().position().x, -4, 0.01);
  Axis(-1);
  world.Seconds(0.3f);
  EXPECT_FALSE(fire->m_FacingRight);
  // Facing is shown by a negative x scale, so code that reads or sets the hero's scale has to keep
  // its sign.
  EXPECT_LT(fire->transform().localScale().x, 0);
  Axis(0);
  world.Seconds(0.5f);
  EXPECT_NEAR(fire->m_Rigidbody2D->velocity().x, 0, 0.05);
  EXPECT_TRUE(Anim(fire) == "idle" || Anim(fire) == "idle2") << Anim(fire);
}

TEST_F(HeroTest, JumpRisesThenLandsWithTheLandingAnimation) {
  Entrance();
  Axis(0, 1);
  // One frame of input is enough for the take-off; releasing right after it keeps the hero from
  // jumping again on landing.
  world.Frames(1);
  Axis(0, 0);
  EXPECT_TRUE(fire->isJumping);
  EXPECT_EQ(Anim(fire), "jump_up");
  world.Seconds(0.2f);
  EXPECT_GT(fire->transform().position().y, 0.5f);
  EXPECT_EQ(Anim(fire), "jump_up");  // still rising: no landing yet
  float peak = 0;
  bool sawLanding = false;
  // 120 frames are 2 s. The landing animation may be short, so it is looked for after each frame
  // and remembered.
  for (int i = 0; i < 120; ++i) {
    world.Frames(1);
    peak = std::max(peak, fire->transform().position().y);
    sawLanding |= Anim(fire) == "jump_down";
  }
  EXPECT_GT(peak, 1.2f);
  EXPECT_TRUE(sawLanding);
  EXPECT_FALSE(fire->isJumping);
  EXPECT_TRUE(fire->m_Grounded);
  EXPECT_NEAR(fire->transform().position().y, 0, 0.05);
}

TEST_F(HeroTest, HeldJumpJumpsAgainOnceLandedAndTheSoundGateReArmsAfterHalfASecond) {
  Entrance();
  Axis(0, 1);
  int takeOffs = 0;
  bool wasUp = false;
  for (int i = 0; i < 240; ++i) {
    world.Frames(1);
    bool up = Vy(fire) > 1;
    // Counts the frames where the upward speed passes 1 after a frame where it did not. Speeds 0,
    // 5, 3, -4, 0, 5 give two take-offs, while the long rise in between counts once.
    takeOffs += up && !wasUp;
    wasUp = up;
  }
  EXPECT_GE(takeOffs, 2);
  // Right after a jump the sound may not play again; 0.5 s later it may.
  Axis(0, 0);
  // Time to land from the last jump and for the sound gate to open, so that the next jump starts
  // from a known state.
  world.Seconds(1.5f);
  Axis(0, 1);
  world.Frames(1);
  Axis(0, 0);
  EXPECT_FALSE(fire->audioJump);
  // Slightly more than the half second of the gate, so that frame rounding cannot decide the
  // result.
  world.Seconds(0.55f);
  EXPECT_TRUE(fire->audioJump);
}

TEST_F(HeroTest, TwoJumpsWithinHalfASecondPlayTheJumpSoundOnce) {
  // Its underside is at 1.45 - 0.15 = 1.3, below the peak a free jump reaches, and it spans x from
  // -2 to 2 over the hero.
  world.Spawn(Block("Ceiling", {0, 1.45f}, {4, 0.3f}));  // bonk: the hero is back down at once
  Entrance();
  int before = world.engine.audio().PlayCount("JumpIce");
  Axis(0, 1);
  int takeOffs = 0;
  bool wasUp = false;
  for (int i = 0; i < 27; ++i) {  // 0.45 s
    world.Frames(1);
    bool up = Vy(fire) > 1;
    takeOffs += up && !wasUp;
    wasUp = up;
  }
  Axis(0, 0);
  // With fewer than two take-offs, a single sound would prove nothing about the gate.
  ASSERT_GE(takeOffs, 2);
  // Counted as a difference, so sounds played during the entrance do not matter.
  EXPECT_EQ(world.engine.audio().PlayCount("JumpIce") - before, 1);
}

// One hero put into one tagged block. No row has both flags set: a hero either dies, or survives
// and is drawn behind.
struct ElementCase {
  const char* name;
  bool fireHero;
  const char* tag;
  bool dies;
  bool drawnBehind;
};

TEST_F(HeroTest, ElementsKillTheirOppositeHeroAndHideTheirOwn) {
  const ElementCase cases[] = {
      {"fire hero in fire", true, "Fire", false, true},
      {"ice hero in fire", false, "Fire", true, false},
      {"fire hero in water", true, "watter", true, false},
      {"ice hero in water", false, "watter", false, true},
      {"fire hero on black", true, "black", true, false},
      {"ice hero on black", false, "black", true, false},
  };
  Entrance();
  int n = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cast gives both branches a common base type; the two controller pointers could not be
    // joined by ?: without it.
    HeroController* h = c.fireHero ? static_cast<HeroController*>(fire) : ice;
    // Each case uses a fresh spot far from the others.
    float x = 10.f + 6.f * float(n++);
    h->transform().SetPosition({x, 0});
    // The hero settles before the pool appears around it, so the contact begins with the spawn and
    // not with a fall.
    world.Seconds(0.6f);
    auto* pool = world.Spawn(Block(std::string("Pool ") + c.name, {x, 0.4f}, {1.5f, 0.8f}, c.tag, "Water", true));
    world.Seconds(0.2f);
    EXPECT_EQ(h->isDead, c.dies);
    HeroController* other = c.fireHero ? static_cast<HeroController*>(ice) : fire;
    if (c.drawnBehind) {
      // In the liquid the body goes behind the level: before the other hero's body in the frame.
      EXPECT_GE(Drawn(h), 0);
      // A lower index is drawn earlier and so lies behind.
      EXPECT_LT(Drawn(h), Drawn(other));
    }
    // Removing the pool is what ends the contact; the hero itself does not move away.
    world.engine.Destroy(pool);
    world.Seconds(0.8f);
    world.Seconds(2.0f);  // a dead hero revives at its start point before the next case
    if (c.drawnBehind) {
      // Back among the level 0.5 s after leaving: drawn, on the other hero's layer again.
      EXPECT_GE(Drawn(h), 0);
      EXPECT_EQ(Body(h)->sortingLayerName, Body(other)->sortingLayerName);
    }
  }
}

TEST_F(HeroTest, SnowBlocksJumpingUntilTheContactEnds) {
  // Its top is at -0.5 + 0.5 = 0, level with the ground. It covers x from 18 to 22, so the later
  // spot at 25 is clear of it.
  world.Spawn(Block("Snow", {20, -0.5f}, {4, 1}, "snow"));
  Entrance();
  fire->transform().SetPosition({20, 0.2f});
  world.Seconds(0.5f);
  EXPECT_FALSE(fire->canJump);
  Axis(0, 1);
  world.Seconds(0.3f);
  // A free hero is above 0.5 after 0.2 s, as the jump test shows; staying under 0.3 means that no
  // jump started.
  EXPECT_LT(fire->transform().position().y, 0.3f);
  Axis(0, 0);
  fire->transform().SetPosition({25, 0.2f});
  world.Seconds(0.5f);
  EXPECT_TRUE(fire->canJump);
  EXPECT_FLOAT_EQ(fire->runSpeed, fire->normalSpeed);
}

TEST_F(HeroTest, HeroOnAMovingPlatformRidesItUntilItJumps) {
  world.Spawn({{"name", "Platform"}, {"tag", "PlatformMove"}, {"layer", "Ground"}, {"position", {30, 2}},
               {"components", {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                               {{"type", "BoxCollider2D"}, {"size", {3, 0.4}}},
                               {{"type", "PlatformMove"}, {"offset", {4, 0}}, {"duration", 2}}}}});
  Entrance();
  auto* platform = world.engine.Find("Platform");
  // The platform's top is 0.2 above its centre, so the hero drops the remaining 0.2 onto it.
  fire->transform().SetPosition(platform->transform().position() + vx::Vec2{0, 0.4f});
  world.Seconds(0.3f);
  // Riding works by parenting: as a child of the platform the hero is carried along without any
  // input.
  ASSERT_EQ(fire->transform().parent(), &platform->transform())
      << (fire->transform().parent() ? fire->transform().parent()->gameObject().name : "none");
  float offset = fire->transform().position().x - platform->transform().position().x;
  float before = platform->transform().position().x;
  world.Seconds(0.6f);
  // Without real movement the unchanged offset below would hold for a hero that is not carried.
  EXPECT_GT(std::fabs(platform->transform().position().x - before), 0.5f);
  EXPECT_NEAR(fire->transform().position().x - platform->transform().position().x, offset, 0.1);
  Axis(0, 1);
  world.Frames(2);
  Axis(0, 0);
  EXPECT_EQ(fire->transform().parent(), nullptr);
}

TEST_F(HeroTest, BoxAtThePushProbePushesWhileMovingAndIdlesWhileStill) {
  world.Spawn({{"name", "Crate"}, {"tag", "box"}, {"layer", "Box"}, {"position", {1.2, 0.4}},
               {"components", {{{"type", "Rigidbody2D"}, {"mass", 2}}, {{"type", "BoxCollider2D"}, {"size", {0.8, 0.8}}}}}});
  // Its left face is at 3.2 - 0.2 = 3.0. The box is 0.8 wide, so its centre stops near 2.6, past
  // the 2.0 checked below.
  world.Spawn(Block("Wall", {3.2f, 1}, {0.4f, 2}));  // stops the box so that it stays at the probe
  Entrance();
  Axis(1);
  world.Seconds(1.0f);
  EXPECT_TRUE(fire->isObstaclePush) << fire->transform().position().x << " box "
                                    << world.engine.Find("Crate")->transform().position().x;
  EXPECT_EQ(Anim(fire), "push");
  EXPECT_TRUE(fire->handObject->activeSelf());
  EXPECT_GT(world.engine.Find("Crate")->transform().position().x, 2.0f);  // the box moved up to the wall
  Axis(0);
  world.Seconds(0.4f);
  // The flag says that a box is at the probe, not that it is being pushed; the animation and the
  // hand object depend on movement too.
  EXPECT_TRUE(fire->isObstaclePush);
  EXPECT_TRUE(Anim(fire) == "idle" || Anim(fire) == "idle2") << Anim(fire);
  EXPECT_FALSE(fire->handObject->activeSelf());
}

TEST_F(HeroTest, MagnetSuffixAppliesOnlyWhenTheSkeletonHasTheAnimation) {
  Entrance();
  auto* anim = fire->playerAnimationControl;
  anim->SetAnimation("idle", true, 1, true);
  MagnetClock::timeLeft = 30;
  anim->SetAnimation("idle", true, 1, true);
  EXPECT_EQ(anim->PlayingAnimation(), "idle");  // switching the magnet on does not restart the animation
  // The suffix is picked when another animation is requested, so the magnet shows from this change
  // on.
  anim->SetAnimation("run", true, 1, true);
  EXPECT_EQ(anim->PlayingAnimation(), "run_magnet");
  anim->SetAnimation("idle", true, 1, true);
  EXPECT_EQ(anim->PlayingAnimation(), "idle_magnet");
  anim->SetAnimation("air_on", true, 1, true);  // no magnet variant
  EXPECT_EQ(anim->PlayingAnimation(), "air_on");
  anim->SetAnimation("attack2", false, 1, true);  // never suffixed
  // Reads the requested state here, not the playing animation as above.
  EXPECT_EQ(anim->currentAnimationState, "attack2");
  anim->SetAnimationWithLoop("push", true, 1);  // push never takes the suffix
  EXPECT_EQ(anim->PlayingAnimation(), "push");
}

TEST_F(HeroTest, SwapHandsTheControlsToTheOtherHero) {
  Entrance();
  world.engine.input().PressVirtualButton("Swap");
  world.Frames(1);
  EXPECT_FALSE(GameManager::Instance()->fire);
  EXPECT_FALSE(fire->arrow->activeSelf());
  EXPECT_TRUE(ice->arrow->activeSelf());
  Axis(1);
  world.Seconds(0.5f);
  EXPECT_NEAR(fire->transform().position().x, 0, 0.05);
  EXPECT_GT(ice->transform().position().x, -3.5f);
  // Asks just for more than zero, so earlier posts of the same event do not matter.
  EXPECT_EQ(GameTool::EventDispatcher::PostCounts()[size_t(EventID::SwapPlayer)] > 0, true);
}

TEST_F(HeroTest, DeathTakesAHeartAndRevivesAtTheCheckpointOrStartPoint) {
  Entrance();
  GameConfig::SetHeart(2);
  Axis(1);
  // Moves the hero off x = 0, so that reviving at the start point is a visible change of place.
  world.Seconds(0.5f);
  Axis(0);
  fire->DeadFire();
  fire->DeadFire();  // a second death while dead counts once
  EXPECT_TRUE(fire->isDead);
  EXPECT_EQ(Drawn(fire), -1);  // the body is gone from the frame, not just its glow
  EXPECT_GE(Drawn(ice), 0);
  world.Seconds(1.7f);
  EXPECT_TRUE(fire->isDead);
  // The heart is still there 1.7 s after the death and gone once the hero lives again at 1.9 s:
  // the revive takes it, not the death.
  EXPECT_FLOAT_EQ(GameConfig::Heart(), 2);
  world.Seconds(0.2f);
  EXPECT_FALSE(fire->isDead);
  EXPECT_FLOAT_EQ(GameConfig::Heart(), 1);
  EXPECT_NEAR(fire->transform().position().x, 0, 0.05);  // the start point
  EXPECT_FALSE(fire->canMove);                            // locked for 0.5 s
  world.Seconds(0.6f);
  EXPECT_TRUE(fire->canMove);
}

TEST_F(HeroTest, WithoutHeartsAReachedCheckpointStopsTimeForTheRevivePanel) {
  Entrance();
  GameConfig::SetHeart(0);
  // No checkpoint: a free revive at the start point.
  ice->DeadIce();
  world.Seconds(2.0f);
  EXPECT_FALSE(ice->isDead);
  // With a checkpoint: time stops.
  auto* flag = world.engine.CreateObject("Flag");
  flag->transform().SetPosition({5, 0});
  // true stores the flag as the fire hero's checkpoint. The ice hero above had none and revived
  // without a heart.
  LevelManager::Instance()->SetCheckPoint(true, flag->transform());
  fire->DeadFire();
  world.Seconds(0.4f);
  EXPECT_EQ(vx::Time::timeScale, 0);
  EXPECT_TRUE(fire->isDead);
  // Starts time again and with it the delayed revive; until this call the clock stands and the
  // hero stays dead.
  fire->ReviveDelayWithAds();
  EXPECT_EQ(vx::Time::timeScale, 1);
  world.Seconds(1.6f);
  EXPECT_FALSE(fire->isDead);
  EXPECT_NEAR(fire->transform().position().x, 5, 0.05);
}

// Does without the fixture, whose SetUp would already have created a fire hero. The second object
// stays in the world and loses just its controller.
TEST(HeroSingletons, ASecondFireHeroRemovesItsOwnController) {
  vxtest::TestWorld world;
  auto* a = world.engine.Instantiate("Hero/Fire", {0, 0});
  auto* b = world.engine.Instantiate("Hero/Fire", {2, 0});
  world.Frames(1);
  EXPECT_NE(a->GetComponent<FireController>(), nullptr);
  EXPECT_EQ(b->GetComponent<FireController>(), nullptr);
  EXPECT_EQ(FireController::Instance(), a->GetComponent<FireController>());
}

}  // namespace
