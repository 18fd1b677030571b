// Keyboard and controller focus over the buttons of a panel: the "Left", "Right", "Up" and "Down"
// presses move a highlight to the nearest button that way, "Submit" clicks it. Of the groups on
// screen, the one enabled last takes the presses (a popup over its screen); a group that does not
// focus by itself waits until something hands it the focus.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/registry.h"

namespace vx {

class UIButton;

class UIFocusGroup : public Component {
 public:
  VX_TYPE_NAME("UIFocusGroup")
  bool autoFocus = true;      // take the presses as soon as the group is on top
  // The presses ("Left", "Right", "Up", "Down") that let go of the focus when no button lies that way.
  std::vector<std::string> exitEdges;
  Color focusColor = Color::Rgb(255, 216, 74);
  float focusWidth = 7;       // reference pixels of the highlight outline
  // Called with the direction of the move that left the group (screen pixels, y down).
  std::vector<std::function<void(Vec2 direction)>> onExit;

  void Fields(FieldVisitor& f) override {
    f("autoFocus", autoFocus);
    f("exitEdges", exitEdges);
    f("focusColor", focusColor);
    f("focusWidth", focusWidth);
  }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // Puts the highlight on a button of the group (nullptr: the one nearest the screen point near).
  void Focus(UIButton* button, Vec2 near = {640, 0});
  void Blur();
  UIButton* focused() const;
  // The buttons that can take the focus now: active and interactable, under this group.
  std::vector<UIButton*> Candidates() const;
  // The group that takes the presses this frame, or nullptr.
  static UIFocusGroup* Current();

 private:
  void Move(Vec2 direction, const std::string& press);
  void Show(UIButton* b, bool on);
  Ref<UIButton> focused_;
  float savedWidth_ = 0;
  Color savedColor_;
  long focusedFrame_ = -1;  // presses of the frame the focus arrived belong to whoever handed it over
};

}  // namespace vx
