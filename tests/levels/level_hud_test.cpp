// The HUD of a real level scene: the coin count follows the coins picked up in the level, and the
// enemy-down markers light when the heroes win level 1 by its shipped solution.
#include <gtest/gtest.h>

#include <string>

#include "core/game_config.h"
#include "platform/ui/ui_text.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "platformer/level/game_manager.h"
#include "platform/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_rect.h"
#include "support/frame_shot.h"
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

// The marker's centre in the drawn frame is its white check once that side's enemy is down.
TEST(LevelHud, EnemyDownMarkersLightAfterEachKillInLevelOne) {
  vxtest::TestWorld world;
  vxtest::TempDir dir;
  GameConfig::SetCurrentLevel(1);
  ASSERT_TRUE(world.engine.render().OpenOffscreen(1280, 720));
  ASSERT_TRUE(world.engine.LoadSceneNow("Level_1"));
  std::string error;
  ASSERT_TRUE(world.engine.input().LoadScript(std::string(VEXLOR_SOURCE_ASSETS) + "/levels/solutions/Level_1.jsonl", error))
      << error;
  int shots = 0;
  auto markerIsWhite = [&](const char* marker) {
    world.engine.render().DrawFrame();
    std::string png = dir / ("shot" + std::to_string(shots++) + ".png");
    EXPECT_TRUE(world.engine.render().SaveScreenshot(png));
    vxtest::Shot shot(png);
    vx::GameObject* m = world.engine.Find(std::string("HUD/GamePanel/") + marker);
    EXPECT_NE(m, nullptr) << marker;
    if (!shot.ok() || !m) return false;
    vx::Vec2 c = vx::UIRect::AreaOf(*m).Center();
    vxtest::Rgba p = shot.At(int(c.x), int(c.y));
    return p.r > 235 && p.g > 235 && p.b > 235;
  };
  world.Frames(30);
  EXPECT_FALSE(markerIsWhite("KillRedEnemy"));
  EXPECT_FALSE(markerIsWhite("KillBlueEnemy"));
  auto* gm = GameManager::Instance();
  for (int i = 0; i < 1500 && !gm->redWin; ++i) world.Frames(1);
  ASSERT_TRUE(gm->redWin) << "the fire hero never got its enemy";
  world.Seconds(0.5f);
  EXPECT_TRUE(markerIsWhite("KillRedEnemy"));
  EXPECT_FALSE(markerIsWhite("KillBlueEnemy"));
  for (int i = 0; i < 1500 && !gm->blueWin; ++i) world.Frames(1);
  ASSERT_TRUE(gm->blueWin) << "the ice hero never got its enemy";
  world.Seconds(0.5f);
  EXPECT_TRUE(markerIsWhite("KillBlueEnemy"));
}

}  // namespace
