#include "level_objects/lasers/light_beams.h"

#include <cmath>

#include "core/tags.h"
#include "level_objects/hazards/hazard_looks.h"
#include "level_objects/markers.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

VX_REGISTER_COMPONENT(ReflectRays)
VX_REGISTER_COMPONENT(tia)
VX_REGISTER_COMPONENT(tialv3)
VX_REGISTER_COMPONENT(tia2)
VX_REGISTER_COMPONENT(TiaController)
VX_REGISTER_COMPONENT(RopeMove)
VX_REGISTER_COMPONENT(dongBang)
VX_REGISTER_COMPONENT(tanBang)

using markers::Detach;
using vx::Vec2;
using vx::math::MoveTowards;

namespace {
constexpr float kUnlimited = 1e5f;



void Slide(vx::ObjectRef& what, vx::ObjectRef& to, float step) {
  if (!what || !to) return;
  what->transform().SetPosition(MoveTowards(what->transform().position(), to->transform().position(), step));
}

float SlerpAngle(float from, float to, float t) {
  float d = std::fmod(to - from + 540.f, 360.f) - 180.f;
  return from + d * vx::math::Clamp01(t);
}

template <class T>
T* Near(vx::Collider2D* c) {
  return c ? c->gameObject().GetComponentInParent<T>() : nullptr;
}

vx::LineRenderer* LineOf(vx::ObjectRef& r) { return r ? r->GetComponent<vx::LineRenderer>() : nullptr; }

void SetLinePoint(vx::LineRenderer* l, int i, Vec2 p) {
  if (!l) return;
  l->useWorldSpace = true;
  if (l->positionCount() < 2) l->SetPositionCount(2);
  l->SetPosition(i, p);
}
}  // namespace

// ---------------- bouncing beams ----------------

void ReflectRays::Fields(vx::FieldVisitor& f) {
  f("maxReflections", maxReflections);
  f("direction", direction);
  f("defaultRayDistance", defaultRayDistance);
  f("tiaxanh", tiaxanh);
}

void ReflectRays::Start() {
  startPoint = transform().position();
  lr = GetComponent<vx::LineRenderer>();
  Points.reserve(size_t(maxReflections) + 3);
  hits_.reserve(16);  // what one cast of the beam passes through
  // The line takes a copy of the points every frame: the same room there.
  if (lr) lr->positions.reserve(Points.capacity());
}

vx::RaycastHit2D ReflectRays::Cast(Vec2 origin, Vec2 dir, const vx::Collider2D* leaving) {
  ++raysCast_;
  // Cast the same way every frame: the physics answers from memory while nothing on the
  // beam's layers has moved.
  vx::Engine::Current().physics().RaycastAllSteady(origin, dir, float(defaultRayDistance), hits_, Mask());
  for (auto& h : hits_) {
    // The mirror a reflected ray leaves from is not in its way.
    if (h.collider == leaving && h.distance < 1e-3f) continue;
    return h;
  }
  return {};
}

void ReflectRays::Update() {
  raysCast_ = 0;
  Vec2 dir = direction.Normalized();
  currentReflections = 0;
  Points.clear();
  Points.push_back(startPoint);
  vx::RaycastHit2D hit = dir == Vec2{} ? vx::RaycastHit2D{} : Cast(startPoint, dir);
  if (hit) {
    if (EffectOnEveryRay()) ProcessLogic(hit);
    ReflectFurther(startPoint, hit);
  } else {
    // Nothing in the way: the beam runs far along the way it was cast.
    Points.push_back(startPoint + dir * kFarPoint);
  }
  if (lr) {
    lr->useWorldSpace = true;
    lr->positions = Points;
  }
}

void ReflectRays::ReflectFurther(Vec2 origin, const vx::RaycastHit2D& hit) {
  if (currentReflections > maxReflections) return;
  Points.push_back(hit.point);
  currentReflections += 1;
  if (hit.collider && hit.collider->gameObject().CompareTag(Tags::guong)) {
    Vec2 in = (hit.point - origin).Normalized();
    Vec2 n = hit.normal.Normalized();
    Vec2 d = in - n * (2.f * Vec2::Dot(in, n));
    vx::RaycastHit2D next = Cast(hit.point + d * 0.0001f, d, hit.collider);
    if (next) {
      if (EffectOnEveryRay()) ProcessLogic(next);
      ReflectFurther(hit.point, next);
    } else {
      Points.push_back(hit.point + d * float(defaultRayDistance));
    }
    return;
  }
  if (!EffectOnEveryRay()) ProcessLogic(hit);
}

void ReflectRays::ApplyElements(const vx::RaycastHit2D& hit) {
  const std::string& tag = hit.collider->gameObject().tag;
  if (tag == Tags::watter && tiaxanh) {
    if (auto* d = Near<dongBang>(hit.collider)) d->Freeze(true);
  } else if (tag == Tags::snow && !tiaxanh) {
    if (auto* t = Near<tanBang>(hit.collider)) t->tan(true);
  }
}

void ReflectRays::ProcessLogic(const vx::RaycastHit2D& hit) {
  if (hit.collider) ApplyElements(hit);
}

void tia::Fields(vx::FieldVisitor& f) {
  ReflectRays::Fields(f);
  f("layerMask", layerMask);
}

void tia::ProcessLogic(const vx::RaycastHit2D& hit) {
  if (!hit.collider) return;
  ApplyElements(hit);
  if (hit.collider->gameObject().CompareTag(Tags::pos)) {
    if (auto* target = Near<RopeMove>(hit.collider)) {
      if (ropeMove && ropeMove.Get() != target) ropeMove->move = false;
      ropeMove.Reset(target);
      target->move = true;
    }
  } else if (ropeMove) {
    ropeMove->move = false;
  }
}

// ---------------- straight beams ----------------

void tialv3::Fields(vx::FieldVisitor& f) {
  f("pos1", pos1);
  f("pos2", pos2);
  f("tiado", tiado);
}

void tialv3::Start() { lr = GetComponent<vx::LineRenderer>(); }

void tialv3::Update() {
  SetLinePoint(lr, 0, transform().position());
  if (!pos1 || !pos2) return;
  Vec2 from = pos2->transform().position();
  pos = pos1->transform().position() - from;
  vx::RaycastHit2D hit = vx::Physics2D::Raycast(from, pos, kUnlimited);
  if (!hit) return;
  SetLinePoint(lr, 1, hit.point);
  const std::string& tag = hit.collider->gameObject().tag;
  if (tag == Tags::watter && !tiado) {
    if (auto* d = Near<dongBang>(hit.collider)) d->Freeze(true);
  } else if (tag == Tags::snow && tiado) {
    if (auto* t = Near<tanBang>(hit.collider)) t->tan(true);
  }
}

void tia2::Fields(vx::FieldVisitor& f) {
  f("lr", lr);
  f("lr2", lr2);
  f("pos1", pos1);
  f("pos2", pos2);
  f("pos3", pos3);
  f("pos4", pos4);
  f("Rope", Rope);
  f("posR1", posR1);
  f("posR2", posR2);
  f("Rope2", Rope2);
  f("posR3", posR3);
  f("posR4", posR4);
  f("Rope3", Rope3);
  f("posR5", posR5);
  f("posR6", posR6);
}

void tia2::Start() {
  if (posR1) {
    Detach(posR1);
    Detach(posR2);
    Detach(posR3);
    Detach(posR4);
  }
  if (Rope3) {
    Detach(posR5);
    Detach(posR6);
  }
  move = move2 = move3 = false;
}

void tia2::Update() {
  float step = vx::Time::deltaTime;
  Slide(Rope, move ? posR2 : posR1, step);
  Slide(Rope2, move2 ? posR3 : posR4, step);
  Slide(Rope3, move3 ? posR6 : posR5, step);
  if (lr2) lr2->SetActive(ler2);
  vx::LineRenderer* first = LineOf(lr);
  SetLinePoint(first, 0, transform().position());
  if (!pos1 || !pos2) return;
  Vec2 from = pos2->transform().position();
  pos = pos1->transform().position() - from;
  vx::RaycastHit2D hit = vx::Physics2D::Raycast(from, pos, kUnlimited);
  if (!hit) return;
  SetLinePoint(first, 1, hit.point);
  const std::string& tag = hit.collider->gameObject().tag;
  move = tag == Tags::pos;
  if (tag != Tags::guong) {
    ler2 = false;
    return;
  }
  ler2 = true;
  Vec2 start = hit.point + Vec2{-0.03f, 0.03f};
  vx::LineRenderer* second = LineOf(lr2);
  SetLinePoint(second, 0, start);
  if (!pos3) return;
  pos02 = pos3->transform().position() - start;
  vx::Physics2D::RaycastAll(start, pos02, kUnlimited, hits_);
  const vx::RaycastHit2D* next = nullptr;
  for (auto& h : hits_)
    if (h.collider != hit.collider) {
      next = &h;
      break;
    }
  if (!next) return;
  SetLinePoint(second, 1, next->point);
  const std::string& tag2 = next->collider->gameObject().tag;
  move2 = tag2 == Tags::pos;
  move3 = tag2 == Tags::xich && Rope3;
}

// ---------------- mirror slider ----------------

void TiaController::Fields(vx::FieldVisitor& f) {
  f("angle", angle);
  f("guong", guong);
  f("guong2", guong2);
}

void TiaController::Start() { Detach(guong2); }

void TiaController::Update() {
  x = vx::math::Clamp(transform().localPosition().x * angle, -45, 45);
  float dt = vx::Time::deltaTime;
  if (guong) guong->transform().SetLocalRotation(SlerpAngle(guong->transform().localRotation(), x, dt));
  if (guong2) guong2->transform().SetLocalRotation(SlerpAngle(guong2->transform().localRotation(), 2 * x, dt));
}

// ---------------- light target ----------------

void RopeMove::Fields(vx::FieldVisitor& f) {
  f("Rope", Rope);
  f("pos1", pos1);
  f("pos2", pos2);
  f("speed", speed);
  f("lightActive", lightActive);
  f("lighDeactive", lighDeactive);
}

void RopeMove::Start() {
  spriteRenderer = GetComponent<vx::SpriteRenderer>();
  if (Rope) {
    Detach(pos1);
    Detach(pos2);
  }
}

void RopeMove::Update() {
  if (!Rope) return;
  float step = speed * vx::Time::deltaTime;
  const std::string& look = move ? lightActive : lighDeactive;
  if (spriteRenderer && !look.empty()) spriteRenderer->sprite = look;
  Slide(Rope, move ? pos2 : pos1, step);
}

// ---------------- water and snow ----------------

void dongBang::Fields(vx::FieldVisitor& f) {
  f("snow", snow);
  f("snowScaleMax", snowScaleMax);
}

void dongBang::Update() {
  if (!dongbang || !snow) return;
  snow->SetActive(true);
  vx::Transform& t = snow->transform();
  Vec2 s = t.localScale();
  // The ice grows by a tenth a frame, as the freezing has always looked.
  s.x += 0.1f;
  if (s.x >= snowScaleMax) {
    s.x = snowScaleMax;
    dongbang = false;
    t.SetLocalScale(s);
    gameObject().SetActive(false);
    return;
  }
  t.SetLocalScale(s);
}

void tanBang::Fields(vx::FieldVisitor& f) {
  f("water", water);
  f("snowScaleMax", snowScaleMax);
}

namespace {
vx::Vec2* SizeOfLook(vx::GameObject* o) {
  if (!o) return nullptr;
  if (auto* s = o->GetComponentInChildren<vx::SpriteRenderer>(true)) return &s->size;
  if (auto* h = o->GetComponentInChildren<HazardLook>(true)) return &h->size;
  return nullptr;
}
}  // namespace

float tanBang::WaterWidth() const {
  vx::Vec2* s = SizeOfLook(water.Get());
  return s ? s->x : 0.f;
}

void tanBang::SetWaterWidth(float w) {
  if (vx::Vec2* s = SizeOfLook(water.Get())) s->x = w;
}

void tanBang::Start() {
  tanbang = false;
  waterSize = WaterWidth();
  SetWaterWidth(0);
}

void tanBang::Update() {
  if (!tanbang || !water) return;
  water->SetActive(true);
  float w = WaterWidth() + 0.07f;
  if (w >= waterSize) {
    SetWaterWidth(waterSize);
    tanbang = false;
    for (auto& c : gameObject().components())
      if (auto* col = dynamic_cast<vx::Collider2D*>(c.get())) col->SetEnabled(false);
    gameObject().SetActive(false);
    return;
  }
  SetWaterWidth(w);
}
