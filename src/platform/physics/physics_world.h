// 2D physics over Box2D. (placeholder: the physics layer replaces this)
#pragma once

namespace vx {
class Engine;
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& e) : engine_(e) {}
  // One fixed step: sync moved transforms into bodies, step the world, write bodies back, send contacts.
  void Step(float dt) { (void)dt; }

 private:
  Engine& engine_;
};
}  // namespace vx
