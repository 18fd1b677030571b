// The word-completed popup on the shipped home screen: it opens on the arrival after a word is
// completed, its box pays one reward per opening (the first word always the table's first entry),
// the doubling offer credits exactly what its button shows, once, and a sword earns a second box.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "core/pages/ui_manager.h"
#include "meta/home/main_menu_manager.h"
#include "meta/home_fixture.h"
#include "meta/word/word_completed_controller.h"
#include "platform/services/ad_network.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "support/test_world.h"

namespace {

const char* kPopup = "Canvas/WordCompletedPanel";
const std::string W = "Canvas/WordCompletedPanel/Window/";

class WordPopup : public HomeFixture {
 protected:
  // Home after the level that completed word `done` (1 = the first).
  void ArriveWithWord(int done, const std::function<void()>& more = {}) {
    StartHome([done, more] {
      GameConfig::SetLevelUnLock(3);
      GameConfig::SetCurrentIDWordIngame(done);
      HomeFlags::Get().isHome = false;
      HomeFlags::Get().isWin = true;
      HomeFlags::Get().isWordComplete = true;
      if (more) more();
    });
  }
  WordCompletedController* Popup() {
    vx::GameObject* o = Find(kPopup);
    return o ? o->GetComponent<WordCompletedController>() : nullptr;
  }
  void OpenBox() {
    Click(W + "Open");
    Run(1.f);  // the box opens, then pays
  }
};

TEST_F(WordPopup, OpensOnceOnTheArrivalAfterTheWordAndPaysTheFirstEntryForTheFirstWord) {
  ArriveWithWord(1);
  ASSERT_TRUE(Shown(kPopup));
  EXPECT_EQ(Text(W + "Word"), "KILLER");
  EXPECT_FALSE(HomeFlags::Get().isWordComplete);
  EXPECT_FALSE(Shown("Canvas/HomePanel/CompletedBanner")) << "the result waits for the popup";
  auto* c = Popup();
  // The first word pays the first entry even when the draw could never pick it.
  c->listItemConfigs = {{0.f, TypeItem::COIN, {1200}}, {1.f, TypeItem::HEART, {5}}};
  OpenBox();
  c->OpenClick();  // a second tap on the opened box
  c->GetReward();  // and a late second answer of the box animation
  Run(0.5f);
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 1200);
  EXPECT_TRUE(Shown(W + "Rewards/Coin"));
  EXPECT_EQ(Text(W + "Rewards/Coin/Text"), "+1200");
  EXPECT_EQ(Text(W + "GetWithAds/Amount"), "+2400");
  EXPECT_FALSE(Shown(W + "NoThanks"));
  Run(3.f);
  ASSERT_TRUE(Shown(W + "NoThanks"));
  EXPECT_EQ(Text(W + "NoThanks"), "No, thanks");
  Click(W + "NoThanks");
  Run(0.5f);
  EXPECT_FALSE(Shown(kPopup));
  EXPECT_TRUE(Shown("Canvas/HomePanel/CompletedBanner")) << "closing shows this arrival's result";
  ReloadHome();
  EXPECT_FALSE(Shown(kPopup)) << "one popup per completed word";
}

struct KindCase {
  const char* name;
  ItemRewardConfig config;
  std::function<void()> before;
  std::function<float()> balance;  // what the reward adds to
  float paid;                      // added when the box opens
  const char* button;              // the doubling button's amount; "" when none is offered
  float doubled;                   // added by a watched doubling video
};

class WordPopupKinds : public WordPopup, public ::testing::WithParamInterface<KindCase> {};

TEST_P(WordPopupKinds, TheDoublingCreditsWhatItsButtonShowsOnce) {
  const KindCase& k = GetParam();
  ArriveWithWord(2, k.before);  // not the first word: the table's draw decides
  auto* c = Popup();
  // The drawn entry, and a coin entry second for a sword draw with every sword owned.
  c->listItemConfigs = {k.config, {0.f, TypeItem::COIN, {900}}};
  float start = k.balance();
  OpenBox();
  EXPECT_FLOAT_EQ(k.balance() - start, k.paid);
  if (std::string(k.button).empty()) {
    EXPECT_FALSE(Shown(W + "GetWithAds"));
    ASSERT_TRUE(Shown(W + "NoThanks"));
    EXPECT_EQ(Text(W + "NoThanks"), "Continues");
    return;
  }
  ASSERT_TRUE(Shown(W + "GetWithAds"));
  EXPECT_EQ(Text(W + "GetWithAds/Amount"), k.button);
  Click(W + "GetWithAds");
  c->GetWithAdsClick();  // tapped again while the video plays
  WaitVideo();
  Run(3.f);  // the icons land
  EXPECT_FLOAT_EQ(k.balance() - start, k.paid + k.doubled);
  EXPECT_FALSE(Shown(W + "GetWithAds"));
  EXPECT_EQ(Text(W + "NoThanks"), "Continues");
  c->GetWithAdsClick();
  WaitVideo();
  Run(3.f);
  EXPECT_FLOAT_EQ(k.balance() - start, k.paid + k.doubled) << "one doubling per box";
}

float Gold() { return GameConfig::Gold(); }
float Hearts() { return GameConfig::Heart(); }
float Magnet() { return GameConfig::MagnetTime(); }

INSTANTIATE_TEST_SUITE_P(
    Kinds, WordPopupKinds,
    ::testing::Values(
        KindCase{"Coin", {1, TypeItem::COIN, {700}}, nullptr, Gold, 700, "+1400", 1400},
        KindCase{"Heart", {1, TypeItem::HEART, {2}}, nullptr, Hearts, 2, "+4", 4},
        KindCase{"Magnet", {1, TypeItem::MAGNET, {30}}, nullptr, Magnet, 30, "+60s", 60},
        KindCase{"Skin", {1, TypeItem::SKIN, {7}}, nullptr,
                 [] { return float(GameConfig::IsUnlockedSkin(7) && GameConfig::SelectedSkin() == 7); }, 1, "", 0},
        KindCase{"SwordWithEveryOneOwned", {1, TypeItem::SKILL, {}},
                 [] {
                   for (int s : GameConfig::skinWeaponDefaults) GameConfig::UnlockWeapon(s);
                 },
                 Gold, 900, "+1800", 1800}),
    [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

TEST_F(WordPopup, ASwordEarnsOneSecondBoxForAVideo) {
  ArriveWithWord(2);
  auto* c = Popup();
  c->listItemConfigs = {{1.f, TypeItem::SKILL, {}}, {0.f, TypeItem::COIN, {900}}};
  auto owned = [] {
    int n = 0;
    for (int s : GameConfig::skinWeaponDefaults) n += GameConfig::IsUnlockedWeapon(s);
    return n;
  };
  int before = owned();
  OpenBox();
  EXPECT_EQ(owned(), before + 1);
  EXPECT_EQ(GameConfig::SelectedWeapon(), c->valueReward);
  EXPECT_TRUE(Shown(W + "Rewards/Skill"));
  ASSERT_TRUE(Shown(W + "NoThanks"));
  EXPECT_EQ(Text(W + "NoThanks"), "Continues");
  Click(W + "NoThanks");
  Run(0.2f);
  ASSERT_TRUE(Shown(kPopup));
  ASSERT_TRUE(Shown(W + "OpenWithAds"));
  EXPECT_FALSE(Shown(W + "Open"));
  Click(W + "OpenWithAds");
  c->OpenWithAdsClick();
  WaitVideo();
  Run(1.f);
  EXPECT_EQ(owned(), before + 2) << "the second box pays once";
  ASSERT_TRUE(Shown(W + "NoThanks"));
  Click(W + "NoThanks");
  Run(0.2f);
  EXPECT_FALSE(Shown(kPopup)) << "no third box";
}

TEST_F(WordPopup, EveryButtonAnswersTheKeysAndBackLeaves) {
  ArriveWithWord(2);
  Popup()->listItemConfigs = {{1.f, TypeItem::COIN, {500}}};
  Press("Submit");  // the open button holds the focus
  Run(1.f);
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 500);
  Press("Submit");  // now the doubling offer has it
  WaitVideo();
  Run(3.f);
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 1500);
  Press("Back");  // "Continues"
  Run(0.3f);
  EXPECT_FALSE(Shown(kPopup));
}

enum class Way { Mouse, Touch, Focus };

class WordPopupInput : public WordPopup, public ::testing::WithParamInterface<Way> {
 protected:
  vx::Vec2 Centre(const std::string& path) { return vx::UIRect::AreaOf(*Find(path)).Center(); }
  vx::UIFocusNavigator* Navigator() { return Find("Canvas")->GetComponent<vx::UIFocusNavigator>(); }
  // Moves the focus with the arrow presses until it reaches the button (at most ten pushes).
  bool Steer(const std::string& path) {
    auto* nav = Navigator();
    auto* want = Find(path)->GetComponent<vx::UIButton>();
    for (int i = 0; i < 10 && nav->focused() != want; ++i) {
      vx::Vec2 from = nav->focused() ? vx::UIRect::AreaOf(nav->focused()->gameObject()).Center() : vx::Vec2{};
      vx::Vec2 d = Centre(path) - from;
      bool horizontal = std::fabs(d.x) > std::fabs(d.y);
      Press(horizontal ? (d.x > 0 ? "Right" : "Left") : (d.y > 0 ? "Down" : "Up"));
    }
    return nav->focused() == want;
  }
  void PressBy(const std::string& path) {
    ASSERT_TRUE(Shown(path)) << path;
    auto& in = engine->input();
    vx::Vec2 p = Centre(path);
    switch (GetParam()) {
      case Way::Mouse:
        in.SetPointer(p, true);
        Run(1.f / 60.f);
        in.SetPointer(p, false);
        Run(1.f / 60.f);
        break;
      case Way::Touch:
        in.SetTouch(3, p, true);
        Run(1.f / 60.f);
        in.SetTouch(3, p, false);
        Run(1.f / 60.f);
        break;
      case Way::Focus:
        ASSERT_TRUE(Steer(path)) << "the arrows never reach " << path;
        Press("Submit");
        break;
    }
  }
};

TEST_P(WordPopupInput, EveryButtonOfThePopupTakesThePress) {
  ArriveWithWord(2);
  auto* c = Popup();
  c->listItemConfigs = {{1.f, TypeItem::SKILL, {}}};
  PressBy(W + "Open");
  Run(1.f);
  ASSERT_TRUE(Shown(W + "Rewards/Skill"));
  PressBy(W + "NoThanks");  // "Continues": the second box
  Run(0.2f);
  c->listItemConfigs = {{1.f, TypeItem::COIN, {500}}};
  PressBy(W + "OpenWithAds");
  WaitVideo();
  Run(1.f);
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 500);
  PressBy(W + "GetWithAds");
  WaitVideo();
  Run(3.f);
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 1500);
  PressBy(W + "NoThanks");
  Run(0.3f);
  EXPECT_FALSE(Shown(kPopup));
}

INSTANTIATE_TEST_SUITE_P(Ways, WordPopupInput, ::testing::Values(Way::Mouse, Way::Touch, Way::Focus),
                         [](const ::testing::TestParamInfo<Way>& i) {
                           return std::string(i.param == Way::Mouse ? "Mouse" : i.param == Way::Touch ? "Touch" : "Focus");
                         });

TEST_F(WordPopup, WaitsBehindANewSkinAndComesBeforeTheDailyReward) {
  ArriveWithWord(1, [] { GameConfig::SetNewSkinID(9); });
  EXPECT_FALSE(Shown(kPopup));
  EXPECT_TRUE(HomeFlags::Get().isWordComplete) << "kept for a later arrival";
  GameConfig::SetNewSkinID(0);
  GameConfig::SetLevelUnLock(7);
  GameConfig::SetCurrentLevel(8);  // the daily reward is due too
  ReloadHome();
  EXPECT_TRUE(Shown(kPopup));
  EXPECT_FALSE(Shown("Canvas/DailyPanel"));
}

TEST(WordRewardTable, BadEntriesAreOneWarningEachAndNeverPay) {
  vxtest::TempDir dir;
  std::string file = dir / "rewards.json";
  std::ofstream(file) << R"({"listItemConfigs": [
    {"rate": 0.5, "typeItem": "COIN", "valueReward": [100, "lots", -3]},
    {"rate": 0.5, "typeItem": "GEMS", "valueReward": [1]},
    7,
    {"rate": "high", "typeItem": "HEART", "valueReward": []}]})";
  vx::Engine engine;
  vx::Log::SetQuiet(true);
  auto configs = WordCompletedController::LoadConfigs(file);
  ASSERT_EQ(configs.size(), 4u);
  EXPECT_EQ(configs[0].valueReward, std::vector<int>{100});
  EXPECT_FLOAT_EQ(configs[1].rate, 0);
  EXPECT_FLOAT_EQ(configs[2].rate, 0);
  EXPECT_FLOAT_EQ(configs[3].rate, 0);
  EXPECT_EQ(engine.log()->warnings, 6);
  EXPECT_TRUE(WordCompletedController::LoadConfigs(dir / "missing.json").empty());
}

}  // namespace
