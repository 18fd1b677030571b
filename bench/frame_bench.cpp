// One frame of a scene with both heroes and 200 dynamic boxes, beside a bare Box2D world stepping
// the same bodies; and the heap allocations of a steady-state frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "alloc_counter.h"
#include "core/event_dispatcher.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/settings_store.h"

namespace {

constexpr int kBoxes = 200;
constexpr float kStep = 0.02f;  // one physics step a frame, so both sides step the same

vx::Vec2 BoxPos(int i) { return {-9.f + float(i % 20) * 0.9f, 0.5f + float(i / 20) * 0.9f}; }

struct BoxScene {
  vx::Engine engine;
  BoxScene() {
    vx::Log::SetQuiet(true);
    auto* ground = engine.CreateObject("Ground");
    ground->layer = 9;
    ground->transform().SetPosition({0, -1});
    ground->AddComponent<vx::BoxCollider2D>()->size = {40, 2};
    for (auto* w : {engine.CreateObject("WallL"), engine.CreateObject("WallR")}) {
      w->layer = 9;
      w->transform().SetPosition({w->name == "WallL" ? -10.f : 10.f, 10});
      w->AddComponent<vx::BoxCollider2D>()->size = {0.5f, 22};
    }
    for (int i = 0; i < kBoxes; ++i) {
      auto* b = engine.CreateObject("Box");
      b->layer = 10;
      b->tag = "box";
      b->transform().SetPosition(BoxPos(i));
      b->AddComponent<vx::Rigidbody2D>();
      b->AddComponent<vx::BoxCollider2D>()->size = {0.8f, 0.8f};
    }
    // The heroes stand outside the walls, so the same bodies rest in both worlds.
    engine.Instantiate("Hero/Fire", {-15, 0});
    engine.Instantiate("Hero/Ice", {15, 0});
    engine.Tick(kStep);
  }
};

// The measured frames, out of line so that a profiler can look at them alone
// (valgrind --tool=callgrind --toggle-collect='*MeasuredTick*').
[[gnu::noinline]] void MeasuredTick(vx::Engine& engine) { engine.Tick(kStep); }

void BM_SceneFrame(benchmark::State& state) {
  BoxScene scene;
  for (int i = 0; i < 1500; ++i) scene.engine.Tick(kStep);  // past the entrance, the pile at rest
  for (auto _ : state) MeasuredTick(scene.engine);
  int awake = 0;
  for (auto* rb : scene.engine.FindObjectsOfType<vx::Rigidbody2D>()) awake += rb->IsAwake();
  state.counters["awake_bodies"] = awake;
  GameTool::EventDispatcher::ClearAllListener();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

void BM_BareBox2D(benchmark::State& state) {
  b2World world({0, -9.81f});
  b2BodyDef gd;
  gd.position.Set(0, -1);
  b2PolygonShape gs;
  gs.SetAsBox(20, 1);
  world.CreateBody(&gd)->CreateFixture(&gs, 0);
  for (float x : {-10.f, 10.f}) {
    b2BodyDef wd;
    wd.position.Set(x, 10);
    b2PolygonShape ws;
    ws.SetAsBox(0.25f, 11);
    world.CreateBody(&wd)->CreateFixture(&ws, 0);
  }
  for (int i = 0; i < kBoxes + 2; ++i) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    vx::Vec2 p = i < kBoxes ? BoxPos(i) : vx::Vec2{i == kBoxes ? -15.f : 15.f, 0.46f};
    d.position.Set(p.x, p.y);
    d.fixedRotation = i >= kBoxes;
    d.allowSleep = i < kBoxes;  // the heroes never sleep, as in the game
    b2PolygonShape s;
    if (i < kBoxes) s.SetAsBox(0.4f, 0.4f);
    else s.SetAsBox(0.22f, 0.43f);
    world.CreateBody(&d)->CreateFixture(&s, 1);
  }
  for (int i = 0; i < 1500; ++i) world.Step(kStep, 8, 3);
  for (auto _ : state) world.Step(kStep, 8, 3);
  int awake = 0;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) awake += b->GetType() == b2_dynamicBody && b->IsAwake();
  state.counters["awake_bodies"] = awake;
}
BENCHMARK(BM_BareBox2D)->Unit(benchmark::kMicrosecond);

// Heap allocations of one steady-state frame, the steered hero running.
void BM_SceneFrameAllocations(benchmark::State& state) {
  BoxScene scene;
  scene.engine.input().SetVirtualAxis("Horizontal", -1);
  for (int i = 0; i < 300; ++i) scene.engine.Tick(kStep);
  long frames = 0;
  long before = bench::Allocations();
  for (auto _ : state) {
    scene.engine.Tick(kStep);
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(frames ? frames : 1);
  GameTool::EventDispatcher::ClearAllListener();
}
BENCHMARK(BM_SceneFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
