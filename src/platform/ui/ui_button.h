// A push button on the UIImage of its object: tinted normal, pressed and disabled, with the
// darker lower edge that flattens while pressed. A click needs the press to start and end on it.
#pragma once
#include <functional>
#include <vector>

#include "platform/registry.h"
#include "platform/ui/ui_selectable.h"

namespace vx {

class UIImage;

class UIButton : public UISelectable {
 public:
  VX_TYPE_NAME("UIButton")
  bool tint = true;                // drive the image's colour and edge
  Color normalColor{0, 0, 0, 0};   // alpha 0: the image's own colour when the button wakes
  Color pressedColor{0, 0, 0, 0};  // alpha 0: the normal colour a step darker
  Color disabledColor{0.6f, 0.6f, 0.6f, 1};
  float lowerEdge = 6;             // reference pixels
  std::vector<std::function<void()>> onClick;

  void Fields(FieldVisitor& f) override {
    UISelectable::Fields(f);
    f("tint", tint);
    f("normalColor", normalColor);
    f("pressedColor", pressedColor);
    f("disabledColor", disabledColor);
    f("lowerEdge", lowerEdge);
  }
  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  void RemoveAllListeners() { onClick.clear(); }
  // Runs the click callbacks (as a completed press does).
  void Click();

  void Awake() override;
  void LateUpdate() override;
  void OnClick() override { Click(); }

 private:
  UIImage* image() const;
};

}  // namespace vx
