// The HUD of a real level scene: the coin count follows the coins picked up in the level.
#include <gtest/gtest.h>

#include "core/game_config.h"
#include "platform/ui/ui_text.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "platformer/level/game_manager.h"
#include "support/test_world.h"

namespace {

TEST(LevelHud, CoinCountAddsTheCoinsPickedUpInTheLevel) {
  vxtest::TestWorld world;
  GameConfig::SetGold(100);
  ASSERT_TRUE(world.engine.LoadSceneNow("Level_1"));
  world.Frames(2);
  auto* hud = GamePlayCanvasController::Instance();
  auto text = [&] { return hud->coinText->GetComponent<vx::UIText>()->text; };
  EXPECT_EQ(text(), "100");
  GameManager::Instance()->CollectCoin(GameConfig::coinValue);
  world.Frames(1);
  EXPECT_EQ(text(), std::to_string(100 + GameConfig::coinValue));
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 100);  // nothing is paid before the win
}

}  // namespace
