#include "platform/app.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/render_system.h"
#include "platform/wall_clock.h"

namespace vx {

namespace {
bool g_quit = false;

bool ParseLong(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(s.c_str(), &end, 10);
  if (errno || *end) return false;
  out = v;
  return true;
}
}  // namespace

void App::Quit() { g_quit = true; }

std::string App::Usage(const std::vector<ExtraOption>& extra) {
  std::string u =
      "usage: vexlor [--scene NAME] [--headless] [--frames N] [--input FILE] [--record FILE] [--seed N]\n"
      "              [--data-dir DIR] [--screenshot FILE] [--report] [--now YYYY-MM-DDTHH:MM]";
  for (auto& e : extra) u += " [" + e.name + (e.takesValue ? " VALUE" : "") + "]";
  return u;
}

bool App::ParseOptions(int argc, char** argv, const std::vector<ExtraOption>& extra, AppOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--report") o.report = true;
    else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--input") {
      if (!value(o.input)) return false;
    } else if (a == "--record") {
      if (!value(o.record)) return false;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--now") {
      std::time_t t;
      if (!value(o.now)) return false;
      if (!WallClock::Parse(o.now, t)) {
        error = "option --now needs a local date and time like 2026-12-31T23:59, not \"" + o.now + "\"";
        return false;
      }
    } else if (a == "--frames") {
      long n;
      if (!value(v)) return false;
      if (!ParseLong(v, n) || n < 1) {
        error = "option --frames needs a whole number from 1, not \"" + v + "\"";
        return false;
      }
      o.frames = n;
    } else if (a == "--seed") {
      long n;
      if (!value(v)) return false;
      if (!ParseLong(v, n) || n < 0) {
        error = "option --seed needs a whole number from 0, not \"" + v + "\"";
        return false;
      }
      o.seed = uint64_t(n);
      o.seedGiven = true;
    } else {
      bool known = false;
      for (auto& e : extra)
        if (e.name == a) {
          known = true;
          if (e.takesValue) {
            if (!value(v)) return false;
            o.extra[a] = v;
          } else {
            o.extra.insert_or_assign(a, std::string(1, '1'));
          }
        }
      if (!known) {
        error = "unknown option \"" + a + "\"";
        return false;
      }
    }
  }
  return true;
}

int App::Run(const AppOptions& o, const AppHooks& hooks) {
  g_quit = false;
  Random::Seed(o.seed);
  EngineOptions eo;
  eo.headless = o.headless;
  Engine engine(eo);
  // Headless runs replay exactly, dates included: they start on a fixed day unless told another.
  std::time_t start = 0;
  if (!o.now.empty() && WallClock::Parse(o.now, start)) WallClock::Current().Set(start);
  else if (o.headless) WallClock::Current().Set(1798761600);  // 2027-01-01 00:00 UTC
  else WallClock::Current().FollowSystem();
  std::string error;
  if (!o.input.empty() && !engine.input().LoadScript(o.input, error)) {
    std::fprintf(stderr, "vexlor: %s\n", error.c_str());
    return 2;
  }
  if (!o.record.empty() && !engine.input().StartRecording(o.record, error)) {
    std::fprintf(stderr, "vexlor: %s\n", error.c_str());
    return 2;
  }
  std::string first = o.scene;
  if (!first.empty() && !engine.SceneExists(first)) {
    std::fprintf(stderr, "vexlor: unknown scene \"%s\"\n", first.c_str());
    return 2;
  }
  RenderSystem& render = engine.render();
  bool drawing = !o.headless || !o.screenshot.empty();
  if (o.headless) {
    if (drawing && !render.OpenOffscreen(eo.width, eo.height)) {
      std::fprintf(stderr, "vexlor: cannot create the off-screen target\n");
      return 1;
    }
  } else if (!render.OpenWindow("Vexlor", eo.width, eo.height)) {
    std::fprintf(stderr, "vexlor: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  if (hooks.onStart && !hooks.onStart(engine, o, error)) {
    std::fprintf(stderr, "vexlor: %s\n", error.c_str());
    return 2;
  }
  if (first.empty() && hooks.firstScene) first = hooks.firstScene(engine, o);
  if (first.empty() && !engine.project().buildList.empty()) first = engine.project().buildList.front();
  if (first.empty() || !engine.LoadSceneNow(first)) {
    std::fprintf(stderr, "vexlor: unknown scene \"%s\"\n", first.c_str());
    return 2;
  }

  const float fixedFrame = 1.f / 60.f;
  Uint64 last = SDL_GetPerformanceCounter();
  for (long frame = 0; !g_quit && (o.frames < 0 || frame < o.frames); ++frame) {
    float dt = fixedFrame;
    if (!o.headless) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) g_quit = true;
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) render.ToggleFullscreen();
        engine.input().HandleEvent(e);
      }
      Uint64 now = SDL_GetPerformanceCounter();
      dt = float(double(now - last) / double(SDL_GetPerformanceFrequency()));
      last = now;
    }
    engine.Tick(dt);
    bool lastFrame = g_quit || (o.frames >= 0 && frame + 1 >= o.frames);
    if (!o.headless || (drawing && lastFrame)) render.DrawFrame();
    if (!o.headless) {
      // Without vsync (software renderers) keep to about 60 frames a second instead of spinning.
      double spent = double(SDL_GetPerformanceCounter() - last) / double(SDL_GetPerformanceFrequency());
      if (spent < fixedFrame) SDL_Delay(Uint32((fixedFrame - spent) * 1000.0));
    }
  }
  if (!o.screenshot.empty() && !render.SaveScreenshot(o.screenshot))
    Log::Error("Screenshot could not be written to " + o.screenshot);
  engine.input().StopRecording();
  if (hooks.onExit) hooks.onExit(engine, o);
  return 0;
}

}  // namespace vx
