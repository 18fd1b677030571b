// The level camera: the follow of the steered hero through a level wider than the screen, the
// zoom-out view with its joystick and pan keys, zoom zones, the shake and the group-framing rig.
// The wide level is level 1 stretched to three screens, built from the shipped templates.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/game_config.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_follow.h"
#include "platform/render/camera_zoom_zone.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platformer/camera/camera_controll.h"
#include "platformer/camera/camera_controller.h"
#include "platformer/camera/camera_shake_lps.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hud/single_joystick.h"
#include "platformer/level/game_manager.h"
#include "support/input_events.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr float kRight = 50.2f;  // the wide level's right bound

// The shipped assets with level 1 replaced by a three-screen version of itself: the ground runs
// on to x = 50, the enemies wait at the far end, the coins are gone.
vx::EngineOptions WideLevelAssets(const vxtest::TempDir& dir) {
  fs::path root = dir.path / "assets";
  fs::create_directories(root / "scenes");
  for (auto& e : fs::directory_iterator(VEXLOR_SOURCE_ASSETS))
    if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), root / e.path().filename());
  for (auto& e : fs::directory_iterator(fs::path(VEXLOR_SOURCE_ASSETS) / "scenes"))
    if (e.path().filename() != "Level_1.json") fs::create_symlink(e.path(), root / "scenes" / e.path().filename());
  json level = json::parse(std::ifstream(fs::path(VEXLOR_SOURCE_ASSETS) / "scenes/Level_1.json"));
  json objects = json::array();
  for (auto& o : level["objects"]) {
    std::string name = o["name"];
    if (name.rfind("Coin", 0) == 0) continue;
    if (name == "Level")
      o["children"] = json::parse(R"([{"name": "Main Camera", "components": [{"type": "CameraFollow",
          "useBounds": true, "boundsMin": [-10.1, -5.7], "boundsMax": [50.2, 5.7]}]}])");
    if (name == "Ground 1") {
      o["position"] = {20, -4.15};
      o.erase("children");
      for (auto& c : o["components"]) c["size"] = {61, 3.1};
    }
    if (name == "Wall 6") o["position"] = {50.35, 0};
    if (name == "Red Enemy") o["position"] = {44, -2.6};
    if (name == "Blue Enemy") o["position"] = {47, -2.6};
    objects.push_back(o);
  }
  level["objects"] = objects;
  std::ofstream(root / "scenes/Level_1.json") << level.dump(1);
  vx::EngineOptions o;
  o.assetsDir = root.string();
  return o;
}

class WideLevel : public ::testing::Test {
 public:
  vxtest::TempDir dir;
  vxtest::TestWorld world{WideLevelAssets(dir)};
  vx::Engine& e = world.engine;
  int scripts_ = 0;

  void SetUp() override {
    ASSERT_TRUE(e.render().OpenOffscreen(1280, 720));
    GameConfig::SetCurrentLevel(1);
    ASSERT_TRUE(e.LoadSceneNow("Level_1"));
    ASSERT_EQ(e.activeSceneName(), "Level_1");
    world.Frames(1);
    if (opensOnTheWholeLevel_) return;
    // The entrance, and the opening view of the whole level closing in on the hero.
    for (int i = 0; i < 60 * 8 && (zoom()->overview() || !FireController::Instance()->startPlayer); ++i)
      world.Frames(1);
    ASSERT_FALSE(zoom()->overview());
    world.Seconds(1.5f);  // the follow settles on the hero
  }
  bool opensOnTheWholeLevel_ = false;
  vx::Camera* cam() { return vx::Camera::main(); }
  vx::CameraFollow* follow() { return vx::CameraFollow::Main(); }
  CameraController* zoom() { return e.FindObjectOfType<CameraController>(); }
  vx::GameObject* fire() { return &FireController::Instance()->gameObject(); }
  vx::GameObject* ice() { return &IceController::Instance()->gameObject(); }
  // Where the frame draws a world point, and whether that is inside the frame.
  vx::Vec2 Screen(const vx::GameObject* o) { return e.render().WorldToScreen(o->transform().position()); }
  bool InFrame(const vx::GameObject* o) {
    vx::Vec2 p = Screen(o);
    return p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720;
  }
  // Whether the interface draws the object (its widgets are in this frame's draw list).
  bool HudDraws(const std::string& path) {
    vx::GameObject* o = e.Find(path);
    if (!o || !o->activeInHierarchy()) return false;
    for (auto* g : vx::UIEventSystem::BuildDrawOrder())
      if (&g->gameObject() == o) return true;
    return false;
  }
  vx::Vec2 HudCentre(const std::string& path) {
    vx::GameObject* o = e.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? e.render().ReferenceToWindow(vx::UIRect::AreaOf(*o).Center()) : vx::Vec2{};
  }
  void Script(const std::string& line) {
    std::string file = dir / ("script" + std::to_string(scripts_++) + ".jsonl");
    std::ofstream(file) << "{\"frame\": " << e.frame() + 1 << ", " << line << "}\n";
    std::string error;
    EXPECT_TRUE(e.input().LoadScript(file, error)) << error;
  }
};

TEST_F(WideLevel, TheCameraFollowsTheSteeredHeroOffTheFirstScreenAndTheSwapHandsItOver) {
  // The level opens at its left edge, the heroes on screen.
  EXPECT_NEAR(cam()->transform().position().x, -10.1f + 9.956f, 0.05f);
  EXPECT_TRUE(InFrame(fire()));
  EXPECT_TRUE(InFrame(ice()));
  e.input().SetVirtualAxis("Horizontal", 1);
  for (int i = 0; i < 60 * 15 && fire()->transform().position().x < 22; ++i) world.Frames(1);
  e.input().SetVirtualAxis("Horizontal", 0);
  ASSERT_GE(fire()->transform().position().x, 22) << "the fire hero never got there";
  world.Seconds(1.5f);
  // Two screens on, the steered hero is still in the middle of the frame and its partner is behind.
  EXPECT_NEAR(cam()->transform().position().x, fire()->transform().position().x, 0.5f);
  EXPECT_NEAR(Screen(fire()).x, 640, 40);
  EXPECT_FALSE(InFrame(ice()));
  // The swap hands the follow to the ice hero, back at the left edge.
  Script(R"("press": ["Swap"])");
  world.Seconds(2.5f);
  EXPECT_FALSE(GameManager::Instance()->fire);
  EXPECT_EQ(follow()->target(), ice());
  EXPECT_NEAR(cam()->transform().position().x, -10.1f + 9.956f, 0.05f);
  EXPECT_TRUE(InFrame(ice()));
  EXPECT_FALSE(InFrame(fire()));
  // A level larger than the view offers the wide view.
  EXPECT_TRUE(HudDraws("HUD/Controls/ZoomButton"));
}

class WideLevelOpening : public WideLevel {
 protected:
  WideLevelOpening() { opensOnTheWholeLevel_ = true; }
};

// A level larger than the window opens on all of itself while the heroes come in, then closes in
// on the steered hero; steering earlier cuts the wait short.
TEST_F(WideLevelOpening, TheLevelOpensOnAllOfItselfThenClosesInOnTheHero) {
  for (bool steer : {false, true}) {
    SCOPED_TRACE(steer ? "steering at once" : "waiting");
    if (steer) {
      ASSERT_TRUE(e.LoadSceneNow("Level_1"));
      world.Frames(1);
    }
    world.Seconds(0.3f);
    EXPECT_TRUE(zoom()->overview());
    EXPECT_FALSE(HudDraws("HUD/Controls/ZoomButton"));
    EXPECT_NEAR(cam()->transform().position().x, 20.05f, 0.05f);  // the middle of the level
    for (const char* piece : {"Fire Hero", "Ice Hero", "Red Enemy", "Blue Enemy"}) EXPECT_TRUE(InFrame(e.Find(piece))) << piece;
    if (steer) e.input().SetVirtualAxis("Jump", 1);
    world.Seconds(steer ? 1.5f : 1.f);
    e.input().SetVirtualAxis("Jump", 0);
    EXPECT_EQ(zoom()->overview(), !steer);
    for (int i = 0; i < 60 * 6 && zoom()->overview(); ++i) world.Frames(1);
    EXPECT_FALSE(zoom()->overview());
    EXPECT_FLOAT_EQ(cam()->orthographicSize, 5.6f);
    world.Seconds(1.5f);
    EXPECT_NEAR(cam()->transform().position().x, -10.1f + 9.956f, 0.1f);
    EXPECT_TRUE(InFrame(fire()));
    EXPECT_FALSE(InFrame(e.Find("Blue Enemy")));
    EXPECT_TRUE(HudDraws("HUD/Controls/ZoomButton"));
  }
}

// The shipped level 1 has the same wiring: its camera follows the steered hero inside the bounds
// the level declares, and the HUD's zoom controller holds the button and the joystick.
TEST(ShippedLevelCamera, LevelOneIsWiredLikeTheWideLevel) {
  vxtest::TestWorld world;
  GameConfig::SetCurrentLevel(1);
  ASSERT_TRUE(world.engine.LoadSceneNow("Level_1"));
  world.Seconds(0.5f);
  vx::CameraFollow* follow = vx::CameraFollow::Main();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->target(), &FireController::Instance()->gameObject());
  EXPECT_TRUE(follow->useBounds);
  EXPECT_LT(follow->boundsMin.x, -10);
  EXPECT_GT(follow->boundsMax.x, 10);
  EXPECT_NEAR(vx::Camera::main()->fitAspect, 16.f / 9.f, 0.01f);
  auto* zoom = world.engine.FindObjectOfType<CameraController>();
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->zoomButton.Get(), world.engine.Find("HUD/Controls/ZoomButton"));
  EXPECT_EQ(zoom->singleJoystick.Get(), world.engine.Find("HUD/Controls/Joystick"));
  EXPECT_NE(zoom->go.Get(), nullptr);
  EXPECT_EQ(zoom->go->name, "CAM FOLLOW OBJECT");
  GameManager::Instance()->Swap();
  EXPECT_EQ(follow->target(), &IceController::Instance()->gameObject());
}

// One way of pressing the zoom button.
struct ZoomPress {
  const char* name;
  std::function<void(WideLevel&)> press;
};

class WideLevelZoom : public WideLevel, public ::testing::WithParamInterface<int> {};

const ZoomPress kZoomPresses[] = {
    {"mouse", [](WideLevel& w) {
       vx::Vec2 at = w.HudCentre("HUD/Controls/ZoomButton");
       w.e.input().SetPointer(at, true);
       w.world.Frames(1);
       w.e.input().SetPointer(at, false);
       w.world.Frames(1);
     }},
    {"touch", [](WideLevel& w) {
       vx::Vec2 at = w.HudCentre("HUD/Controls/ZoomButton");
       w.e.input().SetTouch(3, at, true);
       w.world.Frames(1);
       w.e.input().SetTouch(3, at, false);
       w.world.Frames(1);
     }},
    {"keyboard", [](WideLevel& w) {
       w.e.input().HandleEvent(vxtest::Key("Z", true));
       w.world.Frames(1);
       w.e.input().HandleEvent(vxtest::Key("Z", false));
       w.world.Frames(1);
     }},
    {"controller", [](WideLevel& w) {
       w.e.input().HandleEvent(vxtest::PadButton("leftshoulder", true));
       w.world.Frames(1);
       w.e.input().HandleEvent(vxtest::PadButton("leftshoulder", false));
       w.world.Frames(1);
     }},
    {"input script", [](WideLevel& w) {
       w.Script(R"("press": ["Zoom"])");
       w.world.Frames(2);
     }},
};

TEST_P(WideLevelZoom, TheZoomButtonSwitchesToTheWideViewAndBack) {
  const ZoomPress& p = kZoomPresses[GetParam()];
  SCOPED_TRACE(p.name);
  EXPECT_FALSE(HudDraws("HUD/Controls/Joystick"));
  p.press(*this);
  EXPECT_TRUE(zoom()->wideView());
  world.Seconds(3);
  // The frame shows the wide view: 8.5 units above and below its centre, following the pan point.
  EXPECT_NEAR(e.render().ViewHalfExtents().y, 8.5f, 0.05f);
  EXPECT_EQ(follow()->target(), zoom()->go.Get());
  EXPECT_TRUE(HudDraws("HUD/Controls/Joystick"));
  EXPECT_TRUE(InFrame(fire()));
  p.press(*this);
  EXPECT_FALSE(zoom()->wideView());
  world.Seconds(3);
  EXPECT_NEAR(e.render().ViewHalfExtents().y, 5.6f, 0.05f);
  EXPECT_EQ(follow()->target(), fire());
  EXPECT_FLOAT_EQ(follow()->smoothnessX, 0.2f);
  EXPECT_FALSE(HudDraws("HUD/Controls/Joystick"));
}

INSTANTIATE_TEST_SUITE_P(Devices, WideLevelZoom, ::testing::Range(0, int(std::size(kZoomPresses))),
                         [](const auto& info) {
                           std::string n = kZoomPresses[info.param].name;
                           for (char& c : n)
                             if (c == ' ') c = '_';
                           return n;
                         });

TEST_F(WideLevel, TheWideViewPansWithTheKeysAndTheJoystickInsideTheBounds) {
  zoom()->ButtonZoomSetCameraSize(true);
  world.Seconds(2);
  vx::GameObject* pan = zoom()->go.Get();
  ASSERT_NE(pan, nullptr);
  float startX = pan->transform().position().x;
  // L pans right at the pan speed.
  e.input().HandleEvent(vxtest::Key("L", true));
  world.Seconds(1);
  EXPECT_NEAR(pan->transform().position().x - startX, zoom()->moveCamZoom, 0.5f);
  // Held on, it stops at the right bound less the margin, and the view at the right bound.
  world.Seconds(8);
  e.input().HandleEvent(vxtest::Key("L", false));
  EXPECT_FLOAT_EQ(pan->transform().position().x, kRight - zoom()->offsetHorizontal.y);
  world.Seconds(2);
  float halfW = e.render().ViewHalfExtents().x;
  EXPECT_NEAR(cam()->transform().position().x, kRight - halfW, 0.05f);
  EXPECT_TRUE(InFrame(e.Find("Blue Enemy")));
  // I pans up, held to the top margin: the level is one screen tall, so the view stays centred on it.
  e.input().HandleEvent(vxtest::Key("I", true));
  world.Seconds(2);
  e.input().HandleEvent(vxtest::Key("I", false));
  EXPECT_FLOAT_EQ(pan->transform().position().y, 5.7f - zoom()->offsetVertical.y);
  EXPECT_NEAR(cam()->transform().position().y, 0, 0.05f);

  // The joystick: a drag to its left rim pans left at full speed; letting go stops it.
  ASSERT_TRUE(HudDraws("HUD/Controls/Joystick"));
  vx::Vec2 c = HudCentre("HUD/Controls/Joystick");
  vx::UIArea area = vx::UIRect::AreaOf(*e.Find("HUD/Controls/Joystick"));
  float rim = area.size.x * 0.5f * e.render().WindowSize().y / 720.f;
  e.input().SetPointer(c, true);
  world.Frames(1);
  e.input().SetPointer(c - vx::Vec2{rim, 0}, true);
  world.Frames(1);
  auto* stick = e.Find("HUD/Controls/Joystick")->GetComponent<SingleJoystick>();
  EXPECT_NEAR(stick->GetInput().x, -1, 0.05f);
  float before = pan->transform().position().x;
  world.Seconds(1);
  EXPECT_NEAR(before - pan->transform().position().x, zoom()->moveCamZoom, 0.5f);
  e.input().SetPointer(c - vx::Vec2{rim, 0}, false);
  world.Frames(2);
  EXPECT_EQ(stick->GetInput().x, 0);
  before = pan->transform().position().x;
  world.Seconds(0.5f);
  EXPECT_FLOAT_EQ(pan->transform().position().x, before);
}

// A swap in the wide view keeps the wide view: the pan point jumps to the other hero.
TEST_F(WideLevel, ASwapInTheWideViewMovesThePanPointToTheOtherHero) {
  zoom()->ButtonZoomSetCameraSize(true);
  world.Seconds(1);
  e.input().HandleEvent(vxtest::Key("L", true));
  world.Seconds(2);
  e.input().HandleEvent(vxtest::Key("L", false));
  GameManager::Instance()->Swap();
  world.Frames(1);
  EXPECT_EQ(follow()->target(), zoom()->go.Get());
  // Where the hero stands, but no nearer the left bound than the margin.
  float left = -10.1f + zoom()->offsetHorizontal.x;
  EXPECT_NEAR(zoom()->go->transform().position().x, std::max(ice()->transform().position().x, left), 0.01f);
  zoom()->ButtonZoomSetCameraSize(false);
  EXPECT_EQ(follow()->target(), ice());
}

// A zoom zone that has already changed the camera's size keeps it: the zoom button then only
// switches the follow to the pan point and back.
TEST_F(WideLevel, AZoomWhileAZoomZoneHoldsTheSizeSwitchesTheTargetButNotTheSize) {
  vx::GameObject* zone = world.Spawn({{"name", "Zoom Zone"},
                                      {"position", {fire()->transform().position().x, 0}},
                                      {"components", {{{"type", "CameraZoomZone"}, {"size", {8, 12}}, {"zoomSize", 7}}}}});
  world.Seconds(2);
  ASSERT_NEAR(cam()->orthographicSize, 7, 0.05f) << "the zone zooms the camera while the hero is inside";
  zoom()->ButtonZoomSetCameraSize(true);
  EXPECT_FALSE(zone->activeSelf());
  world.Seconds(2);
  EXPECT_EQ(follow()->target(), zoom()->go.Get());
  EXPECT_NEAR(cam()->orthographicSize, 7, 0.05f);
  zoom()->ButtonZoomSetCameraSize(false);
  EXPECT_TRUE(zone->activeSelf());
  world.Seconds(2);
  EXPECT_EQ(follow()->target(), fire());
  EXPECT_NEAR(cam()->orthographicSize, 7, 0.05f);
  // Leaving the zone gives the camera its size back.
  e.input().SetVirtualAxis("Horizontal", 1);
  world.Seconds(3);
  e.input().SetVirtualAxis("Horizontal", 0);
  world.Seconds(2);
  EXPECT_NEAR(cam()->orthographicSize, 5.6f, 0.05f);
}

// A shake started during another one starts again from where the camera rests, and ends there.
TEST(CameraShake, AShakeDuringAShakeRestartsFromTheRestPosition) {
  for (bool follows : {true, false}) {
    SCOPED_TRACE(follows ? "on the level's follow" : "on a camera standing alone");
    vxtest::TestWorld world;
    vx::GameObject* cam = world.engine.CreateObject("Main Camera");
    cam->transform().SetPosition({3, 2});
    cam->AddComponent<vx::Camera>();
    vx::CameraFollow* follow = follows ? cam->AddComponent<vx::CameraFollow>() : nullptr;
    world.Frames(1);
    CameraShakeLPS* shake = CameraShakeLPS::OfMainCamera();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(CameraShakeLPS::OfMainCamera(), shake);
    shake->Shakedown(0.25f, 0.1f);
    float furthest = 0;
    for (int i = 0; i < 6; ++i) {
      world.Frames(1);
      furthest = std::max(furthest, (cam->transform().position() - vx::Vec2{3, 2}).Length());
    }
    EXPECT_GT(furthest, 0.01f);
    EXPECT_LE(furthest, 0.1f + 1e-4f);
    shake->Shakedown(0.25f, 0.1f);
    // The rest is where the camera stood before any shake, not where the first left it.
    vx::Vec2 rest = follows ? vx::Vec2{0, 0} : vx::Vec2{3, 2};
    EXPECT_FLOAT_EQ(shake->camTransform.x, rest.x);
    EXPECT_FLOAT_EQ(shake->camTransform.y, rest.y);
    EXPECT_FLOAT_EQ(shake->shakeDurationInitial, 0.25f);
    world.Seconds(0.4f);
    EXPECT_FALSE(shake->shaking());
    EXPECT_FLOAT_EQ(cam->transform().position().x, 3);
    EXPECT_FLOAT_EQ(cam->transform().position().y, 2);
    if (follow) {
      EXPECT_EQ(follow->nudge.Length(), 0);
    }
  }
}

// The framing rig keeps its x, eases to the targets' mean height, and sizes its camera so that
// every target is in the frame with the margin; with nothing to frame it settles at 0.
TEST(CameraGroupFraming, TheRigFramesItsActiveTargets) {
  struct Case {
    const char* name;
    std::vector<vx::Vec2> targets;
    std::vector<bool> active;
    float y, size;
  };
  const Case cases[] = {
      {"spread up and down", {{2, -6}, {4, 10}}, {true, true}, 2, 8 + 4},
      {"spread sideways", {{-20, 1}, {20, 3}}, {true, true}, 2, 20.f / (16.f / 9.f) + 4},
      {"close together: the smallest size", {{0, 1}, {1, 2}}, {true, true}, 1.5f, 6.5f},
      {"one switched off", {{0, -6}, {0, 10}}, {false, true}, 10, 6.5f},
      {"none active: back to 0", {{0, 5}, {0, 9}}, {false, false}, 0, 6.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vxtest::TestWorld world;
    ASSERT_TRUE(world.engine.render().OpenOffscreen(1280, 720));
    vx::GameObject* rig = world.engine.CreateObject("Rig");
    rig->transform().SetPosition({0, 5});
    vx::GameObject* camObj = world.engine.CreateObject("Main Camera", &rig->transform());
    camObj->AddComponent<vx::Camera>();
    auto* framing = rig->AddComponent<cameraControll>();
    framing->m_Camera.Set(camObj);
    std::vector<vx::GameObject*> targets;
    for (size_t i = 0; i < c.targets.size(); ++i) {
      vx::GameObject* t = world.engine.CreateObject("Target " + std::to_string(i));
      t->transform().SetPosition(c.targets[i]);
      t->SetActive(c.active[i]);
      framing->m_Targets.push_back({});
      framing->m_Targets.back().Set(t);
      targets.push_back(t);
    }
    world.Seconds(0.1f);
    EXPECT_GT(std::abs(rig->transform().position().y - c.y), 0.05f) << "eased, not jumped";
    world.Seconds(3);
    EXPECT_NEAR(rig->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(rig->transform().position().y, c.y, 0.02f);
    EXPECT_NEAR(camObj->GetComponent<vx::Camera>()->orthographicSize, c.size, 0.02f);
    for (size_t i = 0; i < targets.size(); ++i) {
      if (!c.active[i]) continue;
      vx::Vec2 p = world.engine.render().WorldToScreen(targets[i]->transform().position());
      EXPECT_TRUE(p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720) << "target " << i << " off the frame";
    }
    // SetStartPositionAndSize jumps there at once.
    rig->transform().SetPosition({0, -30});
    framing->SetStartPositionAndSize();
    EXPECT_NEAR(rig->transform().position().y, c.y, 1e-4);
  }
}

}  // namespace
