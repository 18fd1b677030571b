// The soak driver: plays every scene of the build list in turn with random input from a seed, for
// a given wall-clock time, on one engine with a real store, and checks at every sample that the
// resident memory, the live objects and the physics bodies stay flat and that nothing but the
// expected lines was logged. Prints one table row per sample and exits 1 when a check fails.
//
//   vexlor_soak [--minutes M] [--sample-seconds S] [--per-scene SECONDS] [--seed N] [--data-dir DIR]
//               [--assets DIR]
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "level_objects/level_check.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/render/render_system.h"
#include "platform/settings_store.h"
#include "platform/wall_clock.h"
#include "services/service_options.h"

namespace {

struct Options {
  double minutes = 60;
  double sampleSeconds = 60;
  double perScene = 30;  // game seconds on each scene before the driver moves on
  uint64_t seed = 1;
  std::string dataDir;
  std::string assets = VEXLOR_SOURCE_ASSETS;
};

long ResidentKiB() {
  std::ifstream f("/proc/self/statm");
  long size = 0, resident = 0;
  f >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::map<std::string, int> ObjectNames(vx::Engine& e) {
  std::map<std::string, int> out;
  e.ForEachObject([&](vx::GameObject& o) { ++out[o.name]; });
  return out;
}

int LiveObjects(vx::Engine& e) {
  int n = 0;
  e.ForEachObject([&](vx::GameObject&) { ++n; });
  return n;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return false;
    std::string v = argv[++i];
    if (a == "--minutes") o.minutes = std::atof(v.c_str());
    else if (a == "--sample-seconds") o.sampleSeconds = std::atof(v.c_str());
    else if (a == "--per-scene") o.perScene = std::atof(v.c_str());
    else if (a == "--seed") o.seed = std::strtoull(v.c_str(), nullptr, 10);
    else if (a == "--data-dir") o.dataDir = v;
    else if (a == "--assets") o.assets = v;
    else return false;
  }
  return o.minutes > 0 && o.sampleSeconds > 0 && o.perScene > 0;
}

// What the input does next: a held direction and jump, now and then a swap, a button of the
// screens or a tap somewhere on the screen.
struct RandomPlayer {
  std::mt19937_64 rng;
  long nextChange = 0;
  void Frame(vx::Engine& e, long frame) {
    auto& in = e.input();
    if (frame >= nextChange) {
      std::uniform_int_distribution<int> dir(-1, 1), hold(6, 60), coin(0, 99);
      in.SetVirtualAxis("Horizontal", float(dir(rng)));
      in.SetVirtualAxis("Jump", coin(rng) < 35 ? 1.f : 0.f);
      int c = coin(rng);
      if (c < 15) in.PressVirtualButton("Swap");
      else if (c < 17) in.PressVirtualButton("Pause");
      else if (c < 18) in.PressVirtualButton("Replay");
      else if (c < 19) in.PressVirtualButton("Back");
      else if (c < 20) in.PressVirtualButton("Submit");
      nextChange = frame + hold(rng);
    }
    // A tap lasts two frames: down, then up.
    std::uniform_int_distribution<int> tap(0, 89);
    if (tapUp) {
      in.SetPointer(tapAt, false);
      tapUp = false;
    } else if (tap(rng) == 0) {
      std::uniform_real_distribution<float> x(0.f, float(e.options().width)), y(0.f, float(e.options().height));
      tapAt = {x(rng), y(rng)};
      in.SetPointer(tapAt, true);
      tapUp = true;
    }
  }
  vx::Vec2 tapAt;
  bool tapUp = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: vexlor_soak [--minutes M] [--sample-seconds S] [--per-scene SECONDS] [--seed N] "
                 "[--data-dir DIR] [--assets DIR]\n");
    return 2;
  }
  std::filesystem::path data = o.dataDir;
  bool ownData = data.empty();
  if (ownData) {
    data = std::filesystem::temp_directory_path() / ("vexlor-soak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
  }

  int failures = 0;
  {
    vx::EngineOptions eo;
    eo.assetsDir = o.assets;
    eo.headless = true;
    vx::Engine engine(eo);
    vx::Random::Seed(o.seed);
    vx::WallClock::Pin(1798761600);
    engine.onSceneLoaded = [&engine](const std::string& scene) { LevelCheck::OnSceneLoaded(engine, scene); };
    vx::SettingsStore::Install(vx::SettingsStore::OpenSqlite(data.string()));
    ServiceOptions services;
    services.dataDir = data.string();
    std::string serviceError;
    ConfigureServices(services, serviceError);
    engine.render().OpenOffscreen(eo.width, eo.height);

    // Every error fails the run; warnings (the event bus's notes on events nobody listens to in a
    // scene) are listed. A hero's death is an info line, the game's own business.
    std::map<std::string, int> errorLines, warningLines;
    int lines = 0;
    vx::Log::SetQuiet(true);
    int sink = vx::Log::AddSink([&](const vx::LogLine& l) {
      if (l.level == vx::LogLevel::Info) return;
      int n = ++(l.level == vx::LogLevel::Error ? errorLines : warningLines)[l.text.substr(0, 160)];
      if (l.level != vx::LogLevel::Error) return;
      ++lines;
      // The first of each kind at once, with where it happened.
      if (n == 1)
        std::printf("  error in %s at frame %ld: %s\n", engine.activeSceneName().c_str(), long(engine.frame()),
                    l.text.c_str());
    });

    const auto& scenes = engine.project().buildList;
    RandomPlayer player{std::mt19937_64(o.seed)};
    // Objects and bodies when the driver loads a scene, from its second visit on (the first visit
    // warms the pools); a later visit with more means something is left behind.
    std::map<std::string, std::pair<int, int>> baseline;
    std::map<std::string, std::map<std::string, int>> baselineNames;
    std::string grownScene;
    std::map<std::string, int> grownNames;
    std::map<std::string, int> visits;
    int objectGrowth = 0, bodyGrowth = 0;

    std::printf("%6s %8s %9s %6s %8s %7s %6s %10s %10s %6s\n", "minute", "frames", "scenes", "cycle", "RSS MiB",
                "objects", "bodies", "obj growth", "body grow", "errors");
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    auto nextSample = start + std::chrono::duration<double>(o.sampleSeconds);
    auto end = start + std::chrono::duration<double>(o.minutes * 60.0);
    long frames = 0, loads = 0;
    int cycle = 0;
    std::vector<long> rss;
    const long perSceneFrames = long(o.perScene * 60.0);
    for (size_t si = 0; clock::now() < end; si = (si + 1) % scenes.size()) {
      if (si == 0) ++cycle;
      const std::string& name = scenes[si];
      // A level is entered as the home screen's play button does: its number first, so the level
      // kind that goes with it is the level's own.
      if (name.rfind("Level_", 0) == 0) GameConfig::SetCurrentLevel(std::atoi(name.c_str() + 6));
      if (!engine.LoadSceneNow(name)) {
        std::printf("scene %s could not be loaded\n", name.c_str());
        ++failures;
        break;
      }
      ++loads;
      // Counted as the scene is built, before its first frame: the same file gives the same count.
      int objects = LiveObjects(engine), bodies = engine.physics().world().GetBodyCount();
      engine.Tick(1.f / 60.f);
      ++frames;
      if (++visits[name] == 2) {
        baseline[name] = {objects, bodies};
        baselineNames[name] = ObjectNames(engine);
      }
      if (visits[name] > 2) {
        if (objects - baseline[name].first > objectGrowth) {
          grownScene = name;
          grownNames = ObjectNames(engine);
          for (auto& [n, c] : baselineNames[name]) grownNames[n] -= c;
        }
        objectGrowth = std::max(objectGrowth, objects - baseline[name].first);
        if (bodies - baseline[name].second > bodyGrowth)
          std::printf("  %s: %d bodies on this visit, %d on the second\n", name.c_str(), bodies, baseline[name].second);
        bodyGrowth = std::max(bodyGrowth, bodies - baseline[name].second);
      }
      for (long f = 1; f < perSceneFrames && clock::now() < end; ++f) {
        player.Frame(engine, frames);
        engine.Tick(1.f / 60.f);
        if (frames % 30 == 0) engine.render().DrawFrame();
        ++frames;
        if (clock::now() >= nextSample) {
          double minute = std::chrono::duration<double>(clock::now() - start).count() / 60.0;
          long kib = ResidentKiB();
          rss.push_back(kib);
          std::printf("%6.1f %8ld %9ld %6d %8.1f %7d %6d %10d %10d %6d\n", minute, frames, loads, cycle,
                      double(kib) / 1024.0, LiveObjects(engine), engine.physics().world().GetBodyCount(), objectGrowth,
                      bodyGrowth, lines);
          std::fflush(stdout);
          nextSample += std::chrono::duration<double>(o.sampleSeconds);
        }
      }
    }
    vx::Log::RemoveSink(sink);

    std::printf("\n%ld frames, %ld scene loads, %d cycles over %zu scenes\n", frames, loads, cycle, scenes.size());
    // Memory is flat when the second half of the run never climbs more than 10% (and 32 MiB of
    // allocator slack) above the highest mark of the first half.
    if (rss.size() >= 2) {
      size_t half = rss.size() / 2;
      long firstMax = 0, secondMax = 0;
      for (size_t i = 0; i < rss.size(); ++i) (i < half ? firstMax : secondMax) = std::max(i < half ? firstMax : secondMax, rss[i]);
      long allowed = firstMax + firstMax / 10 + 32 * 1024;
      bool flat = secondMax <= allowed;
      std::printf("memory: first half peak %.1f MiB, second half peak %.1f MiB: %s\n", firstMax / 1024.0,
                  secondMax / 1024.0, flat ? "flat" : "GROWING");
      if (!flat) ++failures;
    }
    std::printf("objects: most left behind on a revisit %d; bodies: %d: %s\n", objectGrowth, bodyGrowth,
                objectGrowth <= 0 && bodyGrowth <= 0 ? "flat" : "GROWING");
    if (objectGrowth > 0 || bodyGrowth > 0) {
      std::printf("  most on a revisit of %s:", grownScene.c_str());
      for (auto& [n, c] : grownNames)
        if (c != 0) std::printf(" %s %+d", n.c_str(), c);
      std::printf("\n");
      ++failures;
    }
    std::printf("log: %d error lines%s\n", lines, lines ? ":" : "");
    for (auto& [text, n] : errorLines) std::printf("  %dx %s\n", n, text.c_str());
    if (lines) ++failures;
    std::printf("warnings (listed, not failures):\n");
    for (auto& [text, n] : warningLines) std::printf("  %dx %s\n", n, text.c_str());
  }
  if (ownData) {
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  std::printf("%s\n", failures ? "SOAK FAILED" : "SOAK PASSED");
  return failures ? 1 : 0;
}
