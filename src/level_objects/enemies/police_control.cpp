/*
 * Walks an officer between two points with a pause at each end. Waiting plays the idle, then the
 * walk, and sets run; Update moves while run is set, and on arrival clears it, turns round and
 * starts Waiting again. Once isDead is set, movement and SetAnimation stop.
 */
#include "level_objects/enemies/police_control.h"

#include "core/game_config.h"
#include "platform/math.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/clock.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/settings_store.h"

VX_REGISTER_COMPONENT(PoliceControl)

using GameTool::EventCallback;
using GameTool::EventDispatcher;

void PoliceControl::Fields(vx::FieldVisitor& f) {
  f("effBlood", effBlood);
  f("left", left);
  f("playerSkeleton", playerSkeleton);
  f("pos1", pos1);
  f("pos2", pos2);
  f("speed", speed);
  f("cone2D", cone2D);
}

vx::SkeletonAnimation* PoliceControl::Body() const {
  return playerSkeleton ? playerSkeleton->GetComponent<vx::SkeletonAnimation>() : nullptr;
}

void PoliceControl::OnEnable() {
  EventDispatcher::RegisterListener(EventID::ChangeBloodMode,
                                    EventCallback::Bind(this, &PoliceControl::OnChangeBloodMode));
}
void PoliceControl::OnDisable() {
  EventDispatcher::RemoveListener(EventID::ChangeBloodMode,
                                  EventCallback::Bind(this, &PoliceControl::OnChangeBloodMode));
}

void PoliceControl::Start() {
  run = false;
  const bool keyTaken =
      vx::SettingsStore::Current().GetInt(GameConfig::KeyChestKey(GameConfig::CurrentLevel())) == 1;
  nameAnimIdle = keyTaken ? "idle" : "idle_key";
  nameAnimWalk = keyTaken ? "walk" : "walk_key";
  playerTransform.Reset(playerSkeleton.Get());
  if (auto* body = playerTransform.Get()) {
    vx::Vec2 s = body->transform().localScale();
    // The scale as placed faces pos2; the mirrored one is for the way to pos1, when left is set.
    theScale = {-s.x, s.y};
    theScale2 = s;
  }
  // Read once, so the ends stay fixed even if the markers move along with the officer. A missing
  // marker means the starting place.
  walkPos1_ = pos1 ? pos1->transform().position() : transform().position();
  walkPos2_ = pos2 ? pos2->transform().position() : transform().position();
  StartWaiting(0);
}

void PoliceControl::StartWaiting(float delay) {
  // Stopping the old wait first keeps two routines from setting run and the animation in turn.
  if (waiting_) StopCoroutine(waiting_);
  waiting_ = StartCoroutine(Waiting(delay));
}

vx::Routine PoliceControl::Waiting(float delay) {
  SetAnimation(nameAnimIdle, true);
  co_await vx::WaitForSeconds(delay);
  SetAnimation(nameAnimWalk, true);
  run = true;
  waiting_ = 0;
}

void PoliceControl::Update() {
  if (!run || isDead) return;
  vx::Vec2 goal = left ? walkPos1_ : walkPos2_;
  vx::Vec2 next = vx::math::MoveTowards(transform().position(), goal, speed * vx::Time::deltaTime);
  transform().SetPosition(next);
  if (auto* body = playerTransform.Get()) body->transform().SetLocalScale(left ? theScale : theScale2);
  // The exact comparison needs the last step to land on the goal itself, not just near it.
  if (next != goal) return;
  run = false;
  left = !left;
  StartWaiting(vx::Random::Range(1.f, 3.5f));
}

void PoliceControl::Shot() {
  // The completion handler may outlive the officer, so it goes through a checked reference and
  // does not revive a dead one.
  vx::Ref<PoliceControl> self(this);
  run = false;
  SetAnimation("shot_key", false, 1, [self] {
    if (auto* me = self.Get(); me && !me->isDead) {
      me->SetAnimation(me->nameAnimWalk, true);
      me->run = true;
    }
  });
}

void PoliceControl::SetAnimation(const std::string& name, bool loop, float time, std::function<void()> callBack) {
  // A repeated name returns here too, and its callback is then not attached.
  if (isDead || name == currentNameAnim) return;
  currentNameAnim = name;
  auto* body = Body();
  if (!body) return;
  if (vx::TrackEntry* e = body->state().SetAnimation(0, name, loop)) {
    e->timeScale = time;
    if (callBack) e->Complete += [callBack](vx::TrackEntry*) { callBack(); };
  }
}

std::string PoliceControl::DieName() const { return GameConfig::ModeBlood() ? "die_blood_green" : "die_blood"; }

void PoliceControl::Die() {
  if (isDead) return;
  run = false;
  if (waiting_) StopCoroutine(waiting_);
  waiting_ = 0;
  if (effBlood) effBlood->SetActive(true);
  // Must run before isDead is set, because SetAnimation refuses everything afterwards.
  SetAnimDie();
  isDead = true;
}

void PoliceControl::SetAnimDie() { SetAnimation(DieName(), false); }

// Bypasses SetAnimation and jumps to the end of the fall, so a dead officer changes blood colour
// without falling again. The zero-time update applies the pose at once.
void PoliceControl::SetAnimDieWithTime() {
  currentNameAnim = DieName();
  if (auto* body = Body()) {
    if (vx::TrackEntry* e = body->state().SetAnimation(0, currentNameAnim, false)) e->trackTime = e->duration;
    body->Update(0);
  }
}

void PoliceControl::OnChangeBloodMode(vx::Component*, const GameTool::EventParam&) {
  if (isDead) SetAnimDieWithTime();
}
