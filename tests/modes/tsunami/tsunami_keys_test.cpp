// The mode's pages without a pointer: Enter/Space/A, the arrows and Esc/Start, as a keyboard
// or controller player (or an input script) reaches them.
#include <gtest/gtest.h>

#include "core/scene_flow/scene_mgr.h"
#include "modes/tsunami/tsunami_fixture.h"
#include "modes/tsunami/tsunami_screens.h"

using tsunamitest::TsunamiRun;

namespace {

class TsunamiKeys : public ::testing::Test {
 protected:
  vxtest::TestWorld world;
  TsunamiRun run{world};
  TsunamiPageKeys* keys = nullptr;
  void SetUp() override {
    run.Load();
    keys = world.engine.FindObjectOfType<TsunamiPageKeys>();
    ASSERT_NE(keys, nullptr);
  }
  std::string FocusedName() const {
    vx::GameObject* f = keys->Focused();
    return f ? f->name : "";
  }
};

TEST_F(TsunamiKeys, SubmitOrJumpOnTheStartOverlayStartsTheRunOnce) {
  EXPECT_EQ(FocusedName(), "PlayButton");
  run.PressKey("Submit");
  EXPECT_TRUE(ModeTsunamiController::isPlayGame);
  // The start press is not taken as a jump, and the overlay is on its way out.
  EXPECT_TRUE(run.ctl->listPosXJump.empty());
  auto* game = world.engine.FindObjectOfType<GamePanelTsunami>();
  EXPECT_TRUE(game->tapped);
  world.Seconds(0.5f);
  EXPECT_FALSE(run.Shown("TsunamiUI/GamePanel/StartUI"));
  EXPECT_EQ(keys->Focused(), nullptr);  // nothing to focus while the run is live
}

TEST_F(TsunamiKeys, EscapePausesAndResumesAndTheArrowsWalkThePauseButtons) {
  run.StartRunning();
  run.PressKey("Pause");
  EXPECT_EQ(run.Page(), "PausePage");
  EXPECT_EQ(vx::Time::timeScale, 0);
  EXPECT_TRUE(ModeTsunamiController::isPlayGame);  // paused, not over
  world.Frames(1);
  EXPECT_EQ(FocusedName(), "ResumeButton");
  run.Steer(1);
  EXPECT_EQ(FocusedName(), "ReplayButton");
  EXPECT_FLOAT_EQ(keys->Focused()->transform().localScale().x, keys->focusScale);
  run.Steer(-1);
  EXPECT_EQ(FocusedName(), "ResumeButton");
  // A switch is reached the same way and flips on Submit.
  for (int k = 0; k < 3; ++k) run.Steer(1);
  EXPECT_EQ(FocusedName(), "Music");
  bool music = GameConfig::UseMusic();
  run.PressKey("Submit");
  EXPECT_NE(GameConfig::UseMusic(), music);
  run.PressKey("Pause");
  EXPECT_EQ(run.Page(), "GamePage");
  EXPECT_EQ(vx::Time::timeScale, 1);
}

TEST_F(TsunamiKeys, TheControllersAPressesTheFocusedButton) {
  run.StartRunning();
  run.Tap("TsunamiUI/GamePanel/GameUI/PauseButton");
  ASSERT_EQ(run.Page(), "PausePage");
  world.Frames(1);
  run.Jump();  // A on a controller, Space or Up on a keyboard
  EXPECT_EQ(run.Page(), "GamePage");
  EXPECT_EQ(vx::Time::timeScale, 1);
}

TEST_F(TsunamiKeys, OnTheRevivePageTheArrowsReachNoThanksWhichGoesHome) {
  run.StartRunning();
  run.Drown();
  world.Seconds(1.6f);
  ASSERT_EQ(run.Page(), "RevivePage");
  EXPECT_EQ(FocusedName(), "ReviveButton");
  run.Steer(1);  // the replay button is not out yet
  EXPECT_EQ(FocusedName(), "NoButton");
  run.PressKey("Submit");
  ASSERT_TRUE(run.RunUntil([&] { return world.engine.activeSceneName() == "Home"; }, 3));
}

TEST_F(TsunamiKeys, PauseIsRefusedBeforeTheRunAndAfterTheGameOver) {
  run.PressKey("Pause");
  EXPECT_EQ(run.Page(), "GamePage");
  EXPECT_EQ(vx::Time::timeScale, 1);
  run.StartRunning();
  run.Drown();
  run.PressKey("Pause");
  EXPECT_NE(run.Page(), "PausePage");
  EXPECT_EQ(vx::Time::timeScale, 1);
}

}  // namespace

namespace {

TEST_F(TsunamiKeys, TheStartOverlaysHomeButtonIsReachedByTheArrowsAndGoesHome) {
  run.Steer(1);
  EXPECT_EQ(FocusedName(), "HomeButton");
  run.PressKey("Submit");
  EXPECT_FALSE(ModeTsunamiController::isPlayGame);
  ASSERT_TRUE(run.RunUntil([&] { return world.engine.activeSceneName() == "Home"; }, 3));
}

TEST_F(TsunamiKeys, ReplayOnThePauseScreenStartsAFreshRun) {
  run.StartRunning();
  world.Seconds(1);
  vx::Ref<ModeTsunamiController> old(run.ctl);
  run.PressKey("Pause");
  world.Frames(1);
  run.Steer(1);
  ASSERT_EQ(FocusedName(), "ReplayButton");
  run.PressKey("Submit");
  world.Frames(2);
  EXPECT_EQ(vx::Time::timeScale, 1);
  EXPECT_EQ(world.engine.activeSceneName(), "Tsunami");
  EXPECT_FALSE(old);  // the run's controller went with the old scene
  ModeTsunamiController* fresh = ModeTsunamiController::Instance();
  EXPECT_EQ(fresh->timePlayGame, 0);
  EXPECT_FALSE(ModeTsunamiController::isPlayGame);
  EXPECT_EQ(GameTool::UIManager::Instance()->GetCurrentPage(), "GamePage");
}

}  // namespace
