// Level pieces keep their way points as child markers in the level data.
#pragma once
#include "platform/fields.h"
#include "platform/object.h"

namespace markers {
// Leaves a marker where it is in the world, whatever moves its old parent.
inline void Detach(vx::ObjectRef& r) {
  if (r) r->transform().SetParent(nullptr, true);
}
}  // namespace markers
