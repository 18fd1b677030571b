// Every rewarded placement the game offers grants what it promises only on a watched video: each
// row is tried with the video watched, closed early and with no video to be had. A new placement
// is one more row in Placements(): how to reach its button from the home screen (a row may load
// another shipped scene), and what a watched video gives.
#include <gtest/gtest.h>

#include <functional>

#include "meta/chests/chest_completed.h"
#include "meta/home_fixture.h"
#include "meta/lottery/lottery_controller.h"
#include "modes/arena/arena_main_panel.h"
#include "modes/arena/arena_result_panel.h"
#include "modes/duel/stick_clash_result_panel.h"
#include "modes/tsunami/flood_wall.h"
#include "modes/tsunami/mode_tsunami_controller.h"
#include "modes/tsunami/player_mode_tsunami.h"
#include "modes/duel/stick_clash_ui_manager.h"
#include "platform/ui/ui_button.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hud/heart_in_game.h"
#include "platformer/hud/hud_widgets.h"
#include "platformer/level/level_manager.h"
#include "platformer/revive/time_rewards_hs.h"
#include "meta/skins/skin_shop_mgr.h"
#include "meta/wheel/spin_manager.h"
#include "meta/word/word_completed_controller.h"
#include "platform/services/ad_network.h"

namespace {

enum class Ad { Watched, ClosedEarly, NoAd };

struct Placement {
  const char* name;
  std::function<void()> before;                 // stored state before home loads
  std::function<void(HomeFixture&)> act;        // the taps that ask for the video (and wait)
  std::function<bool()> granted;                // what a watched video gives
};

struct Row {
  Placement p;
  Ad ad;
};

// Presses a button component's own click (the button a ref names).
void Press(const vx::ObjectRef& button) {
  ASSERT_TRUE(button && button->activeInHierarchy());
  button->GetComponent<vx::UIButton>()->OnClick();
}

class Rewarded : public HomeFixture, public ::testing::WithParamInterface<Row> {
 public:
  using HomeFixture::Click;
  using HomeFixture::Run;
  using HomeFixture::Shown;
  using HomeFixture::Press;
  void Wait() { WaitVideo(); }
  // Opens the shipped duel scene.
  StickClashUIManager* EnterDuel() {
    EXPECT_TRUE(engine->LoadSceneNow("Arena"));
    Run(2.f / 60.f);
    return engine->FindObjectOfType<StickClashUIManager>();
  }
  // Fights the duel's step until its result popup is up (bounded).
  StickClashResultPanel* FightToResult(StickClashUIManager* ui) {
    ::Press(ui->fightButton);
    auto* result = engine->FindObjectOfType<StickClashResultPanel>(true);
    for (int i = 0; i < 30 * 60 && !result->gameObject().activeInHierarchy(); ++i) Run(1.f / 60.f);
    EXPECT_TRUE(result->gameObject().activeInHierarchy());
    return result;
  }
  // Opens the shipped tower arena and starts its first level from the start view.
  ArenaMainPanel* EnterTower() {
    EXPECT_TRUE(engine->LoadSceneNow("ArenaTower"));
    Run(2.f / 60.f);
    Press("Submit");
    Run(1.f);
    return ArenaMainPanel::Instance();
  }
  // Starts a flood run and drowns both heroes, up to the run's revive page.
  void LoseAFloodRun() {
    ASSERT_TRUE(engine->LoadSceneNow("Tsunami"));
    Run(2.f / 60.f);
    Click("TsunamiUI/GamePanel/StartUI/PlayButton");
    auto* ctl = ModeTsunamiController::Instance();
    for (int k = 0; k < 300 && !(ctl->Hero(0)->startPlayer && ctl->Hero(1)->startPlayer); ++k) Run(1.f / 60.f);
    Run(1.5f);
    auto* flood = engine->FindObjectOfType<FloodWall>();
    ASSERT_TRUE(flood);
    for (int i = 0; i < ctl->HeroCount(); ++i) {
      ctl->Hero(i)->transform().SetPosition({flood->frontX - 1.f, 0.5f});
      Run(3.f / 60.f);
    }
    Run(1.6f);
  }
  // Plays into a shipped campaign level past its entrance.
  void EnterLevel(const char* scene) {
    ASSERT_TRUE(engine->LoadSceneNow(scene));
    Run(2.5f);
  }
};

// Drops a level pickup onto the steered fire hero, so the hero touches it at once.
vx::GameObject* DropOnHero(const char* pickup) {
  vx::Vec2 at = FireController::Instance()->transform().position();
  return vx::Engine::Current().Instantiate(pickup, at);
}


void OpenShopTab(HomeFixture& h, const char* tab);
float duelWinPaid = 0;  // what the duel's won step pays with its video

// Home after the level that completed the first word.
void WordDone() {
  GameConfig::SetCurrentIDWordIngame(1);
  HomeFlags::Get().isWordComplete = true;
}
WordCompletedController* WordBox(HomeFixture&) {
  return vx::Engine::Current().Find("Canvas/WordCompletedPanel")->GetComponent<WordCompletedController>();
}

TEST_P(Rewarded, GrantsOnlyOnAWatchedVideo) {
  const Row& row = GetParam();
  StartHome(row.p.before);
  if (row.ad == Ad::ClosedEarly) vx::AdNetwork::script().closeRewardedEarly = true;
  if (row.ad == Ad::NoAd) vx::AdNetwork::hasNetwork = false;
  row.p.act(*this);
  Run(3.f);
  EXPECT_EQ(row.p.granted(), row.ad == Ad::Watched);
  if (row.ad == Ad::NoAd) {
    EXPECT_EQ(CountLines(R"("param":"Completed")"), 0);
  }
}

// Waits for the video, then lets the icons land.
void Video(HomeFixture& h, const char* button) {
  static_cast<Rewarded&>(h).Click(button);
  static_cast<Rewarded&>(h).Wait();
}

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
         static_cast<Rewarded&>(h).Click("Canvas/SkinPanel/Window/BuyRandomButton");
         Video(h, "Canvas/SkinPanel/Window/CoinRequest/Window/Watch");
       },
       [] { return GameConfig::Gold() == 1600.f; }},
      {"StartSpin", [] { GameConfig::SetTimeSpin(vx::WallClock::Text(vx::WallClock::Now())); },
       [](HomeFixture& h) {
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
      {"OpenBoxLottery",
       [] {
         GameConfig::SetLevelUnLock(12);
         GameConfig::SetCurrentLevel(12);
         HomeFlags::Get().isHome = false;
         HomeFlags::Get().isWin = true;
       },
       [](HomeFixture& h) {
         static_cast<Rewarded&>(h).Run(1.8f);  // the boxes are set up
         Video(h, "Canvas/LotteryPanel/Window/Box1/OpenAds");
       },
       [] { return LotteryController::Instance()->slots()[0]->isOpen; }},
      {"GetMoreKeyChest", [] { GameConfig::SetAvailableKeys(3); },
       [](HomeFixture& h) {
         for (int i = 1; i <= 3; ++i) static_cast<Rewarded&>(h).Click("Canvas/ChestPanel/Window/Chest" + std::to_string(i));
         Video(h, "Canvas/ChestPanel/Window/MoreKeys");
       },
       [] { return GameConfig::AvailableKeys() == 3; }},
      {"GetSkinInNewSkin", [] { GameConfig::SetNewSkinID(9); },
       [](HomeFixture& h) { Video(h, "Canvas/NewSkinPanel/Window/Get"); },
       [] { return GameConfig::IsUnlockedSkin(9) && GameConfig::SelectedSkin() == 9; }},
      {"GetSwordInNewSword", [] { GameConfig::SetNewSwordID(4); },
       [](HomeFixture& h) { Video(h, "Canvas/NewSkinPanel/Window/Get"); },
       [] { return GameConfig::IsUnlockedWeapon(4) && GameConfig::SelectedWeapon() == 4; }},
      {"Revive", nullptr,
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         r.EnterLevel("Level_1");
         GameConfig::SetHeart(0);
         auto* fire = FireController::Instance();
         auto* flag = vx::Engine::Current().CreateObject("Flag");
         flag->transform().SetPosition(fire->transform().position());
         LevelManager::Instance()->SetCheckPoint(true, flag->transform());
         fire->DeadFire();
         r.Run(0.5f);
         auto* page = vx::Engine::Current().FindObjectOfType<TimeRewardsHS>(true);
         ASSERT_TRUE(page);
         Press(page->btnRevivie);
         r.Wait();
       },
       [] { return FireController::Exists() && !FireController::Instance()->isDead; }},
      {"LiveInGame", [] { GameConfig::SetHeart(1); },
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         r.EnterLevel("Level_1");
         vx::GameObject* heart = vx::Engine::Current().Instantiate("HUD/HeartPickup", {-100, -100});
         heart->GetComponent<HeartInGame>()->isAds = true;
         heart->transform().SetPosition(FireController::Instance()->transform().position());
         r.Run(0.2f);
         r.Wait();
       },
       [] { return GameConfig::Heart() == 1.f + GameConfig::HeartAdReward; }},
      {"MagnetGame", nullptr,
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         r.EnterLevel("Level_1");
         DropOnHero("Objects/MagnetAds");
         r.Run(0.2f);
         r.Wait();
       },
       [] { return GameConfig::MagnetTime() > 80.f; }},
      {"TrySkinInGame", nullptr,
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         r.EnterLevel("Level_1");
         DropOnHero("Objects/SkinInGame");
         r.Run(0.2f);
         r.Wait();
       },
       [] { return GameConfig::SelectedSkin() != 0 && GameConfig::LastSelectedSkin() == 0; }},
      {"StickClashUpgrade",
       [] {
         GameConfig::SetStickClashCharacterStrength(40);
         GameConfig::SetStickClashCharacterCurrentDameUpgrade(12);
         GameConfig::SetTutorialAttack(true);
       },
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         Press(r.EnterDuel()->upgradeWithAdsButton);
         r.Wait();
       },
       [] { return GameConfig::StickClashCharacterStrength() == 52; }},
      {"CoinInRequestDuel",
       [] {
         GameConfig::SetTutorialAttack(true);
         GameConfig::SetTutorialUpgrade(true);
       },
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         auto* ui = r.EnterDuel();
         Press(ui->upgradeButton);  // no coins for it: the popup asks for some
         Press(ui->coinRequestVideoButton);
         r.Wait();
       },
       [] { return GameConfig::Gold() == 1500.f; }},
      {"X2CoinStickClashLose",
       [] {
         GameConfig::SetStickClashCurrentStepOfLevel(5);
         GameConfig::SetStickClashCharacterStrength(5);
         GameConfig::SetStickClashEnemyStrength(6);
         GameConfig::SetCurrentGoldEarnStep(1200);
         GameConfig::SetTutorialAttack(true);
       },
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         Press(r.FightToResult(r.EnterDuel())->x2CoinRewardButton);
         r.Wait();
       },
       [] { return GameConfig::Gold() == 2400.f; }},
      {"GetRewardStickClashWin",
       [] {
         GameConfig::SetStickClashCurrentStepOfLevel(5);
         GameConfig::SetStickClashCharacterStrength(50);
         GameConfig::SetStickClashEnemyStrength(6);
         GameConfig::SetCurrentGoldEarnStep(700);
         GameConfig::SetTutorialAttack(true);
       },
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         auto* result = r.FightToResult(r.EnterDuel());
         duelWinPaid = GameConfig::Gold() + float(result->coinAdsRewardValue);  // the pot is paid as it opens
         Press(result->getAdsRewardButton);
         r.Wait();
       },
       [] { return GameConfig::Gold() == duelWinPaid; }},
      {"SkipLevelArena", nullptr,
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         Press(r.EnterTower()->skipButton);
         r.Wait();
       },
       [] { return GameConfig::ArenaCurrentLevel() == 1; }},
      {"GetHintArena", nullptr,
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         auto* panel = r.EnterTower();
         Press(panel->hintButton);
         r.Run(0.1f);
         Press(panel->requestHintPopup->GetComponent<ArenaRequestHintPanel>()->getHintWithAdsButton);
         r.Wait();
       },
       [] { return GameConfig::HintArena() == GameConfig::ValueHintBuyWithAds; }},
      {"ReviveFlood", nullptr,
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         r.LoseAFloodRun();
         ASSERT_FALSE(ModeTsunamiController::isPlayGame.get());
         r.Click("TsunamiUI/RevivePanel/Popup/Buttons/ReviveButton");
         r.Wait();
       },
       [] { return bool(ModeTsunamiController::isPlayGame.get()); }},
      {"SkipInGame", [] { GameConfig::SetLevelUnLock(0); },
       [](HomeFixture& h) {
         auto& r = static_cast<Rewarded&>(h);
         r.EnterLevel("Level_1");
         r.Press("Pause");
         r.Run(0.2f);
         auto* pause = vx::Engine::Current().FindObjectOfType<PausePanel>(true);
         ASSERT_TRUE(pause);
         Press(pause->skipButton);
         r.Wait();
       },
       [] { return GameConfig::GetlevelUnlock() == 1; }},
      {"X2RewardWordCompleted", WordDone,
       [](HomeFixture& h) {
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
  for (auto& p : Placements())
    for (Ad ad : {Ad::Watched, Ad::ClosedEarly, Ad::NoAd}) rows.push_back({p, ad});
  return rows;
}

std::string RowName(const ::testing::TestParamInfo<Row>& i) {
  const char* ad[] = {"Watched", "ClosedEarly", "NoAd"};
  return std::string(i.param.p.name) + "_" + ad[int(i.param.ad)];
}

INSTANTIATE_TEST_SUITE_P(Placements, Rewarded, ::testing::ValuesIn(Rows()), RowName);

}  // namespace
