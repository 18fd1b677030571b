// The camera package's zoom trigger: while the followed target stands inside the zone's box, the
// main camera eases to the zone's size; once it leaves, back to the size it had on entering.
#pragma once
#include "platform/component.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace vx {

class CameraZoomZone : public Component {
 public:
  VX_TYPE_NAME("CameraZoomZone")
  Vec2 size{6, 6};         // the box, world units, centred on the object
  float zoomSize = 7.f;    // camera size inside
  float smoothTime = 0.5f; // seconds to close most of the gap

  void Fields(FieldVisitor& f) override {
    f("size", size);
    f("zoomSize", zoomSize);
    f("smoothTime", smoothTime);
  }
  // Every frame while enabled; a switched-off zone leaves the size to others.
  void LateUpdate() override;
  bool targetInside() const { return inside_; }

 private:
  bool inside_ = false;
  bool easing_ = false;  // still moving the size toward zoomSize or back
  float outsideSize_ = 0.f;
};

}  // namespace vx
