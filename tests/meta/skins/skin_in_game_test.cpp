// The skin pickup lying in a level: a hero touching it asks for a video, and a watched one dresses
// both heroes in the skin for this level only.
#include <gtest/gtest.h>

#include "meta/home_fixture.h"
#include "meta/skins/skin_popups.h"
#include "platformer/hero/stick_figure_renderer.h"
#include "platform/services/ad_network.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"

namespace {

class SkinPickup : public HomeFixture, public ::testing::WithParamInterface<bool> {
 protected:
  int WornIn(vx::Component* hero) {
    auto* f = hero ? hero->gameObject().GetComponentInChildren<StickFigureRenderer>(true) : nullptr;
    return f ? f->SkinNumber() : -1;
  }
};

TEST_P(SkinPickup, AWatchedVideoWearsTheSkinForThisLevel) {
  bool watched = GetParam();
  StartHome();
  if (!watched) vx::AdNetwork::script().closeRewardedEarly = true;
  ASSERT_TRUE(engine->LoadSceneNow("Level_1"));
  Run(2.5f);  // the entrance
  auto* fire = engine->FindObjectOfType<FireController>();
  ASSERT_NE(fire, nullptr);
  vx::GameObject* pickup = engine->Instantiate("Objects/SkinInGame", fire->transform().position());
  ASSERT_NE(pickup, nullptr);
  int skin = pickup->GetComponent<SkinInGame>()->skin;
  EXPECT_GE(skin, 0);
  EXPECT_FALSE(GameConfig::IsUnlockedSkin(skin));
  Run(3.f);
  EXPECT_EQ(pickup->activeSelf(), !watched);
  EXPECT_EQ(GameConfig::SelectedSkin(), watched ? skin : 0);
  EXPECT_EQ(WornIn(fire), watched ? skin : 0);
  EXPECT_EQ(WornIn(engine->FindObjectOfType<IceController>()), watched ? skin : 0);
  EXPECT_FALSE(GameConfig::IsUnlockedSkin(skin));
  // Back home the trial is over.
  ReloadHome();
  EXPECT_EQ(GameConfig::SelectedSkin(), 0);
}

INSTANTIATE_TEST_SUITE_P(Video, SkinPickup, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Watched" : "ClosedEarly"; });

}  // namespace
