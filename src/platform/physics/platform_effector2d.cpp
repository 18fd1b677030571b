#include "platform/physics/platform_effector2d.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"

namespace vx {

VX_REGISTER_COMPONENT(PlatformEffector2D)

void PlatformEffector2D::Fields(FieldVisitor& f) {
  f("useOneWay", useOneWay);
  f("surfaceArc", surfaceArc);
  f("rotationalOffset", rotationalOffset);
}

Vec2 PlatformEffector2D::SurfaceNormal() const { return Vec2{0, 1}.Rotated(transform().rotation() + rotationalOffset); }

bool PlatformEffector2D::OnPreSolve(const Collision2D& contact) {
  if (!useOneWay || contact.contacts.empty()) return true;
  const Collider2D* other = contact.otherCollider;
  if (std::find(passing_.begin(), passing_.end(), other) != passing_.end()) return false;
  Vec2 up = SurfaceNormal();
  // The contact normal points from the other body towards the platform: from above it points down.
  Vec2 fromOther = contact.contacts.front().normal;
  float cosHalfArc = std::cos(std::clamp(surfaceArc, 0.f, 360.f) * 0.5f * math::kDeg2Rad);
  // The arc's edge itself is open, so a body coming in flat from the side passes.
  bool onSolidSide = Vec2::Dot(-fromOther, up) > cosHalfArc + 1e-3f;
  // A body moving up through the surface is on its way through, wherever the contact points.
  bool rising = Vec2::Dot(-contact.relativeVelocity, up) > 0.05f;
  if (onSolidSide && !rising) return true;
  passing_.push_back(other);
  return false;
}

void PlatformEffector2D::OnCollisionExit2D(const Collision2D& c) { std::erase(passing_, c.otherCollider); }

}  // namespace vx
