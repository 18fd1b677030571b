// The skin shop of the shipped home screen: the coin draw, and the skins it gives worn by both
// heroes in the next level; trials end back home.
#include <gtest/gtest.h>

#include <algorithm>

#include "meta/home_fixture.h"
#include "meta/skins/skin_shop_mgr.h"
#include "platformer/hero/stick_figure_renderer.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"

namespace {

class Shop : public HomeFixture {
 protected:
  void OpenCoinTab() {
    Click("Canvas/HomePanel/ShopButton");
    Run(0.2f);
    Click("Canvas/SkinPanel/Window/TabCoin");
    Run(0.1f);
  }
  int WornIn(vx::Component* hero) {
    auto* f = hero ? hero->gameObject().GetComponentInChildren<StickFigureRenderer>(true) : nullptr;
    return f ? f->SkinNumber() : -1;
  }
};

TEST_F(Shop, ACoinSkinDrawnIsWornByBothHeroesInTheNextLevel) {
  StartHome([] { GameConfig::SetGold(25000); });
  OpenCoinTab();
  EXPECT_EQ(Text("Canvas/SkinPanel/Window/BuyRandomButton/Cost"), "20000");
  Click("Canvas/SkinPanel/Window/BuyRandomButton");
  SkinShopMgr::Instance()->StartRandom();  // a second ask during the draw
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 5000);
  EXPECT_EQ(GameConfig::RandomCount(), 1);
  EXPECT_EQ(Text("Canvas/SkinPanel/Window/BuyRandomButton/Cost"), "30000");
  Run(2.5f);  // up to 19 steps of 0.1 s
  int skin = GameConfig::SelectedSkin();
  EXPECT_NE(std::find(GameConfig::skinCoinDefaults.begin(), GameConfig::skinCoinDefaults.end(), skin),
            GameConfig::skinCoinDefaults.end());
  EXPECT_TRUE(GameConfig::IsUnlockedSkin(skin));
  EXPECT_EQ(SkinCatalogue::UnownedCoinSkins().size(), 5u);
  // The draw with too few coins asks for a video instead and charges nothing.
  Click("Canvas/SkinPanel/Window/BuyRandomButton");
  EXPECT_TRUE(Shown("Canvas/SkinPanel/Window/CoinRequest"));
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 5000);
  ASSERT_TRUE(engine->LoadSceneNow("Level_1"));
  Run(0.5f);
  EXPECT_EQ(WornIn(engine->FindObjectOfType<FireController>()), skin);
  EXPECT_EQ(WornIn(engine->FindObjectOfType<IceController>()), skin);
}

TEST_F(Shop, TheLastCoinSkinIsDrawnAtOnce) {
  StartHome([] {
    GameConfig::SetGold(90000);
    for (int s : {6, 7, 8, 10, 11}) GameConfig::UnlockSkin(s);
  });
  OpenCoinTab();
  Click("Canvas/SkinPanel/Window/BuyRandomButton");
  Run(0.1f);
  EXPECT_EQ(GameConfig::SelectedSkin(), 15);
  EXPECT_FALSE(Shown("Canvas/SkinPanel/Window/BuyRandomButton"));
}

TEST_F(Shop, ATrialIsOverWhenHomeComesBack) {
  StartHome([] {
    GameConfig::UnlockSkin(7);
    GameConfig::SetSelectedSkin(7);
  });
  SkinCatalogue::TrySkin(14);
  EXPECT_EQ(GameConfig::SelectedSkin(), 14);
  EXPECT_EQ(GameConfig::LastSelectedSkin(), 7);
  ReloadHome();
  EXPECT_EQ(GameConfig::SelectedSkin(), 7);
  EXPECT_EQ(GameConfig::LastSelectedSkin(), 100);
}

TEST_F(Shop, RescueSkinsOfferATrialBeforeTheirLevelAndAVideoAfter) {
  StartHome([] { GameConfig::SetCurrentLevel(10); });
  Click("Canvas/HomePanel/ShopButton");
  Run(0.2f);
  auto* shop = SkinShopMgr::Instance();
  // Skin 1 is the remote list's second rescue skin: freed at level 14.
  shop->CheckSkin(1, SkinShopType::Rescue);
  EXPECT_TRUE(Shown("Canvas/SkinPanel/Window/TryButton"));
  EXPECT_FALSE(Shown("Canvas/SkinPanel/Window/GetAdsButton"));
  GameConfig::SetCurrentLevel(14);
  shop->CheckSkin(1, SkinShopType::Rescue);
  EXPECT_FALSE(Shown("Canvas/SkinPanel/Window/TryButton"));
  EXPECT_TRUE(Shown("Canvas/SkinPanel/Window/GetAdsButton"));
}

}  // namespace
