// Drawing. (placeholder: the rendering layer replaces this)
#pragma once

namespace vx {
class Engine;
class RenderSystem {
 public:
  explicit RenderSystem(Engine& e) : engine_(e) {}

 private:
  Engine& engine_;
};
}  // namespace vx
