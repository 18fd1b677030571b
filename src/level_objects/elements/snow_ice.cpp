/*
 * Cycles snowballs between a thrower's hand, flight and a store of broken ones, and fades ice
 * blocks out and back in. An animation event releases the held ball and starts a timed reload,
 * which wakes a ball from spent_ or instantiates one. A ball that breaks goes to sleep and adds
 * itself to its thrower's spent_. An ice block moves on by contact, an animation event, a timer
 * and a completion callback in turn. The animation callbacks hold vx::Ref handles and test them,
 * as they can fire after their component has gone.
 */
#include "level_objects/elements/snow_ice.h"

#include "core/tags.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

#include <cmath>
#include "platform/render/renderer.h"

VX_REGISTER_COMPONENT(nemTuyet)
VX_REGISTER_COMPONENT(snowBall)
VX_REGISTER_COMPONENT(iceBienMat)

namespace {
struct LastSnowBall {
  vx::Ref<snowBall> ball;
};

void SetColliders(vx::GameObject& o, bool on) {
  for (auto& c : o.components())
    if (auto* col = dynamic_cast<vx::Collider2D*>(c.get())) col->SetEnabled(on);
}
}  // namespace

// ---------------- snow thrower ----------------

void nemTuyet::Fields(vx::FieldVisitor& f) {
  f("snow", snow);
  f("snowBall1", snowBall1);
}

void nemTuyet::Start() {
  anim = GetComponent<vx::SkeletonAnimation>();
  if (anim) {
    vx::Ref<nemTuyet> self(this);
    anim->state().AddEventListener([self](vx::TrackEntry*, const std::string& name) {
      if (self && name == "pNemTuyet") self->pNemTuyet();
    });
  }
  spent_.reserve(4);
  Hold();
}

// The ball must leave here disabled and without colliders, whether reused or new, or it would roll
// and break in hand; pNemTuyet switches both on again.
void nemTuyet::Hold() {
  vx::Vec2 at = snowBall1 ? snowBall1->transform().position() : transform().position();
  // A broken one wakes in hand, as a new one would be made there: a thrower throws all level.
  vx::GameObject* ball = nullptr;
  // Handles whose ball no longer exists are dropped on the way, so the loop ends with a live ball
  // or an empty list, and then a new one is instantiated.
  while (!ball && !spent_.empty()) {
    ball = spent_.back().Get();
    spent_.pop_back();
  }
  if (ball) {
    ball->transform().SetParent(&transform(), true);
    ball->transform().SetPosition(at);
    if (auto* b = ball->GetComponent<snowBall>()) {
      // A ball broken by a trigger fell asleep still enabled and with its colliders on, so both
      // are switched off before it wakes.
      b->SetEnabled(false);
      // SB() must also report a reused ball as the latest, as Awake does for a new one.
      vx::Engine::Current().State<LastSnowBall>().ball.Reset(b);
    }
    SetColliders(*ball, false);
    ball->SetActive(true);
  } else {
    ball = vx::Engine::Current().Instantiate(snow, at, &transform());
  }
  snowObj.Reset(ball);
  if (!ball) return;
  if (auto* b = ball->GetComponent<snowBall>()) {
    b->SetEnabled(false);
    // This link makes Break store the ball for reuse instead of destroying it.
    b->thrower_.Reset(this);
  }
  SetColliders(*ball, false);
}

// With nothing in hand the event throws and counts nothing but still starts the reload, so the
// thrower gets another try at holding a ball.
void nemTuyet::pNemTuyet() {
  if (vx::GameObject* ball = snowObj.Get()) {
    if (auto* b = ball->GetComponent<snowBall>()) b->SetEnabled(true);
    SetColliders(*ball, true);
    ball->transform().SetParent(nullptr, true);
    snowObj.Reset();
    ++thrown_;
  }
  StartCoroutine(Reload());
}

vx::Routine nemTuyet::Reload() {
  // The throwing animation is switched off while the hand is empty, so it waits for the next ball
  // instead of running on through the pause.
  if (anim) anim->SetEnabled(false);
  co_await vx::WaitForSeconds(kReload);
  if (anim) anim->SetEnabled(true);
  Hold();
}

// ---------------- snowball ----------------

void snowBall::Awake() {
  vx::Engine::Current().State<LastSnowBall>().ball.Reset(this);
  touching_.reserve(16);  // asked every frame of its flight
}

snowBall* snowBall::SB() { return vx::Engine::Current().State<LastSnowBall>().ball.Get(); }

void snowBall::Start() {
  // Held, it neither rolls nor hits; the thrower switches both on when it lets go.
  if (transform().parent()) {
    SetEnabled(false);
    SetColliders(gameObject(), false);
  }
}

namespace {
// Bodies stop a snowball; the triggers of heroes and enemies (reach, magnets) do not.
bool Stops(const vx::Collider2D& other) { return !other.isTrigger && !other.gameObject().CompareTag(Tags::Ground); }
}  // namespace

void snowBall::Update() {
  vx::Transform& t = transform();
  // With index -3 and a frame of 0.02 s the ball moves 0.06 units to the left.
  t.SetPosition(t.position() + vx::Vec2{index * vx::Time::deltaTime, 0});
  // Asked every frame as well: a hero that the hit knocks out drops its collider before this
  // snowball hears of the contact.
  auto* circle = GetComponent<vx::CircleCollider2D>();
  if (!circle) return;
  // The larger axis of the scale counts, without its sign: radius 0.5 at scale (-2, 1) gives 1.
  float r = circle->radius * std::max(std::fabs(t.lossyScale().x), std::fabs(t.lossyScale().y));
  vx::Physics2D::OverlapCircleAll(t.position() + circle->offset, r, touching_);
  for (vx::Collider2D* c : touching_)
    if (c != circle && Stops(*c)) {
      // It breaks a moment later, so whatever it hit still hears of it.
      SetEnabled(false);
      // Being disabled already, the ball stays where it hit and this check cannot ask for a second
      // break during the delay.
      Break(0.1f);
      return;
    }
}

void snowBall::OnTriggerEnter2D(vx::Collider2D& other) {
  if (Stops(other)) Break(0);
}

void snowBall::Break(float delay) {
  if (!thrower_) {
    vx::Engine::Current().Destroy(&gameObject(), delay);
    return;
  }
  if (delay <= 0) return Sleep();
  // At most one break is pending, so a repeated call restarts the delay.
  CancelInvoke("Break");
  Invoke("Break", delay, [this] { Sleep(); });
}

void snowBall::Sleep() {
  // A trigger contact and the delayed break can both arrive here. Without this test the same ball
  // would enter spent_ twice and could be taken into hand while already in use.
  if (!gameObject().activeSelf()) return;
  CancelInvoke("Break");
  gameObject().SetActive(false);
  // The thrower may have gone during the delay; then nobody can reuse the ball and it is
  // destroyed.
  if (nemTuyet* t = thrower_.Get()) t->spent_.emplace_back(&gameObject());
  else vx::Engine::Current().Destroy(&gameObject());
}

// ---------------- vanishing ice ----------------

void iceBienMat::Start() {
  anim = GetComponent<vx::SkeletonAnimation>();
  if (!anim) return;
  vx::Ref<iceBienMat> self(this);
  anim->state().AddEventListener([self](vx::TrackEntry*, const std::string& name) {
    if (self && name == "pBienMat") self->pBienMat();
  });
  anim->state().SetAnimation(0, "idle", true);
}

bool iceBienMat::solid() const {
  auto* c = GetComponent<vx::Collider2D>();
  return c && c->isActiveAndEnabled();
}

void iceBienMat::OnCollisionStay2D(const vx::Collision2D& c) {
  // A hero standing on the block starts it vanishing.
  if (!c.gameObject || isBienMat || gone_) return;
  if (c.gameObject->CompareTag(Tags::Player) || c.gameObject->CompareTag(Tags::PlayerIce)) SetBienMat(true);
}

void iceBienMat::SetBienMat(bool value) {
  isBienMat = value;
  if (!anim) return;
  if (value) {
    anim->state().SetAnimation(0, "vanish", false);
  } else {
    vx::Ref<iceBienMat> self(this);
    if (auto* e = anim->state().SetAnimation(0, "appear", false))
      e->onComplete = [self](vx::TrackEntry*) {
        if (!self) return;
        // The block turns solid only once "appear" has finished, not while it is still fading in.
        SetColliders(self->gameObject(), true);
        self->gone_ = false;
        if (self->anim) self->anim->state().SetAnimation(0, "idle", true);
      };
  }
}

void iceBienMat::pBienMat() {
  gone_ = true;
  SetColliders(gameObject(), false);
  StartCoroutine(Return());
}

vx::Routine iceBienMat::Return() {
  // The animator rests in the vanished pose while the block is away.
  if (anim) anim->SetEnabled(false);
  co_await vx::WaitForSeconds(kGone);
  // The animator must run again before "appear" is set, or the block would neither fade in nor
  // reach the completion that makes it solid.
  if (anim) anim->SetEnabled(true);
  SetBienMat(false);
}

void iceBienMat::Update() {
  if (!look || !anim) return;
  auto* r = look->GetComponent<vx::Renderer>();
  if (!r) return;
  vx::TrackEntry* e = anim->state().GetCurrent(0);
  // k is the share of the animation played: 0.2 s into a 0.5 s "vanish" gives 0.4 and an alpha of
  // 0.6. With no entry or no length it counts as finished.
  float k = e && e->duration > 0 ? vx::math::Clamp01(e->AnimationTime() / e->duration) : 1.f;
  std::string name = e ? e->animationName : "idle";
  // Tested first, so a block that has gone is fully hidden even if its paused "vanish" stopped
  // short of its end.
  if (gone_ && name != "appear") r->alpha = 0;
  else if (name == "vanish") r->alpha = 1 - k;
  else if (name == "appear") r->alpha = k;
  else r->alpha = 1;
}
