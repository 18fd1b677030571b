// A real engine with API in a scene, the stand-ins reset, and a temporary data folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/event_dispatcher.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics_sink.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/remote_config_service.h"
#include "platform/settings_store.h"
#include "services/api.h"

class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    API::isEditor = false;
    API::sVersionNumber = -1;
    API::appVersion = "1.1.7";
    dir = std::filesystem::temp_directory_path() /
          ("vexlor_services_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The engine starts with its own store, queue, remote settings and ad stand-in.
    engine = std::make_unique<vx::Engine>();
    vx::Log::SetQuiet(true);
    vx::AdNetwork::script().loadSeconds = 0.f;
    vx::AnalyticsSink::SetDataDir(dir.string());
  }
  void TearDown() override {
    engine.reset();
    API::isEditor = false;
    API::sVersionNumber = -1;
    API::appVersion = "1.1.7";
    std::filesystem::remove_all(dir);
  }

  // Makes API; configure(api) runs before its first frame.
  template <class F>
  API* MakeApi(F configure) {
    // As a scene file does: fields are set before Awake.
    vx::GameObject* o = engine->CreateObject("API");
    o->SetActive(false);
    API* api = o->AddComponent<API>();
    configure(*api);
    o->SetActive(true);
    return api;
  }
  API* MakeApi() {
    return MakeApi([](API&) {});
  }
  // Ticks until the apply step ran (bounded).
  void RunUntilApplied(API* api) {
    // An http fetch finishes on its own thread in wall-clock time.
    for (int i = 0; i < 1000 && !api->isApplied; ++i) {
      engine->Tick(1.f / 60);
      if (i > 10) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(api->isApplied);
  }
  void Run(float seconds) {
    int frames = int(seconds * 60.f + 0.5f);
    for (int i = 0; i < frames; ++i) engine->Tick(1.f / 60);
  }
  std::string WriteFile(const std::string& name, const std::string& text) {
    std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
  }
  // The analytics events written so far, one JSON text per line.
  std::vector<std::string> AnalyticsLines() {
    std::vector<std::string> out;
    std::ifstream in(vx::AnalyticsSink::FilePath());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  int CountLines(const std::string& needle) {
    int n = 0;
    for (auto& l : AnalyticsLines()) n += l.find(needle) != std::string::npos;
    return n;
  }

  std::filesystem::path dir;
  std::unique_ptr<vx::Engine> engine;
};
