// The pickups in a level reach the gameplay HUD of the scene: a free magnet taken by the steered
// hero must fly to the counter, start the magnet countdown and switch on the hero's pull field.
#include <gtest/gtest.h>

#include "core/game_config.h"
#include "hud_fixture.h"
#include "level_objects/collectibles/magnet_item.h"
#include "platform/settings_store.h"

namespace {

using hudtest::HudLevel;

class PickupWiringTest : public ::testing::Test {
 protected:
  vxtest::TestWorld world;
};

TEST_F(PickupWiringTest, AFreeMagnetTakenInTheLevelStartsTheCountdownAndThePullField) {
  vx::SettingsStore::Current().SetInt("GetFreeMagnet", 0);
  GameConfig::SetMagnetTime(0);
  HudLevel l(world, 6);
  l.Entrance();
  vx::GameObject* magnet = world.engine.Instantiate("Objects/Magnet", {1.5f, 0.5f});
  l.Press("Controls/MovePad/Right");
  world.Seconds(0.8f);
  l.Release("Controls/MovePad/Right");
  ASSERT_FALSE(magnet->activeSelf());
  world.Seconds(2.5f);  // the picture flies to the counter first
  EXPECT_GT(MagnetClock::TimeLeft(), 0.f);
  EXPECT_LT(GameConfig::MagnetTime(), 90.f);  // the countdown spends it
  vx::Transform* field = l.fire->transform().Find("Magnet");
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->gameObject().activeSelf());
}

TEST_F(PickupWiringTest, WithTheHudGoneAPickupStillCreditsAndNothingFlies) {
  vx::SettingsStore::Current().SetInt("GetFreeMagnet", 0);
  GameConfig::SetMagnetTime(0);
  HudLevel l(world, 6);
  l.Entrance();
  world.engine.Destroy(l.hudRoot);
  world.Frames(1);
  vx::GameObject* magnet = world.engine.Instantiate("Objects/Magnet", {1.5f, 0.5f});
  l.fire->transform().SetPosition({1.5f, 0.f});
  world.Seconds(0.5f);
  ASSERT_FALSE(magnet->activeSelf());
  EXPECT_GT(GameConfig::MagnetTime(), 0.f);
  EXPECT_EQ(world.engine.Find("MagnetFake"), nullptr);
}

}  // namespace
