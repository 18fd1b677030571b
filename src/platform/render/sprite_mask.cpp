/*
 * Makes a SpriteMask register with the current engine's render system when built and unregister
 * when destroyed, if an engine exists.
 */
#include "platform/render/sprite_mask.h"

#include "platform/engine.h"
#include "platform/render/render_system.h"

namespace vx {

VX_REGISTER_COMPONENT(SpriteMask)

SpriteMask::SpriteMask() {
  if (Engine::HasCurrent()) Engine::Current().render().Register(this);
}

SpriteMask::~SpriteMask() {
  if (Engine::HasCurrent()) Engine::Current().render().Unregister(this);
}

}  // namespace vx
