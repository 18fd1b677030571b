// Keyboard and controller focus for any screen. The presses "Up", "Down", "Left" and "Right"
// (arrows, d-pad, input scripts) move the focus to the nearest reachable widget that way;
// "Submit" (Enter, controller A) clicks the focused one. A widget is reachable when it takes
// input and its middle is not covered, so a popup on top takes the focus with it. When nothing
// holds the focus, a reachable widget marked focusFirst takes it, else the one nearest the middle
// of the screen; a focusFirst widget that comes into reach (a popup opened, an offer appeared)
// takes the focus. Put one on a screen's canvas; it draws a ring round the focus once a key moved it.
#pragma once
#include <vector>

#include "platform/lifetime.h"
#include "platform/registry.h"
#include "platform/render/renderer.h"

namespace vx {

class UISelectable;

class UIFocusNavigator : public Renderer {
 public:
  VX_TYPE_NAME("UIFocusNavigator")
  UIFocusNavigator() {
    screenSpace = true;
    sortingLayerName = "UI";
    sortingOrder = 30000;
  }
  Color ringColor = Color::Rgb(0xFF, 0xD2, 0x3F);
  float ringWidth = 6;

  void Fields(FieldVisitor& f) override {
    Renderer::Fields(f);
    f("ringColor", ringColor);
    f("ringWidth", ringWidth);
  }
  void Update() override;
  void Draw(Canvas& canvas) override;

  // The focused widget (kept reachable: re-chosen when it stops being reachable).
  UISelectable* focused();
  void Focus(UISelectable* s);
  // Moves the focus as an arrow press would; dir is (-1,0), (1,0), (0,-1) up or (0,1) down.
  void Move(Vec2 dir);
  // Clicks the focused widget as "Submit" does.
  void Submit();
  bool ringShown() const { return shown_; }

  // Every widget that takes input and is not covered, in draw order.
  static std::vector<UISelectable*> Reachable();
  static bool IsReachable(UISelectable* s);

 private:
  UISelectable* PickDefault(const std::vector<UISelectable*>& reachable) const;
  Ref<UISelectable> focus_;
  bool shown_ = false;
  std::vector<Ref<UISelectable>> firstsSeen_;  // focusFirst widgets reachable last frame
};

}  // namespace vx
