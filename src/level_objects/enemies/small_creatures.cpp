/*
 * Moves two walkers between a pair of end points, and lowers another creature once a hero has
 * entered a trigger. Both walkers detach their ends in Start, head for the first end and swap
 * goals on arrival. The drop hangs on one flag: TriggerEF sets fall and then lowers the creature
 * in its Update, while enemyFall reads the same flag before it destroys its enemy.
 */
#include "level_objects/enemies/small_creatures.h"

#include "core/tags.h"
#include "platform/math.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"

VX_REGISTER_COMPONENT(enemeMove)
VX_REGISTER_COMPONENT(SpiderMove)
VX_REGISTER_COMPONENT(TriggerEF)
VX_REGISTER_COMPONENT(enemyFall)

namespace {
// The ends stay where the level put them while the walker moves.
vx::Vec2 Detach(vx::ObjectRef& end, vx::Vec2 fallback) {
  // With no end object, the walker's own start position serves as that end.
  if (!end) return fallback;
  end->transform().SetParent(nullptr);
  return end->transform().position();
}
}  // namespace

void enemeMove::Start() {
  p1_ = Detach(pos1, transform().position());
  p2_ = Detach(pos2, transform().position());
  pos = p1_;
}

void enemeMove::Update() {
  vx::Vec2 next = vx::math::MoveTowards(transform().position(), pos, speed * vx::Time::deltaTime);
  transform().SetPosition(next);
  // The exact comparison relies on MoveTowards returning the goal itself once it lies within one
  // step.
  if (next != pos) return;
  pos = pos == p1_ ? p2_ : p1_;
  vx::Vec2 s = transform().localScale();
  transform().SetLocalScale({-s.x, s.y});
  faceRight = !faceRight;
}

void SpiderMove::Start() {
  p1_ = Detach(pos1, transform().position());
  p2_ = Detach(pos2, transform().position());
  pos = p1_;
}

void SpiderMove::Update() {
  vx::Vec2 next = vx::math::MoveTowards(transform().position(), pos, 1.f * vx::Time::deltaTime);
  transform().SetPosition(next);
  if (next != pos) return;
  // Read before pos is switched, because it also decides below whether the animation rests.
  const bool atTop = pos == p1_;
  pos = atTop ? p2_ : p1_;
  vx::Vec2 s = transform().localScale();
  transform().SetLocalScale({s.x, -s.y});
  if (anim)
    for (auto& c : anim->components())
      if (c->TypeName() == "SkeletonAnimation" || c->TypeName() == "Animator") c->SetEnabled(!atTop);
}

void TriggerEF::OnTriggerEnter2D(vx::Collider2D& other) {
  const std::string& tag = other.tag();
  if (tag == Tags::Player || tag == Tags::PlayerIce) fall = true;
}

void TriggerEF::Update() {
  if (fall && enemyFall1)
    enemyFall1->transform().SetPosition(enemyFall1->transform().position() + vx::Vec2{0, -2.f * vx::Time::deltaTime});
}

void enemyFall::OnTriggerEnter2D(vx::Collider2D& other) {
  // Coins in the creature's path don't count as a landing.
  if (other.gameObject().CompareTag(Tags::Coin)) return;
  TriggerEF* tef = trigger ? trigger->GetComponent<TriggerEF>() : TriggerEF::TEF.Get();
  if (!tef || !tef->fall || !enemy) return;
  // Contacts before the trigger has fired are ignored above, so a waiting creature stays.
  vx::Engine::Current().Destroy(enemy.Get(), 0.2f);
}
