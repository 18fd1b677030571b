// Layout of interface elements in reference pixels (1280x720, origin top left, y down).
//
// Anchors are fractions of the parent's rectangle, (0,0) its top left and (1,1) its bottom right.
// With equal anchors, sizeDelta is the size and anchoredPosition moves the pivot away from the
// anchor point; with spread anchors the element stretches and sizeDelta adds to the stretch.
// The transform's local scale scales an element and its children around its pivot.
#pragma once
#include "platform/component.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace vx {

class GameObject;

// An axis-aligned rectangle of reference pixels.
struct UIArea {
  Vec2 position;  // top left
  Vec2 size;
  bool Contains(Vec2 p) const {
    return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x && p.y <= position.y + size.y;
  }
  Vec2 Center() const { return position + size * 0.5f; }
};

class UIRect : public Component {
 public:
  VX_TYPE_NAME("UIRect")
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  void Fields(FieldVisitor& f) override {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
  }

  // Where this element sits on screen, the scale of it and its ancestors applied.
  UIArea ScreenRect() const;
  // Anchors spread over the whole parent, no extra size.
  void Stretch();

  // The screen rectangle of any object under a canvas: its UIRect's, else its nearest laid-out
  // ancestor's, else the whole reference screen.
  static UIArea AreaOf(const GameObject& object);
  // The product of the local scales from the object up to its canvas (the canvas object excluded).
  static Vec2 ScaleOf(const GameObject& object);
};

}  // namespace vx
