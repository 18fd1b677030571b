// Translucent shapes on the software renderer are blended from a kept scratch target instead of
// one SDL surface per triangle: the frame must come out the same to the byte, for hand-picked
// shapes (tiny, thin, overlapping, self-crossing, axis-aligned, clipped) and for shipped levels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "platform/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_canvas.h"
#include "support/frame_shot.h"
#include "support/test_world.h"

using vx::Color;
using vx::Vec2;

namespace {

// Half the 1280x720 reference size, so screen coordinates in the cases below shrink by two: the
// point (640, 360) lands at (320, 180).
constexpr int kW = 640, kH = 360;

// Draws one frame with the scratch path on or off and returns its pixels.
std::vector<Uint32> Frame(bool scratch, const std::function<void(vx::SdlCanvas&)>& draw, int* scratchShapes) {
  // The software renderer draws straight into this surface, so the pixels can be compared as raw
  // 32-bit values without a screenshot in between.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  std::vector<Uint32> out;
  {
    // The inner scope destroys the canvas before the renderer it draws with, and the renderer in
    // turn is destroyed before its surface.
    vx::SdlCanvas canvas(sdl, VEXLOR_SOURCE_ASSETS);
    canvas.SetBlendThroughScratch(scratch);
    // Two frames, so what the first leaves in the scratch target would show in the second.
    for (int f = 0; f < 2; ++f) {
      SDL_SetRenderDrawColor(sdl, 30, 60, 90, 255);
      SDL_RenderClear(sdl);
      canvas.BeginFrame(kW, kH, {0, 0}, 32);
      // A striped background, so blending over it shows any difference.
      for (int i = 0; i < 20; ++i)
        canvas.ScreenFillRect({float(i) * 64.f, 0}, {32, 720}, Color::Rgb(200, uint8_t(i * 12), 40));
      draw(canvas);
      canvas.EndFrame();
      // The value is overwritten on each pass, so the caller gets what the canvas reports after
      // the second frame.
      if (scratchShapes) *scratchShapes = canvas.scratchShapes();
    }
    // SDL may queue drawing commands. Flushing carries them out, so the surface holds the finished
    // frame before its pixels are read.
    SDL_RenderFlush(sdl);
    auto* px = static_cast<const Uint32*>(surface->pixels);
    // Pitch is the row length in bytes and may include padding, so rows are copied one at a time
    // and the pitch is divided by 4 to step in pixels.
    for (int y = 0; y < kH; ++y) out.insert(out.end(), px + y * surface->pitch / 4, px + y * surface->pitch / 4 + kW);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  return out;
}

// Pixels present in only one of the images count as differences too, so a shorter or empty result
// can't pass as equal to a full one.
size_t Differences(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

struct ShapeCase {
  const char* name;
  // When true, the test also demands a scratch count above zero. False merely drops that demand;
  // the pixels are compared either way.
  bool usesScratch;  // at least one shape goes through the scratch target
  std::function<void(vx::SdlCanvas&)> draw;
};

Color Glass(float a) { return {0.3f, 0.8f, 1.f, a}; }

const std::vector<ShapeCase>& Cases() {
  // The list is built on the first call and kept for the rest of the run, so the returned
  // reference stays valid.
  static const std::vector<ShapeCase> cases = {
      {"discs apart", true,
       [](vx::SdlCanvas& c) {
         for (int i = 0; i < 60; ++i)
           c.FillCircle({-9.f + float(i % 12) * 1.6f, -4.5f + float(i / 12) * 2.f}, 0.1f + 0.012f * float(i),
                        Glass(0.2f + 0.01f * float(i)));
       }},
      {"discs overlapping", true,
       [](vx::SdlCanvas& c) {
         // Neighbouring centres are less than two radii apart, so pixels are blended repeatedly
         // and any change in order or rounding adds up.
         for (int i = 0; i < 40; ++i) c.FillCircle({-6.f + float(i) * 0.3f, std::sin(float(i)) * 2.f}, 1.2f, Glass(0.35f));
       }},
      {"rings thick and thin", true,
       [](vx::SdlCanvas& c) {
         for (int i = 0; i < 12; ++i)
           c.DrawCircle({-8.f + float(i) * 1.5f, 1.f}, 0.2f + 0.1f * float(i), 0.02f + 0.08f * float(i), Glass(0.5f));
         c.DrawCircle({0, -2}, 1.f, 3.f, Glass(0.4f));  // wider than the radius: the inside closes
       }},
      {"lines and polylines", false,
       [](vx::SdlCanvas& c) {
         c.DrawLine({-8, -4}, {8, 4}, 0.5f, Glass(0.5f));
         c.DrawLine({-8, 0}, {8, 0}, 0.3f, Glass(0.5f));  // level: the quad is an axis-aligned rectangle
         c.DrawPolyline({{-8, 3}, {-4, 4}, {0, 2.5f}, {4, 4.2f}}, 0.25f, Glass(0.6f));
         c.DrawPolyline({{-3, -3}, {3, -3}, {3, -1}, {-3, -1}}, 0.4f, Glass(0.45f), true);
       }},
      {"rectangles", true,
       [](vx::SdlCanvas& c) {
         c.FillRect({-5, 0}, {3, 2}, 0, Glass(0.5f));
         c.FillRect({0, 0}, {3, 2}, 30, Glass(0.5f));
         c.FillRect({0.5f, 0.5f}, {3, 2}, 10, Glass(0.5f));  // over the last one
         c.FillRoundedRect({5, 0}, {3, 2}, 0.6f, Glass(0.5f));
         c.FillRoundedRect({5, -3}, {3, 1}, 0.4f, 45, Glass(0.5f));
         c.ScreenFillRect({10, 10}, {200, 60}, Glass(0.3f));
         c.ScreenFillRoundedRect({300, 10}, {200, 60}, 20, Glass(0.3f));
       }},
      {"polygons", true,
       [](vx::SdlCanvas& c) {
         c.FillPolygon({{-8, -2}, {-5, -2}, {-5, 2}, {-6.5f, 0}, {-8, 2}}, Glass(0.5f));  // concave
         c.FillPolygon({{-2, -2}, {2, 2}, {2, -2}, {-2, 2}}, Glass(0.5f));             // crosses itself
         c.FillPolygon({{4, -2}, {7, -2}, {7, 2}, {4, 2}}, Glass(0.5f));
         c.ScreenFillPolygon({{600, 300}, {700, 250}, {800, 330}, {700, 400}}, Glass(0.5f));
         // A star drawn in one go winds twice round.
         std::vector<Vec2> star;
         for (int i = 0; i < 5; ++i) {
           // Each step turns 144 degrees, so five corners make 720 degrees, two full turns. The
           // sides cross and the middle is enclosed twice, where blending it twice would show as a
           // darker or lighter patch.
           float t = float(i) * 4.f * vx::math::kPi / 5.f;
           star.push_back({2.f * std::cos(t), -3.f + 1.5f * std::sin(t)});
         }
         c.FillPolygon(star, Glass(0.5f));
       }},
      {"gradient ring and screen shapes", true,
       [](vx::SdlCanvas& c) {
         // The outer radius of 900 reaches past the corners, which are about 734 from the centre,
         // so the ring is cut off by the target on every side.
         c.ScreenFillRing({640, 360}, 150, 900, Color{0, 0, 0, 0}, Color{0, 0, 0, 0.8f});
         c.ScreenFillCircle({200, 500}, 40, Glass(0.5f));
         c.ScreenDrawCircle({400, 500}, 40, 6, Glass(0.5f));
         c.ScreenDrawLine({100, 650}, {1100, 600}, 8, Glass(0.5f));
       }},
      {"clipped and mixed with opaque", true,
       [](vx::SdlCanvas& c) {
         c.FillCircle({-6, 0}, 2, Glass(0.5f));
         c.ScreenSetClip({400, 200}, {400, 300});
         for (int i = 0; i < 10; ++i) {
           // Opaque and translucent discs alternate and overlap, so each blend depends on what was
           // drawn just before it, and the scratch path must keep that order inside the clip.
           c.FillCircle({-3.f + float(i) * 0.8f, 0}, 0.9f, i % 2 ? Glass(0.5f) : Color::Rgb(250, 250, 250));
           c.DrawCircle({-3.f + float(i) * 0.8f, 2}, 0.5f, 0.2f, Glass(0.7f));
         }
         c.ScreenClearClip();
         c.FillCircle({6, 0}, 2, Glass(0.5f));
       }},
      {"quads on a grid (sides and corners in line)", true,
       [](vx::SdlCanvas& c) {
         // Corners snapped to a few values, so shared sides along an axis and corners in line
         // across them come up often.
         const float grid[] = {100.f, 101.f, 140.5f, 141.f, 180.25f, 220.f, 260.75f};
         // The seed is fixed and local to the call. The case is drawn four times, two frames in
         // each mode, and every pass has to produce the same shapes for the comparison to mean
         // anything.
         unsigned seed = 5;
         auto pick = [&seed](int n) {
           // Unsigned arithmetic wraps round by definition. The lowest eight bits are dropped
           // because they repeat in short cycles in a generator of this kind.
           seed = seed * 1664525u + 1013904223u;
           return int((seed >> 8) % unsigned(n));
         };
         for (int i = 0; i < 300; ++i) {
           Vec2 o{float(pick(8)) * 130.f, float(pick(4)) * 150.f};
           auto corner = [&] { return o + Vec2{grid[pick(7)] - 100.f, grid[pick(7)] - 100.f}; };
           Vec2 a = corner(), b = corner(), d = corner();
           // About one time in three the last corner repeats the first, so the outline becomes a
           // triangle with a zero-length side. Other corners can coincide by chance as well.
           c.ScreenFillPolygon({a, b, d, pick(3) == 0 ? a : corner()}, Glass(0.2f + 0.1f * float(pick(7))));
         }
       }},
      {"random shapes", true,
       [](vx::SdlCanvas& c) {
         unsigned seed = 11;
         auto range = [&seed](float lo, float hi) {
           seed = seed * 1664525u + 1013904223u;
           // The shift leaves 24 bits, which a float holds exactly, and dividing by 2 to the 24th
           // gives a fraction from 0 up to but not including 1. Half way between -11 and 11
           // therefore gives 0.
           return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
         };
         for (int i = 0; i < 400; ++i) {
           Vec2 p{range(-11.f, 11.f), range(-6.f, 6.f)};
           Color col = Glass(range(0.05f, 0.95f));
           switch (i % 4) {
             case 0: c.FillCircle(p, range(0.02f, 1.5f), col); break;
             case 1: c.DrawCircle(p, range(0.05f, 1.f), range(0.01f, 0.5f), col); break;
             case 2: c.FillRect(p, {range(0.05f, 2.f), range(0.05f, 2.f)}, range(0.f, 90.f), col); break;
             default: c.DrawLine(p, p + Vec2{range(-2.f, 2.f), range(-2.f, 2.f)}, range(0.02f, 0.4f), col);
           }
         }
       }},
  };
  return cases;
}

TEST(TranslucentScratch, ShapesBlendToTheSameBytes) {
  for (const ShapeCase& c : Cases()) {
    int used = 0;
    std::vector<Uint32> plain = Frame(false, c.draw, nullptr);
    std::vector<Uint32> scratch = Frame(true, c.draw, &used);
    EXPECT_EQ(Differences(plain, scratch), 0u) << c.name;
    // Equal pixels alone would also result if the scratch path had not been taken at all, so the
    // count shows that the comparison covered it.
    if (c.usesScratch) {
      EXPECT_GT(used, 0) << c.name << ": nothing went through the scratch target";
    }
  }
}

// The shipped levels as the game draws them, among them the dark level (mask and vignette).
TEST(TranslucentScratch, ShippedLevelsDrawTheSameBytes) {
  for (int level : {5, 7, 23}) {
    vxtest::TestWorld world;
    vxtest::TempDir dir;
    GameConfig::SetCurrentLevel(level);
    ASSERT_TRUE(world.engine.render().OpenOffscreen(1280, 720));
    const std::string scene = "Level_" + std::to_string(level);
    ASSERT_TRUE(world.engine.LoadSceneNow(scene));
    // The level runs for two seconds so that the frame holds a scene in motion instead of its
    // first moment.
    world.Seconds(2.f);
    vx::SdlCanvas* canvas = world.engine.render().canvas();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(canvas->blendsThroughScratch()) << "the headless target is SDL's software renderer";
    auto shot = [&](bool scratch, const std::string& name) {
      canvas->SetBlendThroughScratch(scratch);
      // Only drawing happens between the two shots. A tick here would move the world on and make
      // the pictures differ for reasons unrelated to blending.
      world.engine.render().DrawFrame();
      EXPECT_TRUE(world.engine.render().SaveScreenshot(dir / name));
      return canvas->scratchShapes();
    };
    int used = shot(true, "scratch.png");
    shot(false, "plain.png");
    vxtest::Shot a(dir / "scratch.png"), b(dir / "plain.png");
    ASSERT_TRUE(a.ok() && b.ok());
    size_t diff = 0;
    for (int y = 0; y < a.h(); ++y)
      for (int x = 0; x < a.w(); ++x) {
        vxtest::Rgba p = a.At(x, y), q = b.At(x, y);
        // The whole condition adds 0 or 1, so this counts differing pixels, not channels. Alpha is
        // included, and there is no tolerance.
        diff += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
      }
    EXPECT_EQ(diff, 0u) << scene;
    EXPECT_GT(used, 0) << scene << ": nothing went through the scratch target";
  }
}

}  // namespace
