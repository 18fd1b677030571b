#include <gtest/gtest.h>

#include "level_objects/collectibles/coin_item.h"
#include "level_objects/collectibles/magnet_item.h"
#include "level_objects/doors/level_fixture.h"
#include "level_objects/doors/object_animator.h"
#include "platform/physics/collider2d.h"
#include "platform/services/ad_network.h"
#include "platform/settings_store.h"
#include "services/api.h"

namespace {

using lvtest::LevelFixture;

class CoinTest : public LevelFixture {
 protected:
  // The hero's magnet field: a trigger tagged "Magnet" on a child of the hero.
  vx::GameObject* MagnetField(HeroController* h, float radius) {
    auto* field = world.Spawn({{"name", "MagnetField"}, {"tag", "Magnet"}, {"layer", "Player"},
                               {"components", {{{"type", "CircleCollider2D"}, {"radius", radius}, {"isTrigger", true}}}}});
    field->transform().SetParent(&h->transform(), false);
    field->transform().SetLocalPosition({0, 0.5f});
    return field;
  }
};

TEST_F(CoinTest, ATouchedCoinPaysOneCoinValueOnceAndPlaysItsCollectClip) {
  auto* coin = Place("Objects/Coin", {3, 0.5f});
  Entrance();
  int before = gm()->coinCollectOfLevel;
  fire->transform().SetPosition({3, 0});
  Put(ice, {3, 0}, 0.1f);  // both heroes reach it in the same step
  EXPECT_EQ(gm()->coinCollectOfLevel - before, GameConfig::coinValue);
  EXPECT_EQ(coin->GetComponent<ObjectAnimator>()->PlayCount("coinCollect"), 1);
  world.Seconds(0.4f);
  EXPECT_FALSE(coin->activeSelf());  // the template's clip takes it away
  EXPECT_EQ(std::count(Vibration::Played().begin(), Vibration::Played().end(), HapticTypes::MediumImpact), 1);
}

TEST_F(CoinTest, ALaterClipCancelsTheCollectClipsHideAndEachClipIsCountedOnItsOwn) {
  auto* coin = Place("Objects/Coin", {3, 0.5f});
  Entrance();
  auto* anim = coin->GetComponent<ObjectAnimator>();
  EXPECT_EQ(anim->PlayCount("coinCollect"), 0);  // ready from the start, not yet played
  anim->Play("coinCollect");
  anim->Play("a_clip_named_after_the_start_with_a_long_name");
  world.Seconds(0.4f);
  EXPECT_TRUE(coin->activeSelf());  // the hide belonged to the clip that was replaced
  EXPECT_EQ(anim->state, "a_clip_named_after_the_start_with_a_long_name");
  anim->Play("coinCollect");
  world.Seconds(0.4f);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(anim->PlayCount("coinCollect"), 2);
  EXPECT_EQ(anim->PlayCount("a_clip_named_after_the_start_with_a_long_name"), 1);
  EXPECT_EQ(anim->PlayCount("never"), 0);
}

TEST_F(CoinTest, TheMagnetPullsACoinAtAFixedStepPerFrameAndPaysOnArrival) {
  auto* coin = Place("Objects/Coin", {3, 0.6f});
  Entrance();
  auto* item = coin->GetComponent<CoinItem>();
  MagnetField(fire, 3.2f);
  world.Frames(2);
  ASSERT_TRUE(item->isMove);
  EXPECT_EQ(item->targetMove.Get(), &fire->gameObject());
  vx::Vec2 a = coin->transform().position();
  world.Frames(1);
  vx::Vec2 b = coin->transform().position();
  EXPECT_NEAR((b - a).Length(), CoinItem::kStep, 1e-3);  // per frame, not per second
  EXPECT_EQ(gm()->coinCollectOfLevel, 0);  // flying coins ignore the hero's touch
  world.Seconds(0.5f);
  EXPECT_FALSE(item->isMove);
  EXPECT_EQ(gm()->coinCollectOfLevel, GameConfig::coinValue);
  EXPECT_NEAR((coin->transform().position() - (fire->transform().position() + item->offset)).Length(), 0, 0.11);
}

TEST_F(CoinTest, ACoinAlreadyTargetedIgnoresAnotherMagnet) {
  auto* coin = Place("Objects/Coin", {-2, 0.6f});
  Entrance();
  auto* item = coin->GetComponent<CoinItem>();
  MagnetField(fire, 2.5f);
  world.Frames(2);
  ASSERT_EQ(item->targetMove.Get(), &fire->gameObject());
  MagnetField(ice, 2.5f);
  world.Frames(2);
  EXPECT_EQ(item->targetMove.Get(), &fire->gameObject());
}

class MagnetTest : public LevelFixture {
 protected:
  // No HUD here: the pickups credit everything themselves (the HUD's flight is tested with the HUD).
  void SetUp() override {
    LevelFixture::SetUp();
    GameConfig::SetMagnetTime(0);
    API::isEditor = false;
  }
  void TearDown() override {
    API::isEditor = false;
    vx::AdNetwork::hasNetwork = true;
    LevelFixture::TearDown();
  }
};

TEST_F(MagnetTest, TheFreeMagnetGrantsTheRemoteSecondsOnceInTheWholeGame) {
  auto* m = Place("Objects/Magnet", {3, 0.5f});
  auto* ad = Place("Objects/MagnetAds", {30, 0.5f});
  Entrance();
  float grant = API::Instance()->gameRemote.MagnetTime;
  ASSERT_GT(grant, 0);
  Put(fire, {3, 0}, 0.2f);
  EXPECT_FALSE(m->activeSelf());
  EXPECT_FLOAT_EQ(GameConfig::MagnetTime(), grant);
  EXPECT_EQ(vx::SettingsStore::Current().GetInt("GetFreeMagnet"), 1);
  // A later level: the free magnet is gone at start, the ad magnet never is.
  auto* later = Place("Objects/Magnet", {40, 0.5f});
  auto* laterAd = Place("Objects/MagnetAds", {50, 0.5f});
  world.Frames(2);
  EXPECT_FALSE(later->activeSelf());
  EXPECT_TRUE(laterAd->activeSelf());
  EXPECT_TRUE(ad->activeSelf());
  EXPECT_EQ(laterAd->GetComponent<MagnetItem>()->playingAnimation, "free");
}

TEST_F(MagnetTest, AnAdMagnetGrantsOnlyForAWatchedVideo) {
  auto* ad = Place("Objects/MagnetAds", {3, 0.5f});
  Entrance();
  // No video to show: the refusal grants nothing and the magnet stays.
  vx::AdNetwork::hasNetwork = false;
  Put(fire, {3, 0}, 0.3f);
  world.Seconds(0.2f);
  EXPECT_TRUE(ad->activeSelf());
  EXPECT_FLOAT_EQ(GameConfig::MagnetTime(), 0);
  Put(fire, {0, 0}, 0.2f);
  // A watched video (the editor's fake ads) grants and takes the magnet away.
  API::isEditor = true;
  API::Instance()->DisableAdsFake = true;
  Put(fire, {3, 0}, 0.3f);
  EXPECT_FALSE(ad->activeSelf());
  EXPECT_FLOAT_EQ(GameConfig::MagnetTime(), API::Instance()->gameRemote.MagnetTime);
  EXPECT_EQ(vx::SettingsStore::Current().GetInt("GetFreeMagnet"), 0);  // the ad magnet is not the free one
}

}  // namespace
