// Every button of a level, its pause page and its revive page by keyboard, controller and input
// script, in the shipped level 1; and the level end, which runs once whatever is pressed.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "core/game_config.h"
#include "core/scene_flow/home_flags.h"
#include "core/scene_flow/scene_mgr.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/settings_store.h"
#include "platform/ui/ui_button.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "platformer/level/game_manager.h"
#include "platformer/level/level_manager.h"
#include "platformer/revive/time_rewards_hs.h"
#include "support/input_events.h"
#include "support/test_world.h"

namespace {

// One way of pressing a named button.
struct Device {
  const char* name;
  std::map<std::string, const char*> sources;  // button -> key or pad-button name
};

const Device kKeyboard{"keyboard",
                       {{"Pause", "Escape"}, {"Replay", "R"}, {"Back", "Backspace"}, {"Submit", "Return"}}};
const Device kController{"controller", {{"Pause", "start"}, {"Back", "b"}, {"Submit", "a"}}};
const Device kScript{"input script", {{"Pause", ""}, {"Replay", ""}, {"Back", ""}, {"Submit", ""}, {"Skip", ""}}};
const Device* const kDevices[] = {&kKeyboard, &kController, &kScript};

class LevelControls : public ::testing::Test {
 protected:
  vxtest::TestWorld world;
  vxtest::TempDir dir;
  std::vector<std::string> changes;
  int scripts_ = 0;

  void StartLevel() {
    GameConfig::SetCurrentLevel(1);
    world.engine.onSceneChanging = [this](const std::string&, const std::string& to) { changes.push_back(to); };
    ASSERT_TRUE(world.engine.LoadSceneNow("Level_1"));
    world.Seconds(2.5f);  // the entrance
    changes.clear();
  }
  // Presses the button on the device for one frame; false when the device has no such button.
  bool Press(const Device& d, const std::string& button) {
    auto it = d.sources.find(button);
    if (it == d.sources.end()) return false;
    vx::Input& in = world.engine.input();
    if (&d == &kKeyboard) {
      in.HandleEvent(vxtest::Key(it->second, true));
      world.Frames(1);
      in.HandleEvent(vxtest::Key(it->second, false));
    } else if (&d == &kController) {
      in.HandleEvent(vxtest::PadButton(it->second, true));
      world.Frames(1);
      in.HandleEvent(vxtest::PadButton(it->second, false));
    } else {
      std::string file = dir / ("press" + std::to_string(scripts_++) + ".jsonl");
      std::ofstream(file) << "{\"frame\": " << world.engine.frame() + 1 << ", \"press\": [\"" << button << "\"]}\n";
      std::string error;
      EXPECT_TRUE(in.LoadScript(file, error)) << error;
      world.Frames(1);
    }
    world.Frames(1);
    return true;
  }
  bool Paused() {
    auto* hud = GamePlayCanvasController::Instance();
    return hud->pausePanelObject && hud->pausePanelObject->activeInHierarchy() && vx::Time::timeScale == 0;
  }
  void DieWithoutHearts() {
    GameConfig::SetHeart(0);
    auto* fire = FireController::Instance();
    auto* flag = world.engine.CreateObject("Flag");
    flag->transform().SetPosition(fire->transform().position());
    LevelManager::Instance()->SetCheckPoint(true, flag->transform());
    fire->DeadFire();
    world.Seconds(0.5f);
  }
  void RunUntilScene(const std::string& name, float seconds = 8) {
    for (int i = 0; i < int(seconds * 60) && world.engine.activeSceneName() != name; ++i) world.Frames(1);
  }
};

TEST_F(LevelControls, PauseOpensAndClosesThePausePageOnEveryDevice) {
  StartLevel();
  for (const Device* d : kDevices) {
    SCOPED_TRACE(d->name);
    ASSERT_TRUE(Press(*d, "Pause"));
    EXPECT_TRUE(Paused());
    ASSERT_TRUE(Press(*d, "Pause"));
    EXPECT_FALSE(Paused());
    EXPECT_EQ(vx::Time::timeScale, 1.f);
    // Back is the device back key: it pauses, and closes the page again.
    ASSERT_TRUE(Press(*d, "Back"));
    EXPECT_TRUE(Paused());
    ASSERT_TRUE(Press(*d, "Back"));
    EXPECT_FALSE(Paused());
  }
}

TEST_F(LevelControls, SubmitOnThePausePagePressesItsFocusedResume) {
  StartLevel();
  for (const Device* d : kDevices) {
    SCOPED_TRACE(d->name);
    ASSERT_TRUE(Press(*d, "Pause"));
    ASSERT_TRUE(Paused());
    ASSERT_TRUE(Press(*d, "Submit"));
    EXPECT_FALSE(Paused());
  }
}

TEST_F(LevelControls, ReplayRestartsTheLevelOnce) {
  for (const Device* d : kDevices) {
    if (!d->sources.count("Replay")) continue;
    SCOPED_TRACE(d->name);
    StartLevel();
    ASSERT_TRUE(Press(*d, "Replay"));
    Press(*d, "Replay");  // pressed again while the cover closes
    RunUntilScene("Level_1", 3);
    world.Seconds(1.5f);
    EXPECT_EQ(changes, std::vector<std::string>{"Level_1"});
  }
}

TEST_F(LevelControls, BackOnTheRevivePageIsNoThanksAndGoesHome) {
  for (const Device* d : kDevices) {
    SCOPED_TRACE(d->name);
    StartLevel();
    DieWithoutHearts();
    ASSERT_TRUE(TimeRewardsHS::IsOpen());
    // Pause does not open over the revive page, and swap does nothing under it.
    Press(*d, "Pause");
    EXPECT_FALSE(GamePlayCanvasController::Instance()->pausePanelObject->activeInHierarchy());
    bool fire = GameManager::Instance()->fire;
    world.engine.input().HandleEvent(vxtest::Key("Tab", true));
    world.Frames(1);
    world.engine.input().HandleEvent(vxtest::Key("Tab", false));
    EXPECT_EQ(GameManager::Instance()->fire, fire);
    ASSERT_TRUE(Press(*d, "Back"));
    RunUntilScene("Home");
    EXPECT_EQ(world.engine.activeSceneName(), "Home");
    EXPECT_EQ(vx::Time::timeScale, 1.f);
    world.engine.LoadSceneNow("Level_1");  // back for the next device
  }
}

// The victory wait: 3 real seconds between the win and the stored progress.
class LevelEnd : public LevelControls {
 protected:
  void Win() {
    auto* gm = GameManager::Instance();
    gm->redWin = gm->blueWin = true;
    gm->CheckWin(0);
    world.Frames(2);
  }
};

TEST_F(LevelEnd, DuringTheVictoryWaitPauseReplaySkipAndSwapAreRefused) {
  StartLevel();
  GameConfig::SetGold(1000);
  auto* gm = GameManager::Instance();
  gm->CollectCoin(GameConfig::coinValue);
  Win();
  bool fire = gm->fire;
  for (const char* button : {"Pause", "Replay", "Skip"}) {
    SCOPED_TRACE(button);
    Press(kScript, button);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(vx::Time::timeScale, 1.f);
  }
  gm->Victory();  // a second end asked for directly
  GamePlayCanvasController::Instance()->SkipLevelCoinBtnClick();
  GamePlayCanvasController::Instance()->SwapBtnClick();
  EXPECT_EQ(gm->fire, fire);
  RunUntilScene("Home");
  world.Seconds(1);
  // One end: the level stored once, home told once, no coins paid twice and none spent on skips.
  EXPECT_EQ(changes, std::vector<std::string>{"Home"});
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 1);
  EXPECT_TRUE(HomeFlags::Get().isWin || GameConfig::Gold() > 1000.f);
  EXPECT_GE(GameConfig::Gold(), 1000.f);
  EXPECT_LE(GameConfig::Gold(), 1000.f + GameConfig::coinValue);
}

TEST_F(LevelEnd, APauseOpenedBeforeTheWinCannotOutliveTheLevel) {
  StartLevel();
  Press(kScript, "Pause");
  ASSERT_TRUE(Paused());
  // A skip video or any scene change from under the pause: the next scene runs at full speed.
  SceneMgr::LoadSceneHome();
  RunUntilScene("Home");
  EXPECT_EQ(vx::Time::timeScale, 1.f);
}

TEST_F(LevelEnd, ClosingTheGameDuringTheWaitKeepsTheWinAndItsCoins) {
  StartLevel();
  GameConfig::SetGold(100);
  GameManager::Instance()->CollectCoin(GameConfig::coinValue);
  Win();
  world.Seconds(1);  // inside the 3 s wait
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 0);
  world.engine.activeScene();  // the window closes: the scene goes with the engine
  for (auto& o : world.engine.activeScene().objects) world.engine.Destroy(o.get());
  world.Frames(1);
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 1);
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 100.f + GameConfig::coinValue);
  EXPECT_EQ(HomeFlags::Get().collectedWinGold, 0);  // paid here, not again at home
}

TEST_F(LevelEnd, LeavingFromThePausePageClearsTheResultHomeWouldPay) {
  StartLevel();
  HomeFlags::Get().isWin = true;  // left over from an earlier level
  HomeFlags::Get().collectedWinGold = 500;
  Press(kScript, "Pause");
  ASSERT_TRUE(Paused());
  GamePlayCanvasController::Instance()->pausePanelObject->transform().Find("Popup/HomeButton")->gameObject()
      .GetComponent<vx::UIButton>()->Click();
  RunUntilScene("Home");
  world.Frames(2);
  EXPECT_FALSE(HomeFlags::Get().isWin);
  EXPECT_EQ(HomeFlags::Get().collectedWinGold, 0);
}

}  // namespace
