// The reward presenter of the shipped home scene: what each reward credits, icon by icon, and
// that a reward cut short by a scene change still credits in full.
#include <gtest/gtest.h>

#include <vector>

#include "meta/home_fixture.h"
#include "meta/rewards/add_item_effect_manager.h"

namespace {

class Presenter : public HomeFixture {
 protected:
  float Balance(ItemType kind) {
    switch (kind) {
      case ItemType::Coin: return GameConfig::Gold();
      case ItemType::Heart: return GameConfig::Heart();
      case ItemType::Magnet: return GameConfig::MagnetTime();
    }
    return 0;
  }
  // Plays frames, recording every change of the balance.
  std::vector<int> Steps(ItemType kind, float seconds) {
    std::vector<int> steps;
    float last = Balance(kind);
    for (int i = 0; i < int(seconds * 60); ++i) {
      engine->Tick(1.f / 60);
      float now = Balance(kind);
      if (now != last) steps.push_back(int(now - last));
      last = now;
    }
    return steps;
  }
};

struct SplitCase {
  const char* name;
  ItemType kind;
  int icons, value;
  std::vector<int> steps;
};

class PresenterSplit : public Presenter, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(PresenterSplit, EachIconCreditsItsShareAndTheWholeIsWhatWasPromised) {
  const SplitCase& c = GetParam();
  StartHome();
  GameConfig::SetHeart(0);
  float before = Balance(c.kind);
  int done = 0;
  AddItemEffectManager::Instance()->ShowItemsUI(c.kind, c.icons, c.value, [&] { ++done; });
  EXPECT_EQ(AddItemEffectManager::Instance()->Owed(c.kind), c.value);
  EXPECT_EQ(Steps(c.kind, 4.f), c.steps);
  EXPECT_EQ(Balance(c.kind), before + float(c.value));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(AddItemEffectManager::Instance()->pendingIcons(), 0);
  EXPECT_FALSE(Shown("Canvas/RewardLayer"));
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, PresenterSplit,
    ::testing::Values(SplitCase{"TenCoinIcons", ItemType::Coin, 10, 1500, std::vector<int>(10, 150)},
                      // The last icon carries what the even split leaves over: the badge's +2468 is paid.
                      SplitCase{"UnevenSplit", ItemType::Coin, 10, 2468, {246, 246, 246, 246, 246, 246, 246, 246, 246, 254}},
                      SplitCase{"TwoHearts", ItemType::Heart, 2, 2, {1, 1}},
                      SplitCase{"OneMagnet", ItemType::Magnet, 1, 90, {90}},
                      SplitCase{"NoMoreIconsThanCoins", ItemType::Coin, 10, 5, {1, 1, 1, 1, 1}}),
    [](const ::testing::TestParamInfo<SplitCase>& i) { return i.param.name; });

TEST_F(Presenter, TwoRewardsKeepTheBadgeLayerUntilBothHaveLanded) {
  StartHome();
  auto* m = AddItemEffectManager::Instance();
  m->ShowItemsUI(ItemType::Heart, 3, 3);
  Run(0.5f);
  m->ShowItemsUI(ItemType::Coin, 10, 1000);
  EXPECT_EQ(m->countShowUI, 2);
  Run(1.1f);  // the hearts have landed, the coins still fly
  EXPECT_EQ(m->countShowUI, 1);
  EXPECT_TRUE(Shown("Canvas/RewardLayer"));
  Run(2.f);
  EXPECT_EQ(m->countShowUI, 0);
  EXPECT_FALSE(Shown("Canvas/RewardLayer"));
}

TEST_F(Presenter, ASceneChangeMidFlightCreditsWhatHadNotLanded) {
  StartHome();
  GameConfig::SetGold(100);
  AddItemEffectManager::Instance()->ShowItemsUI(ItemType::Coin, 10, 1500);
  Run(1.3f);  // a few icons have landed
  float landed = GameConfig::Gold() - 100;
  EXPECT_GT(landed, 0.f);
  EXPECT_LT(landed, 1500.f);
  ReloadHome();
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 1600);
  Run(3.f);  // nothing lands twice
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 1600);
}

}  // namespace
