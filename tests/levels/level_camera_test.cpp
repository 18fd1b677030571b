// Every shipped level (the campaign and the mechanism test levels) at every window shape from 4:3
// to 21:9 and at 800x600: as the level opens, both heroes, their doors and their enemies are drawn
// inside the frame and clear of the on-screen controls, and the HUD sits on the window's corners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_config.h"
#include "level_objects/doors/open_door.h"
#include "level_objects/enemies/enemy_control.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/render/camera_follow.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_rect.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "support/frame_shot.h"
#include "support/test_world.h"

namespace {

struct WindowShape {
  const char* name;
  int w, h;
};

const WindowShape kShapes[] = {
    {"16x9", 1280, 720},   {"4x3", 1024, 768}, {"800x600", 800, 600}, {"16x10", 1440, 900},
    {"21x9", 1680, 720},   {"21x9_wide", 2520, 1080}, {"3x2", 1080, 720},
};

// A rectangle of window pixels.
struct Box {
  vx::Vec2 min, max;
  bool Intersects(const Box& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  bool Inside(vx::Vec2 size) const { return min.x >= 0 && min.y >= 0 && max.x <= size.x && max.y <= size.y; }
};

// A world rectangle as the frame shows it.
Box OnScreen(vx::RenderSystem& r, vx::Vec2 worldMin, vx::Vec2 worldMax) {
  vx::Vec2 a = r.WorldToScreen(worldMin), b = r.WorldToScreen(worldMax);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Where a HUD element is drawn, in window pixels.
Box HudBox(vx::RenderSystem& r, vx::Engine& e, const std::string& path) {
  vx::GameObject* o = e.Find(path);
  EXPECT_NE(o, nullptr) << path;
  if (!o) return {};
  vx::UIArea a = vx::UIRect::AreaOf(*o);
  return {r.ReferenceToWindow(a.position), r.ReferenceToWindow(a.position + a.size)};
}

// Whether the frame draws a renderer of the object or of one of its children.
bool Drawn(vx::Engine& e, const vx::GameObject& o) {
  auto order = e.render().DrawOrder(false);
  for (auto* r : order)
    for (const vx::Transform* t = &r->transform(); t; t = t->parent())
      if (&t->gameObject() == &o) return true;
  return false;
}

std::vector<std::string> ShippedLevels(vx::Engine& e) {
  std::vector<std::string> out;
  for (auto& s : e.project().buildList)
    if (s.rfind("Level_", 0) == 0 || s.rfind("Test_", 0) == 0) out.push_back(s);
  return out;
}

class LevelCamera : public ::testing::TestWithParam<WindowShape> {};

TEST_P(LevelCamera, EveryLevelOpensWithItsHeroesDoorsAndEnemiesInView) {
  const WindowShape& shape = GetParam();
  vxtest::TestWorld world;
  vx::Engine& e = world.engine;
  ASSERT_TRUE(e.render().OpenOffscreen(shape.w, shape.h));
  vx::RenderSystem& r = e.render();
  const vx::Vec2 frame{float(shape.w), float(shape.h)};
  auto levels = ShippedLevels(e);
  ASSERT_GE(levels.size(), 10u);
  for (const std::string& level : levels) {
    SCOPED_TRACE(level);
    if (level.rfind("Level_", 0) == 0) GameConfig::SetCurrentLevel(std::stoi(level.substr(6)));
    ASSERT_TRUE(e.LoadSceneNow(level));
    world.Seconds(0.5f);  // the heroes are coming in; a level larger than the window shows all of itself
    ASSERT_EQ(e.activeSceneName(), level) << "the level was refused";
    r.DrawFrame();
    const Box controls[] = {HudBox(r, e, "HUD/Controls/MovePad"), HudBox(r, e, "HUD/Controls/JumpButton"),
                            HudBox(r, e, "HUD/Controls/SwapButton")};

    struct Piece {
      std::string what;
      const vx::GameObject* object;
      vx::Vec2 min, max;  // around its position, world units
    };
    std::vector<Piece> pieces;
    for (auto* hero : std::vector<vx::Component*>{e.FindObjectOfType<FireController>(), e.FindObjectOfType<IceController>()})
      if (hero) pieces.push_back({"hero " + hero->gameObject().name, &hero->gameObject(), {-0.3f, 0.f}, {0.3f, 1.2f}});
    for (auto* enemy : e.FindObjectsOfType<EnemyControl>())
      pieces.push_back({"enemy " + enemy->gameObject().name, &enemy->gameObject(), {-0.3f, 0.f}, {0.3f, 1.f}});
    for (auto* door : e.FindObjectsOfType<OpenDoor>())
      pieces.push_back({"door " + door->gameObject().name, &door->gameObject(), {-0.4f, 0.f}, {0.4f, 1.2f}});
    for (auto* door : e.FindObjectsOfType<openDoorIce>())
      pieces.push_back({"door " + door->gameObject().name, &door->gameObject(), {-0.4f, 0.f}, {0.4f, 1.2f}});
    EXPECT_GE(pieces.size(), 4u);
    for (const Piece& p : pieces) {
      SCOPED_TRACE(p.what);
      vx::Vec2 at = p.object->transform().position();
      Box b = OnScreen(r, at + p.min, at + p.max);
      EXPECT_TRUE(Drawn(e, *p.object));
      EXPECT_TRUE(b.Inside(frame)) << "at (" << b.min.x << ", " << b.min.y << ") - (" << b.max.x << ", " << b.max.y
                                   << ") of " << shape.w << "x" << shape.h;
      for (const Box& c : controls) EXPECT_FALSE(b.Intersects(c)) << "behind an on-screen control";
    }
    // Level 9's lift goes down into a pit by the tower; the swap button must leave it in sight.
    if (level == "Level_9") {
      Box pit = OnScreen(r, {4.4f, -4.2f}, {6.6f, -2.6f});
      EXPECT_TRUE(pit.Inside(frame));
      EXPECT_FALSE(pit.Intersects(controls[2]));
      EXPECT_FALSE(pit.Intersects(controls[1]));
    }
    // No zoom button while the level opens; afterwards only where the level is larger than the view.
    vx::GameObject* zoom = e.Find("HUD/Controls/ZoomButton");
    ASSERT_NE(zoom, nullptr);
    EXPECT_FALSE(zoom->activeInHierarchy());
  }
}

// The HUD is laid out over the whole window: its corner buttons are drawn in the window's corners
// whatever its shape (read back from the frame's pixels), not inside a 16:9 box in the middle.
TEST_P(LevelCamera, TheHudSitsOnTheWindowsCornersAndEdges) {
  const WindowShape& shape = GetParam();
  vxtest::TestWorld world;
  vxtest::TempDir dir;
  vx::Engine& e = world.engine;
  ASSERT_TRUE(e.render().OpenOffscreen(shape.w, shape.h));
  vx::RenderSystem& r = e.render();
  GameConfig::SetCurrentLevel(1);
  ASSERT_TRUE(e.LoadSceneNow("Level_1"));
  world.Seconds(2.5f);
  r.DrawFrame();
  std::string png = dir / "hud.png";
  ASSERT_TRUE(r.SaveScreenshot(png));
  vxtest::Shot shot(png);
  ASSERT_TRUE(shot.ok());
  // The HUD's scale: the 1280x720 layout fitted inside the window.
  float s = std::min(shape.w / 1280.f, shape.h / 720.f);
  struct Corner {
    const char* path;
    vx::Vec2 edgeGap;  // from the corner it belongs to, reference pixels at most
    bool right, bottom;
  };
  const Corner corners[] = {
      {"HUD/GamePanel/HeartBadge", {24, 20}, false, false},
      {"HUD/GamePanel/PauseButton", {24, 20}, true, false},
      {"HUD/Controls/MovePad", {40, 40}, false, true},
      {"HUD/Controls/JumpButton", {40, 40}, true, true},
  };
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.path);
    Box b = HudBox(r, e, c.path);
    float gapX = c.right ? shape.w - b.max.x : b.min.x;
    float gapY = c.bottom ? shape.h - b.max.y : b.min.y;
    EXPECT_GE(gapX, 0);
    EXPECT_GE(gapY, 0);
    EXPECT_LE(gapX, c.edgeGap.x * s + 1);
    EXPECT_LE(gapY, c.edgeGap.y * s + 1);
  }
  // The pause button's orange is where the layout puts it.
  Box pause = HudBox(r, e, "HUD/GamePanel/PauseButton");
  vxtest::Rgba p = shot.At(int(pause.min.x + 14 * s), int((pause.min.y + pause.max.y) * 0.5f));
  EXPECT_GT(p.r, 200);
  EXPECT_GT(p.g, 120);
  EXPECT_LT(p.b, 90);
  // The title stays centred along the top edge.
  Box title = HudBox(r, e, "HUD/GamePanel/LevelTitle");
  EXPECT_NEAR((title.min.x + title.max.x) * 0.5f, shape.w * 0.5f, 1);
  EXPECT_LE(title.min.y, 20 * s + 1);
  // A click where the pause button is drawn opens the pause page.
  vx::Vec2 at = (pause.min + pause.max) * 0.5f;
  e.input().SetPointer(at, true);
  world.Frames(1);
  e.input().SetPointer(at, false);
  world.Frames(2);
  auto* hud = GamePlayCanvasController::Instance();
  ASSERT_TRUE(hud->pausePanelObject);
  EXPECT_TRUE(hud->pausePanelObject->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelCamera, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
