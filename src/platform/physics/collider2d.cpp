/*
 * Turns collider components into Box2D shapes. Enabling a collider hands it to the physics world
 * and disabling or destroying it takes it out. BuildShapes maps local points through Frame into
 * the body's own frame and passes finished shapes to a ShapeSink. Boxes and polygons go through
 * AddPolygon, which fixes the winding, shrinks the outline by its skin and drops what Box2D could
 * not take, while circles and edges go to the sink directly. A build that leaves the sink empty
 * logs a warning.
 */
#include "platform/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <span>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace vx {

VX_REGISTER_COMPONENT(BoxCollider2D)
VX_REGISTER_COMPONENT(CircleCollider2D)
VX_REGISTER_COMPONENT(PolygonCollider2D)
VX_REGISTER_COMPONENT(EdgeCollider2D)

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// An outline of a single Box2D polygon, kept on the stack.
struct Outline {
  std::array<Vec2, b2_maxPolygonVertices> p;
  size_t n = 0;
  Outline() = default;
  Outline(std::span<const Vec2> from) : n(from.size()) {
    // The assert is gone in builds with NDEBUG, so callers must check the count first: a longer
    // span would write past the array.
    assert(from.size() <= p.size());
    std::copy(from.begin(), from.end(), p.begin());
  }
  std::span<Vec2> points() { return {p.data(), n}; }
};

// Shoelace sum, positive for a counter-clockwise outline. The unit square from (0,0) gives crosses
// 0 + 1 + 1 + 0, halved to 1.
float SignedArea(std::span<const Vec2> p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

bool IsConvex(std::span<const Vec2> p) {
  // p is counter-clockwise.
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    // A right turn means a dent. The small tolerance lets points on a straight side pass as
    // convex.
    if (Cross(b - a, c - b) < -1e-7f) return false;
  }
  return true;
}

// Box2D welds points closer than half a linear slop and asserts on slivers: catch those first.
bool UsablePolygon(std::span<const Vec2> p) {
  if (p.size() < 3 || p.size() > size_t(b2_maxPolygonVertices)) return false;
  for (size_t i = 0; i < p.size(); ++i)
    if ((p[(i + 1) % p.size()] - p[i]).Length() < b2_linearSlop) return false;
  return std::fabs(SignedArea(p)) > 1e-6f;
}

// Moves the edges of a counter-clockwise convex outline inwards by r.
Outline Inset(std::span<const Vec2> p, float r) {
  Outline out;
  out.n = p.size();
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
    Vec2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
    Vec2 n0{-e0.y, e0.x}, n1{-e1.y, e1.x};
    // n0 and n1 point inwards, and dividing by d keeps both edges exactly r away. At a right angle
    // d is 1, so corner (0,0) with r 0.1 moves to (0.1,0.1); on a straight side d is 2. Where the
    // edges double back d nears 0, and the corner stays put instead of shooting off.
    float d = 1 + Vec2::Dot(n0, n1);
    out.p[i] = d > 1e-4f ? cur + (n0 + n1) * (r / d) : cur;
  }
  return out;
}

float MinWidth(std::span<const Vec2> p) {
  // Smallest distance from an edge to the farthest vertex: the outline's thinnest extent.
  float best = 1e30f;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], e = (p[(i + 1) % p.size()] - a).Normalized();
    float far = 0;
    // With a unit edge direction the cross product is the distance to the left of the edge, which
    // is the inside only for counter-clockwise points.
    for (auto& q : p) far = std::max(far, Cross(e, q - a));
    best = std::min(best, far);
  }
  return best;
}

// pts: at most b2_maxPolygonVertices points.
void AddPolygon(Outline pts, float radius, Collider2D::ShapeSink& out) {
  // Inset and MinWidth take the left of an edge as inside, and a mirroring scale flips the
  // winding, so this has to come first.
  if (SignedArea(pts.points()) < 0) std::reverse(pts.points().begin(), pts.points().end());
  // The skin Box2D keeps around polygons comes out of the outline, so the authored size holds.
  float r = std::min(radius, MinWidth(pts.points()) * 0.25f);
  // Both sides together lose at most half the thinnest extent: an outline 0.1 wide asked for
  // radius 0.05 gets 0.025 and keeps a core 0.05 wide.
  Outline core = r > 0 ? Inset(pts.points(), r) : pts;
  // Nothing is reported here; the callers notice through the sink's count.
  if (!UsablePolygon(core.points())) return;
  b2PolygonShape shape;
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t i = 0; i < core.n; ++i) v[i] = {core.p[i].x, core.p[i].y};
  shape.Set(v, int32(core.n));
  // A new polygon shape starts with Box2D's default skin, so r must replace it for core plus skin
  // to reach the outline again.
  shape.m_radius = r;
  out.Add(shape);
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> p) {
  std::vector<std::array<Vec2, 3>> tris;
  auto inside = [](Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, q - a) > 0 && Cross(c - b, q - b) > 0 && Cross(a - c, q - c) > 0;
  };
  // Each pass removes a point or ends the loop, so this is only a backstop.
  size_t guard = p.size() * p.size() + 8;
  while (p.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < p.size(); ++i) {
      Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
      // A dented or straight corner cannot be an ear.
      if (Cross(b - a, c - b) <= 0) continue;
      bool ear = true;
      for (auto& q : p)
        if (!(q == a || q == b || q == c) && inside(q, a, b, c)) {
          ear = false;
          break;
        }
      if (!ear) continue;
      tris.push_back({a, b, c});
      p.erase(p.begin() + long(i));
      clipped = true;
      break;
    }
    // No ear found, as can happen with a self-crossing outline: the triangles cut so far are kept
    // and the rest is left out.
    if (!clipped) break;
  }
  if (p.size() == 3) tris.push_back({p[0], p[1], p[2]});
  return tris;
}

}  // namespace

// Going through world space brings in the scale of the object and its parents. Only the body's
// position and rotation are undone, as Box2D bodies have no scale: a body at (2,0) turned by 180
// degrees sees world point (3,0) at (-1,0).
Vec2 Collider2D::Frame::ToBody(Vec2 local) const {
  Vec2 w = collider->TransformPoint(local);
  return (w - bodyPos).Rotated(-bodyRot);
}

// A circle cannot stretch, so the larger axis wins: scale (2,-3) gives 3.
float Collider2D::Frame::RadiusScale() const {
  Vec2 s = collider->lossyScale();
  return std::max(std::fabs(s.x), std::fabs(s.y));
}

Collider2D::Collider2D() {
  ++live_;
  // A box or a circle is one fixture: a pooled copy switched on in play builds it without allocating.
  fixtures_.reserve(1);
  // live_ already counts this collider, so the room made includes it.
  if (Engine::HasCurrent()) Engine::Current().physics().MakeRoom(Rigidbody2D::liveCount(), live_);
}

Collider2D::~Collider2D() {
  --live_;
  if (world_) world_->RemoveCollider(this);
}

void Collider2D::Fields(FieldVisitor& f) {
  f("isTrigger", isTrigger.edit());
  f("offset", offset.edit());
  f("friction", friction.edit());
  f("bounciness", bounciness.edit());
  f("density", density.edit());
}

void Collider2D::OnEnable() { Engine::Current().physics().AddCollider(this); }
void Collider2D::OnDisable() {
  if (world_) world_->RemoveCollider(this);
}

// Tests a circle of radius 0 against the fixtures where their body stands in the simulation. Shape
// radii count as inside; without fixtures the answer is false.
bool Collider2D::OverlapPoint(Vec2 p) const {
  b2CircleShape probe;
  probe.m_radius = 0;
  probe.m_p = {p.x, p.y};
  b2Transform identity;
  identity.SetIdentity();
  for (b2Fixture* fx : fixtures_)
    for (int32 i = 0; i < fx->GetShape()->GetChildCount(); ++i)
      if (b2TestOverlap(fx->GetShape(), i, &probe, 0, fx->GetBody()->GetTransform(), identity)) return true;
  return false;
}

void BoxCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("size", size.edit());
  f("edgeRadius", edgeRadius.edit());
}

void BoxCollider2D::BuildShapes(const Frame& frame, ShapeSink& out) const {
  const Vec2 o = offset, s = size;
  // The box grows by edgeRadius here and AddPolygon takes the same amount back as skin. At scale
  // 1, size (1,1) with edgeRadius 0.1 gives a 1.2 wide outline around a 1 wide core with rounded
  // corners.
  Vec2 h{std::fabs(s.x) * 0.5f + edgeRadius, std::fabs(s.y) * 0.5f + edgeRadius};
  const Vec2 pts[] = {frame.ToBody(o + Vec2{-h.x, -h.y}), frame.ToBody(o + Vec2{h.x, -h.y}),
                      frame.ToBody(o + Vec2{h.x, h.y}), frame.ToBody(o + Vec2{-h.x, h.y})};
  float r = std::max(edgeRadius * frame.RadiusScale(), b2_polygonRadius);
  AddPolygon(Outline(pts), r, out);
  if (out.count() == 0) Log::Warning("BoxCollider2D on '" + gameObject().name + "': size is too small for a shape");
}

void CircleCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("radius", radius.edit());
}

void CircleCollider2D::BuildShapes(const Frame& frame, ShapeSink& out) const {
  float r = std::fabs(radius) * frame.RadiusScale();
  if (r < b2_linearSlop) {
    Log::Warning("CircleCollider2D on '" + gameObject().name + "': radius is too small for a shape");
    return;
  }
  b2CircleShape shape;
  Vec2 c = frame.ToBody(offset);
  shape.m_p = {c.x, c.y};
  shape.m_radius = r;
  out.Add(shape);
}

void PolygonCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("points", points.edit());
}

void PolygonCollider2D::BuildShapes(const Frame& frame, ShapeSink& out) const {
  // A convex outline fits one Box2D polygon and stays on the stack; a longer one is cut up.
  Outline small;
  std::vector<Vec2> large;
  std::span<Vec2> pts;
  if (points->size() <= size_t(b2_maxPolygonVertices)) {
    small.n = points->size();
    pts = small.points();
  } else {
    large.resize(points->size());
    pts = large;
  }
  for (size_t i = 0; i < pts.size(); ++i) pts[i] = frame.ToBody(points.get()[i] + offset);
  // IsConvex and Triangulate both expect counter-clockwise points, and a negative scale can have
  // reversed them.
  if (pts.size() >= 3 && SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  if (pts.size() >= 3 && pts.size() <= size_t(b2_maxPolygonVertices) && IsConvex(pts)) {
    AddPolygon(Outline(pts), b2_polygonRadius, out);
  } else if (pts.size() >= 3) {
    // Each triangle becomes a polygon of its own, and slivers are dropped one by one in
    // AddPolygon. An L of six points gives four triangles.
    for (auto& t : Triangulate({pts.begin(), pts.end()})) AddPolygon(Outline(t), b2_polygonRadius, out);
  }
  if (out.count() == 0)
    Log::Warning("PolygonCollider2D on '" + gameObject().name + "': points do not make a polygon");
}

void EdgeCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("points", points.edit());
  f("edgeRadius", edgeRadius.edit());
}

void EdgeCollider2D::BuildShapes(const Frame& frame, ShapeSink& out) const {
  // Separate two-sided segments: Box2D chains collide from one side only.
  const std::vector<Vec2>& pts = points;
  // Written as i + 1 < size because size() - 1 would wrap round on an empty list.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec2 a = frame.ToBody(pts[i] + offset), b = frame.ToBody(pts[i + 1] + offset);
    if ((b - a).Length() < b2_linearSlop) continue;
    b2EdgeShape shape;
    shape.SetTwoSided({a.x, a.y}, {b.x, b.y});
    // Without an edge radius the shape keeps Box2D's default skin.
    if (edgeRadius > 0) shape.m_radius = edgeRadius * frame.RadiusScale();
    out.Add(shape);
  }
  if (out.count() == 0) Log::Warning("EdgeCollider2D on '" + gameObject().name + "': needs two distinct points");
}

}  // namespace vx
