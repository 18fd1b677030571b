// A level on a real headless engine: ground, both heroes, the level flow and the HUD template.
#pragma once
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hero/magnet_clock.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "core/scene_flow/scene_mgr.h"
#include "platformer/level/game_manager.h"
#include "platformer/level_kinds/level_progress_notes.h"
#include "support/test_world.h"

namespace hudtest {

// Counts posts of one event on the bus.
struct BusCount : vx::Lifetime {
  int count = 0;
  // Payloads in the order of the posts, so params[0] belongs to the first. any_cast needs the
  // exact type that was posted.
  std::vector<std::any> params;
  explicit BusCount(EventID id) {
    // The callback captures this counter's address, so a BusCount must stay where it was built and
    // not be copied.
    GameTool::EventDispatcher::RegisterListener(id, GameTool::EventCallback::Make(this, "count", [this](vx::Component*, const std::any& p) {
      ++count;
      params.push_back(p);
    }));
  }
};

// Builds one level inside the caller's world and keeps plain pointers into it, so the world has to
// outlive it. Destroying a HudLevel resets the global state but leaves the spawned objects in the
// world.
class HudLevel {
 public:
  vxtest::TestWorld& world;
  // Both heroes stay null when the level is built with heroes set to false.
  FireController* fire = nullptr;
  IceController* ice = nullptr;
  GamePlayCanvasController* hud = nullptr;
  vx::GameObject* hudRoot = nullptr;

  explicit HudLevel(vxtest::TestWorld& w, int level, bool heroes = true) : world(w) {
    // Global state is set before anything is spawned, so components start from known values. The
    // stored magnet time is left alone: a test that sets it beforehand gets a running countdown.
    MagnetClock::timeLeft = 0;
    GamePlayCanvasController::useMagnet = 0;
    LevelProgressNotes::ResetPlayOrder();
    vx::Time::timeScale = 1;
    GameConfig::SetCurrentLevel(level);
    world.Spawn({{"name", "Main Camera"}, {"components", {{{"type", "Camera"}, {"orthographicSize", 5.6}}}}});
    world.Spawn({{"name", "GameManager"}, {"components", {{{"type", "GameManager"}, {"fire", true}}}}});
    world.Spawn({{"name", "LevelManager"}, {"components", {{{"type", "LevelManager"}}}}});
    world.Spawn({{"name", "Ground"}, {"layer", "Ground"}, {"position", {0, -1}},
                 {"components", {{{"type", "BoxCollider2D"}, {"size", {200, 2}}}}}});
    if (heroes) {
      fire = world.engine.Instantiate("Hero/Fire", {0, 0})->GetComponent<FireController>();
      ice = world.engine.Instantiate("Hero/Ice", {-4, 0})->GetComponent<IceController>();
    }
    hudRoot = world.engine.Instantiate("HUD/HUD", {0, 0});
    hud = hudRoot->GetComponent<GamePlayCanvasController>();
  }
  ~HudLevel() {
    // A test may end with time stopped, which would freeze the next one.
    vx::Time::timeScale = 1;
    LevelProgressNotes::ResetPlayOrder();
    MagnetClock::timeLeft = 0;
  }

  // Gives null for an unknown path, while CenterOf, and through it Press, Release and Tap, needs a
  // path that exists.
  vx::GameObject* Find(const std::string& path) const {
    vx::Transform* t = hudRoot->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  vx::Vec2 CenterOf(const std::string& path) const { return vx::UIRect::AreaOf(*Find(path)).Center(); }
  void PointerAt(vx::Vec2 p, bool down) { world.engine.input().SetPointer(p, down); }
  // The pointer stays down until Release; the one frame lets the UI see the change.
  void Press(const std::string& path) {
    PointerAt(CenterOf(path), true);
    world.Frames(1);
  }
  void Release(const std::string& path) {
    PointerAt(CenterOf(path), false);
    world.Frames(1);
  }
  void Tap(const std::string& path) {
    Press(path);
    Release(path);
  }
  float Axis(const char* name) const { return world.engine.input().GetAxis(name); }
  void Entrance() { world.Seconds(2.3f); }
};

}  // namespace hudtest
