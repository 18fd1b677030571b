// Every shipped campaign level played with its winning input (assets/levels/solutions), on the
// engine wired as the program wires it (splash, SQLite store in a fresh folder, services), beside
// a bare Box2D twin: a world holding copies of the level's bodies and shapes, built in the same
// run and stepped as many times as the level stepped. The ratio is what the runtime and the game
// cost on top of the physics. The same plays count heap allocations per frame (the whole
// process, C and C++), with and without a frame drawn each tick, and one more puts 160 pushable
// boxes into level 6.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "box2d_twin.h"
#include "core/event_dispatcher.h"
#include "core/scene_flow/spl_control.h"
#include "level_objects/level_check.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/project.h"
#include "platform/random.h"
#include "platform/render/render_system.h"
#include "platform/settings_store.h"
#include "platform/wall_clock.h"
#include "services/service_options.h"

namespace {

// Thread CPU time: the machine may be shared, and a frame's own work is what is compared.
struct Clock {
  using duration = std::chrono::nanoseconds;
  static std::chrono::time_point<Clock, duration> now() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::chrono::time_point<Clock, duration>(duration(long(ts.tv_sec) * 1000000000L + ts.tv_nsec));
  }
};
// Reading the thread clock is a system call that itself costs CPU time (0.3-0.4 us here). A
// frame timed on its own pays it once, while the twin is timed as one block of steps; so what an
// empty interval measures (its median) is taken off every frame.
double TimerOverheadSeconds() {
  static const double overhead = [] {
    std::vector<long> ns;
    for (int i = 0; i < 2001; ++i) {
      auto a = Clock::now();
      auto b = Clock::now();
      ns.push_back(long((b - a).count()));
    }
    std::nth_element(ns.begin(), ns.begin() + long(ns.size() / 2), ns.end());
    return double(ns[ns.size() / 2]) * 1e-9;
  }();
  return overhead;
}

constexpr float kFrame = 1.f / 60.f;
constexpr long kMaxFrames = 7200;  // two minutes: the longest solution runs past one

// The Level_N scenes of the build list.
std::vector<int> ShippedLevels() {
  vx::ProjectSettings project;
  std::vector<int> out;
  if (!project.Load(std::string(VEXLOR_SOURCE_ASSETS) + "/project.json")) return out;
  for (const std::string& s : project.buildList)
    if (s.rfind("Level_", 0) == 0 && s.size() > 6 && s.find_first_not_of("0123456789", 6) == std::string::npos)
      out.push_back(std::stoi(s.substr(6)));
  return out;
}

struct TempFolder {
  std::string path;
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vexlor-bench-XXXXXX").string();
    path = mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// What one play of a level measured, over the frames that began and ended in the level scene.
struct PlayResult {
  long frames = 0;
  double levelSeconds = 0;
  double twinSeconds = 0;
  long steps = 0;
  long bodies = 0;
  bool won = false;
  std::vector<double> frameSeconds;
  std::vector<long> frameAllocs, frameBackend, frameDrawAllocs;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}
double Median(const std::vector<long>& v) { return Median(std::vector<double>(v.begin(), v.end())); }
double Mean(const std::vector<long>& v) {
  double s = 0;
  for (long x : v) s += double(x);
  return v.empty() ? 0 : s / double(v.size());
}

// One play, wired as main() and App::Run wire the program: headless, seed 3, the solution
// script from frame 0 of the splash, --level N.
// The program's start-up: the store in a fresh folder, the services, --level N from the splash.
bool StartProgram(vx::Engine& engine, const std::string& dir, int level, bool script, bool draw) {
  vx::Log::SetEcho(false);
  vx::Random::Seed(3);
  vx::WallClock::Current().Set(1798761600);
  std::string error;
  std::string solution = std::string(VEXLOR_SOURCE_ASSETS) + "/levels/solutions/Level_" + std::to_string(level) + ".jsonl";
  if (script && !engine.input().LoadScript(solution, error)) return false;
  if (draw && !engine.render().OpenOffscreen(engine.options().width, engine.options().height)) return false;
  engine.onSceneLoaded = [&engine](const std::string& scene) { LevelCheck::OnSceneLoaded(engine, scene); };
  vx::SettingsStore::Install(vx::SettingsStore::OpenSqlite(dir));
  ServiceOptions services;
  services.dataDir = dir;
  std::string serviceError;
  ConfigureServices(services, serviceError);
  splControl::startLevel = level;
  return engine.LoadSceneNow(engine.project().buildList.front());
}

// A frame of the level itself, kept out of line so that a profiler can look at these alone:
// valgrind --tool=callgrind --toggle-collect='*LevelFrame*' build/bench/vexlor_bench ...
[[gnu::noinline]] void StepTwin(b2World& twin, long steps) {
  for (long i = 0; i < steps; ++i) twin.Step(vx::GameClock::kFixedDeltaTime, 8, 3);
}
// Returns the allocations our code made while drawing (SDL's own left out). With
// VEXLOR_BENCH_STACKS set, their caller stacks are kept (bench::PrintStacks), and those of the
// whole frame once the level's first is over (steady).
[[gnu::noinline]] long LevelFrame(vx::Engine& engine, bool draw, bool steady) {
  static const bool stacks = bench::StacksWanted();
  if (stacks && steady) bench::RecordStacks(true);
  engine.Tick(kFrame);
  long ours = 0;
  if (draw) {
    if (stacks && !steady) bench::RecordStacks(true);
    long before = bench::Allocations() - bench::BackendAllocations();
    engine.render().DrawFrame();
    ours = bench::Allocations() - bench::BackendAllocations() - before;
  }
  if (stacks) bench::RecordStacks(false);
  return ours;
}

PlayResult PlayLevel(int level, bool draw, int extraBoxes = 0, long maxLevelFrames = kMaxFrames) {
  PlayResult r;
  TempFolder dir;
  vx::Log::SetEcho(false);
  vx::Engine engine;
  if (!StartProgram(engine, dir.path, level, true, draw)) return r;

  const std::string scene = "Level_" + std::to_string(level);
  std::unique_ptr<b2World> twin;
  bool entered = false;
  for (long frame = 0; frame < kMaxFrames * 2 && r.frames < maxLevelFrames; ++frame) {
    bool inLevel = engine.activeSceneName() == scene;
    long steps = engine.physics().stepCount();
    long allocs = bench::Allocations(), backend = bench::BackendAllocations();
    long drawAllocs = 0;
    auto t0 = Clock::now();
    if (inLevel)
      drawAllocs = LevelFrame(engine, draw, r.frames > 0);
    else {
      engine.Tick(kFrame);
      if (draw) engine.render().DrawFrame();
    }
    auto t1 = Clock::now();
    long allocsAfter = bench::Allocations(), backendAfter = bench::BackendAllocations();
    bool stillInLevel = engine.activeSceneName() == scene;
    if (!inLevel && stillInLevel && !entered) {
      entered = true;
      if (extraBoxes > 0) {
        // Piled in the middle of the level, resting on each other.
        for (int i = 0; i < extraBoxes; ++i)
          engine.Instantiate("Objects/Box", {-4.5f + float(i % 10) * 0.95f, -2.1f + float(i / 10) * 0.95f});
      }
      engine.physics().SyncTransforms();
      twin = benchtwin::Twin(engine.physics().world());
      continue;
    }
    if (inLevel && !stillInLevel) {
      if (bench::StacksWanted()) bench::DropRecentStacks();  // the frame that loads Home
      r.won = engine.activeSceneName() == "Home";
      break;
    }
    if (!inLevel || !stillInLevel) continue;
    ++r.frames;
    double s = std::max(0.0, std::chrono::duration<double>(t1 - t0).count() - TimerOverheadSeconds());
    r.levelSeconds += s;
    r.frameSeconds.push_back(s);
    r.steps += engine.physics().stepCount() - steps;
    r.frameAllocs.push_back(allocsAfter - allocs - (backendAfter - backend));
    r.frameBackend.push_back(backendAfter - backend);
    r.frameDrawAllocs.push_back(drawAllocs);
  }
  if (twin) {
    auto t0 = Clock::now();
    StepTwin(*twin, r.steps);
    r.twinSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    r.bodies = twin->GetBodyCount();
  }
  GameTool::EventDispatcher::ClearAllListener();
  return r;
}

void Report(benchmark::State& state, const std::vector<PlayResult>& plays, bool draw) {
  double level = 0, twin = 0;
  long frames = 0, steps = 0;
  std::vector<long> allocs, backend, steadyAllocs, drawAllocs, steadyDrawAllocs;
  std::vector<double> frameSeconds;
  double startSeconds = 0;
  long startAllocs = 0;
  bool won = true;
  // VEXLOR_BENCH_FRAMES=1 lists the frames that allocated, to hunt the allocations down.
  if (getenv("VEXLOR_BENCH_FRAMES"))
    for (auto& p : plays)
      for (size_t i = 0; i < p.frameAllocs.size(); ++i)
        if (p.frameAllocs[i] > 0)
          fprintf(stderr, "frame %zu: %ld allocations (%ld drawing), %.1f us\n", i, p.frameAllocs[i],
                  draw ? p.frameDrawAllocs[i] : 0L, p.frameSeconds[i] * 1e6);
  for (auto& p : plays) {
    level += p.levelSeconds;
    twin += p.twinSeconds;
    frames += p.frames;
    steps += p.steps;
    won = won && p.won;
    allocs.insert(allocs.end(), p.frameAllocs.begin(), p.frameAllocs.end());
    backend.insert(backend.end(), p.frameBackend.begin(), p.frameBackend.end());
    drawAllocs.insert(drawAllocs.end(), p.frameDrawAllocs.begin(), p.frameDrawAllocs.end());
    frameSeconds.insert(frameSeconds.end(), p.frameSeconds.begin(), p.frameSeconds.end());
    // The level's first frame runs every Start (the pools fill, the HUD is built) under the
    // scene-change cover; the frames after it are the steady state.
    if (!p.frameAllocs.empty()) {
      startSeconds += p.frameSeconds.front();
      startAllocs += p.frameAllocs.front();
      steadyAllocs.insert(steadyAllocs.end(), p.frameAllocs.begin() + 1, p.frameAllocs.end());
      steadyDrawAllocs.insert(steadyDrawAllocs.end(), p.frameDrawAllocs.begin() + 1, p.frameDrawAllocs.end());
    }
  }
  if (frames == 0) {
    state.SkipWithError("the level was never entered");
    return;
  }
  state.counters["frames"] = double(frames) / double(plays.size());
  // Taken off each frame's time: what reading the clock around a frame costs by itself.
  state.counters["timer_overhead_us"] = TimerOverheadSeconds() * 1e6;
  state.counters["us_per_frame"] = level / double(frames) * 1e6;
  state.counters["median_us"] = Median(frameSeconds) * 1e6;
  state.counters["twin_us_per_frame"] = twin / double(frames) * 1e6;
  state.counters["vs_twin"] = twin > 0 ? level / twin : 0;
  state.counters["bodies"] = double(plays.back().bodies);
  state.counters["won"] = won;
  state.counters["allocs_per_frame"] = Mean(allocs);
  state.counters["allocs_median"] = Median(allocs);
  state.counters["steady_allocs_per_frame"] = Mean(steadyAllocs);
  state.counters["start_frame_us"] = startSeconds / double(plays.size()) * 1e6;
  state.counters["start_frame_allocs"] = double(startAllocs) / double(plays.size());
  if (draw) {
    state.counters["backend_allocs_per_frame"] = Mean(backend);
    // Of allocs_per_frame, what our drawing made (a new text or picture size is drawn once).
    state.counters["draw_allocs_per_frame"] = Mean(drawAllocs);
    state.counters["steady_draw_allocs_per_frame"] = Mean(steadyDrawAllocs);
  }
}

void RunPlays(benchmark::State& state, bool draw, int boxes = 0, long maxFrames = kMaxFrames) {
  bench::NoteBackendLibrary();
  int level = int(state.range(0));
  std::vector<PlayResult> plays;
  for (auto _ : state) {
    plays.push_back(PlayLevel(level, draw, boxes, maxFrames));
    state.SetIterationTime(plays.back().levelSeconds);
  }
  if (bench::StacksWanted()) bench::PrintStacks(plays.empty() ? 0 : plays.back().frames * long(plays.size()));
  Report(state, plays, draw);
  state.SetLabel("Level_" + std::to_string(level));
}

void LevelArgs(benchmark::internal::Benchmark* b) {
  for (int level : ShippedLevels()) b->Arg(level);
}

// Frame time of the level against its twin (vs_twin), and allocations of our frames (headless).
void BM_LevelSolution(benchmark::State& state) { RunPlays(state, false); }
BENCHMARK(BM_LevelSolution)->Apply(LevelArgs)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with a frame drawn each tick; allocations of the SDL renderer are counted apart.
void BM_LevelSolutionDrawn(benchmark::State& state) { RunPlays(state, true); }
BENCHMARK(BM_LevelSolutionDrawn)->Apply(LevelArgs)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Level 6 with 160 more pushable boxes: the frame time as the pile settles and the heroes play.
void BM_Level6ManyBoxes(benchmark::State& state) { RunPlays(state, false, 160, 1200); }
BENCHMARK(BM_Level6ManyBoxes)->Arg(6)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A level standing still after its entrance (no input): the steady frame, for profiles and
// allocation counts.
// With range(1) set, a frame is drawn each tick and SDL's own allocations are counted apart.
void BM_LevelIdleFrame(benchmark::State& state) {
  bench::NoteBackendLibrary();
  int level = int(state.range(0));
  bool draw = state.range(1) != 0;
  TempFolder dir;
  vx::Log::SetEcho(false);
  vx::Engine engine;
  if (!StartProgram(engine, dir.path, level, false, draw)) return state.SkipWithError("no start");
  const std::string scene = "Level_" + std::to_string(level);
  auto frame = [&] {
    engine.Tick(kFrame);
    if (draw) engine.render().DrawFrame();
  };
  for (int i = 0; i < 2000 && engine.activeSceneName() != scene; ++i) frame();
  for (int i = 0; i < 600; ++i) frame();
  long frames = 0, before = bench::Allocations(), backend = bench::BackendAllocations();
  for (auto _ : state) {
    frame();
    ++frames;
  }
  long sdl = bench::BackendAllocations() - backend;
  state.counters["allocs_per_frame"] = double(bench::Allocations() - before - sdl) / double(frames ? frames : 1);
  if (draw) state.counters["backend_allocs_per_frame"] = double(sdl) / double(frames ? frames : 1);
  state.SetLabel(engine.activeSceneName() + (draw ? ", drawn" : ""));
  GameTool::EventDispatcher::ClearAllListener();
}
BENCHMARK(BM_LevelIdleFrame)->Args({5, 0})->Args({6, 0})->Args({5, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
