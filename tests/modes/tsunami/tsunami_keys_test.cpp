// The mode's pages without a pointer: the focus keys and Submit of the screen's navigator, the
// Jump key on the start overlay and Esc/Start/Back, as a keyboard or controller player (or an
// input script) reaches them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/scene_flow/scene_mgr.h"
#include "meta/home/main_menu_manager.h"
#include "modes/tsunami/tsunami_fixture.h"
#include "modes/tsunami/tsunami_screens.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/render/render_system.h"

using tsunamitest::TsunamiRun;

namespace {

// Drives the mode's pages mostly by key presses and checks where they lead. SetUp loads the scene
// and looks up its focus navigator; a test then presses keys through run, steps the world so that
// a newly opened page can take the focus, and compares the focused object's name, the current
// page, isPlayGame and the time scale. The navigator is a plain pointer into the loaded scene, so
// FocusedName is meant for use before a press that changes the scene. world is declared before run
// because run is built on it.
class TsunamiKeys : public ::testing::Test {
 protected:
  vxtest::TestWorld world;
  TsunamiRun run{world};
  vx::UIFocusNavigator* nav = nullptr;
  void SetUp() override {
    run.Load();
    nav = world.engine.FindObjectOfType<vx::UIFocusNavigator>();
    ASSERT_NE(nav, nullptr);
  }
  // Gives an empty string when nothing has the focus, so a comparison fails with a readable
  // message instead of following a null pointer.
  std::string FocusedName() const {
    vx::UISelectable* f = nav->focused();
    return f ? f->gameObject().name : "";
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
  // The run's screen has nothing to walk between: no focus ring over the track.
  run.PressKey("Up");
  auto drawn = world.engine.render().DrawOrder(true);
  // A search that stops at end() shows that the navigator is missing from the drawn list itself,
  // which the enabled flag checked next would not prove alone.
  EXPECT_EQ(std::find(drawn.begin(), drawn.end(), nav), drawn.end());
  EXPECT_FALSE(nav->enabled());
  // The pause screen has its focus again, on Resume.
  run.PressKey("Pause");
  world.Frames(1);
  EXPECT_EQ(FocusedName(), "ResumeButton");
}

TEST_F(TsunamiKeys, TheJumpKeyPlaysFromTheStartOverlayButNotWithTheFocusOnHome) {
  run.PressKey("Right");
  ASSERT_EQ(FocusedName(), "HomeButton");
  // The axis is set directly because a Submit press would click the focused Home button. It is
  // held for two frames and then let go, so the later Jump counts as a new press.
  world.engine.input().SetVirtualAxis("Jump", 1);  // Space or Up, without Submit
  world.Frames(2);
  world.engine.input().SetVirtualAxis("Jump", 0);
  world.Frames(1);
  EXPECT_FALSE(ModeTsunamiController::isPlayGame);
  run.PressKey("Left");
  ASSERT_EQ(FocusedName(), "PlayButton");
  run.Jump();
  EXPECT_TRUE(ModeTsunamiController::isPlayGame);
}

TEST_F(TsunamiKeys, EscapePausesAndResumesAndTheArrowsWalkThePauseButtons) {
  run.StartRunning();
  run.PressKey("Pause");
  EXPECT_EQ(run.Page(), "PausePage");
  EXPECT_EQ(vx::Time::timeScale, 0);
  EXPECT_TRUE(ModeTsunamiController::isPlayGame);  // paused, not over
  world.Frames(1);
  EXPECT_EQ(FocusedName(), "ResumeButton");
  run.PressKey("Down");
  // Down from Resume may land on either of the two lower buttons, so both are accepted; Left then
  // has to end on Replay from either one.
  std::string below = FocusedName();
  EXPECT_TRUE(below == "ReplayButton" || below == "HomeButton") << below;
  run.PressKey("Left");
  EXPECT_EQ(FocusedName(), "ReplayButton");
  // A switch is reached the same way and flips on Submit.
  run.PressKey("Up");
  EXPECT_EQ(FocusedName(), "ResumeButton");
  run.PressKey("Up");
  EXPECT_EQ(FocusedName(), "Blood");
  // Read before the press, so the check holds whichever way the switch stood.
  bool blood = GameConfig::ModeBlood();
  run.PressKey("Submit");
  EXPECT_NE(GameConfig::ModeBlood(), blood);
  run.PressKey("Pause");
  EXPECT_EQ(run.Page(), "GamePage");
  EXPECT_EQ(vx::Time::timeScale, 1);
}

TEST_F(TsunamiKeys, BackAlsoResumesAndTheControllersAPressesTheFocusedButton) {
  run.StartRunning();
  run.Tap("TsunamiUI/GamePanel/GameUI/PauseButton");
  ASSERT_EQ(run.Page(), "PausePage");
  run.PressKey("Back");
  EXPECT_EQ(run.Page(), "GamePage");
  EXPECT_EQ(vx::Time::timeScale, 1);
  run.PressKey("Pause");
  ASSERT_EQ(run.Page(), "PausePage");
  world.Frames(1);
  run.PressKey("Submit");  // A on a controller, Enter on a keyboard: Resume has the focus
  EXPECT_EQ(run.Page(), "GamePage");
  EXPECT_EQ(vx::Time::timeScale, 1);
}

TEST_F(TsunamiKeys, OnTheRevivePageDownReachesNoThanksWhichGoesHome) {
  run.StartRunning();
  run.Drown();
  world.Seconds(1.6f);
  ASSERT_EQ(run.Page(), "RevivePage");
  EXPECT_EQ(FocusedName(), "ReviveButton");
  run.PressKey("Down");
  EXPECT_EQ(FocusedName(), "NoButton");
  run.PressKey("Submit");
  ASSERT_TRUE(run.RunUntil([&] { return world.engine.activeSceneName() == "Home"; }, 3));
}

TEST_F(TsunamiKeys, BackOnTheRevivePageIsNoThanks) {
  run.StartRunning();
  run.Drown();
  world.Seconds(1.6f);
  ASSERT_EQ(run.Page(), "RevivePage");
  run.PressKey("Back");
  ASSERT_TRUE(run.RunUntil([&] { return world.engine.activeSceneName() == "Home"; }, 3));
}

TEST_F(TsunamiKeys, PauseIsRefusedBeforeTheRunAndAfterTheGameOver) {
  run.PressKey("Pause");
  EXPECT_EQ(run.Page(), "GamePage");
  EXPECT_EQ(vx::Time::timeScale, 1);
  run.StartRunning();
  run.Drown();
  // Pressed right after the loss, before the wait that the revive page needs, so the check rules
  // out the pause page without naming the page that is up.
  run.PressKey("Pause");
  EXPECT_NE(run.Page(), "PausePage");
  EXPECT_EQ(vx::Time::timeScale, 1);
}

TEST_F(TsunamiKeys, TheStartOverlaysHomeButtonIsReachedByTheArrowsAndGoesHome) {
  run.PressKey("Right");
  EXPECT_EQ(FocusedName(), "HomeButton");
  run.PressKey("Submit");
  // Submit must reach the focused button alone; a started run here would mean the press was also
  // taken as play.
  EXPECT_FALSE(ModeTsunamiController::isPlayGame);
  ASSERT_TRUE(run.RunUntil([&] { return world.engine.activeSceneName() == "Home"; }, 3));
}

TEST_F(TsunamiKeys, ReplayOnThePauseScreenStartsAFreshRun) {
  run.StartRunning();
  world.Seconds(1);
  // A Ref turns false once its object is gone, which a plain pointer can't show. run.ctl was
  // filled for the first scene, hence the new Instance() call further down.
  vx::Ref<ModeTsunamiController> old(run.ctl);
  run.PressKey("Pause");
  world.Frames(1);
  run.PressKey("Down");
  run.PressKey("Left");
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

namespace {

// Begins on Home, so it builds its own world instead of using the fixture, whose SetUp would open
// the mode directly.
TEST(TsunamiFromHome, HomesFloodRunButtonOpensTheModeAndItsHomeButtonComesBack) {
  vxtest::TestWorld world;
  TsunamiRun run(world);
  ASSERT_TRUE(world.engine.LoadSceneNow("Home"));
  world.Seconds(1);
  auto* menu = world.engine.FindObjectOfType<MainMenuManager>();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->tsunamiButton && menu->tsunamiButton->activeInHierarchy());
  vx::Vec2 c = vx::UIRect::AreaOf(*menu->tsunamiButton.Get()).Center();
  // A click needs the pointer down and then up at the same spot, with a frame between them for the
  // menu to see the press.
  world.engine.input().SetPointer(c, true);
  world.Frames(1);
  world.engine.input().SetPointer(c, false);
  ASSERT_TRUE(run.RunUntil([&] { return world.engine.activeSceneName() == "Tsunami"; }, 3));
  world.Seconds(1);
  // run.Load() was not called in this test, so the controller and map pointers are filled by hand
  // once the mode's scene is open.
  run.ctl = ModeTsunamiController::Instance();
  run.maps = MapsManager::Instance();
  EXPECT_TRUE(run.Shown("TsunamiUI/GamePanel/StartUI"));
  run.Tap("TsunamiUI/GamePanel/StartUI/HomeButton");
  ASSERT_TRUE(run.RunUntil([&] { return world.engine.activeSceneName() == "Home"; }, 3));
}

}  // namespace
