// A polyline whose points the owner rewrites whenever it likes (beams, ropes, chains, tracks),
// drawn with an outline of a fixed pixel width like the rest of the game. Links draws a chain of
// rounded links along the line instead of one stroke; Glow adds a soft halo around a bright core.
#pragma once
#include <vector>

#include "platform/registry.h"
#include "platform/render/renderer.h"

namespace vx {

class LineRenderer : public Renderer {
 public:
  VX_TYPE_NAME("LineRenderer")
  enum class Style { Solid, Glow, Links };

  std::vector<Vec2> positions;  // world points, or the object's local ones without useWorldSpace
  bool useWorldSpace = true;
  float width = 0.1f;           // world units
  Color color;
  Color outlineColor = Color::Rgb(0x22, 0x1C, 0x1A);
  float outlineWidth = 2.5f;    // reference pixels; 0 draws no outline
  Style style = Style::Solid;
  float linkLength = 0.25f;     // Links: the length of one link
  float linkOffset = 0;         // Links: how far the links have run along the line (scrolling chains)

  void Fields(FieldVisitor& f) override;
  void Draw(Canvas& canvas) override;

  int positionCount() const { return int(positions.size()); }
  void SetPositionCount(int n) { positions.resize(size_t(n > 0 ? n : 0)); }
  void SetPosition(int i, Vec2 p);
  Vec2 GetPosition(int i) const;
  // The points as drawn, in the world.
  const std::vector<Vec2>& WorldPoints();

 private:
  std::vector<Vec2> world_;  // reused every frame
};

}  // namespace vx
