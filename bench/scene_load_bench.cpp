// Building objects from scene and template files: loading the Home scene (again, and the first
// time in a program), and one copy of a pooled effect template (the pools make dozens of these
// when a level starts). Each counts the heap allocations of the whole process per build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "core/event_dispatcher.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/wall_clock.h"
#include "services/service_options.h"

namespace {

struct Program {
  std::string dir;
  vx::Engine engine;
  Program() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vexlor-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data()) ? tmpl : std::string();
    vx::Log::SetEcho(false);
    vx::WallClock::Current().Set(1798761600);
    vx::SettingsStore::Install(vx::SettingsStore::OpenSqlite(dir));
    ServiceOptions services;
    services.dataDir = dir;
    std::string error;
    ConfigureServices(services, error);
  }
  ~Program() {
    GameTool::EventDispatcher::ClearAllListener();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// LoadSceneNow("Home"): the old scene goes, the file is read and built, every object wakes.
void BM_LoadHome(benchmark::State& state) {
  Program p;
  p.engine.LoadSceneNow("Home");
  long allocs = 0, loads = 0;
  for (auto _ : state) {
    long before = bench::Allocations();
    p.engine.LoadSceneNow("Home");
    allocs += bench::Allocations() - before;
    ++loads;
  }
  state.counters["allocs_per_load"] = double(allocs) / double(loads ? loads : 1);
  state.counters["objects"] = double(p.engine.activeScene().objects.size());
}
BENCHMARK(BM_LoadHome)->Unit(benchmark::kMillisecond);

// The first LoadSceneNow("Home") of a program: every file read and parsed for the first time.
void BM_LoadHomeFirst(benchmark::State& state) {
  long allocs = 0, loads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<Program>();
    state.ResumeTiming();
    long before = bench::Allocations();
    p->engine.LoadSceneNow("Home");
    allocs += bench::Allocations() - before;
    ++loads;
    state.PauseTiming();
    p.reset();
    state.ResumeTiming();
  }
  state.counters["allocs_per_load"] = double(allocs) / double(loads ? loads : 1);
}
BENCHMARK(BM_LoadHomeFirst)->Unit(benchmark::kMillisecond);

// One copy of a template, as the pools and the HUD make them, then destroyed.
void BM_InstantiateTemplate(benchmark::State& state, const char* name) {
  Program p;
  p.engine.LoadSceneNow("Home");
  p.engine.Tick(1.f / 60);
  vx::GameObject* holder = p.engine.CreateObject("holder");
  holder->SetActive(false);
  long allocs = 0, copies = 0;
  for (auto _ : state) {
    long before = bench::Allocations();
    vx::GameObject* o = p.engine.Instantiate(name, {0, 0}, &holder->transform());
    allocs += bench::Allocations() - before;
    ++copies;
    state.PauseTiming();
    p.engine.Destroy(o);
    p.engine.Tick(1.f / 60);
    state.ResumeTiming();
  }
  state.counters["allocs_per_copy"] = double(allocs) / double(copies ? copies : 1);
}
BENCHMARK_CAPTURE(BM_InstantiateTemplate, SmokeRuns, "Pool/SmokeRuns")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InstantiateTemplate, TxtEffect, "Pool/TxtEffect")->Unit(benchmark::kMicrosecond);

}  // namespace
