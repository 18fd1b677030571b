// A Canvas that keeps every world-space call, so drawing code can be checked without a window.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/render/canvas.h"

// What points holds depends on kind: both ends for a line, the vertices for a polyline or polygon,
// the centre alone for a circle, ring or text, and the centre followed by the size for a rect,
// rrect or sprite.
struct DrawCall {
  std::string kind;
  std::vector<vx::Vec2> points;
  // A text call stores its height here; kinds whose extent is already in points leave it 0.
  float size = 0;  // width or radius
  vx::Color color;
  std::string asset;  // the picture a sprite call drew
};

// Calls pile up in drawing order and nothing here empties them, so a test comparing two drawings
// has to clear the list or use a second canvas. The using lines keep the base overloads callable,
// which the overrides of the same name would otherwise hide.
class RecordingCanvas : public vx::Canvas {
 public:
  std::vector<DrawCall> calls;
  using vx::Canvas::DrawText;
  using vx::Canvas::FillRoundedRect;

  void DrawLine(vx::Vec2 a, vx::Vec2 b, float width, vx::Color c) override { calls.push_back({"line", {a, b}, width, c}); }
  void DrawPolyline(const std::vector<vx::Vec2>& p, float width, vx::Color c, bool) override {
    calls.push_back({"polyline", p, width, c});
  }
  void FillCircle(vx::Vec2 center, float r, vx::Color c) override { calls.push_back({"circle", {center}, r, c}); }
  void DrawCircle(vx::Vec2 center, float r, float, vx::Color c) override { calls.push_back({"ring", {center}, r, c}); }
  void FillPolygon(const std::vector<vx::Vec2>& p, vx::Color c) override { calls.push_back({"polygon", p, 0, c}); }
  void FillRect(vx::Vec2 center, vx::Vec2 size, float, vx::Color c) override {
    calls.push_back({"rect", {center, size}, 0, c});
  }
  void FillRoundedRect(vx::Vec2 center, vx::Vec2 size, float, vx::Color c) override {
    calls.push_back({"rrect", {center, size}, 0, c});
  }
  void DrawSprite(const std::string& asset, vx::Vec2 center, vx::Vec2 size, float, bool, bool, vx::Color c) override {
    calls.push_back({"sprite", {center, size}, 0, c, asset});
  }
  void DrawText(const std::string&, vx::Vec2 center, float h, vx::Color c) override {
    calls.push_back({"text", {center}, h, c});
  }
  void ScreenFillRect(vx::Vec2, vx::Vec2, vx::Color) override {}
  void ScreenFillRoundedRect(vx::Vec2, vx::Vec2, float, vx::Color) override {}
  void ScreenFillCircle(vx::Vec2, float, vx::Color) override {}
  void ScreenDrawLine(vx::Vec2, vx::Vec2, float, vx::Color) override {}
  void ScreenFillPolygon(const std::vector<vx::Vec2>&, vx::Color) override {}
  void ScreenDrawSprite(const std::string&, vx::Vec2, vx::Vec2, vx::Color) override {}
  void ScreenDrawText(const std::string&, vx::Vec2, float, vx::Color, int, bool) override {}
  vx::Vec2 ScreenTextSize(const std::string&, float, bool) override { return {}; }
  // A fixed value, so drawing code that scales by the pixel size gives the same calls on each run.
  float PixelSize() const override { return 0.01f; }

  // Order-sensitive hash of every call, positions rounded to a thousandth of a unit.
  size_t Hash() const {
    size_t h = 1469598103934665603ull;
    // Xor before multiply makes each step depend on all earlier ones, so swapping two different
    // calls changes the result.
    auto mix = [&h](long v) { h = (h ^ size_t(v)) * 1099511628211ull; };
    // The half is added away from zero because the cast truncates: -0.0006 becomes -0.6, then
    // -1.1, and ends as -1.
    auto q = [](float f) { return long(f * 1000.f + (f >= 0 ? 0.5f : -0.5f)); };
    for (auto& c : calls) {
      mix(long(std::hash<std::string>{}(c.kind)));
      for (auto p : c.points) {
        mix(q(p.x));
        mix(q(p.y));
      }
      mix(q(c.size));
      mix(q(c.color.r));
      mix(q(c.color.g));
      mix(q(c.color.b));
      mix(q(c.color.a));
    }
    return h;
  }
};
