// One frame of the shipped duel scene while a clash plays (fighters, health bars, the focus
// finding its buttons every frame), and the heap allocations of such a frame.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "core/event_dispatcher.h"
#include "modes/duel/game_stick_clash_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace {

struct DuelScene {
  vx::Engine engine;
  DuelScene() {
    vx::Log::SetEcho(false);
    vx::SettingsStore::Install(vx::SettingsStore::InMemory());
    // Strong enough heroes that the fights go on step after step.
    vx::SettingsStore::Current().SetInt("StickClashCharacterStrength", 1000000);
    engine.LoadSceneNow("Arena");
    engine.Tick(1.f / 60);
    GameStickClashManager::Instance()->Fight();
    for (int i = 0; i < 120; ++i) engine.Tick(1.f / 60);  // into the clash
  }
  ~DuelScene() { GameTool::EventDispatcher::ClearAllListener(); }
};

void BM_DuelFrame(benchmark::State& state) {
  DuelScene scene;
  for (auto _ : state) scene.engine.Tick(1.f / 60);
}
BENCHMARK(BM_DuelFrame)->Unit(benchmark::kMicrosecond);

void BM_DuelFrameAllocations(benchmark::State& state) {
  DuelScene scene;
  long frames = 0;
  long before = bench::Allocations();
  for (auto _ : state) {
    scene.engine.Tick(1.f / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(frames ? frames : 1);
}
BENCHMARK(BM_DuelFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
