#include "platform/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/physics_world.h"

namespace vx {

VX_REGISTER_COMPONENT(BoxCollider2D)
VX_REGISTER_COMPONENT(CircleCollider2D)
VX_REGISTER_COMPONENT(PolygonCollider2D)
VX_REGISTER_COMPONENT(EdgeCollider2D)

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& p) {
  // p is counter-clockwise.
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if (Cross(b - a, c - b) < -1e-7f) return false;
  }
  return true;
}

// Box2D welds points closer than half a linear slop and asserts on slivers: catch those first.
bool UsablePolygon(const std::vector<Vec2>& p) {
  if (p.size() < 3 || p.size() > size_t(b2_maxPolygonVertices)) return false;
  for (size_t i = 0; i < p.size(); ++i)
    if ((p[(i + 1) % p.size()] - p[i]).Length() < b2_linearSlop) return false;
  return std::fabs(SignedArea(p)) > 1e-6f;
}

// Moves the edges of a counter-clockwise convex outline inwards by r.
std::vector<Vec2> Inset(const std::vector<Vec2>& p, float r) {
  std::vector<Vec2> out(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
    Vec2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
    Vec2 n0{-e0.y, e0.x}, n1{-e1.y, e1.x};
    float d = 1 + Vec2::Dot(n0, n1);
    out[i] = d > 1e-4f ? cur + (n0 + n1) * (r / d) : cur;
  }
  return out;
}

float MinWidth(const std::vector<Vec2>& p) {
  // Smallest distance from an edge to the farthest vertex: the outline's thinnest extent.
  float best = 1e30f;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], e = (p[(i + 1) % p.size()] - a).Normalized();
    float far = 0;
    for (auto& q : p) far = std::max(far, Cross(e, q - a));
    best = std::min(best, far);
  }
  return best;
}

void AddPolygon(std::vector<Vec2> pts, float radius, std::vector<std::unique_ptr<b2Shape>>& out) {
  if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  // The skin Box2D keeps around polygons comes out of the outline, so the authored size holds.
  float r = std::min(radius, MinWidth(pts) * 0.25f);
  std::vector<Vec2> core = r > 0 ? Inset(pts, r) : pts;
  if (!UsablePolygon(core)) return;
  auto shape = std::make_unique<b2PolygonShape>();
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t i = 0; i < core.size(); ++i) v[i] = {core[i].x, core[i].y};
  shape->Set(v, int32(core.size()));
  shape->m_radius = r;
  out.push_back(std::move(shape));
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> p) {
  std::vector<std::array<Vec2, 3>> tris;
  auto inside = [](Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, q - a) > 0 && Cross(c - b, q - b) > 0 && Cross(a - c, q - c) > 0;
  };
  size_t guard = p.size() * p.size() + 8;
  while (p.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < p.size(); ++i) {
      Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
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
    if (!clipped) break;
  }
  if (p.size() == 3) tris.push_back({p[0], p[1], p[2]});
  return tris;
}

}  // namespace

Vec2 Collider2D::Frame::ToBody(Vec2 local) const {
  Vec2 w = collider->TransformPoint(local);
  return (w - bodyPos).Rotated(-bodyRot);
}

float Collider2D::Frame::RadiusScale() const {
  Vec2 s = collider->lossyScale();
  return std::max(std::fabs(s.x), std::fabs(s.y));
}

Collider2D::~Collider2D() {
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

void BoxCollider2D::BuildShapes(const Frame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const {
  const Vec2 o = offset, s = size;
  Vec2 h{std::fabs(s.x) * 0.5f + edgeRadius, std::fabs(s.y) * 0.5f + edgeRadius};
  std::vector<Vec2> pts{frame.ToBody(o + Vec2{-h.x, -h.y}), frame.ToBody(o + Vec2{h.x, -h.y}),
                        frame.ToBody(o + Vec2{h.x, h.y}), frame.ToBody(o + Vec2{-h.x, h.y})};
  float r = std::max(edgeRadius * frame.RadiusScale(), b2_polygonRadius);
  AddPolygon(std::move(pts), r, out);
  if (out.empty()) Log::Warning("BoxCollider2D on '" + gameObject().name + "': size is too small for a shape");
}

void CircleCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("radius", radius.edit());
}

void CircleCollider2D::BuildShapes(const Frame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const {
  float r = std::fabs(radius) * frame.RadiusScale();
  if (r < b2_linearSlop) {
    Log::Warning("CircleCollider2D on '" + gameObject().name + "': radius is too small for a shape");
    return;
  }
  auto shape = std::make_unique<b2CircleShape>();
  Vec2 c = frame.ToBody(offset);
  shape->m_p = {c.x, c.y};
  shape->m_radius = r;
  out.push_back(std::move(shape));
}

void PolygonCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("points", points.edit());
}

void PolygonCollider2D::BuildShapes(const Frame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const {
  std::vector<Vec2> pts;
  pts.reserve(points->size());
  for (Vec2 p : points.get()) pts.push_back(frame.ToBody(p + offset));
  if (pts.size() >= 3 && SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  if (pts.size() >= 3 && pts.size() <= size_t(b2_maxPolygonVertices) && IsConvex(pts)) {
    AddPolygon(pts, b2_polygonRadius, out);
  } else if (pts.size() >= 3) {
    for (auto& t : Triangulate(pts)) AddPolygon({t[0], t[1], t[2]}, b2_polygonRadius, out);
  }
  if (out.empty())
    Log::Warning("PolygonCollider2D on '" + gameObject().name + "': points do not make a polygon");
}

void EdgeCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("points", points.edit());
  f("edgeRadius", edgeRadius.edit());
}

void EdgeCollider2D::BuildShapes(const Frame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const {
  // Separate two-sided segments: Box2D chains collide from one side only.
  const std::vector<Vec2>& pts = points;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec2 a = frame.ToBody(pts[i] + offset), b = frame.ToBody(pts[i + 1] + offset);
    if ((b - a).Length() < b2_linearSlop) continue;
    auto shape = std::make_unique<b2EdgeShape>();
    shape->SetTwoSided({a.x, a.y}, {b.x, b.y});
    if (edgeRadius > 0) shape->m_radius = edgeRadius * frame.RadiusScale();
    out.push_back(std::move(shape));
  }
  if (out.empty()) Log::Warning("EdgeCollider2D on '" + gameObject().name + "': needs two distinct points");
}

}  // namespace vx
