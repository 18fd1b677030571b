// The SDL canvas on the software renderer (the headless and fallback path): shapes batched into
// geometry submissions, opaque and translucent, with the heap allocations SDL makes for them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/render/sdl_canvas.h"

namespace {

void BM_CanvasDiscs(benchmark::State& state) {
  // Must come before the counts are read, or SDL's allocations would be taken for ours.
  bench::NoteBackendLibrary();
  const bool opaque = state.range(0) == 1;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  long shapes = 0, frames = 0, submissions = 0;
  {
    // The inner scope destroys the canvas before the renderer it was given.
    vx::SdlCanvas canvas(sdl, VEXLOR_SOURCE_ASSETS);
    // Read after the canvas is built, so its construction stays out of the figures.
    long before = bench::Allocations(), backend = bench::BackendAllocations();
    for (auto _ : state) {
      canvas.BeginFrame(1280, 720, {0, 0}, 64);
      for (int i = 0; i < 200; ++i) {
        vx::Color c{0.2f + 0.003f * float(i), 0.5f, 0.8f, opaque ? 1.f : 0.5f};
        // Twenty discs to a row, ten rows: i = 37 is column 17 of row 1, at x = -9 + 15.3 = 6.3
        // and y = -5 + 0.9 = -4.1.
        canvas.FillCircle({-9.f + float(i % 20) * 0.9f, -5.f + float(i / 20) * 0.9f}, 0.3f, c);
      }
      canvas.EndFrame();
      submissions += canvas.submissions();
      shapes += 200;
      ++frames;
    }
    // The total includes SDL's own calls, so their growth over the same frames is taken off.
    long ours = bench::Allocations() - before - (bench::BackendAllocations() - backend);
    state.counters["backend_allocs_per_shape"] = double(bench::BackendAllocations() - backend) / double(shapes);
    state.counters["our_allocs_per_frame"] = double(ours) / double(frames);
    state.counters["submissions_per_frame"] = double(submissions) / double(frames);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  state.SetLabel(opaque ? "opaque" : "translucent");
}
BENCHMARK(BM_CanvasDiscs)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
