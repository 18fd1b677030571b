// The tower scene: building its largest level (six towers), and one frame with it on screen.
#include <benchmark/benchmark.h>

#include "core/event_dispatcher.h"
#include "modes/arena/arena_game_manager.h"
#include "modes/arena/arena_level_controller.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace {

struct TowerScene {
  vx::Engine engine;
  int largest = 0;
  TowerScene() {
    vx::Log::SetEcho(false);
    vx::SettingsStore::Install(vx::SettingsStore::InMemory());
    engine.LoadSceneNow("ArenaTower");
    engine.Tick(1.f / 60);
    auto& data = ArenaLevelController::Instance()->levelData().listArenaLevelInfo;
    size_t most = 0;
    for (size_t i = 0; i < data.size(); ++i) {
      size_t rooms = 0;
      for (auto& t : data[i].listTower) rooms += t.listRoomOfTower.size();
      if (rooms > most) most = rooms, largest = int(i);
    }
  }
  ~TowerScene() { GameTool::EventDispatcher::ClearAllListener(); }
};

void BM_TowerBuildLargestLevel(benchmark::State& state) {
  TowerScene scene;
  auto* level = ArenaLevelController::Instance();
  for (auto _ : state) {
    level->SpawnTower(scene.largest);
    scene.engine.Tick(1.f / 60);  // the last level's towers go at the end of the frame
  }
  state.counters["rooms"] = double(level->listRoomOfTowerController.size());
}
BENCHMARK(BM_TowerBuildLargestLevel)->Unit(benchmark::kMicrosecond);

void BM_TowerFrame(benchmark::State& state) {
  TowerScene scene;
  ArenaLevelController::Instance()->SpawnTower(scene.largest);
  for (int i = 0; i < 600; ++i) scene.engine.Tick(1.f / 60);  // the camera has settled
  for (auto _ : state) scene.engine.Tick(1.f / 60);
}
BENCHMARK(BM_TowerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
