/*
 * Draws a burst of falling, swaying rectangles from elapsed time alone. OnEnable stamps the start
 * and Draw works out each flake's place afresh from that stamp, so no per-flake state is kept and
 * enabling the component again replays the burst.
 */
#include "meta/home/confetti_view.h"

#include <cmath>

#include "platform/clock.h"

VX_REGISTER_COMPONENT(ConfettiView)

void ConfettiView::OnEnable() { startedAt_ = vx::Time::realtimeSinceStartup; }

void ConfettiView::Draw(vx::Canvas& canvas) {
  float t = vx::Time::realtimeSinceStartup - startedAt_;
  if (t > seconds) return;
  vx::UIArea a = Area();
  static const vx::Color colors[] = {vx::Color::Rgb(0xE8, 0x41, 0x2C), vx::Color::Rgb(0x2D, 0x8C, 0xF0),
                                     vx::Color::Rgb(0xFF, 0xD2, 0x3F), vx::Color::Rgb(0x4C, 0xC3, 0x5A),
                                     vx::Color::Rgb(0xFF, 0x6F, 0xA8)};
  // Full strength until the last 0.8 s, then a linear fade: with seconds = 3.5, t = 3.1 gives 0.4
  // / 0.8 = 0.5.
  float fade = std::min(1.f, (seconds - t) / 0.8f) * EffectiveAlpha();
  for (int i = 0; i < flakes; ++i) {
    // A fixed scatter per flake: the same flakes fall the same way on every run.
    float u = std::fmod(float(i) * 0.6180339f, 1.f), v = std::fmod(float(i) * 0.3819660f + 0.13f, 1.f);
    float x = a.position.x + a.size.x * u + std::sin(t * 3.f + float(i)) * 18.f;
    float y = a.position.y - 40.f + (a.size.y * 0.2f) * v + t * (160.f + 120.f * v);
    float w = 9.f + 6.f * v, h = 5.f + 4.f * u;
    float spin = std::fabs(std::cos(t * (4.f + 3.f * u) + float(i)));
    canvas.ScreenFillRect({x, y}, {w, h * spin + 1.f}, colors[i % 5].WithAlpha(fade));
  }
}
