// One frame of each mechanism test level (shipped scene, past the heroes' entrance), beside a
// bare Box2D twin: a world holding copies of the very bodies and shapes of that level, stepped
// alone. The ratio of the two is what our runtime and game code cost on top of the physics.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "box2d_twin.h"
#include "core/event_dispatcher.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/settings_store.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
const char* const kLevels[] = {"Test_Switches", "Test_Beams", "Test_Ropes", "Test_Elements", "Test_Drones"};

struct Level {
  vx::Engine engine;
  explicit Level(const std::string& name) {
    vx::Log::SetEcho(false);
    vx::SettingsStore::Install(vx::SettingsStore::InMemory());
    engine.LoadSceneNow(name);
    for (int i = 0; i < 480; ++i) engine.Tick(kFrame);  // the entrance
  }
  ~Level() { GameTool::EventDispatcher::ClearAllListener(); }
};

void BM_MechanismLevelFrame(benchmark::State& state) {
  Level level(kLevels[state.range(0)]);
  for (auto _ : state) level.engine.Tick(kFrame);
  state.SetLabel(kLevels[state.range(0)]);
}
BENCHMARK(BM_MechanismLevelFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_MechanismLevelBareBox2D(benchmark::State& state) {
  Level level(kLevels[state.range(0)]);
  auto twin = benchtwin::Twin(level.engine.physics().world());
  // A 60 fps frame steps the 0.02 s physics 5 times in 6 frames.
  int frame = 0;
  for (auto _ : state)
    if (++frame % 6 != 0) twin->Step(0.02f, 8, 3);
  int bodies = 0;
  for (b2Body* b = twin->GetBodyList(); b; b = b->GetNext()) ++bodies;
  state.counters["bodies"] = bodies;
  state.SetLabel(kLevels[state.range(0)]);
}
BENCHMARK(BM_MechanismLevelBareBox2D)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
