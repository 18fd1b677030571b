// Every rewarded placement of the duel's screens grants what its button shows, once, and only
// for a video watched to the end: a video closed early or no video at all grants nothing and the
// screen keeps a way on.
#include <functional>

#include "duel_fixture.h"

namespace {

using dueltest::DuelFixture;

enum class Ad { Watched, ClosedEarly, NoAd };
const char* AdName(Ad a) { return a == Ad::Watched ? "watched" : a == Ad::ClosedEarly ? "closed early" : "no ad"; }

class DuelRewards : public DuelFixture {
 public:
  // Scripts the ad stand-in, taps the button twice (a second tap while the video plays must not
  // ask again) and waits for the answer.
  void Watch(Ad ad, const vx::ObjectRef& button) {
    vx::AdNetwork::script().closeRewardedEarly = ad == Ad::ClosedEarly;
    vx::AdNetwork::hasNetwork = ad != Ad::NoAd;
    Tap(button);
    Tap(button);
    world->Seconds(3.f);
    vx::AdNetwork::hasNetwork = true;
  }
  int Gold() const { return int(GameConfig::Gold()); }
  // Analytics lines of the rewarded-video event with that stage and placement.
  int Logged(const std::string& stage, const std::string& id) {
    int n = 0;
    std::ifstream in(vx::AnalyticsSink::FilePath());
    for (std::string line; std::getline(in, line);)
      n += line.find("RewardVideoAd") != std::string::npos && line.find(stage) != std::string::npos &&
           line.find("\"" + id + "\"") != std::string::npos;
    return n;
  }
};

struct Placement {
  const char* name;
  const char* rewardId;
  // Brings the screen to the offer; returns the button to tap.
  std::function<vx::ObjectRef(DuelRewards&)> open;
  // Checks what the placement granted (granted is false for every outcome but a watched video).
  std::function<void(DuelRewards&, bool granted, int before)> check;
};

TEST_F(DuelRewards, EveryPlacementGrantsOnlyAWatchedVideoAndOnlyOnce) {
  const Placement placements[] = {
      {"upgrade by video", "StickClashUpgrade",
       [](DuelRewards& t) {
         GameConfig::SetStickClashCharacterStrength(40);
         GameConfig::SetStickClashCharacterCurrentDameUpgrade(12);
         GameConfig::SetTutorialAttack(true);
         t.LoadArena();
         t.StartApi();
         return t.ui->upgradeWithAdsButton;
       },
       [](DuelRewards& t, bool granted, int) {
         EXPECT_EQ(GameConfig::StickClashCharacterStrength(), granted ? 52 : 40);
         EXPECT_EQ(GameConfig::TutorialUpgrade(), granted);
         EXPECT_EQ(t.Gold(), 0);
         EXPECT_TRUE(t.Shown(t.ui->fightButton));
       }},
      {"coins from the coin request popup", "CoinInRequest",
       [](DuelRewards& t) {
         GameConfig::SetTutorialAttack(true);
         GameConfig::SetTutorialUpgrade(true);
         t.LoadArena();
         t.StartApi();
         t.Tap(t.ui->upgradeButton);  // 0 coins against the price: the popup asks for coins
         EXPECT_TRUE(t.Shown(t.ui->coinRequestPanel));
         EXPECT_EQ(t.TextOf(t.ui->coinRequestValueText), "+1500");
         return t.ui->coinRequestVideoButton;
       },
       [](DuelRewards& t, bool granted, int) {
         EXPECT_EQ(t.Gold(), granted ? 1500 : 0);
         EXPECT_EQ(t.Shown(t.ui->coinRequestPanel), !granted);
         EXPECT_EQ(GameConfig::StickClashCharacterStrength(), 5);  // coins, not an upgrade
       }},
      {"twice the pot after a lost step", "X2CoinStickClashLose",
       [](DuelRewards& t) {
         Store(5, 5, 6, 1200, true);
         t.LoadArena();
         t.StartApi();
         t.FightToResult();
         EXPECT_EQ(t.TextOf(t.result->xRewardCoinValueBtnText), "+2400");
         return t.result->x2CoinRewardButton;
       },
       [](DuelRewards& t, bool granted, int) {
         EXPECT_EQ(t.Gold(), granted ? 2400 : 0);
         EXPECT_EQ(GameConfig::CurrentGoldEarnStep(), granted ? 0 : 1200);
         // Watched: the replay is the way on. Otherwise the offer stays, and no-thanks follows.
         EXPECT_EQ(t.Shown(t.result->replayButton), granted);
         EXPECT_EQ(t.Shown(t.result->x2CoinRewardButton), !granted);
         if (granted) return;
         t.world->Seconds(1.f);
         ASSERT_TRUE(t.Shown(t.result->noThanksButton));
         t.Tap(t.result->noThanksButton);
         t.world->Seconds(3.f);
         EXPECT_EQ(t.Gold(), 1200);  // the shown pot, once
         EXPECT_TRUE(t.Shown(t.result->replayButton));
       }},
      {"video bonus after a won level", "GetRewardStickClashWin",
       [](DuelRewards& t) {
         Store(5, 50, 6, 700, true);
         t.LoadArena();
         t.StartApi();
         t.FightToResult();
         EXPECT_TRUE(t.Shown(t.result->getAdsRewardButton));
         EXPECT_EQ(t.TextOf(t.result->coinAdsRewardValueText), "+" + std::to_string(t.result->coinAdsRewardValue));
         return t.result->getAdsRewardButton;
       },
       [](DuelRewards& t, bool granted, int before) {
         // The pot was paid as the popup opened, before any video.
         EXPECT_GE(before, 700 + 1000);
         EXPECT_EQ(t.Gold(), before + (granted ? t.result->coinAdsRewardValue : 0));
         EXPECT_EQ(t.Shown(t.result->getAdsRewardButton), !granted);
         t.world->Seconds(1.f);
         EXPECT_TRUE(t.Shown(t.result->noThanksButton));  // the way on to the next level
       }},
  };
  for (const auto& p : placements) {
    for (Ad ad : {Ad::Watched, Ad::ClosedEarly, Ad::NoAd}) {
      SCOPED_TRACE(std::string(p.name) + ", " + AdName(ad));
      NewWorld();
      vx::ObjectRef button = p.open(*this);
      ASSERT_TRUE(button);
      int before = Gold();
      Watch(ad, button);
      bool granted = ad == Ad::Watched;
      p.check(*this, granted, before);
      EXPECT_EQ(Logged("Completed", p.rewardId), granted ? 1 : 0);
      // Without an ad the answer comes at once, so the second tap is a request of its own.
      EXPECT_EQ(Logged("Cancel", p.rewardId), granted ? 0 : ad == Ad::NoAd ? 2 : 1);
      EXPECT_FALSE(ui->waitingForAd());
      EXPECT_FALSE(result->waitingForAd());
    }
  }
}

TEST_F(DuelRewards, WhileAnUpgradeVideoPlaysTheFightAndHomeWait) {
  GameConfig::SetTutorialAttack(true);
  LoadArena();
  StartApi();
  std::vector<std::string> loaded;
  world->engine.onSceneLoaded = [&](const std::string& n) { loaded.push_back(n); };
  Tap(ui->upgradeWithAdsButton);
  Tap(ui->fightButton);
  Tap(ui->homeButton);
  world->Seconds(3.f);
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(manager->fighting());
  EXPECT_TRUE(Button(ui->fightButton)->IsInteractable());
  // The upgrade is in before the fight: the outcome is decided on the new strength.
  EXPECT_EQ(manager->characterStrength, GameConfig::StickClashCharacterStrength());
  Tap(ui->fightButton);
  world->Seconds(1.5f);
  EXPECT_TRUE(manager->fighting());
}

}  // namespace
