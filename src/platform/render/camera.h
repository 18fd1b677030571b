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

  void Fields(FieldVisitor& f) override {
    f("orthographicSize", orthographicSize);
    f("backgroundColor", backgroundColor);
  }

  // The main camera of the running engine, or nullptr.
  static Camera* main();
};

}  // namespace vx
