// The shipped home screen: what an arrival shows, the doubling offer, the level select and
// replays, the end of the shipped campaign, and the side-mode entries.
#include <gtest/gtest.h>

#include "meta/home/main_menu_manager.h"
#include "meta/home/select_level_panel.h"
#include "meta/home_fixture.h"
#include "support/shipped_levels.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_toggle.h"
#include "services/toast_mgr.h"

namespace {

// Its Amount child holds the offered sum, which is paid on top of the level's own coins.
const char* kDouble = "Canvas/HomePanel/DoubleReward";
const char* kPlay = "Canvas/HomePanel/PlayButton";

// Arrival state has to be stored through the callback of StartHome, after the API has applied its
// settings and before the scene loads, because the home screen decides what to show while it
// arrives.
class Home : public HomeFixture {
 protected:
  // Unlocked and current level are both set to the level just won, so the home offers the one
  // after it: a win of level 3 shows "Lv.4". The values are captured by copy.
  void ArriveWon(int level, int coins) {
    StartHome([level, coins] {
      GameConfig::SetLevelUnLock(level);
      GameConfig::SetCurrentLevel(level);
      HomeFlags::Get().isHome = false;
      HomeFlags::Get().isWin = true;
      HomeFlags::Get().collectedWinGold = coins;
    });
  }
};

TEST_F(Home, AWonLevelShowsTheBannerTheCoinsAndTheDoublingOfferThatPaysTwiceOnce) {
  ArriveWon(3, 1200);
  EXPECT_TRUE(Shown("Canvas/HomePanel/CompletedBanner"));
  EXPECT_FALSE(Shown("Canvas/HomePanel/FailedBanner"));
  EXPECT_EQ(Text("Canvas/HomePanel/CompletedBanner/CoinResult/Text"), "+1200");
  EXPECT_TRUE(Shown(kDouble));
  EXPECT_EQ(Text("Canvas/HomePanel/DoubleReward/Amount"), "+2400");
  EXPECT_FALSE(Shown(kPlay));
  Run(4.f);  // the level's coins fly in; the tap-to-play button shows
  // The level's own coins are paid whether or not the offer is taken; the offer is still open at
  // this point.
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 1200);
  EXPECT_TRUE(Shown("Canvas/HomePanel/TapToPlayButton"));
  EXPECT_EQ(Text("Canvas/HomePanel/TapToPlayButton"), "Lv.4");
  Click(kDouble);
  // Click asserts that the button is shown and takes input, so this second tap really reaches the
  // handler, and it is the handler that has to ignore it.
  Click(kDouble);  // a double tap while the video loads
  WaitVideo();
  Run(2.5f);
  // The video adds 2400 to the 1200 already paid, 3600 in all; a second payment from the double
  // tap would give 6000.
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 1200 + 2400);
  EXPECT_FALSE(Shown(kDouble));
  EXPECT_FALSE(Shown("Canvas/HomePanel/TapToPlayButton"));
  EXPECT_TRUE(Shown(kPlay));
  EXPECT_EQ(CountLines(R"("param":"Completed")"), 1);
  // Coming home again pays nothing more.
  ReloadHome();
  // As long as the first fly-in took, so a repeated payment would have reached the balance by now.
  Run(4.f);
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 3600);
  EXPECT_FALSE(Shown("Canvas/HomePanel/CompletedBanner"));
}

TEST_F(Home, FewCoinsOfferNoDoublingAndThePlayButtonShowsTheNextLevel) {
  ArriveWon(1, 300);
  EXPECT_TRUE(Shown("Canvas/HomePanel/CompletedBanner"));
  EXPECT_FALSE(Shown(kDouble));
  EXPECT_TRUE(Shown(kPlay));
  EXPECT_EQ(Text(kPlay), "Lv.2");
  // ArriveWon stored 1 here, so the arrival itself moves the current level on.
  EXPECT_EQ(GameConfig::CurrentLevel(), 2);
}

TEST_F(Home, ALostLevelShowsTheFailedBannerAndTapToPlayLater) {
  StartHome([] {
    GameConfig::SetLevelUnLock(2);
    HomeFlags::Get().isHome = false;
    HomeFlags::Get().isWin = false;
  });
  EXPECT_TRUE(Shown("Canvas/HomePanel/FailedBanner"));
  Run(3.f);
  EXPECT_TRUE(Shown("Canvas/HomePanel/TapToPlayButton"));
  // Level 2 stays the last unlocked one after a loss, so the next level to play is 3.
  EXPECT_EQ(Text("Canvas/HomePanel/TapToPlayButton"), "Lv.3");
  EXPECT_EQ(HomeFlags::Get().winCombo, -1);
}

TEST_F(Home, TheLevelSelectReplaysAWonLevelAndKeepsLockedOnesShut) {
  StartHome([] { GameConfig::SetLevelUnLock(3); });
  Click("Canvas/HomePanel/SelectLevelButton");
  Run(0.2f);
  ASSERT_TRUE(Shown("Canvas/LevelSelectPanel"));
  auto tiles = Find("Canvas/LevelSelectPanel/Window/Grid")->GetComponentsInChildren<ItemSelectLevelController>();
  // A page holds ten tiles and the index starts at 0, so tiles[3] is level 4. With three levels
  // won, levels 1 to 3 can be replayed, level 4 is open and level 5 is the first one locked.
  ASSERT_EQ(tiles.size(), 10u);
  EXPECT_FALSE(tiles[3]->locked());  // level 4, the next one
  EXPECT_TRUE(tiles[4]->locked());
  EXPECT_TRUE(tiles[1]->wonObject->activeSelf());
  // Calling OnClick directly skips the checks of Click, so the locked tile has to turn the tap
  // down itself.
  tiles[4]->GetComponent<vx::UIButton>()->OnClick();
  Run(0.2f);
  EXPECT_EQ(GameConfig::CurrentLevel(), 4);
  tiles[1]->GetComponent<vx::UIButton>()->OnClick();
  EXPECT_TRUE(HomeFlags::Get().isChooseLevelSelected);
  // The scene change takes some frames; the loop stops as soon as it is done and gives up after
  // 180 frames, three seconds.
  for (int i = 0; i < 180 && engine->activeSceneName() != "Level_2"; ++i) Run(1.f / 60);
  EXPECT_EQ(engine->activeSceneName(), "Level_2");
  // The replay does not move the campaign on.
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 3);
}

TEST_F(Home, TheLevelSelectPagesThroughEveryLevel) {
  StartHome([] { GameConfig::SetLevelUnLock(12); });
  Click("Canvas/HomePanel/SelectLevelButton");
  Run(0.2f);
  auto* panel = Find("Canvas/LevelSelectPanel")->GetComponent<SelectLevelPanel>();
  // Pages count from 0 with ten levels each, so level 13 is on page 1.
  EXPECT_EQ(panel->page, 1);  // the page of level 13
  EXPECT_TRUE(Shown("Canvas/LevelSelectPanel/Window/Left"));
  panel->ShowPage(0);
  EXPECT_FALSE(Shown("Canvas/LevelSelectPanel/Window/Left"));
  panel->ShowPage(99);
  // A page past the end is held to the last one, index 4, while the label counts from 1 and reads
  // "5 / 5".
  EXPECT_EQ(panel->page, 4);
  EXPECT_FALSE(Shown("Canvas/LevelSelectPanel/Window/Right"));
  EXPECT_EQ(Text("Canvas/LevelSelectPanel/Window/Page"), "5 / 5");
}

TEST_F(Home, PastTheLastShippedLevelPlaySaysCommingSoonAndTheLevelSelectStays) {
  // Taken from the shipped levels, so the test still holds when levels are added.
  const int last = vxtest::LastShippedLevel();
  StartHome([last] { GameConfig::SetLevelUnLock(last); });
  // The button names the next number even though no level stands behind it; only the press finds
  // that out.
  EXPECT_EQ(Text(kPlay), "Lv." + std::to_string(last + 1));
  Click(kPlay);
  Run(0.5f);
  EXPECT_EQ(engine->activeSceneName(), "Home");
  EXPECT_EQ(ToastMgr::Instance()->message(), "Comming Soon");
  EXPECT_TRUE(Shown("Canvas/HomePanel/SelectLevelButton"));
  EXPECT_TRUE(Shown(kPlay));
}

TEST_F(Home, SideModesAreOfferedOnlyWhenTheirScenesShip) {
  StartHome();
  // The expected value comes from the engine's own scene list, so the test holds for a build with
  // or without each mode.
  for (auto [button, scene] : {std::pair{"Canvas/HomePanel/ArenaButton", "Arena"},
                               std::pair{"Canvas/HomePanel/TsunamiButton", "Tsunami"},
                               std::pair{"Canvas/HomePanel/TowerButton", "ArenaTower"}})
    EXPECT_EQ(Shown(button), engine->SceneExists(scene)) << scene;
}

TEST_F(Home, TheKeyboardReachesTheLevelSelectAndStartsALevel) {
  StartHome([] { GameConfig::SetLevelUnLock(1); });
  auto* nav = Find("Canvas")->GetComponent<vx::UIFocusNavigator>();
  ASSERT_NE(nav, nullptr);
  // These moves follow the layout of the home screen: one push left lands on the gift button and
  // three up on the level select. Moving buttons in the scene changes the pushes needed.
  Press("Left");
  EXPECT_EQ(&nav->focused()->gameObject(), Find("Canvas/HomePanel/GiftButton"));
  for (int i = 0; i < 3; ++i) Press("Up");
  EXPECT_EQ(&nav->focused()->gameObject(), Find("Canvas/HomePanel/SelectLevelButton"));
  Press("Submit");
  Run(0.2f);
  ASSERT_TRUE(Shown("Canvas/LevelSelectPanel"));
  // The popup took the focus; Back closes it.
  EXPECT_TRUE(nav->focused()->transform().IsChildOf(&Find("Canvas/LevelSelectPanel")->transform()));
  Press("Back");
  Run(0.2f);
  EXPECT_FALSE(Shown("Canvas/LevelSelectPanel"));
  Press("Submit");  // the play button holds the focus again
  for (int i = 0; i < 180 && engine->activeSceneName() != "Level_2"; ++i) Run(1.f / 60);
  EXPECT_EQ(engine->activeSceneName(), "Level_2");
}

}  // namespace

namespace {

TEST_F(Home, ThreeWinsInARowWithAnUnownedSkinOfferTheSpecialSkinAndResetTheCombo) {
  GameConfig::SetDay(7);  // the daily reward, all claimed, opens nothing first
  for (int i = 0; i < 3; ++i) {
    // Only the first arrival starts the API. The later ones just reload the scene, so the combo
    // kept in HomeFlags runs on from one to the next.
    if (i == 0) {
      ArriveWon(13, 100);  // past level 12, whose win opens the lottery instead
    } else {
      Run(1.f);  // this arrival's coins are paid before the next level's result comes in
      // An arrival uses up its result, as a plain reload shows no banner, so each further win has
      // to be set again.
      HomeFlags::Get().isHome = false;
      HomeFlags::Get().isWin = true;
      HomeFlags::Get().collectedWinGold = 100;
      // Levels 13, 14 and 15 contain no multiple of six, so the lottery never takes the place of
      // the skin offer.
      GameConfig::SetCurrentLevel(13 + i);  // the third arrival is at level 15
      ReloadHome();
    }
    EXPECT_EQ(Shown("Canvas/SpecialSkinPanel"), i == 2) << "arrival " << i + 1;
  }
  EXPECT_EQ(HomeFlags::Get().winCombo, 0);
}

}  // namespace

namespace {

TEST_F(Home, TheSpecialPackCountsDownAndAClockSetBackRestartsIt) {
  SetClock("2027-05-01T10:00");
  StartHome([] { GameConfig::SetTimePackOffer("2027-05-01 09:30:00"); });
  // Started at 09:30 and lasting an hour, the offer has 30 minutes left at 10:00.
  EXPECT_EQ(Text("Canvas/HomePanel/SpecialPackButton/Time"), "00h 30m");
  Run(61.f);
  EXPECT_EQ(Text("Canvas/HomePanel/SpecialPackButton/Time"), "00h 29m");
  // Started "in the future" by a clock set back: the offer starts afresh, never longer than its hour.
  SetClock("2027-05-01T08:00");
  ReloadHome();
  EXPECT_EQ(Text("Canvas/HomePanel/SpecialPackButton/Time"), "01h 00m");
  // Kept as it was, the 09:30 start would leave two and a half hours at 08:00. The new start is
  // stored, so the countdown begins again at one full hour.
  EXPECT_EQ(GameConfig::TimePackOffer(), "2027-05-01 08:00:00");
}

}  // namespace

namespace {

TEST_F(Home, TheSettingsSwitchesWriteTheStoredChoices) {
  StartHome();
  Click("Canvas/TopBar/Settings");
  Run(0.2f);
  ASSERT_TRUE(Shown("Canvas/SettingPanel"));
  auto* music = Find("Canvas/SettingPanel/Window/Music")->GetComponent<vx::UIToggle>();
  EXPECT_TRUE(music->isOn);
  music->OnClick();
  EXPECT_FALSE(GameConfig::UseMusic());
  Find("Canvas/SettingPanel/Window/Vibration")->GetComponent<vx::UIToggle>()->OnClick();
  EXPECT_FALSE(GameConfig::UseVibrate());
  Click("Canvas/SettingPanel/Window/Close");
  Run(0.2f);
  EXPECT_FALSE(Shown("Canvas/SettingPanel"));
  // The reload builds the panel anew, so the switch can only show the music as off by reading the
  // stored choice.
  ReloadHome();
  Click("Canvas/TopBar/Settings");
  Run(0.2f);
  EXPECT_FALSE(Find("Canvas/SettingPanel/Window/Music")->GetComponent<vx::UIToggle>()->isOn);
  // Sound was not touched, which shows that each switch keeps its own setting.
  EXPECT_TRUE(Find("Canvas/SettingPanel/Window/Sound")->GetComponent<vx::UIToggle>()->isOn);
}

}  // namespace
