// Queries and settings of the running engine's physics world, by layer mask.
#pragma once
#include <vector>

#include "platform/fields.h"
#include "platform/math.h"
#include "platform/physics/physics_types.h"

namespace vx {

class Collider2D;

// A layer mask argument: bits or a LayerMask field.
struct QueryMask {
  unsigned bits = kAllLayers;
  QueryMask(unsigned b = kAllLayers) : bits(b) {}
  QueryMask(int b) : bits(unsigned(b)) {}
  QueryMask(LayerMask m) : bits(m.bits) {}
};

class Physics2D {
 public:
  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  // Stops (or restores) contacts between two layers, in both directions.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Some collider touching the area between two corners; equal corners test a point, a flat area a segment.
  static Collider2D* OverlapArea(Vec2 pointA, Vec2 pointB, QueryMask layerMask = {});
  static std::vector<Collider2D*> OverlapAreaAll(Vec2 pointA, Vec2 pointB, QueryMask layerMask = {});
  // Several areas asked together, as a frame's probes are: the same answers as OverlapArea, each
  // in its query's found, for one walk of the world.
  static void OverlapAreas(AreaQuery* queries, int count);
  static Collider2D* OverlapPoint(Vec2 point, QueryMask layerMask = {});
  static Collider2D* OverlapCircle(Vec2 center, float radius, QueryMask layerMask = {});
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, QueryMask layerMask = {});
  // The same into out (cleared first), for callers that ask every frame and keep the buffer.
  static int OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out, QueryMask layerMask = {});
  // The nearest collider along the ray; a ray starting inside a collider hits it at distance 0.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e5f, QueryMask layerMask = {});
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = 1e5f,
                                              QueryMask layerMask = {});
  static int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out,
                        QueryMask layerMask = {});
  // Brings the bodies up to date with moved transforms at once.
  static void SyncTransforms();
};

}  // namespace vx
