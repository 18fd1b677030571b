// What a renderer draws with. World-space calls go through the main camera; the Screen* calls
// take window pixels of the reference resolution (1280x720, origin top left) for the interface.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/math.h"

namespace vx {

struct Texture;

class Canvas {
 public:
  virtual ~Canvas() = default;
  // --- world space (units; y up) ---
  virtual void DrawLine(Vec2 a, Vec2 b, float width, Color color) = 0;          // thick line, round ends
  virtual void DrawPolyline(const std::vector<Vec2>& points, float width, Color color, bool closed = false) = 0;
  virtual void FillCircle(Vec2 center, float radius, Color color) = 0;
  virtual void DrawCircle(Vec2 center, float radius, float width, Color color) = 0;  // ring
  virtual void FillPolygon(const std::vector<Vec2>& points, Color color) = 0;     // convex or simple
  virtual void FillRect(Vec2 center, Vec2 size, float rotationDeg, Color color) = 0;
  virtual void FillRoundedRect(Vec2 center, Vec2 size, float radius, Color color) = 0;
  // A picture from assets/ (an .svg is rendered at the size it is drawn at, so it stays sharp).
  virtual void DrawSprite(const std::string& asset, Vec2 center, Vec2 size, float rotationDeg, bool flipX,
                          bool flipY, Color tint) = 0;
  virtual void DrawText(const std::string& text, Vec2 center, float height, Color color) = 0;
  // Rotated variants; height is the font size in world units.
  virtual void FillRoundedRect(Vec2 center, Vec2 size, float radius, float rotationDeg, Color color) {
    (void)rotationDeg;
    FillRoundedRect(center, size, radius, color);
  }
  virtual void DrawText(const std::string& text, Vec2 center, float height, Color color, float rotationDeg,
                        bool bold) {
    (void)rotationDeg;
    (void)bold;
    DrawText(text, center, height, color);
  }

  // --- screen space (reference pixels; y down) ---
  virtual void ScreenFillRect(Vec2 topLeft, Vec2 size, Color color) = 0;
  virtual void ScreenFillRoundedRect(Vec2 topLeft, Vec2 size, float radius, Color color) = 0;
  virtual void ScreenFillCircle(Vec2 center, float radius, Color color) = 0;
  virtual void ScreenDrawLine(Vec2 a, Vec2 b, float width, Color color) = 0;
  virtual void ScreenFillPolygon(const std::vector<Vec2>& points, Color color) = 0;
  virtual void ScreenDrawSprite(const std::string& asset, Vec2 topLeft, Vec2 size, Color tint) = 0;
  // align: 0 left, 1 centre, 2 right of the anchor point; the line is centred on the anchor vertically;
  // pixelHeight is the font size; bold uses the game's bold font.
  virtual void ScreenDrawText(const std::string& text, Vec2 anchor, float pixelHeight, Color color, int align = 1,
                              bool bold = true) = 0;
  virtual Vec2 ScreenTextSize(const std::string& text, float pixelHeight, bool bold = true) = 0;
  virtual void ScreenDrawCircle(Vec2 center, float radius, float width, Color color) {
    (void)center, (void)radius, (void)width, (void)color;
  }
  virtual void ScreenDrawPolyline(const std::vector<Vec2>& points, float width, Color color, bool closed = false) {
    (void)points, (void)width, (void)color, (void)closed;
  }
  // A ring between radii r0 and r1 whose colour runs smoothly from inner (at r0) to outer (at r1).
  virtual void ScreenFillRing(Vec2 center, float r0, float r1, Color inner, Color outer) {
    (void)center, (void)r0, (void)r1, (void)inner, (void)outer;
  }
  // Limits the screen drawing of the current renderer to a rectangle (scroll views, masks);
  // the clip is lifted after every renderer.
  virtual void ScreenSetClip(Vec2 topLeft, Vec2 size) { (void)topLeft, (void)size; }
  virtual void ScreenClearClip() {}

  // World units per reference pixel at the current camera (for outlines of fixed pixel width).
  virtual float PixelSize() const = 0;

  // The same with the points written in place ({a, b, c}); they go through one buffer the
  // canvas keeps, so a shape drawn every frame allocates nothing.
  void FillPolygon(std::initializer_list<Vec2> points, Color color) { FillPolygon(Listed(points), color); }
  void DrawPolyline(std::initializer_list<Vec2> points, float width, Color color, bool closed = false) {
    DrawPolyline(Listed(points), width, color, closed);
  }
  void ScreenFillPolygon(std::initializer_list<Vec2> points, Color color) { ScreenFillPolygon(Listed(points), color); }
  void ScreenDrawPolyline(std::initializer_list<Vec2> points, float width, Color color, bool closed = false) {
    ScreenDrawPolyline(Listed(points), width, color, closed);
  }

 private:
  const std::vector<Vec2>& Listed(std::initializer_list<Vec2> points) {
    listed_.assign(points.begin(), points.end());
    return listed_;
  }
  std::vector<Vec2> listed_;
};

}  // namespace vx
