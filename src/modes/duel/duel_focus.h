// Keyboard, controller and input-script play of the duel's screens: one button holds the focus
// (drawn with a ring), the presses Up, Down, Left and Right (arrows, d-pad) move it to the
// nearest button that way, Submit presses it and Back (or Pause: the duel has none) presses the
// screen's way out. Only buttons a tap could reach count: a popup's dimmed backdrop takes the
// buttons below it out of reach.
#pragma once
#include <vector>

#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/ui/ui_graphic.h"

namespace vx {
class UIButton;
}

class DuelFocus : public vx::UIGraphic {
 public:
  VX_TYPE_NAME("DuelFocus")
  DuelFocus() {
    raycastTarget = false;
    color = vx::Color::Rgb(0xFF, 0xD2, 0x3F);
  }
  vx::ObjectRef root;                       // the tree searched for buttons; the parent when empty
  std::vector<vx::ObjectRef> defaultFocus;  // taken, in this order, when the focus has nowhere to be
  std::vector<vx::ObjectRef> backButtons;   // Back presses the first one within reach
  float ringWidth = 5;
  float ringPadding = 8;

  void Fields(vx::FieldVisitor& f) override {
    vx::UIGraphic::Fields(f);
    f("root", root);
    f("defaultFocus", defaultFocus);
    f("backButtons", backButtons);
    f("ringWidth", ringWidth);
    f("ringPadding", ringPadding);
  }
  void Update() override;
  void Draw(vx::Canvas& canvas) override;

  vx::UIButton* focused() const { return focused_.Get(); }
  // Buttons a tap could press now, in draw order.
  const std::vector<vx::UIButton*>& Reachable() const;
  // Moves the focus to the nearest reachable button in that direction (screen pixels, y down).
  void Move(vx::Vec2 direction);
  void Focus(vx::UIButton* b) { focused_.Reset(b); }

 private:
  bool InReach(const vx::UIButton* b, const std::vector<vx::UIButton*>& reachable) const;
  bool IsBackButton(const vx::UIButton* b) const;
  vx::Ref<vx::UIButton> focused_;
  // Reused every frame, so finding the buttons allocates nothing once the screen has been seen.
  mutable std::vector<vx::UIButton*> buttons_, reachable_;
};
