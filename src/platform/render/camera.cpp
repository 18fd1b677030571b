#include "platform/render/camera.h"

#include "platform/engine.h"
#include "platform/render/render_system.h"

namespace vx {

Camera::Camera() {
  if (Engine::HasCurrent()) Engine::Current().render().Register(this);
}

Camera::~Camera() {
  if (Engine::HasCurrent()) Engine::Current().render().Unregister(this);
}

Camera* Camera::main() { return Engine::HasCurrent() ? Engine::Current().render().MainCamera() : nullptr; }

}  // namespace vx

VX_REGISTER_COMPONENT(vx::Camera)
