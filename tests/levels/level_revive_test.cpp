// In a real level scene, a hero without hearts past a checkpoint stops time and opens the
// level's revive page; a watched video brings it back.
#include <gtest/gtest.h>

#include "core/game_config.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/level/level_manager.h"
#include "platformer/revive/time_rewards_hs.h"
#include "support/test_world.h"

namespace {

TEST(LevelRevive, NoHeartsAtACheckpointOpensTheRevivePageWithTimeStopped) {
  vxtest::TestWorld world;
  ASSERT_TRUE(world.engine.LoadSceneNow("Level_1"));
  world.Seconds(2.5f);
  GameConfig::SetHeart(0);
  auto* fire = FireController::Instance();
  auto* flag = world.engine.CreateObject("Flag");
  flag->transform().SetPosition(fire->transform().position());
  LevelManager::Instance()->SetCheckPoint(true, flag->transform());
  fire->DeadFire();
  world.Seconds(0.5f);
  EXPECT_EQ(vx::Time::timeScale, 0);
  auto* page = world.engine.FindObjectOfType<TimeRewardsHS>(true);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->gameObject().activeInHierarchy());
  vx::Time::timeScale = 1;
}

}  // namespace
