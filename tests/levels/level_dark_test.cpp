// The dark-night level as drawn: coins and enemies outside the light are not drawn at all, and
// show once the light reaches them.
#include <gtest/gtest.h>

#include <string>

#include "core/game_config.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/render_system.h"
#include "platformer/level_kinds/light_control.h"
#include "support/frame_shot.h"
#include "support/test_world.h"

namespace {

// Checks what darkness hides by comparing pixels, not renderer state. The fixture opens Level_7
// offscreen, and each test samples one world point with the object active and again with it
// inactive. No world frame runs between the two samples, so the object's presence is the intended
// difference. Equal colours mean it left no trace at that point; differing colours mean it was
// drawn.
class DarkLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConfig::SetCurrentLevel(7);
    ASSERT_TRUE(world.engine.render().OpenOffscreen(1280, 720));
    ASSERT_TRUE(world.engine.LoadSceneNow("Level_7"));
    world.Seconds(2.f);  // past the entrance
    // A fatal failure here keeps the test body from running, so no test judges darkness in a level
    // that is not dark.
    ASSERT_TRUE(LightControl::Instance()->darkLevel());
  }
  // The colour of the frame at a world point.
  vxtest::Rgba At(vx::Vec2 w) {
    world.engine.render().DrawFrame();
    // The counter gives each sample its own file, so a later shot does not overwrite an earlier
    // one.
    std::string png = dir / ("shot" + std::to_string(shots++) + ".png");
    EXPECT_TRUE(world.engine.render().SaveScreenshot(png));
    vxtest::Shot shot(png);
    EXPECT_TRUE(shot.ok());
    vx::Vec2 p = world.engine.render().WorldToScreen(w);
    return shot.ok() ? shot.At(int(p.x), int(p.y)) : vxtest::Rgba{0, 0, 0, 0};
  }
  // Allows a difference of 2 per channel: red 100 matches 102 but not 103. Alpha is ignored.
  static bool Same(vxtest::Rgba a, vxtest::Rgba b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  }
  vxtest::TestWorld world;
  vxtest::TempDir dir;
  int shots = 0;
};

TEST_F(DarkLevel, CoinsAndEnemiesOutsideTheLightAreNotDrawn) {
  struct Case {
    const char* object;
  };
  for (const Case& c : {Case{"Coin 4"}, Case{"Red Enemy"}, Case{"Blue Enemy"}}) {
    vx::GameObject* o = world.engine.Find(c.object);
    ASSERT_NE(o, nullptr) << c.object;
    vx::Vec2 at = o->transform().position() + vx::Vec2{0, 0.3f};
    // Matching colours prove nothing about the dark unless the sampled point is outside the light.
    ASSERT_FALSE(LightControl::Instance()->IsInside(at)) << c.object;
    vxtest::Rgba shown = At(at);
    o->SetActive(false);
    vxtest::Rgba hidden = At(at);
    // Restored so the next case is drawn with this object present again.
    o->SetActive(true);
    EXPECT_TRUE(Same(shown, hidden)) << c.object << " shows through the dark: (" << shown.r << "," << shown.g << ","
                                     << shown.b << ") against (" << hidden.r << "," << hidden.g << "," << hidden.b
                                     << ")";
  }
}

TEST_F(DarkLevel, ACoinInsideTheLightIsDrawn) {
  vx::GameObject* coin = world.engine.Find("Coin 4");
  ASSERT_NE(coin, nullptr);
  // The light sits 1.5 above the steered hero; put the coin halfway there, off the hero's body.
  vx::Vec2 light = LightControl::Instance()->transform().position();
  coin->transform().SetPosition(light + vx::Vec2{1.0f, 0});
  world.Frames(1);
  vx::Vec2 at = coin->transform().position();
  ASSERT_TRUE(LightControl::Instance()->IsInside(at));
  vxtest::Rgba shown = At(at);
  coin->SetActive(false);
  vxtest::Rgba hidden = At(at);
  EXPECT_FALSE(Same(shown, hidden)) << "the coin in the light is not drawn";
  // A difference alone would also pass for a dimly drawn coin, so the red channel must be bright
  // too.
  EXPECT_GT(shown.r, 150) << "a lit coin is gold";
}

}  // namespace
