// The root of a screen-space interface tree, and the group settings (fade, input) of a subtree.
//
// Every canvas draws in reference pixels (1280x720 landscape) that the renderer fits to the
// window. Widgets under a canvas draw in hierarchy order: parents before children, earlier
// siblings before later ones; canvases stack by sorting layer and order.
#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/ui/ui_rect.h"

namespace vx {

class UIGraphic;

class UICanvas : public Component {
 public:
  VX_TYPE_NAME("UICanvas")
  static constexpr Vec2 kReferenceSize{1280, 720};

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // The tree is laid out over the whole window, so edge anchors sit on the window's edges at any
  // shape; otherwise over the 16:9 reference screen fitted inside it.
  bool fitWindow = false;

  void Fields(FieldVisitor& f) override {
    f("sortingLayerName", sortingLayerName);
    f("sortingOrder", sortingOrder);
    f("fitWindow", fitWindow);
  }
  // Where the children of this canvas are laid out, in reference pixels.
  UIArea Area() const;
  // The whole window in reference pixels: the reference screen, widened or heightened to the window.
  static UIArea WindowArea();
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Window pixels to reference pixels (the render system fits the reference screen in the window).
  static Vec2 WindowToReference(Vec2 windowPixels);
  // The input pointer in reference pixels.
  static Vec2 PointerPosition();
  // Enabled canvases, in the order they were enabled.
  static const std::vector<UICanvas*>& All();
};

// Fades a subtree and decides whether it takes input.
class UICanvasGroup : public Component {
 public:
  VX_TYPE_NAME("UICanvasGroup")
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  void Fields(FieldVisitor& f) override {
    f("alpha", alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
  }
};

// Pointer handling for every canvas: draw order, hit tests, presses and clicks. The first enabled
// canvas runs it once a frame from its Update (which also runs while time is stopped).
class UIEventSystem {
 public:
  static void Process();
  // Puts every widget of every canvas in draw order (also sets their sorting fields) and returns it.
  static const std::vector<UIGraphic*>& BuildDrawOrder();
  // The front-most raycast target under a point (reference pixels), or nullptr.
  static UIGraphic* Raycast(Vec2 point);
};

}  // namespace vx
