// The shipped tower scene on a real headless engine, optionally over a level list of the test's
// own, with API and its ad stand-in, and the moves a player makes: keyboard picks, mouse drags
// and finger drags.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/game_config.h"
#include "core/scene_flow/scene_mgr.h"
#include "modes/arena/arena_game_manager.h"
#include "modes/arena/arena_level_controller.h"
#include "modes/arena/arena_main_panel.h"
#include "modes/arena/arena_result_panel.h"
#include "modes/arena/camera_arena_mode_controller.h"
#include "modes/arena/drag_object.h"
#include "modes/arena/arena_solver.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics_sink.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/remote_config_service.h"
#include "platform/ui/ui_button.h"
#include "services/api.h"
#include "support/test_world.h"

namespace arenatest {

enum class Hand { Keyboard, Mouse, Finger };

class ArenaFixture : public ::testing::Test {
 public:
  vxtest::TempDir dir;
  std::unique_ptr<vxtest::TestWorld> world;
  API* api = nullptr;
  std::vector<std::string> loaded;
  int opens_ = 0;

  // levelsJson: a level list of the test's own in place of the shipped one ("" keeps it).
  void Open(const std::string& levelsJson = "", int storedLevel = 0) {
    API::isEditor = false;
    SceneMgr::isLoading = false;
    loaded.clear();
    vx::EngineOptions o;
    if (!levelsJson.empty()) {
      namespace fs = std::filesystem;
      fs::path root = dir.path / ("assets" + std::to_string(++opens_));
      fs::create_directories(root / "arena");
      for (auto& e : fs::directory_iterator(VEXLOR_SOURCE_ASSETS))
        if (e.path().filename() != "arena") fs::create_directory_symlink(e.path(), root / e.path().filename());
      std::ofstream(root / "arena/levels.json") << levelsJson;
      o.assetsDir = root.string();
    }
    // The engine brings its own store, clock, random source, remote settings and ad stand-in.
    world = std::make_unique<vxtest::TestWorld>(o);
    vx::AdNetwork::script().loadSeconds = 0.f;
    vx::AnalyticsSink::SetDataDir(dir.path.string());
    world->engine.onSceneLoaded = [this](const std::string& name) { loaded.push_back(name); };
    vx::Random::Seed(11);
    GameConfig::SetArenaCurrentLevel(storedLevel);
  }
  void TearDown() override { world.reset(); }

  // API with interstitials and rewarded videos on, as the splash leaves it.
  void StartApi() {
    vx::GameObject* o = world->engine.CreateObject("API");
    o->SetActive(false);
    api = o->AddComponent<API>();
    auto& i = api->AndroidApiInfor;
    i.IsUseInterstitial = i.IsUseReward = true;
    i.InterstitialId = "inter-1";
    i.RewardId = "reward-1";
    i.TimeLoading = 0.5f;
    o->SetActive(true);
    world->engine.DontDestroyOnLoad(o);
    for (int n = 0; n < 1000 && !api->isApplied; ++n) {
      world->engine.Tick(1.f / 60);
      if (n > 10) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(api->isApplied);
    world->Seconds(0.2f);
  }

  void LoadScene() {
    ASSERT_TRUE(world->engine.LoadSceneNow("ArenaTower"));
    world->Frames(2);
  }

  ArenaLevelController* level() { return ArenaLevelController::Instance(); }
  ArenaMainPanel* panel() { return ArenaMainPanel::Instance(); }
  ArenaResultPanel* result() { return world->engine.FindObjectOfType<ArenaResultPanel>(true); }
  vx::UIButton* Button(const vx::ObjectRef& r) { return r ? r->GetComponent<vx::UIButton>() : nullptr; }
  void Click(const vx::ObjectRef& r) {
    ASSERT_TRUE(Button(r)) << r.path;
    Button(r)->Click();
    world->Frames(1);
  }
  void Press(const std::string& name) {
    world->engine.input().PressVirtualButton(name);
    world->Frames(2);
  }

  // Play from the start view, as Submit on its first button does, and wait for the camera.
  void Play() {
    Press("Submit");
    ASSERT_GE(level()->builtLevel(), 0) << "the start view's play button did not start a level";
    SettleCamera();
  }
  void SettleCamera() {
    auto* cam = CameraArenaModeController::Instance();
    vx::Camera* c = vx::Camera::main();
    for (int i = 0; i < 60 * 20; ++i) {
      if (std::fabs(c->orthographicSize - cam->targetSize()) < 1e-3f &&
          std::fabs(c->transform().position().y - cam->targetY()) < 1e-3f)
        break;
      world->Frames(1);
    }
  }
  RoomOfTowerController* Room(Move m) {
    auto rooms = level()->RoomsOfTower(m.tower);
    return m.floor >= 0 && m.floor < int(rooms.size()) ? rooms[size_t(m.floor)] : nullptr;
  }
  vx::Vec2 ScreenOf(RoomOfTowerController* room, vx::Vec2 offset = {}) {
    return world->engine.render().WorldToScreen(room->transform().position() + offset);
  }

  // Waits for the room just entered to resolve.
  void Resolve() {
    for (int i = 0; i < 60 * 4 && level()->Resolving() && !level()->isWin && !level()->isLose; ++i) world->Frames(1);
    world->Frames(2);
  }

  // One move as a player makes it; the pair ends in the room, and the room resolves.
  void MoveTo(Move m, Hand hand) {
    RoomOfTowerController* target = Room(m);
    ASSERT_NE(target, nullptr) << "no room " << m.tower << "/" << m.floor;
    RoomOfTowerController* from = level()->roomCurrentCharacter;
    ASSERT_NE(from, nullptr);
    if (hand == Hand::Keyboard) {
      int t = from->towerId, f = from->floor;
      while (t != m.tower) {
        bool right = m.tower > t;
        Press(right ? "Right" : "Left");
        t += right ? 1 : -1;
        f = std::min(f, int(level()->RoomsOfTower(t).size()) - 1);
      }
      while (f != m.floor) {
        bool up = m.floor > f;
        Press(up ? "Up" : "Down");
        f += up ? 1 : -1;
      }
      EXPECT_EQ(DragObject::Instance()->pickedRoom(), target) << "the pick is not on room " << m.tower << "/" << m.floor;
      Press("Submit");
    } else {
      Drag(ScreenOf(from, {0, -0.3f}), ScreenOf(target, {0.3f, 0}), hand);
    }
    EXPECT_EQ(level()->roomCurrentCharacter, target) << "the pair did not reach room " << m.tower << "/" << m.floor;
    Resolve();
  }

  // Press, slide over four frames and let go, in window pixels.
  void Drag(vx::Vec2 a, vx::Vec2 b, Hand hand) {
    auto& in = world->engine.input();
    auto set = [&](vx::Vec2 p, bool down) {
      if (hand == Hand::Finger) in.SetTouch(7, p, down);
      else in.SetPointer(p, down);
    };
    set(a, true);
    world->Frames(1);
    for (int i = 1; i <= 4; ++i) {
      set(a + (b - a) * (float(i) / 4.f), true);
      world->Frames(1);
    }
    set(b, false);
    world->Frames(1);
  }

  int Count(const std::string& needle) {
    int n = 0;
    std::ifstream in(vx::AnalyticsSink::FilePath());
    for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos;
    return n;
  }
};

}  // namespace arenatest
