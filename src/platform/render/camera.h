// The orthographic camera: the first enabled one on an active object is the main camera, and the
// world is drawn around its transform's position.
#pragma once
#include "platform/component.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace vx {

class Camera : public Component {
 public:
  VX_TYPE_NAME("Camera")
  Camera();
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;
  ~Camera() override;

  float orthographicSize = 5.6f;  // half the view height in world units
  Color backgroundColor = Color::Rgb(49, 77, 121);
  // The narrowest shape the view keeps its width for (16:9 = 1.778; 0: none). In a narrower
  // window the view grows taller instead of cutting the sides off.
  float fitAspect = 0.f;
  // The widest view, in world units, the growth above ever needs (the level's width; 0: no limit).
  float fitWidthLimit = 0.f;

  void Fields(FieldVisitor& f) override {
    f("orthographicSize", orthographicSize);
    f("backgroundColor", backgroundColor);
    f("fitAspect", fitAspect);
  }

  // Half the view height in world units for a window of this width / height.
  float ViewHalfHeight(float windowAspect) const { return ViewHalfHeightAt(orthographicSize, windowAspect); }
  // The same at another orthographic size.
  float ViewHalfHeightAt(float size, float windowAspect) const;

  // The main camera of the running engine, or nullptr.
  static Camera* main();
};

}  // namespace vx
