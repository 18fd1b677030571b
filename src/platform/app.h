// The program around the engine: options, the window or headless loop, input scripts,
// screenshots. The game plugs in through the hooks of AppHooks.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace vx {

struct AppOptions {
  std::string scene;        // --scene NAME
  bool headless = false;    // --headless
  long frames = -1;         // --frames N
  std::string input;        // --input FILE
  std::string record;       // --record FILE
  uint64_t seed = 1;        // --seed N
  bool seedGiven = false;
  std::string dataDir;      // --data-dir DIR
  std::string screenshot;   // --screenshot FILE
  bool report = false;      // --report
  std::string assets;       // --assets DIR
  bool help = false;        // --help
  bool version = false;     // --version
  std::string now;          // --now 2026-12-31T23:59: the date and time the clock starts at
  int width = 1280, height = 720;  // --size WxH: the window (or the headless frame) in pixels
  std::map<std::string, std::string> extra;  // options the game declares
};

// An option the game adds: "--level" with a value ("N"), or a flag (empty value).
struct ExtraOption {
  std::string name;
  std::string value;
  std::string help;
};

struct AppHooks {
  std::vector<ExtraOption> extraOptions;
  std::string version;       // what --version prints after the name
  // A program run from buildDir is a developer build and finds its assets in sourceAssets.
  std::string buildDir;
  std::string sourceAssets;
  // After the engine exists and before the first scene loads; returns false to stop (exit 2).
  std::function<bool(Engine&, const AppOptions&, std::string& error)> onStart;
  // The first scene when --scene is not given (default: the first of the build list).
  std::function<std::string(Engine&, const AppOptions&)> firstScene;
  // Once the loop ends, before the engine goes.
  std::function<void(Engine&, const AppOptions&)> onExit;
};

class App {
 public:
  // Parses argv; on a bad option returns false with a one-line message.
  static bool ParseOptions(int argc, char** argv, const std::vector<ExtraOption>& extra, AppOptions& out,
                           std::string& error);
  static std::string Usage(const std::vector<ExtraOption>& extra);
  // Every option with its meaning, one a line (what --help prints).
  static std::string Help(const std::vector<ExtraOption>& extra);
  // Runs the game (or prints --help / --version); returns the process exit status.
  static int Run(const AppOptions& options, const AppHooks& hooks);
  // Stops the loop at the end of this frame.
  static void Quit();
};

}  // namespace vx
