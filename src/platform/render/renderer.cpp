/*
 * Enrols a renderer with the current engine's render system on construction and withdraws it on
 * destruction; without an engine it does neither.
 */
#include "platform/render/renderer.h"

#include "platform/engine.h"
#include "platform/render/render_system.h"

namespace vx {

Renderer::Renderer() {
  if (Engine::HasCurrent()) Engine::Current().render().Register(this);
}

Renderer::~Renderer() {
  if (Engine::HasCurrent()) Engine::Current().render().Unregister(this);
}

}  // namespace vx
