// What the frame would draw now, read from the renderer's draw list.
#pragma once
#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"

namespace vxtest {

// Where a renderer stands in the world's back-to-front draw list; -1 when it is not drawn.
inline int DrawIndex(vx::Engine& e, const vx::Renderer* r) {
  auto order = e.render().DrawOrder(false);
  auto it = std::find(order.begin(), order.end(), r);
  return it == order.end() ? -1 : int(it - order.begin());
}

// The renderer of a named child, e.g. a hero template's "Body".
inline const vx::Renderer* ChildRenderer(const vx::GameObject& o, const std::string& child) {
  vx::Transform* t = o.transform().Find(child);
  return t ? t->gameObject().GetComponent<vx::Renderer>() : nullptr;
}

}  // namespace vxtest
