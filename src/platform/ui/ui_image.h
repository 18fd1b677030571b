// A filled rectangle or a picture: rounded corners, an outline and a darker lower edge (the
// look of our buttons).
#pragma once
#include <string>

#include "platform/ui/ui_graphic.h"

namespace vx {

class UIImage : public UIGraphic {
 public:
  VX_TYPE_NAME("UIImage")
  std::string sprite;          // an asset path; empty draws a flat shape in color
  float cornerRadius = 0;      // reference pixels
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};
  float lowerEdge = 0;         // height of the darker band along the bottom
  Color lowerEdgeColor{0, 0, 0, 0};  // alpha 0: color darkened

  void Fields(FieldVisitor& f) override {
    UIGraphic::Fields(f);
    f("sprite", sprite);
    f("cornerRadius", cornerRadius);
    f("outlineWidth", outlineWidth);
    f("outlineColor", outlineColor);
    f("lowerEdge", lowerEdge);
    f("lowerEdgeColor", lowerEdgeColor);
  }
  void Draw(Canvas& canvas) override;
};

}  // namespace vx
