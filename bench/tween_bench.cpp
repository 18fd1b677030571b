// Steady-state cost of running many tweens: after creation, a frame should only do arithmetic.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/tween.h"

static void BM_TweenUpdate(benchmark::State& state) {
  vx::Engine engine;
  std::vector<vx::GameObject*> objects;
  for (int i = 0; i < state.range(0); ++i) {
    objects.push_back(engine.CreateObject("Coin"));
    vx::Tweens::MoveY(objects.back()->transform(), 1, 0.5f).SetLoops(-1, vx::LoopType::Yoyo).SetEase(vx::Ease::InOutSine);
  }
  for (auto _ : state) engine.tweens().Update(1.f / 60, 1.f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate)->Arg(100)->Arg(1000);
