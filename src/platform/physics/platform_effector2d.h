// A one-way platform: bodies pass through the colliders of its object from below and from the
// sides, and land on them from above. The surface faces the object's up (turned by
// rotationalOffset); a body that started passing through keeps passing until it has left.
#pragma once
#include <vector>

#include "platform/physics/physics_contact_filter.h"
#include "platform/registry.h"

namespace vx {

class PlatformEffector2D : public PhysicsContactFilter {
 public:
  VX_TYPE_NAME("PlatformEffector2D")
  bool useOneWay = true;
  float surfaceArc = 180;      // degrees around the surface normal that are solid
  float rotationalOffset = 0;  // degrees added to the object's rotation for the surface normal

  void Fields(FieldVisitor& f) override;
  bool OnPreSolve(const Collision2D& contact) override;
  void OnCollisionExit2D(const Collision2D& c) override;
  void OnDisable() override { passing_.clear(); }

  // The world direction the solid side faces.
  Vec2 SurfaceNormal() const;

 private:
  std::vector<const Collider2D*> passing_;  // bodies on their way through
};

}  // namespace vx
