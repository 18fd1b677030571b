// What the tower screens pay: every rewarded placement grants what it shows only for a watched
// video, and once; the result popup pays a level's coins exactly once whichever way it closes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "modes/arena/arena_fixture.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "services/analytics_service.h"
#include "services/reward_id.h"

namespace {

using arenatest::Hand;
using nlohmann::json;

// A room with a single character of the given kind, where the room's total and the character's own
// damage are both d.
json Rm(const char* kind, int d) {
  return {{"characterType", kind}, {"totalDameOfRoom", d}, {"listCharacterOfRoom", {{{"characterType", kind}, {"spawnDirection", "Right"}, {"damage", d}}}}};
}
json Chest(int v) { return {{"typeOfRoom", "ITEM"}, {"itemOfRoom", {{"itemType", "ChestCoin"}, {"value", v}}}}; }
// Builds a level list of identical one-tower levels. The rooms go bottom up with the heroes' room
// first, so rooms[1] is floor 1. Ask for more than one copy when the test needs a next level to
// move on to.
std::string OneTower(std::vector<json> rooms, int copies = 1) {
  json list = json::array();
  for (int i = 0; i < copies; ++i) list.push_back({{"listTower", {{{"listRoomOfTower", rooms}}}}});
  return json{{"listArenaLevelInfo", list}}.dump();
}

enum class Ad { Watched, ClosedEarly, NoAd };
const char* AdName(Ad a) { return a == Ad::Watched ? "watched" : a == Ad::ClosedEarly ? "closed early" : "no ad"; }

class TowerRewards : public arenatest::ArenaFixture {
 public:
  // The order matters: Open creates the engine that StartApi adds API to, and API is kept across
  // scene loads, so it is ready before the tower scene comes up.
  void Start(const std::string& levels) {
    Open(levels);
    StartApi();
    LoadScene();
    Play();
  }
  // Wins the one-tower level by taking its rooms bottom up, and waits for the result.
  void WinAndShowResult(int rooms) {
    // The count includes the heroes' own room on floor 0, so three rooms mean two moves, to floors
    // 1 and 2.
    for (int f = 1; f < rooms; ++f) MoveTo({0, f}, Hand::Keyboard);
    ASSERT_TRUE(level()->isWin);
    world->Seconds(2.1f);
    ASSERT_TRUE(result()->gameObject().activeInHierarchy());
  }
  void Arrange(Ad ad) {
    vx::AdNetwork::script().closeRewardedEarly = ad == Ad::ClosedEarly;
    vx::AdNetwork::hasNetwork = ad != Ad::NoAd;
  }
  // Lines of the analytics file for a placement: "Completed" or "Cancel".
  int Logged(const std::string& type, RewardID id) {
    json want = {{"event", "RewardVideoAd"}, {"param", type}, {"value", RewardIDName(id)}};
    int n = 0;
    std::ifstream in(vx::AnalyticsSink::FilePath());
    for (std::string line; std::getline(in, line);) {
      // A line that is not valid JSON becomes a discarded value, fails the object test and is not
      // counted.
      json j = json::parse(line, nullptr, false);
      n += j.is_object() && j.value("event", "") == want["event"] && j.value("param", "") == want["param"] &&
           j.value("value", "") == want["value"];
    }
    return n;
  }
  bool Shown(const vx::ObjectRef& r) { return r && r->activeInHierarchy(); }
  float X(const vx::ObjectRef& r) { return r->GetComponent<vx::UIRect>()->anchoredPosition.x; }
};

// Runs each placement against the three ad outcomes, twelve cases in all, each on a fresh engine.
// A case brings up the button, taps it twice, then compares the logged answers and the granted
// reward with what that outcome allows.
TEST_F(TowerRewards, EachPlacementGrantsItsRewardOnlyForAWatchedVideo) {
  struct Placement {
    RewardID id;
    std::function<void(TowerRewards&)> setUp;   // up to the button
    // Looked up through a function after setUp has run, because the button does not exist until
    // the scene is loaded.
    vx::ObjectRef (*button)(TowerRewards&);
    std::function<void(TowerRewards&, bool granted)> check;
  };
  const Placement placements[] = {
      {RewardID::SkipLevelArena,
       [](TowerRewards& t) { t.Start(OneTower({Rm("PLAYER", 5), Rm("ENEMY", 1)}, 3)); },
       [](TowerRewards& t) { return t.panel()->skipButton; },
       [](TowerRewards& t, bool granted) {
         // A granted skip moves both the stored level and the built one from 0 to 1, which is why
         // the list holds three copies. A refused one leaves the player in level 0.
         EXPECT_EQ(GameConfig::ArenaCurrentLevel(), granted ? 1 : 0);
         EXPECT_EQ(t.level()->builtLevel(), granted ? 1 : 0);
         EXPECT_TRUE(t.Shown(t.panel()->playView));
       }},
      {RewardID::GetHintArena,
       [](TowerRewards& t) {
         t.Start(OneTower({Rm("PLAYER", 5), Rm("ENEMY", 1)}));
         // With no hints owned, this tap opens the popup that offers them for a video.
         t.Click(t.panel()->hintButton);
         ASSERT_TRUE(t.Shown(t.panel()->requestHintPopup));
       },
       [](TowerRewards& t) { return t.panel()->requestHintPopup->GetComponent<ArenaRequestHintPanel>()->getHintWithAdsButton; },
       [](TowerRewards& t, bool granted) {
         EXPECT_EQ(GameConfig::HintArena(), granted ? GameConfig::ValueHintBuyWithAds : 0);
         // The plus icon marks an empty stock of hints, so it goes once the video has paid some
         // out.
         EXPECT_EQ(t.panel()->hintPlusIcon->activeSelf(), !granted);
       }},
      {RewardID::x2RewardArenaCompleted,
       [](TowerRewards& t) {
         // The chest takes the win past 1000 coins, the point from which the double is offered.
         t.Start(OneTower({Rm("PLAYER", 5), Chest(1500), Rm("ENEMY", 1)}));
         t.WinAndShowResult(3);
         ASSERT_TRUE(t.Shown(t.result()->getX2RewardButton));
       },
       [](TowerRewards& t) { return t.result()->getX2RewardButton; },
       [](TowerRewards& t, bool granted) {
         int c = t.result()->coins();
         // The double pays both shares at once: for 1500 coins won, gold is 3000 after a watched
         // video and still 0 after a refused one. Next then adds nothing in the first case and the
         // plain 1500 in the second.
         EXPECT_EQ(GameConfig::Gold(), granted ? 2 * c : 0);
         EXPECT_EQ(t.Shown(t.result()->getX2RewardButton), !granted);
         // Next pays what is still owed, and only that.
         t.Click(t.result()->nextLevelButton);
         t.world->Seconds(3.f);
         EXPECT_EQ(GameConfig::Gold(), granted ? 2 * c : c);
       }},
      {RewardID::GetRewardArena,
       [](TowerRewards& t) {
         t.Start(OneTower({Rm("PLAYER", 10), Rm("BOSS", 3)}));
         // A boss leaves a sword about every other time; the draw is seeded.
         for (int i = 0; i < 12 && !t.level()->weaponCollected; ++i) {
           // Each try starts the level again, and the loop ends at the first sword. The limit of
           // 12 keeps a run of bad draws from going on forever, and the assertion after the loop
           // reports it.
           ArenaGameManager::Instance()->PlayGame();
           t.MoveTo({0, 1}, Hand::Keyboard);
         }
         ASSERT_TRUE(t.level()->weaponCollected);
         t.world->Seconds(2.1f);
         ASSERT_TRUE(t.Shown(t.result()->getItRewardButton));
         EXPECT_FALSE(t.Shown(t.result()->rewardCoinObject));  // a sword and no coins
       },
       [](TowerRewards& t) { return t.result()->getItRewardButton; },
       [](TowerRewards& t, bool granted) {
         int id = t.level()->idWeaponCollected;
         // A watched video both unlocks the sword and selects it. Otherwise neither may happen,
         // even though the sword was picked up in the level.
         EXPECT_EQ(GameConfig::IsUnlockedWeapon(id), granted);
         EXPECT_EQ(GameConfig::SelectedWeapon() == id, granted);
         EXPECT_EQ(GameConfig::Gold(), 0);
         EXPECT_EQ(t.Shown(t.result()->getItRewardButton), !granted);
       }},
  };
  for (const Placement& p : placements)
    for (Ad ad : {Ad::Watched, Ad::ClosedEarly, Ad::NoAd}) {
      SCOPED_TRACE(std::string(RewardIDName(p.id)) + ", " + AdName(ad));
      p.setUp(*this);
      // A failed ASSERT inside setUp returns only from the function it stands in, so the loop has
      // to stop here itself before it touches buttons that may not be there.
      if (HasFatalFailure()) return;
      Arrange(ad);
      vx::ObjectRef button = p.button(*this);
      // All cases log to the same directory, so the file may already hold lines from earlier ones.
      // Only the difference from these counts belongs to this case.
      int completed = Logged("Completed", p.id), cancelled = Logged("Cancel", p.id);
      Click(button);
      Click(button);  // a second tap while the video is up asks for nothing more
      world->Seconds(3.f);
      bool watched = ad == Ad::Watched;
      EXPECT_EQ(Logged("Completed", p.id) - completed, watched ? 1 : 0);
      // Without an ad the answer comes at once, so each tap is its own refused request.
      EXPECT_EQ(Logged("Cancel", p.id) - cancelled, watched ? 0 : ad == Ad::NoAd ? 2 : 1);
      // The switch is static and outlives the engine, so it is put back before anything else runs.
      vx::AdNetwork::hasNetwork = true;
      p.check(*this, watched);
      // Ends this engine before the next setUp. Open builds the new world before its assignment
      // releases the old one, so without this two would be alive at once. The framework calls
      // TearDown again at the end, which does nothing on an empty pointer.
      TearDown();
    }
}

TEST_F(TowerRewards, AWinUnderAThousandShowsOnlyNextWhichPaysOnce) {
  Start(OneTower({Rm("PLAYER", 5), Chest(600), Rm("ENEMY", 1)}, 2));
  WinAndShowResult(3);
  int c = result()->coins();
  // The total may be more than the chest's 600, so the test takes the real figure and only checks
  // that it stays below 1000, where the double would appear.
  ASSERT_GE(c, 600);
  ASSERT_LT(c, 1000);
  EXPECT_EQ(result()->rewardValueText->GetComponent<vx::UIText>()->text, std::to_string(c));
  EXPECT_TRUE(Shown(result()->nextLevelButton));
  EXPECT_FALSE(Shown(result()->getX2RewardButton));
  EXPECT_FALSE(Shown(result()->getItRewardButton));
  // The extra taps land while the popup is already paying out, and must neither pay again nor skip
  // a further level.
  for (int i = 0; i < 3; ++i) Click(result()->nextLevelButton);
  world->Seconds(3.f);
  EXPECT_EQ(GameConfig::Gold(), c);
  // The next level is up.
  EXPECT_FALSE(result()->gameObject().activeInHierarchy());
  EXPECT_EQ(level()->builtLevel(), 1);
  EXPECT_TRUE(Shown(panel()->playView));
}

TEST_F(TowerRewards, AWinOfAThousandOrMoreOffersTheDoubleAtOnceAndNextThreeSecondsLater) {
  Start(OneTower({Rm("PLAYER", 5), Chest(1500), Rm("ENEMY", 1)}));
  WinAndShowResult(3);
  int c = result()->coins();
  EXPECT_EQ(result()->rewardValue2xBtnText->GetComponent<vx::UIText>()->text, std::to_string(2 * c));
  EXPECT_TRUE(Shown(result()->getX2RewardButton));
  EXPECT_FALSE(Shown(result()->nextLevelButton));
  // Next is still hidden after 2.8 seconds and must be there after 2.8 + 0.6 = 3.4, which brackets
  // the three-second delay without depending on the exact frame.
  world->Seconds(2.8f);
  EXPECT_FALSE(Shown(result()->nextLevelButton));
  world->Seconds(0.6f);
  EXPECT_TRUE(Shown(result()->nextLevelButton));
  // The two buttons end up side by side, equally far from the middle. Half a unit of tolerance
  // allows for the last bit of movement.
  EXPECT_NEAR(X(result()->getX2RewardButton), -120, 0.5);
  EXPECT_NEAR(X(result()->nextLevelButton), 120, 0.5);
  // The keyboard reaches both: the double has the focus, Right moves it to next.
  auto* nav = world->engine.FindObjectOfType<vx::UIFocusNavigator>(true);
  ASSERT_NE(nav, nullptr);
  EXPECT_TRUE(nav->enabled());
  EXPECT_EQ(nav->focused(), Button(result()->getX2RewardButton));
  Press("Right");
  EXPECT_EQ(nav->focused(), Button(result()->nextLevelButton));
  Press("Submit");
  world->Seconds(3.f);
  // Leaving by Next gives up the double, so the plain amount is paid.
  EXPECT_EQ(GameConfig::Gold(), c);
}

TEST_F(TowerRewards, ClosingAWonPopupPaysOnceAndGoesBackToTheStartView) {
  Start(OneTower({Rm("PLAYER", 5), Chest(1500), Rm("ENEMY", 1)}));
  WinAndShowResult(3);
  int c = result()->coins();
  // Closing is another way out of a won popup and owes the same coins as Next, once, however often
  // it is tapped.
  for (int i = 0; i < 3; ++i) Click(result()->closeCompletePopupButton);
  world->Seconds(2.f);
  EXPECT_EQ(GameConfig::Gold(), c);
  EXPECT_FALSE(result()->gameObject().activeInHierarchy());
  EXPECT_TRUE(Shown(panel()->startView));
  EXPECT_FALSE(Shown(panel()->playView));
  EXPECT_TRUE(level()->listTowerController.empty());
}

TEST_F(TowerRewards, ALossOffersAReplayOfTheSameLevel) {
  // The heroes' 3 loses to the enemy's 5, so the first move ends the level.
  Start(OneTower({Rm("PLAYER", 3), Rm("ENEMY", 5)}, 3));
  MoveTo({0, 1}, Hand::Keyboard);
  ASSERT_TRUE(level()->isLose);
  world->Seconds(2.1f);
  ASSERT_TRUE(Shown(result()->failedPopup));
  EXPECT_FALSE(Shown(result()->completedPopup));
  Click(result()->replayButton);
  world->Seconds(3.f);
  EXPECT_FALSE(result()->gameObject().activeInHierarchy());
  EXPECT_EQ(level()->builtLevel(), 0);
  EXPECT_FALSE(level()->isLose);
  // A loss does not advance the stored level, so the replay builds index 0 again although two more
  // levels follow.
  EXPECT_EQ(GameConfig::ArenaCurrentLevel(), 0);
  // Lose again and close: back to the start view with nothing built.
  MoveTo({0, 1}, Hand::Mouse);
  world->Seconds(2.1f);
  Click(result()->closeFailedPopupButton);
  world->Seconds(0.5f);
  EXPECT_TRUE(Shown(panel()->startView));
  EXPECT_TRUE(level()->listTowerController.empty());
}

TEST_F(TowerRewards, CoinsStillFlyingWhenThePlayerGoesHomeArePaid) {
  Start(OneTower({Rm("PLAYER", 5), Chest(800), Rm("ENEMY", 1)}));
  WinAndShowResult(3);
  int c = result()->coins();
  Click(result()->closeCompletePopupButton);
  // Long enough for the start view to be back and short enough for coins to be still in the air.
  // The check on coinsInFlight() below makes sure the test really hits that moment.
  world->Seconds(0.35f);
  ASSERT_TRUE(Shown(panel()->startView));
  EXPECT_GT(panel()->coinsInFlight(), 0);
  Click(panel()->homeButton);
  // Waits for a second scene name after the tower's own, for at most 300 frames.
  for (int i = 0; i < 60 * 5 && loaded.size() < 2; ++i) world->Frames(1);
  ASSERT_FALSE(loaded.empty());
  EXPECT_EQ(loaded.back(), "Home");
  // Leaving the scene cuts the flight short, yet the full amount must be in the store, neither
  // lost nor paid twice.
  EXPECT_EQ(GameConfig::Gold(), c);
}

}  // namespace
