// Lets a world-space drawing draw on the interface: world (x, y) is reference pixel (x, -y), so an
// object placed at (px, -py) with a scale in pixels draws at pixel (px, py), y up as in the world.
#pragma once
#include "platform/render/canvas.h"

namespace vx {

// A thin adapter around another canvas: world calls flip their points through P and become the
// matching Screen call. Radii, widths and sizes pass unchanged, since one world unit stands for
// one reference pixel. The wrapped canvas is held by reference and must outlive this one.
class ScreenAsWorldCanvas : public Canvas {
 public:
  explicit ScreenAsWorldCanvas(Canvas& screen) : s_(screen) {}
  // Negating y is its own inverse: (100, -50) becomes (100, 50).
  static Vec2 P(Vec2 p) { return {p.x, -p.y}; }
  static std::vector<Vec2> P(const std::vector<Vec2>& ps) {
    std::vector<Vec2> out(ps.size());
    for (size_t i = 0; i < ps.size(); ++i) out[i] = P(ps[i]);
    return out;
  }
  void DrawLine(Vec2 a, Vec2 b, float width, Color color) override { s_.ScreenDrawLine(P(a), P(b), width, color); }
  void DrawPolyline(const std::vector<Vec2>& points, float width, Color color, bool closed = false) override {
    s_.ScreenDrawPolyline(P(points), width, color, closed);
  }
  void FillCircle(Vec2 center, float radius, Color color) override { s_.ScreenFillCircle(P(center), radius, color); }
  void DrawCircle(Vec2 center, float radius, float width, Color color) override {
    s_.ScreenDrawCircle(P(center), radius, width, color);
  }
  void FillPolygon(const std::vector<Vec2>& points, Color color) override { s_.ScreenFillPolygon(P(points), color); }
  // World rectangles are given by their centre, screen ones by their top left: centre (100, -50)
  // and size (40, 20) start at (80, 40). The rotation is not used, so the rectangle stays upright.
  void FillRect(Vec2 center, Vec2 size, float, Color color) override {
    s_.ScreenFillRect(P(center) - size * 0.5f, size, color);
  }
  void FillRoundedRect(Vec2 center, Vec2 size, float radius, Color color) override {
    s_.ScreenFillRoundedRect(P(center) - size * 0.5f, size, radius, color);
  }
  // Rotation and both flips are not used; the sprite is drawn upright and unmirrored.
  void DrawSprite(const std::string& asset, Vec2 center, Vec2 size, float, bool, bool, Color tint) override {
    s_.ScreenDrawSprite(asset, P(center) - size * 0.5f, size, tint);
  }
  void DrawText(const std::string& text, Vec2 center, float height, Color color) override {
    s_.ScreenDrawText(text, P(center), height, color);
  }
  // From here the points are reference pixels already and go through without P; flipping them
  // would put them above the screen.
  void ScreenFillRect(Vec2 a, Vec2 b, Color c) override { s_.ScreenFillRect(a, b, c); }
  void ScreenFillRoundedRect(Vec2 a, Vec2 b, float r, Color c) override { s_.ScreenFillRoundedRect(a, b, r, c); }
  void ScreenFillCircle(Vec2 a, float r, Color c) override { s_.ScreenFillCircle(a, r, c); }
  void ScreenDrawLine(Vec2 a, Vec2 b, float w, Color c) override { s_.ScreenDrawLine(a, b, w, c); }
  void ScreenFillPolygon(const std::vector<Vec2>& p, Color c) override { s_.ScreenFillPolygon(p, c); }
  void ScreenDrawSprite(const std::string& a, Vec2 p, Vec2 s, Color c) override { s_.ScreenDrawSprite(a, p, s, c); }
  void ScreenDrawText(const std::string& t, Vec2 a, float h, Color c, int align = 1, bool bold = true) override {
    s_.ScreenDrawText(t, a, h, c, align, bold);
  }
  Vec2 ScreenTextSize(const std::string& t, float h, bool bold = true) override { return s_.ScreenTextSize(t, h, bold); }
  float PixelSize() const override { return 1.f; }

 private:
  Canvas& s_;
};

}  // namespace vx
