/*
 * Static front for the physics world of the current engine, holding no state of its own. Queries
 * unwrap the layer mask to plain bits and go to the world, which first brings over moved
 * transforms and changed fields unless it is inside a step. Layer collision settings go to the
 * project instead.
 */
#include "platform/physics/physics2d.h"

#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace vx {

namespace {
PhysicsWorld& World() { return Engine::Current().physics(); }
}  // namespace

Vec2 Physics2D::gravity() { return World().gravity(); }
void Physics2D::SetGravity(Vec2 g) { World().SetGravity(g); }

// The flag is inverted because the project stores which layers do collide. The world compares its
// copy of that matrix at its next sync and only then refilters existing fixtures.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  Engine::Current().project().SetLayersCollide(a, b, !ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !Engine::Current().project().LayersCollide(a, b); }
bool Physics2D::queriesHitTriggers() { return World().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { World().queriesHitTriggers = hit; }

Collider2D* Physics2D::OverlapArea(Vec2 a, Vec2 b, QueryMask m) { return World().OverlapArea(a, b, m.bits); }
void Physics2D::OverlapAreas(AreaQuery* queries, int count) { World().OverlapAreas(queries, count); }
std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vec2 a, Vec2 b, QueryMask m) {
  std::vector<Collider2D*> out;
  World().OverlapAreaAll(a, b, out, m.bits);
  return out;
}
Collider2D* Physics2D::OverlapPoint(Vec2 p, QueryMask m) { return World().OverlapPoint(p, m.bits); }
Collider2D* Physics2D::OverlapCircle(Vec2 c, float r, QueryMask m) { return World().OverlapCircle(c, r, m.bits); }
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 c, float r, QueryMask m) {
  std::vector<Collider2D*> out;
  World().OverlapCircleAll(c, r, out, m.bits);
  return out;
}
int Physics2D::OverlapCircleAll(Vec2 c, float r, std::vector<Collider2D*>& out, QueryMask m) {
  out.clear();
  return World().OverlapCircleAll(c, r, out, m.bits);
}
// Hits come back nearest first, one per collider; a zero direction or negative distance gives
// none.
int Physics2D::RaycastAll(Vec2 o, Vec2 d, float dist, std::vector<RaycastHit2D>& out, QueryMask m) {
  out.clear();
  return World().RaycastAll(o, d, dist, out, m.bits);
}
RaycastHit2D Physics2D::Raycast(Vec2 o, Vec2 d, float dist, QueryMask m) { return World().Raycast(o, d, dist, m.bits); }
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 o, Vec2 d, float dist, QueryMask m) {
  std::vector<RaycastHit2D> out;
  World().RaycastAll(o, d, dist, out, m.bits);
  return out;
}
// Does nothing while the world is stepping or already syncing.
void Physics2D::SyncTransforms() { World().SyncTransforms(); }

}  // namespace vx
