// A level on a real headless engine: the shipped assets plus a few stand-in level scenes, the
// level managers template, both heroes, API with its ad stand-in, and the analytics file.
#pragma once
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/game_config.h"
#include "platform/clock.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics_sink.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/remote_config_service.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hero/magnet_clock.h"
#include "platformer/level/game_manager.h"
#include "platformer/level/level_manager.h"
#include "core/scene_flow/home_flags.h"
#include "core/scene_flow/scene_mgr.h"
#include "services/api.h"
#include "support/test_world.h"

namespace leveltest {

// Counts the events posted on the bus while it lives.
struct BusCount : vx::Lifetime {
  int count = 0;
  explicit BusCount(EventID id) {
    GameTool::EventDispatcher::RegisterListener(
        id, GameTool::EventCallback::Make(this, "count", [this](vx::Component*, const std::any&) { ++count; }));
  }
};

class LevelFixture : public ::testing::Test {
 protected:
  vxtest::TempDir dir;
  std::unique_ptr<vxtest::TestWorld> world;
  API* api = nullptr;
  FireController* fire = nullptr;
  IceController* ice = nullptr;
  std::vector<std::string> loaded;  // scenes loaded, in order

  // Level scenes that exist in the stand-in assets; each holds only a GameManager.
  static constexpr int kLevelScenes = 12;

  vx::EngineOptions Assets() {
    namespace fs = std::filesystem;
    // A fresh folder each time, since a table test sets the level up again.
    fs::path root = dir.path / ("assets" + std::to_string(++setups_));
    fs::create_directories(root / "scenes");
    for (auto& e : fs::directory_iterator(VEXLOR_SOURCE_ASSETS))
      if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), root / e.path().filename());
    std::ofstream(root / "scenes/Home.json") << R"({"objects": []})";
    for (int i = 1; i <= kLevelScenes; ++i)
      std::ofstream(root / ("scenes/Level_" + std::to_string(i) + ".json"))
          << R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]}]})";
    vx::EngineOptions o;
    o.assetsDir = root.string();
    return o;
  }

  void SetUp() override {
    API::isEditor = false;
    MagnetClock::timeLeft = 0;
    SceneMgr::isLoading = false;
    loaded.clear();
    // The engine starts with its own remote settings, queue and ad stand-in.
    world = std::make_unique<vxtest::TestWorld>(Assets());
    vx::AdNetwork::script().loadSeconds = 0.f;
    vx::AnalyticsSink::SetDataDir(dir / ("assets" + std::to_string(setups_)));
    world->engine.onSceneLoaded = [this](const std::string& name) { loaded.push_back(name); };
  }
  void TearDown() override {
    world.reset();
    MagnetClock::timeLeft = 0;
  }

  // API with every ad kind on, applied; the remote level rules set after that.
  void StartApi(int mergeLevelMax, float levelShowInter) {
    vx::GameObject* o = world->engine.CreateObject("API");
    o->SetActive(false);
    api = o->AddComponent<API>();
    auto& i = api->AndroidApiInfor;
    i.IsUseInterstitial = i.IsUseReward = true;
    i.InterstitialId = "inter-1";
    i.RewardId = "reward-1";
    i.TimeLoading = 0.5f;
    o->SetActive(true);
    for (int n = 0; n < 1000 && !api->isApplied; ++n) {
      world->engine.Tick(1.f / 60);
      if (n > 10) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(api->isApplied);
    world->Seconds(0.1f);
    api->levelRemote.MergeLevelMax = mergeLevelMax;
    api->gameRemote.LevelShowInter = levelShowInter;
  }

  // The level: managers template, ground, both heroes after their entrance.
  void StartLevel(int level) {
    GameConfig::SetCurrentLevel(level);
    world->engine.Instantiate("Level/Managers", {0, 0});
    world->Spawn({{"name", "Ground"}, {"layer", "Ground"}, {"position", {0, -1}},
                  {"components", {{{"type", "BoxCollider2D"}, {"size", {200, 2}}}}}});
    fire = world->engine.Instantiate("Hero/Fire", {0, 0})->GetComponent<FireController>();
    ice = world->engine.Instantiate("Hero/Ice", {-4, 0})->GetComponent<IceController>();
    world->Seconds(2.3f);
  }

  int Count(const std::string& needle) {
    int n = 0;
    std::ifstream in(vx::AnalyticsSink::FilePath());
    for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos;
    return n;
  }
  int Event(const std::string& name) { return Count("\"" + name + "\""); }
  int Interstitials() { return Event("Inter_Impression"); }

  int setups_ = 0;

  // Scene changes finish behind the transition; plays until one did (at most max seconds).
  void WaitLoad(float max = 3.f) {
    for (int i = 0; i < int(max * 60) && loaded.empty(); ++i) world->engine.Tick(1.f / 60);
  }

  // Plays real seconds whatever the time scale is.
  void Real(float seconds) { world->Seconds(seconds); }
};

}  // namespace leveltest
