// Game over, the revive page and its rewarded video, on the shipped scene with the ad stand-in.
#include <gtest/gtest.h>

#include "modes/tsunami/rank_lists.h"
#include "modes/tsunami/tsunami_fixture.h"
#include "modes/tsunami/tsunami_screens.h"
#include "platform/services/ad_network.h"
#include "services/services_fixture.h"

using tsunamitest::TsunamiRun;

namespace {

const char* kRevive = "TsunamiUI/RevivePanel/Popup/Buttons/ReviveButton";

class TsunamiRevive : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    engine.reset();  // the run brings its own engine
    world = std::make_unique<vxtest::TestWorld>();
    vx::AnalyticsSink::SetDataDir(dir.string());
    run = std::make_unique<TsunamiRun>(*world);
  }
  void TearDown() override {
    run.reset();
    world.reset();
    ServicesFixture::TearDown();
  }
  // Tap to play, run a little, lose both heroes in the flood, wait for the revive page.
  void GameOver(bool rewards = true) {
    run->Load(rewards);
    run->StartRunning();
    world->Seconds(1.5f);
    run->Drown();
    ASSERT_FALSE(ModeTsunamiController::isPlayGame);
    world->Seconds(1.6f);
    ASSERT_EQ(run->Page(), "RevivePage");
  }
  std::unique_ptr<vxtest::TestWorld> world;
  std::unique_ptr<TsunamiRun> run;
};

struct AdCase {
  const char* name;
  bool rewards;       // the rewarded unit is on
  bool closeEarly;    // the player closes the video before its end
  bool revives;
  int shown, completed, cancelled;
};

TEST_F(TsunamiRevive, OnlyAWatchedVideoRevivesAndOnlyOnceHoweverOftenTapped) {
  const AdCase cases[] = {
      {"watched", true, false, true, 1, 1, 0},
      {"closed early", true, true, false, 2, 0, 2},
      {"no ad", false, false, false, 0, 0, 3},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    vx::AdNetwork::script().closeRewardedEarly = c.closeEarly;
    GameOver(c.rewards);
    float played = run->ctl->timePlayGame;
    std::string rank = GameConfig::RankTsunami();
    run->Tap(kRevive);
    run->Tap(kRevive);     // while the video plays
    world->Seconds(2.5f);  // the video plays on real time
    EXPECT_EQ(ModeTsunamiController::isPlayGame, c.revives);
    EXPECT_EQ(run->Page(), c.revives ? "GamePage" : "RevivePage");
    if (c.revives) {
      // Back on a fresh start piece with the same power and time, both heroes waiting to run.
      EXPECT_EQ(run->ctl->numberPlayerDie, 0);
      EXPECT_TRUE(run->ctl->listPosXJump.empty());
      EXPECT_GE(run->ctl->timePlayGame, played);
      EXPECT_LT(run->ctl->timePlayGame, played + 2.6f);
      for (int i = 0; i < 2; ++i) EXPECT_FALSE(run->Hero(i)->isDead);
      EXPECT_EQ(run->maps->listMapHasSpaw.front().Get(), run->maps->mapStart.Get());
      EXPECT_EQ(GameConfig::RankTsunami(), rank);
    } else {
      // A refused or missing video leaves the page up for another try.
      run->Tap(kRevive);
      world->Seconds(1.5f);
      EXPECT_FALSE(ModeTsunamiController::isPlayGame);
    }
    EXPECT_EQ(CountLines(R"("param":"Impression")"), c.shown);
    EXPECT_EQ(CountLines(R"("param":"Completed")"), c.completed);
    EXPECT_EQ(CountLines(R"("param":"Cancel")"), c.cancelled);
  }
}

TEST_F(TsunamiRevive, ARevivedRunKeepsItsTimeAndTheSecondGameOverStoresBothSorted) {
  GameOver();
  float first = run->ctl->timePlayGame;
  run->Tap(kRevive);
  world->Seconds(2.5f);
  ASSERT_TRUE(ModeTsunamiController::isPlayGame);
  ASSERT_TRUE(run->RunUntil([&] { return run->Hero(0)->startPlayer; }, 3));
  world->Seconds(1);
  run->Drown();
  ASSERT_FALSE(ModeTsunamiController::isPlayGame);
  EXPECT_GT(run->ctl->timePlayGame, first + 2.f);  // the revive did not reset it
  auto ranks = ModeTsunamiController::ParseRank(GameConfig::RankTsunami());
  ASSERT_EQ(ranks.size(), 2u);
  EXPECT_GT(ranks[0], ranks[1]);
  EXPECT_NEAR(ranks[1], first, 0.01f);
  // The page draws them in that order.
  world->Seconds(1.6f);
  EXPECT_EQ(run->Text("TsunamiUI/RevivePanel/Popup/BestCard/Row0/Time"), RanksList::FormatTime(ranks[0]));
  EXPECT_EQ(run->Text("TsunamiUI/RevivePanel/Popup/BestCard/Row1/Time"), RanksList::FormatTime(ranks[1]));
  EXPECT_FALSE(run->Shown("TsunamiUI/RevivePanel/Popup/BestCard/Row2"));
}

TEST_F(TsunamiRevive, TheCountdownRunsOnRealTimeAndBringsOutReplayAtThree) {
  GameOver();
  auto* page = world->engine.FindObjectOfType<RevivePanelTsunami>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(run->Text("TsunamiUI/RevivePanel/Popup/Countdown/Value"), "5");  // just opened
  EXPECT_FALSE(page->btnReplay->activeSelf());
  world->Seconds(1.0f);
  EXPECT_EQ(run->Text("TsunamiUI/RevivePanel/Popup/Countdown/Value"), "4");
  world->Seconds(2.0f);
  EXPECT_TRUE(page->btnReplay->activeSelf());
  world->Seconds(0.6f);
  EXPECT_NEAR(page->btnReplay->GetComponent<vx::UIRect>()->anchoredPosition.x, -110, 1);
  EXPECT_NEAR(page->btnRevivie->GetComponent<vx::UIRect>()->anchoredPosition.x, 110, 1);
  world->Seconds(2.5f);
  EXPECT_EQ(run->Text("TsunamiUI/RevivePanel/Popup/Countdown/Value"), "0");
  EXPECT_EQ(run->Page(), "RevivePage");  // reaching 0 chooses nothing
}

}  // namespace
