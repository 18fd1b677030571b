#include "platform/render/camera.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/render/render_system.h"

namespace vx {

Camera::Camera() {
  if (Engine::HasCurrent()) Engine::Current().render().Register(this);
}

Camera::~Camera() {
  if (Engine::HasCurrent()) Engine::Current().render().Unregister(this);
}

float Camera::ViewHalfHeightAt(float size, float aspect) const {
  size = std::max(size, 0.01f);
  if (fitAspect <= 0.f || aspect <= 0.f || aspect >= fitAspect) return size;
  // Keep the width the view has at fitAspect, but no wider than the level needs.
  float width = 2.f * size * fitAspect;
  if (fitWidthLimit > 0.f) width = std::min(width, fitWidthLimit);
  return std::max(size, width * 0.5f / aspect);
}

Camera* Camera::main() { return Engine::HasCurrent() ? Engine::Current().render().MainCamera() : nullptr; }

}  // namespace vx

VX_REGISTER_COMPONENT(vx::Camera)
