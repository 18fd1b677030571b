// Taking and returning pooled copies in steady state: the time per round and the heap
// allocations per round (which should stay at zero once every copy exists).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/pool/pooling_manager.h"
#include "platform/log.h"
#include "platform/object.h"


namespace {

// Sets up one pool with an effect and an object template, then times rounds that take eight copies
// of each and hand all sixteen back. Positioned selects, at compile time, the overloads that also
// take a position and a parent. No engine tick runs between rounds, so the timing covers pool
// calls and activation changes alone.
template <bool Positioned>
void BM_PoolTakeAndReturn(benchmark::State& state) {
  vx::Engine engine;
  vx::Log::SetQuiet(true);
  vx::GameObject* o = engine.CreateObject("Pool");
  // Kept inactive until both lists are filled, so activation and the tick after it see the
  // complete setup.
  o->SetActive(false);
  auto* pool = o->AddComponent<PoolingManager>();
  pool->poolTable.clear();
  pool->vfxPoolingInfo.push_back({"SmokeRuns", PrefabPoolType::VFX, NamePrefabPool::SmokeRuns, "Pool/SmokeRuns", {}, 8});
  pool->gameObjectPoolingInfo.push_back({"CoinEnemyGold", PrefabPoolType::GAMEOBJECT, NamePrefabPool::CoinEnemyGold,
                                         "Pool/CoinEnemyGold", {}, 8});
  o->SetActive(true);
  engine.Tick(1.f / 60);
  vx::GameObject* other = engine.CreateObject("Hud");
  const int batch = 8;
  // Effects fill slots 0 to 7, objects 8 to 15.
  vx::GameObject* taken[batch * 2];
  auto round = [&] {
    for (int i = 0; i < batch; ++i) {
      if constexpr (Positioned) {
        // Odd copies go under the other object and even ones get no parent, so reparenting is part
        // of the cost.
        taken[i] = pool->GetVFX(NamePrefabPool::SmokeRuns, {float(i), 1}, i % 2 ? &other->transform() : nullptr);
        taken[batch + i] = pool->GetObject(NamePrefabPool::CoinEnemyGold, {float(i), 2}, nullptr);
      } else {
        taken[i] = pool->GetVFX(NamePrefabPool::SmokeRuns);
        taken[batch + i] = pool->GetObject(NamePrefabPool::CoinEnemyGold);
      }
    }
    // Deactivating is the whole return step; nothing is destroyed.
    for (auto* t : taken) t->SetActive(false);
  };
  round();  // warm up: containers reach their steady size
  long before = bench::Allocations();
  long rounds = 0;
  for (auto _ : state) {
    round();
    ++rounds;
  }
  // One allocation per take would read as 16 here.
  state.counters["allocs_per_round"] = double(bench::Allocations() - before) / double(rounds ? rounds : 1);
  state.counters["copies"] = double(pool->listVFXPool.size() + pool->listObjectPool.size());
}

BENCHMARK(BM_PoolTakeAndReturn<false>)->Name("PoolTakeAndReturn/plain");
BENCHMARK(BM_PoolTakeAndReturn<true>)->Name("PoolTakeAndReturn/positioned");

}  // namespace
