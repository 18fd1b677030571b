// The cost of one remote apply step: six records read from the service and parsed.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/remote_config_service.h"
#include "platform/settings_store.h"
#include "services/api.h"

static void BM_RemoteApply(benchmark::State& state) {
  vx::Engine engine;  // brings its own store and remote-settings service
  vx::Log::SetQuiet(true);
  vx::RemoteConfigService::Instance().SetSource(VEXLOR_SOURCE_ASSETS "/remote/demo.json");
  API* api = engine.CreateObject("API")->AddComponent<API>();
  for (int i = 0; i < 30 && !api->isApplied; ++i) engine.Tick(1.f / 60);
  for (auto _ : state) {
    api->ApplyRemote();
    benchmark::DoNotOptimize(api->levelConfig.ListLevel.data());
  }
}
BENCHMARK(BM_RemoteApply);
