// The hook for effectors such as one-way platforms: decides, every step, whether a touching
// contact of a collider on this object pushes the bodies apart.
#pragma once
#include "platform/component.h"
#include "platform/physics/physics_types.h"

namespace vx {

class PhysicsContactFilter : public Component {
 public:
  // Called inside the world step for each touching, non-trigger contact of a collider on this
  // object; contact describes it from this object's side. Return false to switch the contact off
  // for this step (the collision events then report enabled = false). It may only read: creating,
  // destroying, moving or enabling anything here is a bug and asserts.
  virtual bool OnPreSolve(const Collision2D& contact) = 0;

  PhysicsContactFilter() { ++liveCount; }
  ~PhysicsContactFilter() override { --liveCount; }
  // While no filter exists the world skips the per-contact search for one.
  static inline int liveCount = 0;
};

}  // namespace vx
