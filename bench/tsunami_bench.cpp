// The flood run over ten minutes of game time with a scripted jumper: live objects, bodies,
// renderers and resident memory at each minute; the streamed frame beside a campaign level
// frame; and the heap allocations of a steady streamed frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "alloc_counter.h"
#include "core/event_dispatcher.h"
#include "core/pages/ui_manager.h"
#include "modes/tsunami/item_mode_tsunami.h"
#include "modes/tsunami/maps_manager.h"
#include "modes/tsunami/mode_tsunami_controller.h"
#include "modes/tsunami/player_mode_tsunami.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/render/render_system.h"
#include "platform/settings_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

long ResidentKb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * 4;  // 4 KiB pages
}

struct Census {
  long objects = 0, bodies = 0, renderers = 0, rssKb = 0;
};

Census Count(vx::Engine& e) {
  Census c;
  e.ForEachObject([&](vx::GameObject&) { ++c.objects; });
  c.bodies = e.physics().world().GetBodyCount();
  c.renderers = long(e.render().registeredRenderers());
  c.rssKb = ResidentKb();
  return c;
}

// The flood scene, started, with a player who jumps at pits, steps and blocks too big to smash
// and who takes the revive whenever the run ends.
struct FloodRun {
  vx::Engine engine;
  ModeTsunamiController* ctl = nullptr;
  int revives = 0;
  explicit FloodRun(bool draw) {
    vx::Log::SetQuiet(true);
    vx::Random::Seed(7);
    vx::Time::timeScale = 1;
    if (draw) engine.render().OpenOffscreen(1280, 720);
    engine.LoadSceneNow("Tsunami");
    engine.Tick(kFrame);
    ctl = ModeTsunamiController::Instance();
    engine.input().PressVirtualButton("Submit");
    for (int i = 0; i < 150; ++i) Frame(draw);
  }
  void Jumper() {
    auto& input = engine.input();
    if (input.GetAxis("Jump") >= 1) {
      input.SetVirtualAxis("Jump", 0);
      return;
    }
    if (!ModeTsunamiController::isPlayGame) {
      if (GameTool::UIManager::Instance()->GetCurrentPage() == "RevivePage") {
        ctl->Revive();
        ++revives;
      }
      return;
    }
    PlayerModeTsunami* front = ctl->GetPlayerFirst();
    if (!front || front->isDead || !front->m_Grounded || ctl->checkJump) return;
    vx::Vec2 p = front->transform().position();
    float speed = front->normalSpeed * vx::Time::fixedDeltaTime * (1 + ctl->speedRatio());
    float look = 0.5f + speed * 0.12f;
    static const unsigned ground = 1u << 9, box = 1u << 10;
    bool pit = !vx::Physics2D::OverlapPoint({p.x + look, p.y - 0.3f}, ground);
    bool step = vx::Physics2D::OverlapPoint({p.x + look, p.y + 0.4f}, ground) != nullptr;
    bool block = false;
    if (vx::Collider2D* c = vx::Physics2D::OverlapArea({p.x + 0.2f, p.y + 0.2f}, {p.x + look + 0.4f, p.y + 0.8f}, box))
      if (auto* item = c->gameObject().GetComponent<ItemModeTsunami>(); item && item->numberPower > ctl->valuePower())
        block = true;
    if (pit || step || block) input.SetVirtualAxis("Jump", 1);
  }
  void Frame(bool draw) {
    Jumper();
    engine.Tick(kFrame);
    if (draw) engine.render().DrawFrame();
  }
};

void BM_TsunamiTenMinutes(benchmark::State& state) {
  for (auto _ : state) {
    FloodRun run(false);
    std::printf("\nminute  objects  bodies  renderers  rss_kb  pieces  blocks+enemies  coin_groups  game_time_s  hero_x  revives\n");
    Census first, last;
    long maxObjects = 0, maxBodies = 0, maxRenderers = 0;
    for (int minute = 1; minute <= 10; ++minute) {
      for (int f = 0; f < 3600; ++f) {
        run.Frame(false);
        if (f % 60 == 0) {
          Census c = Count(run.engine);
          maxObjects = std::max(maxObjects, c.objects);
          maxBodies = std::max(maxBodies, c.bodies);
          maxRenderers = std::max(maxRenderers, c.renderers);
        }
      }
      Census c = Count(run.engine);
      if (minute == 1) first = c;
      last = c;
      MapsManager* maps = MapsManager::Instance();
      std::printf("%6d  %7ld  %6ld  %9ld  %6ld  %6zu  %14zu  %11zu  %11.1f  %6.0f  %7d\n", minute, c.objects, c.bodies,
                  c.renderers, c.rssKb, maps->listMapsPool.size(), maps->listItemPool.size(), maps->listCoinsPool.size(),
                  double(run.ctl->timePlayGame), double(run.ctl->GetPlayerFirst()->transform().position().x), run.revives);
      std::fflush(stdout);
    }
    state.counters["objects_max"] = double(maxObjects);
    state.counters["bodies_max"] = double(maxBodies);
    state.counters["renderers_max"] = double(maxRenderers);
    state.counters["rss_growth_kb_min1_to_10"] = double(last.rssKb - first.rssKb);
    state.counters["pieces_made"] = double(MapsManager::Instance()->listMapsPool.size());
    state.counters["revives"] = run.revives;
  }
}
BENCHMARK(BM_TsunamiTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);

// One streamed frame (simulation and drawing), a minute into the run.
void BM_TsunamiFrame(benchmark::State& state) {
  FloodRun run(true);
  for (int i = 0; i < 3600; ++i) run.Frame(false);
  for (auto _ : state) run.Frame(true);
  state.counters["bodies"] = run.engine.physics().world().GetBodyCount();
  state.counters["renderers"] = double(run.engine.render().registeredRenderers());
}
BENCHMARK(BM_TsunamiFrame)->Unit(benchmark::kMicrosecond);

// A campaign level frame the same way, for comparison.
void BM_CampaignLevelFrame(benchmark::State& state) {
  vx::Engine engine;
  vx::Log::SetQuiet(true);
  vx::Random::Seed(7);
  engine.render().OpenOffscreen(1280, 720);
  engine.LoadSceneNow(state.range(0) == 1 ? "Level_1" : "Level_7");
  engine.input().SetVirtualAxis("Horizontal", 1);
  for (int i = 0; i < 600; ++i) engine.Tick(kFrame);
  for (auto _ : state) {
    engine.Tick(kFrame);
    engine.render().DrawFrame();
  }
  state.counters["bodies"] = engine.physics().world().GetBodyCount();
  state.counters["renderers"] = double(engine.render().registeredRenderers());
}
BENCHMARK(BM_CampaignLevelFrame)->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);

// The simulation alone (no drawing): the streamed frame beside a campaign level carrying as
// many bodies (level 1 with boxes stacked on its floor).
void BM_TsunamiStep(benchmark::State& state) {
  FloodRun run(false);
  for (int i = 0; i < 3600; ++i) run.Frame(false);
  for (auto _ : state) run.Frame(false);
  state.counters["bodies"] = run.engine.physics().world().GetBodyCount();
}
BENCHMARK(BM_TsunamiStep)->Unit(benchmark::kMicrosecond);

void BM_CampaignLevelStepSameBodies(benchmark::State& state) {
  vx::Engine engine;
  vx::Log::SetQuiet(true);
  vx::Random::Seed(7);
  engine.LoadSceneNow("Level_1");
  for (int i = 0; engine.physics().world().GetBodyCount() < int(state.range(0)); ++i)
    engine.Instantiate("Objects/Box", {-6.f + float(i % 12) * 0.9f, 2.f + float(i / 12) * 0.9f});
  engine.input().SetVirtualAxis("Horizontal", 1);
  for (int i = 0; i < 600; ++i) engine.Tick(kFrame);
  for (auto _ : state) engine.Tick(kFrame);
  state.counters["bodies"] = engine.physics().world().GetBodyCount();
}
BENCHMARK(BM_CampaignLevelStepSameBodies)->Arg(55)->Unit(benchmark::kMicrosecond);

// Heap allocations of streamed frames once the pools hold every piece, block and coin group.
void BM_TsunamiFrameAllocations(benchmark::State& state) {
  FloodRun run(false);
  for (int i = 0; i < 3 * 3600; ++i) run.Frame(false);  // three minutes: every template made
  long frames = 0;
  size_t pieces = MapsManager::Instance()->listMapsPool.size();
  long before = bench::Allocations();
  for (auto _ : state) {
    run.Frame(false);
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(frames ? frames : 1);
  state.counters["pieces_made_meanwhile"] = double(MapsManager::Instance()->listMapsPool.size() - pieces);
}
BENCHMARK(BM_TsunamiFrameAllocations)->Unit(benchmark::kMicrosecond);

// The same runtime with nothing but one interface canvas: what every frame costs in allocations
// before any game code runs (input axes and the interface draw order are rebuilt each frame).
void BM_RuntimeBaselineAllocations(benchmark::State& state) {
  vx::Engine engine;
  vx::Log::SetQuiet(true);
  vx::GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<vx::UICanvas>();
  vx::GameObject* label = engine.CreateObject("Label", &canvas->transform());
  label->AddComponent<vx::UIRect>();
  label->AddComponent<vx::UIText>()->text = "00:00";
  for (int i = 0; i < 120; ++i) engine.Tick(kFrame);
  long frames = 0;
  long before = bench::Allocations();
  for (auto _ : state) {
    engine.Tick(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(frames ? frames : 1);
}
BENCHMARK(BM_RuntimeBaselineAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
