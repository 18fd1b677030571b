/*
 * Turns the command line into an AppOptions and runs one session of the engine from it. Run works
 * in a fixed order: find the assets, create the engine, set seed and clock, attach input script
 * and recorder, open the window or off-screen target, load the first scene, then loop over frames.
 * The game's hooks are called before the first scene, to choose that scene, and after the loop.
 * The loop and Quit share the flag g_quit. A setup failure prints one line to stderr and returns
 * 2, or 1 when the window or target cannot be opened.
 */
#include "platform/app.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/asset_locator.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/render_system.h"
#include "platform/wall_clock.h"

namespace vx {

namespace {
// Kept outside App::Run because Quit is static and has no engine to reach. It is a plain bool, so
// raise it from the thread that runs the loop.
bool g_quit = false;

// The runtime's own options as --help lists them; the game's follow, then --version and --help.
const ExtraOption kOptions[] = {
    {"--scene", "NAME", "start in that scene instead of the first of the build list (assets/project.json)"},
    {"--headless", "", "no window and no audio device; every frame lasts 1/60 s of game and real time"},
    {"--frames", "N", "stop after N frames"},
    {"--input", "FILE", "play an input script (JSON Lines, see Input scripts)"},
    {"--record", "FILE", "write this session's input as an input script"},
    {"--seed", "N", "seed of every random draw (same seed and input, same run)"},
    {"--data-dir", "DIR",
     "where the settings store lives (default $XDG_DATA_HOME/vexlor, else ~/.local/share/vexlor)"},
    {"--assets", "DIR",
     "where the scenes, templates and pictures are (default: ../share/vexlor beside the program; for the "
     "program in its build folder, the source tree's assets/; else vexlor/ in $XDG_DATA_HOME, then in each "
     "of $XDG_DATA_DIRS)"},
    {"--screenshot", "FILE", "write a PNG of the last frame (also headless)"},
    {"--report", "",
     "print one JSON object at exit: scene, frames, time, warnings, errors, heroes, store (what is on disk), "
     "unsaved (changes the store holds in memory because it could not write them, see Saved progress), events, "
     "analytics (event names in order), attribution, wonGold (the gold the last won level collected; null before a win)"},
    {"--size", "WxH", "the window's size in pixels, also of headless frames and screenshots (default 1280x720)"},
    {"--now", "YYYY-MM-DDTHH:MM",
     "the date and time the game's clock starts at (default: the system clock; headless runs start on "
     "2027-01-01 00:00)"},
};
const ExtraOption kLastOptions[] = {
    {"--version", "", "print the version and exit"},
    {"--help", "", "print this list of options and exit"},
};

// Accepts the text only when strtol consumes all of it: "12x" leaves end at the x and fails. errno
// is cleared first because strtol sets it on overflow but does not reset it on success. A sign
// passes, so callers check the range themselves, and out is untouched on failure.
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

// The runtime's options are written out by hand here, so a new one has to be added in three
// places: this text, kOptions and ParseOptions.
std::string App::Usage(const std::vector<ExtraOption>& extra) {
  std::string u =
      "usage: vexlor [--scene NAME] [--headless] [--frames N] [--input FILE] [--record FILE] [--seed N]\n"
      "              [--data-dir DIR] [--assets DIR] [--screenshot FILE] [--report] [--size WxH]\n"
      "              [--now YYYY-MM-DDTHH:MM]";
  for (auto& e : extra) u += " [" + e.name + (e.value.empty() ? "" : " " + e.value) + "]";
  return u + " [--version] [--help]";
}

std::string App::Help(const std::vector<ExtraOption>& extra) {
  std::string h = "usage: vexlor [OPTION]...\n\n";
  auto row = [&h](const ExtraOption& e) {
    std::string left = e.name + (e.value.empty() ? "" : " " + e.value);
    // Pads the left part to 26 characters so the help texts line up: "--frames N" has 10 and gets
    // 16 spaces. A left part of 26 or more still gets one space.
    h += "  " + left + std::string(left.size() < 26 ? 26 - left.size() : 1, ' ') + e.help + "\n";
  };
  for (auto& e : kOptions) row(e);
  for (auto& e : extra) row(e);
  for (auto& e : kLastOptions) row(e);
  return h;
}

// Reads the arguments from left to right, so a repeated option keeps its last value. On failure o
// may already hold the options read before the bad one.
bool App::ParseOptions(int argc, char** argv, const std::vector<ExtraOption>& extra, AppOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves the loop's own i forward, so the value is not read again as an option. The next
    // argument is taken whatever it looks like: "--scene --report" asks for a scene called
    // "--report".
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
    else if (a == "--help") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--input") {
      if (!value(o.input)) return false;
    } else if (a == "--record") {
      if (!value(o.record)) return false;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--assets") {
      if (!value(o.assets)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--now") {
      std::time_t t;
      if (!value(o.now)) return false;
      // The parsed time is dropped; this only rejects bad text early. Run parses o.now again when
      // it sets the clock.
      if (!WallClock::Parse(o.now, t)) {
        error = "option --now needs a local date and time like 2026-12-31T23:59, not \"" + o.now + "\"";
        return false;
      }
    } else if (a == "--size") {
      if (!value(v)) return false;
      size_t x = v.find('x');
      long w = 0, h = 0;
      // For "1024x768" the x is at index 4, giving "1024" and "768". An empty side fails in
      // ParseLong, and so does a second x, since "768x2" is not a whole number. The range tests
      // come last, when both numbers are known to be set.
      if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) || w < 320 ||
          h < 240 || w > 7680 || h > 4320) {
        error = "option --size needs a width and height like 1024x768 (320x240 to 7680x4320), not \"" + v + "\"";
        return false;
      }
      o.width = int(w);
      o.height = int(h);
    } else if (a == "--frames") {
      long n;
      if (!value(v)) return false;
      // Zero and negative counts are refused; a negative o.frames is how the loop recognises a run
      // without a limit.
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
      // The value alone cannot tell whether a seed was given, because 1 is also the default.
      o.seedGiven = true;
    } else {
      // Reached only when no built-in name matched, so a game option that reuses a built-in name
      // never gets here.
      bool known = false;
      for (auto& e : extra)
        if (e.name == a) {
          known = true;
          if (!e.value.empty()) {
            if (!value(v)) return false;
            o.extra[a] = v;
          } else {
            // A flag has no argument, so the text "1" is stored for it; a flag that was not given
            // has no entry in the map.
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
  // Help and version are answered before the asset search, so they work without any assets folder.
  // Help wins when both are set.
  if (o.help) {
    std::fputs(Help(hooks.extraOptions).c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("vexlor %s\n", hooks.version.c_str());
    return 0;
  }
  EngineOptions eo;
  eo.headless = o.headless;
  eo.width = o.width;
  eo.height = o.height;
  AssetSearch search = AssetSearch::FromEnvironment(o.assets);
  search.buildDir = hooks.buildDir;
  search.sourceAssets = hooks.sourceAssets;
  std::string error;
  // Must come before the engine is created, because the engine receives the folder through its
  // options.
  if (!LocateAssets(search, eo.assetsDir, error)) {
    std::fprintf(stderr, "vexlor: %s\n", error.c_str());
    return 2;
  }
  // Cleared for a second Run in the same process. It happens before the engine exists, so a Quit
  // from onStart or from loading the first scene still counts and the loop then runs no frame.
  g_quit = false;
  Engine engine(eo);
  // Seeded before onStart and the first scene load, so random draws made there repeat as well.
  Random::Seed(o.seed);
  // Headless runs replay exactly, dates included: they start on a fixed day unless told another.
  std::time_t start = 0;
  if (!o.now.empty() && WallClock::Parse(o.now, start)) WallClock::Current().Set(start);
  else if (o.headless) WallClock::Current().Set(1798761600);  // 2027-01-01 00:00 UTC
  else WallClock::Current().FollowSystem();
  if (!o.input.empty() && !engine.input().LoadScript(o.input, error)) {
    std::fprintf(stderr, "vexlor: %s\n", error.c_str());
    return 2;
  }
  if (!o.record.empty() && !engine.input().StartRecording(o.record, error)) {
    std::fprintf(stderr, "vexlor: %s\n", error.c_str());
    return 2;
  }
  std::string first = o.scene;
  // A scene named on the command line is checked here, so a wrong name ends the run before a
  // window opens.
  if (!first.empty() && !engine.SceneExists(first)) {
    std::fprintf(stderr, "vexlor: unknown scene \"%s\"\n", first.c_str());
    return 2;
  }
  RenderSystem& render = engine.render();
  // A headless run needs a render target only when a screenshot is wanted; otherwise it never
  // draws.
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
  // The scene comes from --scene, then the hook, then the front of the build list. An empty answer
  // from the hook falls through to the build list.
  if (first.empty() && hooks.firstScene) first = hooks.firstScene(engine, o);
  if (first.empty() && !engine.project().buildList.empty()) first = engine.project().buildList.front();
  if (first.empty() || !engine.LoadSceneNow(first)) {
    std::fprintf(stderr, "vexlor: unknown scene \"%s\"\n", first.c_str());
    return 2;
  }

  const float fixedFrame = 1.f / 60.f;
  // Taken after the first scene has loaded, so the first frame's dt does not include the loading
  // time.
  Uint64 last = SDL_GetPerformanceCounter();
  // A limit of 60 runs frames 0 to 59.
  for (long frame = 0; !g_quit && (o.frames < 0 || frame < o.frames); ++frame) {
    // Headless frames keep this fixed step, so 600 of them are 10 seconds of game time however
    // fast the machine is.
    float dt = fixedFrame;
    if (!o.headless) {
      SDL_Event e;
      // The queue is emptied before Tick, so the frame sees the input that has arrived so far.
      // Quit and F11 events are passed on to the input system too.
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) g_quit = true;
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) render.ToggleFullscreen();
        engine.input().HandleEvent(e);
      }
      Uint64 now = SDL_GetPerformanceCounter();
      // Measured from the start of the previous frame to the start of this one, so the delay at
      // the end of the loop is part of it.
      dt = float(double(now - last) / double(SDL_GetPerformanceFrequency()));
      last = now;
    }
    engine.Tick(dt);
    // Worked out after Tick so that a Quit raised during this frame counts. A headless run draws
    // just this one frame, for the screenshot.
    bool lastFrame = g_quit || (o.frames >= 0 && frame + 1 >= o.frames);
    if (!o.headless || (drawing && lastFrame)) render.DrawFrame();
    if (!o.headless) {
      // Without vsync (software renderers) keep to about 60 frames a second instead of spinning.
      double spent = double(SDL_GetPerformanceCounter() - last) / double(SDL_GetPerformanceFrequency());
      // A frame that took 6 ms has about 10.67 ms left and sleeps for 10, because the cast drops
      // the fraction.
      if (spent < fixedFrame) SDL_Delay(Uint32((fixedFrame - spent) * 1000.0));
    }
  }
  // A failed write is only logged; the exit status stays 0.
  if (!o.screenshot.empty() && !render.SaveScreenshot(o.screenshot))
    Log::Error("Screenshot could not be written to " + o.screenshot);
  engine.input().StopRecording();
  // Runs while the engine is still alive, and only after the loop: the early returns above skip
  // it.
  if (hooks.onExit) hooks.onExit(engine, o);
  return 0;
}

}  // namespace vx
