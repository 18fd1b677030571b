// The bomb drones in the shipped bomb level (Test_Drones, a 12 s countdown): armed by the first
// kill, counting over each hero, blowing both up at zero with a camera shake, coming back after a
// revive, removed at once when a hero dies, sent away by the next kill in time.
#include <gtest/gtest.h>

#include "core/game_config.h"
#include "level_objects/drones/drones.h"
#include "level_objects/enemies/enemy_control.h"
#include "platform/audio/audio_system.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/text_renderer.h"
#include "platformer/camera/camera_shake_lps.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "platformer/level/game_manager.h"
#include "platformer/level_kinds/level_progress_notes.h"
#include "support/test_world.h"

namespace {

// Loads the shipped level and picks up the heroes and the bomb manager through their singletons,
// which can be read only once the scene is loaded. Each test then starts the countdown itself with
// FirstKill.
class DroneLevel : public ::testing::Test {
 protected:
  vxtest::TestWorld world;
  FireController* fire = nullptr;
  IceController* ice = nullptr;
  BoomActiveManager* bombs = nullptr;

  void SetUp() override {
    // The tests below let heroes die and revive, and a revive costs a heart.
    GameConfig::SetHeart(3);
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs with null
    // heroes.
    ASSERT_TRUE(world.engine.LoadSceneNow("Test_Drones"));
    world.Seconds(7.5f);  // the heroes' entrance
    fire = FireController::Instance();
    ice = IceController::Instance();
    bombs = BoomActiveManager::Instance();
  }
  // Releases the steering even when a test ended early while still holding the axis.
  void TearDown() override { world.engine.input().SetVirtualAxis("Horizontal", 0); }
  std::vector<DroneController*> Drones() { return world.engine.FindObjectsOfType<DroneController>(); }
  // Type 1 is the drone of the fire hero, and any other type counts as the drone of the ice hero.
  // The result is null while no such drone exists.
  DroneController* DroneOf(int type) {
    for (auto* d : Drones())
      if ((d->type == 1) == (type == 1)) return d;
    return nullptr;
  }
  // Reads the text on screen, not the computed one. A missing text gives an empty string, so a
  // comparison fails instead of crashing.
  std::string Label(DroneController* d) {
    auto* t = d->txttime ? d->txttime->GetComponentInChildren<vx::TextRenderer>(true) : nullptr;
    return t ? t->text : "";
  }
  bool Banner() {
    auto& w = GamePlayCanvasController::Instance()->objWarning;
    return w && w->activeSelf();
  }
  // The steered fire hero runs into the red enemy, a few units to its right.
  void FirstKill() {
    world.engine.input().SetVirtualAxis("Horizontal", 1);
    world.Seconds(1.0f);
    world.engine.input().SetVirtualAxis("Horizontal", 0);
    // Waits up to 180 frames (3 s) for the strike to land and stops on the very frame the
    // countdown is armed, so the times in the tests count from the kill.
    for (int i = 0; i < 180 && !bombs->hasKillEnemy; ++i) world.Frames(1);
    ASSERT_TRUE(bombs->hasKillEnemy) << "the fire hero's strike started the countdown";
  }
  void IceKillsBlue() {
    auto* blue = world.engine.Find("Blue Enemy");
    // Ice is set 2.5 units left of the enemy, so that steering right runs into it.
    ice->transform().SetPosition(blue->transform().position() + vx::Vec2{-2.5f, 0.05f});
    // Steering must pass from fire to ice first, or the axis would move the fire hero.
    GameManager::Instance()->Swap();
    world.engine.input().SetVirtualAxis("Horizontal", 1);
    world.Seconds(0.8f);
    world.engine.input().SetVirtualAxis("Horizontal", 0);
    world.Seconds(1.5f);
  }
};

TEST_F(DroneLevel, TheLevelIsABombLevelWithItsCountdownAndItsCameraShakes) {
  EXPECT_TRUE(LevelProgressNotes::Instance()->IsLevelBoom2());
  EXPECT_FLOAT_EQ(LevelProgressNotes::Instance()->GetTimeBoom(), 12);
  // The cast gives both sides the same pointer type for the comparison.
  EXPECT_EQ(BoomActiveManager::OfLevel(), static_cast<BombCountdown*>(bombs));
  EXPECT_NE(vx::Camera::main()->GetComponent<CameraShakeLPS>(), nullptr);
  EXPECT_TRUE(Drones().empty());
}

TEST_F(DroneLevel, TheFirstKillArmsADroneOverEachHeroAndTheNextKillInTimeSendsThemAway) {
  FirstKill();
  ASSERT_EQ(Drones().size(), 2u);
  world.Seconds(1.5f);  // 0.5 s to spawn, then the spawn animation
  DroneController* red = DroneOf(1);
  DroneController* blue = DroneOf(2);
  ASSERT_TRUE(red && blue);
  EXPECT_TRUE(red->canCoundown && blue->canCoundown);
  EXPECT_TRUE(Banner());
  // Part seconds are cut off: a little after the start 11.x s remain, which reads 00:11. One
  // second later the other drone reads 00:10.
  EXPECT_EQ(Label(red), "00:11");
  // Each drone hovers over its own hero.
  world.Seconds(1.0f);
  EXPECT_NEAR((red->transform().position() - (fire->transform().position() + vx::Vec2{0, 1.5f})).Length(), 0, 0.2);
  EXPECT_NEAR((blue->transform().position() - (ice->transform().position() + vx::Vec2{0, 1.5f})).Length(), 0, 0.2);
  EXPECT_EQ(Label(blue), "00:10");
  world.Seconds(3.0f);
  // About 5.5 s have passed since the kill, enough for all five warnings and well short of the 12
  // s.
  EXPECT_EQ(bombs->warningsPlayed(), 5) << "five warnings, a second apart";
  IceKillsBlue();
  EXPECT_FALSE(Banner());
  EXPECT_TRUE(Drones().empty()) << "both faded out and went";
  EXPECT_FALSE(fire->isDead || ice->isDead);
  EXPECT_TRUE(GameManager::Instance()->win) << "both enemies down: the level is won, no blast to come";
}

TEST_F(DroneLevel, AtZeroBothDronesBlowUpTheirHeroesAndAfterTheReviveComeBackWithAFullCountdown) {
  FirstKill();
  auto* cam = vx::Camera::main();
  // The resting position is taken before the blast, as the reference for both the shake and its
  // end.
  vx::Vec2 rest = cam->transform().position();
  int ticks = world.engine.audio().PlayCount("coundown");
  // The drones need a moment to spawn before their 12 s begin, so at 12.2 s after the kill nobody
  // has been hit.
  world.Seconds(12.2f);
  EXPECT_FALSE(fire->isDead) << "still counting";
  bool shook = false;
  for (int i = 0; i < 90 && !(fire->isDead && ice->isDead); ++i) {
    world.Frames(1);
    // Compared on every frame, because a single look could catch the camera just as it passes
    // through its resting place.
    shook |= cam->transform().position() != rest;
  }
  EXPECT_TRUE(fire->isDead && ice->isDead) << "each drone blew up its hero";
  EXPECT_TRUE(shook);
  // Only the fire drone ticks: a second apart, then twice a second for the last six.
  int n = world.engine.audio().PlayCount("coundown") - ticks;
  // Six ticks in the first six seconds and twelve in the last six make 18. The range leaves room
  // for a tick at either end.
  EXPECT_GE(n, 16);
  EXPECT_LE(n, 19);
  world.Seconds(0.6f);
  EXPECT_EQ(cam->transform().position(), rest) << "the shake ends at rest";
  EXPECT_TRUE(Drones().empty());
  world.Seconds(2.5f);  // the bomb revive
  ASSERT_FALSE(fire->isDead || ice->isDead);
  EXPECT_GE(GameConfig::Heart(), 0);
  world.Seconds(1.5f);
  ASSERT_EQ(Drones().size(), 2u);
  // The countdown starts over after the revive, so 1.5 s later it reads the same as after the
  // first kill.
  EXPECT_EQ(Label(DroneOf(2)), "00:11") << "a full countdown again";
}

TEST_F(DroneLevel, AHeroDyingWhileTheDronesCountRemovesBothAtOnceAndItsReviveBringsThemBack) {
  FirstKill();
  world.Seconds(2);
  ASSERT_EQ(Drones().size(), 2u);
  ice->CharacterDead();
  // Two frames are enough here: the drones go at once, without the fade they have when a kill
  // sends them away.
  world.Frames(2);
  EXPECT_TRUE(Drones().empty());
  EXPECT_FALSE(Banner());
  world.Seconds(2.2f);  // back at its start point, for a heart
  ASSERT_FALSE(ice->isDead);
  world.Seconds(1.5f);
  ASSERT_EQ(Drones().size(), 2u);
  // The 2 s counted before the death are forgotten, and the new countdown begins at 12 s again.
  EXPECT_EQ(Label(DroneOf(1)), "00:11");
}

struct LabelCase {
  float total, elapsed;
  const char* shown;
};

TEST_F(DroneLevel, TheLabelShowsWholeMinutesAndSecondsLeft) {
  // Time left is total minus elapsed, cut to whole seconds and never below zero: 75 - 16 = 59
  // gives 00:59, 5 - 0.999 = 4.001 gives 00:04, and 5 - 7 = -2 gives 00:00.
  const LabelCase cases[] = {{75, 0, "01:15"}, {75, 16, "00:59"}, {12, 11.5f, "00:00"}, {5, 0.999f, "00:04"}, {5, 7, "00:00"}};
  FirstKill();
  DroneController* d = DroneOf(1);
  ASSERT_NE(d, nullptr);
  for (auto& c : cases) {
    // The fields are written directly and Label() is read with no frame in between, so the running
    // countdown cannot change them.
    d->totalTime = c.total;
    d->curentTime = c.elapsed;
    EXPECT_EQ(d->Label(), c.shown) << c.total << " " << c.elapsed;
  }
}

TEST_F(DroneLevel, AWinBeforeZeroMakesTheAttackANoOp) {
  FirstKill();
  world.Seconds(1);
  GameManager::Instance()->win = true;
  // Attack is called by hand, long before the countdown would do it, so the win flag alone has to
  // hold it back.
  DroneOf(1)->Attack();
  world.Seconds(1);
  EXPECT_FALSE(fire->isDead);
  EXPECT_NE(DroneOf(1)->currentNameAnim, "attack");
  GameManager::Instance()->win = false;
}

}  // namespace
