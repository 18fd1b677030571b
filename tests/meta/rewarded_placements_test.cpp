// Every rewarded placement of the home screens grants what it promises only on a watched video:
// each row is tried with the video watched, closed early and with no video to be had.
#include <gtest/gtest.h>

#include <functional>

#include "meta/home_fixture.h"
#include "meta/skins/skin_shop_mgr.h"
#include "meta/wheel/spin_manager.h"
#include "meta/word/word_completed_controller.h"
#include "platform/services/ad_network.h"

namespace {

// Drives the real buttons of the home scene from a table and checks the stored state afterwards.
// Placements() describes each offer as three callbacks, Rows() pairs each offer with every Ad
// outcome, and the single parameterised test plays one pair. The order inside a test matters:
// before prepares the stored state, home loads, the ad outcome is set, act taps its way to the
// video, and granted is read last. The callbacks share nothing but global game state, so each one
// reads or writes that directly.
enum class Ad { Watched, ClosedEarly, NoAd };

struct Placement {
  const char* name;
  std::function<void()> before;                 // stored state before home loads
  std::function<void(HomeFixture&)> act;        // the taps that ask for the video (and wait)
  // Has to be false unless the video paid, since the same predicate must fail in the ClosedEarly
  // and NoAd rows. A condition that already holds once home has loaded would break both.
  std::function<bool()> granted;                // what a watched video gives
};

struct Row {
  Placement p;
  Ad ad;
};

// Republishes the fixture's helpers as public, because the table's lambdas are not members and
// reach them through a cast to Rewarded.
class Rewarded : public HomeFixture, public ::testing::WithParamInterface<Row> {
 public:
  using HomeFixture::Click;
  using HomeFixture::Run;
  using HomeFixture::Shown;
  void Wait() { WaitVideo(); }
};

void OpenShopTab(HomeFixture& h, const char* tab);

// Home after the level that completed the first word.
void WordDone() {
  // Both values must be in place before home loads, as the popup is decided on arrival. Word 1 is
  // the first word, whose box pays the table's first entry without a draw.
  GameConfig::SetCurrentIDWordIngame(1);
  HomeFlags::Get().isWordComplete = true;
}
WordCompletedController* WordBox(HomeFixture&) {
  return vx::Engine::Current().Find("Canvas/WordCompletedPanel")->GetComponent<WordCompletedController>();
}

TEST_P(Rewarded, GrantsOnlyOnAWatchedVideo) {
  const Row& row = GetParam();
  StartHome(row.p.before);
  // The outcome is set before act, which is where the video is requested.
  if (row.ad == Ad::ClosedEarly) vx::AdNetwork::script().closeRewardedEarly = true;
  if (row.ad == Ad::NoAd) vx::AdNetwork::hasNetwork = false;
  row.p.act(*this);
  // Rewards are credited icon by icon, so the balance is final only after they land. In the other
  // two outcomes this leaves time for a wrong late grant to show.
  Run(3.f);
  EXPECT_EQ(row.p.granted(), row.ad == Ad::Watched);
  if (row.ad == Ad::NoAd) {
    EXPECT_EQ(CountLines(R"("param":"Completed")"), 0);
  }
}

// Waits for the video, then lets the icons land.
void Video(HomeFixture& h, const char* button) {
  // The cast holds because the test body passes itself as the fixture, and its class derives from
  // Rewarded.
  static_cast<Rewarded&>(h).Click(button);
  static_cast<Rewarded&>(h).Wait();
}

// Runs while the tests are being registered, before any home scene exists, so the entries only
// store lambdas and touch no game state themselves.
std::vector<Placement> Placements() {
  return {
      {"CoinInHome", nullptr, [](HomeFixture& h) { Video(h, "Canvas/HomePanel/CoinAdsButton"); },
       [] { return GameConfig::Gold() == 1500.f; }},
      {"LiveInHome", nullptr, [](HomeFixture& h) { Video(h, "Canvas/HomePanel/HeartAdsButton"); },
       [] { return GameConfig::Heart() == 1.f + GameConfig::HeartAdReward; }},
      {"MagnetInHome", nullptr,
       [](HomeFixture& h) {
         Video(h, "Canvas/HomePanel/MagnetAdsButton");
         static_cast<Rewarded&>(h).Wait();  // the second video
       },
       [] { return GameConfig::MagnetTime() == 90.f; }},
      {"SkipInHome", [] { GameConfig::SetLevelUnLock(2); },
       [](HomeFixture& h) { Video(h, "Canvas/HomePanel/SkipAdsButton"); }, [] { return GameConfig::GetlevelUnlock() == 3; }},
      {"X2Bonus",
       [] {
         GameConfig::SetLevelUnLock(3);
         HomeFlags::Get().isHome = false;
         HomeFlags::Get().isWin = true;
         HomeFlags::Get().collectedWinGold = 1000;
       },
       [](HomeFixture& h) { Video(h, "Canvas/HomePanel/DoubleReward"); }, [] { return GameConfig::Gold() == 3000.f; }},
      {"TrySkinInHome", nullptr,
       [](HomeFixture& h) {
         // A trial keeps the skin worn before, here 0, in LastSelectedSkin, which reads 100 when
         // no trial is running. The check can thus tell a trial from an unlock.
         static_cast<Rewarded&>(h).Click("Canvas/HomePanel/SkinNext");  // skin 1, a rescue skin not reached
         Video(h, "Canvas/HomePanel/SkinTryButton");
       },
       [] { return GameConfig::SelectedSkin() == 1 && GameConfig::LastSelectedSkin() == 0; }},
      {"GetSkinInHome", [] { GameConfig::SetLevelUnLock(5); },
       [](HomeFixture& h) {
         // Skin 3 heads the remote rescue list: freed at level 4.
         for (int i = 0; i < 3; ++i) static_cast<Rewarded&>(h).Click("Canvas/HomePanel/SkinNext");
         Video(h, "Canvas/HomePanel/SkinGetButton");
       },
       [] { return GameConfig::IsUnlockedSkin(3) && GameConfig::SelectedSkin() == 3; }},
      {"GetSkinInShop", [] { GameConfig::SetLevelUnLock(5), GameConfig::SetCurrentLevel(6); },
       [](HomeFixture& h) {
         OpenShopTab(h, "TabRescue");
         Video(h, "Canvas/SkinPanel/Window/GetAdsButton");
       },
       [] { return GameConfig::IsUnlockedSkin(3); }},
      {"TrySkinInShop", nullptr,
       [](HomeFixture& h) {
         OpenShopTab(h, "TabPremium");
         static_cast<Rewarded&>(h).Click("Canvas/SkinPanel/Window/PremiumList/Premium1");  // skin 14
         Video(h, "Canvas/SkinPanel/Window/TryButton");
       },
       [] { return GameConfig::SelectedSkin() == 14 && GameConfig::LastSelectedSkin() == 0; }},
      {"TryWeaponInShop", nullptr,
       [](HomeFixture& h) {
         OpenShopTab(h, "TabSword");
         static_cast<Rewarded&>(h).Click("Canvas/SkinPanel/Window/SwordList/Sword3");
         Video(h, "Canvas/SkinPanel/Window/TryButton");
       },
       [] { return GameConfig::SelectedWeapon() == 3; }},
      {"CoinInRequest", [] { GameConfig::SetGold(100); },
       [](HomeFixture& h) {
         OpenShopTab(h, "TabCoin");
         // 100 coins cannot pay for the draw, so the tap opens the coin request instead. Its video
         // adds 1500, giving 1600.
         static_cast<Rewarded&>(h).Click("Canvas/SkinPanel/Window/BuyRandomButton");
         Video(h, "Canvas/SkinPanel/Window/CoinRequest/Window/Watch");
       },
       [] { return GameConfig::Gold() == 1600.f; }},
      {"StartSpin", [] { GameConfig::SetTimeSpin(vx::WallClock::Text(vx::WallClock::Now())); },
       [](HomeFixture& h) {
         // With the spin time stored as the present moment the free spin is not due, so the wheel
         // offers SpinAds. The turn must outlast the test's final 3 s, because isStarted is read
         // after them.
         static_cast<Rewarded&>(h).Click("Canvas/HomePanel/SpinButton");
         static_cast<Rewarded&>(h).Run(0.2f);
         static_cast<Rewarded&>(h).Click("Canvas/SpinPanel/Window/SpinAds");
         static_cast<Rewarded&>(h).Wait();
       },
       [] { return SpinManager::Instance()->isStarted; }},
      {"X2SpinReward", nullptr,
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         r.Click("Canvas/HomePanel/SpinButton");
         r.Run(0.2f);
         auto* wheel = SpinManager::Instance();
         wheel->listPercentage = {0, 100, 0, 0, 0, 0, 0, 0};  // 2000 coins
         r.Click("Canvas/SpinPanel/Window/SpinFree");
         r.Run(7.f);
         // Clears the balance after the free spin so that the 4000 expected is the video's share
         // alone, twice the 2000 drawn.
         GameConfig::SetGold(0);
         Video(h, "Canvas/SpinPanel/Window/RewardPanel/Window/X2");
       },
       [] { return GameConfig::Gold() == 4000.f; }},
      {"ClaimDailyX2", [] { GameConfig::SetCurrentLevel(8); },
       [](HomeFixture& h) { Video(h, "Canvas/DailyPanel/Window/ClaimX2"); }, [] { return GameConfig::Gold() == 8000.f; }},
      {"TrySkinPopup", nullptr,
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         r.Click("Canvas/HomePanel/SpecialPackButton");
         r.Run(0.1f);
         Video(h, "Canvas/SpecialSkinPanel/Window/Try");
       },
       [] { return GameConfig::LastSelectedSkin() == 0 && !GameConfig::IsUnlockedSkin(GameConfig::SelectedSkin()); }},
      {"GetSkinInNewSkin", [] { GameConfig::SetNewSkinID(9); },
       [](HomeFixture& h) { Video(h, "Canvas/NewSkinPanel/Window/Get"); },
       [] { return GameConfig::IsUnlockedSkin(9) && GameConfig::SelectedSkin() == 9; }},
      {"X2RewardWordCompleted", WordDone,
       [](HomeFixture& h) {
         // Replaced before the box opens. Opening pays 1000 and the video adds 2000, hence 3000;
         // without the video the balance stays at 1000.
         WordBox(h)->listItemConfigs = {{1.f, TypeItem::COIN, {1000}}};
         static_cast<Rewarded&>(h).Click("Canvas/WordCompletedPanel/Window/Open");
         static_cast<Rewarded&>(h).Run(1.f);
         Video(h, "Canvas/WordCompletedPanel/Window/GetWithAds");
       },
       [] { return GameConfig::Gold() == 3000.f; }},
      {"OpenBoxAdsWordCompleted", WordDone,
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         WordBox(h)->listItemConfigs = {{1.f, TypeItem::SKILL, {}}};
         r.Click("Canvas/WordCompletedPanel/Window/Open");
         r.Run(1.f);
         r.Click("Canvas/WordCompletedPanel/Window/NoThanks");  // a sword: the second box is offered
         r.Run(0.2f);
         Video(h, "Canvas/WordCompletedPanel/Window/OpenWithAds");
         r.Run(1.f);
       },
       [] {
         // Without the video the count stops at 2, sword 0 and the first box's sword.
         int owned = 0;
         for (int s : GameConfig::skinWeaponDefaults) owned += GameConfig::IsUnlockedWeapon(s);
         return owned == 3;  // sword 0 and one from each box
       }},
  };
}

void OpenShopTab(HomeFixture& h, const char* tab) {
  auto& r = static_cast<Rewarded&>(h);
  r.Click("Canvas/HomePanel/ShopButton");
  r.Run(0.2f);
  r.Click(std::string("Canvas/SkinPanel/Window/") + tab);
  r.Run(0.1f);
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  // Each row copies its placement, so the rows outlive the temporary table.
  for (auto& p : Placements())
    for (Ad ad : {Ad::Watched, Ad::ClosedEarly, Ad::NoAd}) rows.push_back({p, ad});
  return rows;
}

std::string RowName(const ::testing::TestParamInfo<Row>& i) {
  // Indexed by the enum's value, so the names must keep the order of Ad. CoinInHome with NoAd
  // becomes CoinInHome_NoAd.
  const char* ad[] = {"Watched", "ClosedEarly", "NoAd"};
  return std::string(i.param.p.name) + "_" + ad[int(i.param.ad)];
}

INSTANTIATE_TEST_SUITE_P(Placements, Rewarded, ::testing::ValuesIn(Rows()), RowName);

}  // namespace
