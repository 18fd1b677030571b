// What each skin number and sword number looks like on the stick heroes, read from
// assets/skins/skins.json: a skin is a scarf colour and a set of shapes on the head (hats, ears,
// masks), a sword a blade outline with its colours. Numbers past the lists wrap round.
#pragma once
#include <string>
#include <vector>

#include "platform/math.h"


// The hero looks keep the runtime's names for colours and points.
namespace vx {

struct LookShape {
  enum Kind { Polygon, Circle, Line } kind = Polygon;
  std::vector<Vec2> points;  // head radii; x toward the face, y up, from the head's centre
  Vec2 center;
  float radius = 0, width = 0;
  Color color;
  bool outline = true;
  bool overFace = false;  // drawn over the eyes (masks, visors, patches)
};

struct SkinLook {
  std::string name;
  Color accent{1, 0.82f, 0.25f, 1};
  std::vector<LookShape> parts;
};

struct SwordLook {
  std::string name;
  float length = 0.3f;        // figure units
  Color blade{0.85f, 0.87f, 0.9f, 1}, guard{0.42f, 0.27f, 0.14f, 1};
  std::vector<Vec2> shape;    // x along the blade in blade lengths, y across
};

class StickFigureLooks {
 public:
  // The looks of the current engine's assets (read once; a bad file is logged and the plain look used).
  static const StickFigureLooks& Get();
  const SkinLook& Skin(int number) const;
  const SwordLook& Sword(int number) const;
  int skinCount() const { return int(skins_.size()); }
  int swordCount() const { return int(swords_.size()); }
  // Reads a document; file names it in log lines.
  bool LoadText(const std::string& text, const std::string& file);

 private:
  std::vector<SkinLook> skins_;
  std::vector<SwordLook> swords_;
};

}  // namespace vx
