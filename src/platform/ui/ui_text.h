// A line of interface text, placed in its rectangle by alignment and centred vertically.
#pragma once
#include <string>

#include "platform/ui/ui_graphic.h"

namespace vx {

enum class TextAlign { Left, Center, Right };

class UIText : public UIGraphic {
 public:
  VX_TYPE_NAME("UIText")
  UIText() { raycastTarget = false; }
  std::string text;
  float fontSize = 32;  // reference pixels
  TextAlign alignment = TextAlign::Center;
  bool bold = true;
  bool bestFit = false;  // shrinks the font so a long text stays inside its rectangle

  void Fields(FieldVisitor& f) override {
    UIGraphic::Fields(f);
    f("text", text);
    f("fontSize", fontSize);
    f.Enum("alignment", alignment, {"Left", "Center", "Right"});
    f("bold", bold);
    f("bestFit", bestFit);
  }
  void Draw(Canvas& canvas) override;
};

}  // namespace vx
