// How the shipped level looks in the drawn frame: the HUD's counts and badges, the heroes'
// entrance from the drain and the magnet field.
#include <gtest/gtest.h>

#include <string>

#include "core/game_config.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/hero_fx.h"
#include "platformer/hero/magnet_clock.h"
#include "platformer/hero/magnet_field_look.h"
#include "support/draw_order.h"
#include "support/frame_shot.h"
#include "support/test_world.h"

namespace {

class LevelLooks : public ::testing::Test {
 protected:
  void Load() {
    GameConfig::SetCurrentLevel(1);
    ASSERT_TRUE(world.engine.render().OpenOffscreen(1280, 720));
    ASSERT_TRUE(world.engine.LoadSceneNow("Level_1"));
    world.Frames(2);
  }
  void TearDown() override { MagnetClock::timeLeft = 0; }
  std::unique_ptr<vxtest::Shot> Frame() {
    world.engine.render().DrawFrame();
    std::string png = dir / ("shot" + std::to_string(shots++) + ".png");
    EXPECT_TRUE(world.engine.render().SaveScreenshot(png));
    return std::make_unique<vxtest::Shot>(png);
  }
  vx::UIArea Area(const std::string& path) {
    vx::GameObject* o = world.engine.Find("HUD/" + path);
    EXPECT_NE(o, nullptr) << path;
    return o ? vx::UIRect::AreaOf(*o) : vx::UIArea{};
  }
  static bool White(vxtest::Rgba p) { return p.r > 235 && p.g > 235 && p.b > 235; }
  vxtest::TestWorld world;
  vxtest::TempDir dir;
  int shots = 0;
};

// However long the count, its white digits stay clear of the coin icon and inside the badge.
TEST_F(LevelLooks, TheCoinCountNeverRunsIntoItsIcon) {
  for (int gold : {0, 1300, 99999, 1234567}) {
    GameConfig::SetGold(float(gold));
    Load();
    vx::UIArea icon = Area("GamePanel/CoinBadge/CoinIcon"), badge = Area("GamePanel/CoinBadge");
    auto shot = Frame();
    ASSERT_TRUE(shot->ok());
    int intoIcon = 0, pastBadge = 0;
    for (int y = int(badge.position.y) + 4; y < int(badge.position.y + badge.size.y) - 4; ++y) {
      for (int x = int(icon.Center().x); x <= int(icon.position.x + icon.size.x) + 2; ++x) intoIcon += White(shot->At(x, y));
      for (int x = int(badge.position.x + badge.size.x) + 1; x < int(badge.position.x + badge.size.x) + 12; ++x)
        pastBadge += White(shot->At(x, y));
    }
    EXPECT_EQ(intoIcon, 0) << gold;
    EXPECT_EQ(pastBadge, 0) << gold;
  }
}

// The "-1" badge shows beside the magnet timer, not over it.
TEST_F(LevelLooks, TheHeartBadgeLeavesTheMagnetTimerUncovered) {
  Load();
  world.engine.Find("HUD/GamePanel/MagnetPanel")->SetActive(true);
  vx::UIArea timer = Area("GamePanel/MagnetPanel");
  auto before = Frame();
  HeroFx::ShowHeartMinus(1);
  world.Seconds(0.4f);
  ASSERT_TRUE(world.engine.Find("HUD/GamePanel/HeartMinus")->activeInHierarchy());
  auto after = Frame();
  int changed = 0;
  for (int y = int(timer.position.y); y < int(timer.position.y + timer.size.y); ++y)
    for (int x = int(timer.position.x); x < int(timer.position.x + timer.size.x); ++x) {
      vxtest::Rgba a = before->At(x, y), b = after->At(x, y);
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
    }
  EXPECT_EQ(changed, 0);
  // The badge itself is drawn: its white "-1" shows.
  vx::UIArea badge = Area("GamePanel/HeartMinus/Value");
  int white = 0;
  for (int y = int(badge.position.y); y < int(badge.position.y + badge.size.y); ++y)
    for (int x = int(badge.position.x); x < int(badge.position.x + badge.size.x); ++x) white += White(after->At(x, y));
  EXPECT_GT(white, 20);
}

// The heroes rise out of the drain: drawn behind the floor until the entrance ends, so their legs
// never show below it, and in front of it afterwards.
TEST_F(LevelLooks, HeroesRiseFromBehindTheFloorDuringTheEntrance) {
  Load();
  auto* fire = FireController::Instance();
  vx::GameObject* ground = world.engine.Find("Ground 1");
  ASSERT_NE(ground, nullptr);
  const vx::Renderer* floor = ground->GetComponent<vx::Renderer>();
  const vx::Renderer* body = fire->meshRenderer;
  ASSERT_FALSE(fire->startPlayer);
  EXPECT_LT(vxtest::DrawIndex(world.engine, body), vxtest::DrawIndex(world.engine, floor));
  for (int i = 0; i < 300 && !fire->startPlayer; ++i) world.Frames(1);
  ASSERT_TRUE(fire->startPlayer);
  EXPECT_GT(vxtest::DrawIndex(world.engine, body), vxtest::DrawIndex(world.engine, floor));
}

// The magnet field is a soft golden disc around the hero, not a square outline.
TEST_F(LevelLooks, TheMagnetFieldIsDrawnAsAGoldenDisc) {
  Load();
  auto* fire = FireController::Instance();
  for (int i = 0; i < 300 && !fire->startPlayer; ++i) world.Frames(1);
  ASSERT_TRUE(fire->startPlayer);
  vx::GameObject* field = fire->Magnet.Get();
  ASSERT_NE(field, nullptr);
  ASSERT_NE(field->GetComponent<MagnetFieldLook>(), nullptr);
  vx::Vec2 c = field->transform().position();
  // A point inside the field, off the hero's body, and one on the square the old outline drew.
  vx::Vec2 inside = world.engine.render().WorldToScreen(c + vx::Vec2{1.6f, 0.9f});
  vx::Vec2 corner = world.engine.render().WorldToScreen(c + vx::Vec2{0.55f, 0.55f});
  auto off = Frame();
  MagnetClock::timeLeft = 30;
  fire->CheckMagnet();
  world.Frames(1);
  ASSERT_TRUE(field->activeInHierarchy());
  auto on = Frame();
  vxtest::Rgba a = off->At(int(inside.x), int(inside.y)), b = on->At(int(inside.x), int(inside.y));
  EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 6) << "no field inside the pull";
  vxtest::Rgba ca = off->At(int(corner.x), int(corner.y)), cb = on->At(int(corner.x), int(corner.y));
  EXPECT_LT(std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b), 60) << "a hard outline is drawn";
}

// Level 7's goo is a mound of tar that slopes to the floor at its ends, not a dark block.
TEST_F(LevelLooks, TheGooSlopesDownToTheFloorAtItsEnds) {
  GameConfig::SetCurrentLevel(1);  // lit, so the goo is drawn in the open
  ASSERT_TRUE(world.engine.render().OpenOffscreen(1280, 720));
  ASSERT_TRUE(world.engine.LoadSceneNow("Level_7"));
  world.Frames(2);
  vx::GameObject* goo = world.engine.Find("Goo");
  ASSERT_NE(goo, nullptr);
  auto shot = Frame();
  auto dark = [&](vx::Vec2 local) {
    vx::Vec2 p = world.engine.render().WorldToScreen(goo->transform().position() + local);
    vxtest::Rgba c = shot->At(int(p.x), int(p.y));
    return c.r < 90 && c.g < 90 && c.b < 110;
  };
  // The look's bottom lies on the floor; this level makes it 1.4 wide and 0.6 high.
  float half = 0.7f;
  EXPECT_TRUE(dark({0, 0.45f})) << "the middle stands high";
  EXPECT_TRUE(dark({-half * 0.9f, 0.05f})) << "the ends lie on the floor";
  EXPECT_FALSE(dark({-half * 0.93f, 0.5f})) << "a top corner: the goo is drawn as a box";
  EXPECT_FALSE(dark({half * 0.93f, 0.5f})) << "a top corner: the goo is drawn as a box";
}

}  // namespace
