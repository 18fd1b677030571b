// Vexlor: the program. Options and the loop live in the runtime's App; this file plugs in the
// game: the settings store, the start scene and the end-of-run report.
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/event_dispatcher.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "level_objects/level_check.h"
#include "platformer/report.h"
#include "services/service_options.h"
#include "core/game_config.h"
#include "core/scene_flow/spl_control.h"
#include <cstdlib>

int main(int argc, char** argv) {
  vx::AppHooks hooks;
  hooks.extraOptions = {
      {"--level", "N", "after the splash, start campaign level N (one of the levels this build ships) as the home screen's play button would"},
      {"--remote-config", "FILE|URL",
       "remote settings: a JSON object of key to string value, from a file or an http:// address (default: "
       "remote_config.json in the data folder, if there); assets/remote/demo.json switches the local ads on"},
      {"--dev-ads", "", "ads are development fakes that always succeed"}};
  hooks.version = VEXLOR_VERSION;
  hooks.buildDir = VEXLOR_BUILD_DIR;
  hooks.sourceAssets = VEXLOR_SOURCE_ASSETS;
  vx::AppOptions options;
  std::string error;
  if (!vx::App::ParseOptions(argc, argv, hooks.extraOptions, options, error)) {
    std::fprintf(stderr, "vexlor: %s\n%s\n", error.c_str(), vx::App::Usage(hooks.extraOptions).c_str());
    return 2;
  }
  // The report is the only thing on stdout; the log stays on stderr.
  hooks.onStart = [](vx::Engine& engine, const vx::AppOptions& o, std::string& error) {
    engine.onSceneLoaded = [&engine](const std::string& scene) { LevelCheck::OnSceneLoaded(engine, scene); };
    std::string dir = o.dataDir.empty() ? vx::SettingsStore::DefaultDataDir() : o.dataDir;
    vx::SettingsStore::Install(vx::SettingsStore::OpenSqlite(dir));
    ServiceOptions services;
    services.dataDir = dir;
    if (auto it = o.extra.find("--remote-config"); it != o.extra.end()) services.remoteConfig = it->second;
    services.devAds = o.extra.count("--dev-ads") > 0;
    ConfigureServices(services);
    if (auto it = o.extra.find("--level"); it != o.extra.end()) {
      char* end = nullptr;
      long n = std::strtol(it->second.c_str(), &end, 10);
      // Only the campaign levels this build ships; the campaign may ship with gaps while its
      // middle is still being built, so each number is asked for its own scene.
      int shipped = 0;
      for (int i = 1; i <= GameConfig::totalLevel; ++i)
        if (engine.SceneExists("Level_" + std::to_string(i))) shipped = i;
      if (*end || n < 1 || n > GameConfig::totalLevel || !engine.SceneExists("Level_" + std::to_string(n))) {
        error = "option --level needs a shipped campaign level, 1 to " + std::to_string(shipped) + ", not \"" +
                it->second + "\"";
        return false;
      }
      splControl::startLevel = int(n);
    }
    vx::Log::ResetCounts();
    GameTool::EventDispatcher::ResetPostCounts();
    // A player's own key bindings live beside the settings; its warnings count in the report.
    engine.input().LoadBindingsOverride(dir + "/bindings.json");
    return true;
  };
  hooks.onExit = [](vx::Engine& e, const vx::AppOptions& o) {
    if (o.report) std::printf("%s\n", BuildReport(e).dump().c_str());
  };
  return vx::App::Run(options, hooks);
}
