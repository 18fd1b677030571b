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
#include "platformer/level/level_check.h"
#include "platformer/report.h"
#include "services/service_options.h"
#include "core/game_config.h"
#include "core/scene_flow/spl_control.h"
#include <cstdlib>

int main(int argc, char** argv) {
  vx::AppHooks hooks;
  hooks.extraOptions = {{"--remote-config", true, "remote settings: a JSON file or an http:// address"},
                        {"--dev-ads", false, "ads are development fakes that always succeed"},
                        {"--level", true, "start campaign level N (after the splash), as the home play button would"}};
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
      if (*end || n < 1 || n > GameConfig::totalLevel) {
        error = "option --level needs a level number from 1 to " + std::to_string(GameConfig::totalLevel) + ", not \"" +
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
