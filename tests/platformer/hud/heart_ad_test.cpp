#include <gtest/gtest.h>

#include "core/game_config.h"
#include "hud_fixture.h"
#include "platform/services/ad_network.h"
#include "platformer/hud/heart_in_game.h"
#include "services/services_fixture.h"

using hudtest::HudLevel;

namespace {

// The ad stand-in and a started API in a level with the HUD.
class HeartAd : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    engine.reset();  // the level brings its own engine
    world = std::make_unique<vxtest::TestWorld>();
    vx::AdNetwork::script().loadSeconds = 0.f;
    vx::AnalyticsSink::SetDataDir(dir.string());
  }
  void TearDown() override {
    level.reset();
    world.reset();
    ServicesFixture::TearDown();
  }
  void StartLevel() {
    level = std::make_unique<HudLevel>(*world, 3);
    vx::GameObject* o = world->engine.CreateObject("API");
    o->SetActive(false);
    API* api = o->AddComponent<API>();
    auto& i = api->AndroidApiInfor;
    i.IsUseReward = true;
    i.RewardId = "reward-1";
    i.TimeLoading = 0.2f;
    o->SetActive(true);
    for (int k = 0; k < 600 && !api->isApplied; ++k) world->Frames(1);
    ASSERT_TRUE(api->isApplied);
    world->Seconds(2.3f);  // the entrance; the video loads meanwhile
    heart = world->engine.Instantiate("HUD/HeartPickup", {1.5f, 0.4f});
    heart->GetComponent<HeartInGame>()->isAds = true;
  }
  // Walks the fire hero into the heart and waits for the video to end.
  void WalkIntoTheHeart() {
    level->Press("Controls/MovePad/Right");
    world->Seconds(0.8f);
    level->Release("Controls/MovePad/Right");
    world->Seconds(4.f);
  }
  std::unique_ptr<vxtest::TestWorld> world;
  std::unique_ptr<HudLevel> level;
  vx::GameObject* heart = nullptr;
};

TEST_F(HeartAd, AWatchedVideoGrantsTheHeartsAndReleasesTheControls) {
  GameConfig::SetHeart(1);
  StartLevel();
  WalkIntoTheHeart();
  EXPECT_FALSE(heart->activeSelf());
  EXPECT_EQ(GameConfig::Heart(), 1.f + GameConfig::HeartAdReward);
  EXPECT_EQ(level->Axis("Horizontal"), 0.f);
  EXPECT_EQ(CountLines(R"("param":"Impression","t")"), 1);
  EXPECT_EQ(CountLines(R"("param":"Completed")"), 1);
  EXPECT_EQ(CountLines(R"("value":"LiveInGame")"), 2);
}

TEST_F(HeartAd, AVideoClosedEarlyGrantsNothingAndLeavesTheHeart) {
  GameConfig::SetHeart(1);
  vx::AdNetwork::script().closeRewardedEarly = true;
  StartLevel();
  WalkIntoTheHeart();
  EXPECT_TRUE(heart->activeSelf());
  EXPECT_EQ(GameConfig::Heart(), 1.f);
  EXPECT_EQ(CountLines(R"("param":"Cancel")"), 1);
  EXPECT_EQ(CountLines(R"("param":"Completed")"), 0);
  // The ad heart is not the free one: taking nothing leaves the free heart's key alone.
  EXPECT_EQ(vx::SettingsStore::Current().GetInt(GameConfig::kKeyGetFreeHeart, 0), 0);
}

}  // namespace

namespace {

// No video ready: one touch is one request and one refusal, though all of the hero's colliders
// (body, pull field, attack) walk into the heart.
TEST_F(HeartAd, NoVideoReadyAnswersOneTouchOnce) {
  GameConfig::SetHeart(1);
  StartLevel();
  vx::AdNetwork::hasNetwork = false;
  WalkIntoTheHeart();
  EXPECT_TRUE(heart->activeSelf());
  EXPECT_EQ(GameConfig::Heart(), 1.f);
  EXPECT_EQ(CountLines(R"("param":"Cancel")"), 1);
}

}  // namespace
