// Plain records the physics layer hands to components: contacts, collisions and ray hits.
#pragma once
#include <vector>

#include "platform/math.h"

namespace vx {

class Collider2D;
class Rigidbody2D;
class GameObject;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// Every layer: the default mask of the queries.
constexpr unsigned kAllLayers = 0xFFFFFFFFu;

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;       // points from the other collider towards this one
  float separation;  // negative while the shapes overlap
};

// One side's view of a contact between two colliders.
struct Collision2D {
  Collider2D* collider = nullptr;       // this side's collider
  Collider2D* otherCollider = nullptr;  // the other side's collider
  GameObject* gameObject = nullptr;     // the other collider's object
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, nullptr when it is static
  std::vector<ContactPoint2D> contacts;
  bool enabled = true;   // false when a pre-solve hook switched the contact off for this step
  Vec2 relativeVelocity; // this side's velocity minus the other's, taken when the contact began
};

// One area of several asked at once (Physics2D::OverlapAreas): corners, layers and the answer.
struct AreaQuery {
  Vec2 pointA, pointB;
  unsigned layerMask = kAllLayers;
  Collider2D* found = nullptr;
  // For an asker to whom any collider in the area will do (is there ground underfoot?): the one
  // it found last time. If that one is still there it is the answer, and the walk of the world
  // leaves this area out.
  Collider2D* lastFound = nullptr;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;
  int fixtureIndex = -1;  // which of the collider's shapes was hit (its fixtures() index)
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace vx
