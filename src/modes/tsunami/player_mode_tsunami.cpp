/*
 * Moves one hero through the flood run. Update works out speed, jump and ground contact,
 * FixedUpdate turns them into velocity and picks the animation, and LateUpdate kills a hero that
 * was on screen and has left it. Update and FixedUpdate do nothing until PlayerStart has gone
 * through its wait and its animation and set startPlayer. Both Update and the collision callbacks
 * write isPushItem and report to the controller's push count. PlayerDead freezes and hides the
 * hero; PlayerRevive undoes that and goes through PlayerStart again.
 */
#include "modes/tsunami/player_mode_tsunami.h"

#include <cmath>

#include "core/tags.h"
#include "modes/tsunami/item_mode_tsunami.h"
#include "modes/tsunami/mode_tsunami_controller.h"
#include "modes/tsunami/tsunami_camera.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"
#include "platform/render/renderer.h"
#include "platformer/hero/character_state.h"
#include "platformer/hero/hero_fx.h"
#include "platformer/hero/player_animation_controller.h"

VX_REGISTER_COMPONENT(PlayerModeTsunami)

using vx::Vec2;

namespace {
// Null while no controller exists; the callers test for it, so a hero without one still runs, at
// its normal speed.
ModeTsunamiController* Controller() {
  return ModeTsunamiController::Exists() ? ModeTsunamiController::Instance() : nullptr;
}
}  // namespace

void PlayerModeTsunami::Fields(vx::FieldVisitor& f) {
  f("m_MovementSmoothing", m_MovementSmoothing);
  f("normalSpeed", normalSpeed);
  f("runSpeed", runSpeed);
  f("m_JumpForce", m_JumpForce);
  f("m_WhatIsGround", m_WhatIsGround);
  f("handObject", handObject);
  f("viewBox", viewBox);
}

void PlayerModeTsunami::Awake() {
  rb = GetComponent<vx::Rigidbody2D>();
  col = GetComponent<vx::Collider2D>();
  anim = gameObject().GetComponentInChildren<PlayerAnimationController>(true);
  meshRenderer = anim ? anim->gameObject().GetComponent<vx::Renderer>() : gameObject().GetComponentInChildren<vx::Renderer>(true);
}

// The hero has to be seen again after each enable before leaving the view can kill it.
void PlayerModeTsunami::OnEnable() { hasShow = false; }

void PlayerModeTsunami::Start() {
  isDead = false;
  canMove = canJump = true;
  runSpeed = normalSpeed;
  if (anim) anim->SetAnimation(CharacterState::animFake, true, 1, false);
}

void PlayerModeTsunami::PlayerStart() {
  // A second call restarts the wait, so two start routines never run side by side.
  if (startRoutine_) StopCoroutine(startRoutine_);
  startRoutine_ = StartCoroutine(StartAnimOut());
}

vx::Routine PlayerModeTsunami::StartAnimOut() {
  co_await vx::WaitForSeconds(1);
  if (rb) rb->bodyType = vx::RigidbodyType2D::Dynamic;
  // The animation may end after the hero is gone or has died, so the callback holds a Ref and
  // tests both before it starts the run.
  vx::Ref<PlayerModeTsunami> self(this);
  auto run = [self] {
    if (self && !self->isDead) self->startPlayer = true;
  };
  if (anim) anim->SetAnimation(CharacterState::Wins2, false, 1, false, run);
  else run();
}

// --- every frame ---

bool PlayerModeTsunami::CheckJump() {
  ModeTsunamiController* c = Controller();
  // An index past the end of the list means no jump is queued. Each call uses up one entry at
  // most: with positions 10 and 20 and the hero at 12, the first call returns true and the next
  // compares 12 with 20 and returns false.
  if (!c || indexPosCheckJump >= int(c->listPosXJump.size())) return false;
  if (transform().position().x >= c->listPosXJump[size_t(indexPosCheckJump)]) {
    indexPosCheckJump += 1;
    return true;
  }
  return false;
}

// Tells whether a jump is allowed now and keeps the same answer in _checkHasJump. It is more than
// a query: when the answer is yes during an attack, the attack is dropped and movement is given
// back.
bool PlayerModeTsunami::CheckHasJump() {
  if (!jump && canJump && forceJump) {
    _checkHasJump = !isPushItem;
    if (isPushItem) return false;
    if (attacking) {
      attacking = false;
      canJump = canMove = true;
    }
    return true;
  }
  _checkHasJump = false;
  return false;
}

bool PlayerModeTsunami::CheckHasJumpIsPush() {
  _checkHasJump = isPushItem && !jump && canMove;
  return _checkHasJump;
}

void PlayerModeTsunami::Update() {
  if (!startPlayer) return;
  ModeTsunamiController* c = Controller();
  if (gameObject().activeInHierarchy() && canMove && !attacking) {
    runSpeed = normalSpeed;
    float r = c ? c->speedRatio() : 0.f;
    // With normalSpeed 200 and a ratio of 0.5 this gives 300; running fast on the ground adds 0.2
    // * 0.5 * 200 = 20, so 320. m_Grounded is still the previous frame's value here, as it is
    // renewed further down.
    horizontalMove = runSpeed * (1 + r);
    if (m_Grounded && runFast) horizontalMove += 0.2f * r * runSpeed;
    if (isPushItem) {
      // Up against a block the hero answers the button itself.
      if (!jump && c && c->JumpPressed()) {
        jump = true;
        // Passes over one queued position, so CheckJump does not fire for that entry later.
        indexPosCheckJump += 1;
      }
    } else if (!jump) {
      jump = CheckJump();
    }
    Jump();
    if (rb) {
      Vec2 v = rb->velocity();
      // The speed is squared, so 1e-10 stands for 0.00001 units a second: a hero that may run but
      // stands still counts as pushing. Testing isPushItem as well makes this block report only
      // when the state flips, not on every frame.
      float sq = v.x * v.x + v.y * v.y;
      if (sq < 1e-10f && !isPushItem) {
        isPushItem = true;
        if (c) c->SetNumberPlayerPush(1);
      } else if (sq >= 1e-10f && isPushItem) {
        isPushItem = false;
        if (c) c->SetNumberPlayerPush(-1);
      }
    }
  } else {
    horizontalMove = 0;
    jump = false;
  }
  Vec2 p = transform().position();
  // Just launched, the feet still overlap the ground this frame; that is not a landing.
  bool leaving = isJumping && rb && rb->velocity().y > 0.5f;
  // The test area is 0.2 wide and has no height, right at the hero's position, so the object's
  // origin has to sit at its feet.
  m_Grounded = !leaving && vx::Physics2D::OverlapArea({p.x - 0.1f, p.y}, {p.x + 0.1f, p.y}, m_WhatIsGround) != nullptr;
  // Holds the landing state for as long as its clip lasts; until then the idle animation stays
  // off.
  if (isJumpDown) {
    if (timeJumpDown > 0) timeJumpDown -= vx::Time::deltaTime;
    if (timeJumpDown <= 0) isJumpDown = false;
  }
}

void PlayerModeTsunami::Jump() {
  if (!(m_Grounded && jump && canJump && forceJump)) return;
  // Only the vertical part is replaced, so the hero keeps its forward speed in the jump.
  if (rb) rb->SetVelocity({rb->velocity().x, m_JumpForce});
  jump = false;
  if (audioJump) {
    // The sound and the effect come at most once in half a second; CheckAudio raises the flag
    // again. Jumps in between are silent but otherwise the same.
    audioJump = false;
    CancelInvoke("CheckAudio");
    Invoke("CheckAudio", 0.5f, [this] { CheckAudio(); });
    HeroFx::PlaySound("JumpIce");
    HeroFx::Spawn("Jump", transform().position());
  }
  if (transform().parent()) transform().SetParent(nullptr, true);
  if (anim) anim->SetAnimation(CharacterState::JumpUp, false, 1, false);
  isJumping = true;
  // A landing state left from the jump before would keep AnimationByVelocity from playing the next
  // landing.
  isJumpDown = false;
}

// --- every physics step ---

void PlayerModeTsunami::FixedUpdate() {
  if (!startPlayer || attacking) return;
  // Move comes first because AnimationByMovement reads the targetVelocity it sets.
  // AnimationByVelocity comes last, so a landing or falling clip replaces a run or idle one chosen
  // in the same step. With a step of 0.02, a horizontalMove of 200 becomes a target of 4 units a
  // second.
  Move(horizontalMove * vx::Time::fixedDeltaTime);
  AnimationByMovement();
  AnimationByVelocity();
}

void PlayerModeTsunami::Move(float move) {
  float dt = vx::Time::fixedDeltaTime;
  // The smoothing time itself eases in at rate 2 and out at rate 4. From 0 with a step of 0.02,
  // the first step gives 0.05 * 0.04 = 0.002.
  currentMovementSmoothing = vx::math::Lerp(currentMovementSmoothing, move != 0 ? m_MovementSmoothing : 0.f,
                                            dt * (move != 0 ? 2.f : 4.f));
  if (!canMove || !rb) return;
  Vec2 v = rb->velocity();
  targetVelocity = {move, v.y};
  // The member velocity is SmoothDamp's own running state between steps, not the hero's speed. The
  // vertical target is the current vertical speed, so only the horizontal part is steered.
  rb->SetVelocity(vx::math::SmoothDamp(v, targetVelocity, velocity, currentMovementSmoothing, dt));
}

void PlayerModeTsunami::ShowHands(bool on) {
  if (handObject && handObject->activeSelf() != on) handObject->SetActive(on);
}

void PlayerModeTsunami::AnimationByMovement() {
  float tx = std::fabs(targetVelocity.x);
  // A target speed of 4 plays the run clip at 2; below 0.1 the clip keeps its normal rate instead
  // of nearly stopping.
  timeScaleRunAnim = tx >= 0.1f ? tx * 0.5f : 1.f;
  if (!anim) return;
  if (isPushItem) {
    if (isJumping || onAir) return;
    if (tx >= 0.01f) {
      if (canMove) {
        ShowHands(true);
        anim->SetAnimation(CharacterState::Push, true, timeScaleRunAnim, false);
      }
    } else if (!isJumpDown) {
      ShowHands(false);
      anim->SetAnimation(CharacterState::Idle, true, 1, false);
    }
    return;
  }
  ShowHands(false);
  if (isJumping || onAir) return;
  if (tx != 0) {
    // Running does not wait for isJumpDown, so it cuts a landing clip short; only idle waits.
    if (canMove) anim->SetAnimation(CharacterState::Run, true, timeScaleRunAnim, false);
  } else if (!isJumpDown) {
    anim->SetAnimation(CharacterState::Idle, true, 1, false);
  }
}

void PlayerModeTsunami::SetTimeJumpDown(bool offAir) {
  isJumpDown = true;
  // Without an animation controller the time is 0, and the next Update ends the landing state.
  timeJumpDown = anim ? anim->GetTimeDurationAnimation(offAir ? CharacterState::AirOff : CharacterState::JumpDown) : 0.f;
}

void PlayerModeTsunami::AnimationByVelocity() {
  float vy = rb ? rb->velocity().y : 0.f;
  // A jump ends through isJumping and a fall through onAir, each with its own clip. If both are
  // set, the first block raises isJumpDown, so the second only clears its flag and plays nothing.
  if (m_Grounded) {
    jump = false;
    if (isJumping) {
      isJumping = false;
      if (!isJumpDown) {
        SetTimeJumpDown(false);
        if (anim) anim->SetAnimation(CharacterState::JumpDown, false, 2, false);
        HeroFx::Spawn("JumpDown", transform().position());
      }
    }
    if (onAir) {
      ShowHands(false);
      onAir = false;
      if (!isJumpDown) {
        SetTimeJumpDown(true);
        if (anim) anim->SetAnimation(CharacterState::AirOff, false, 3, false);
        HeroFx::Spawn("JumpDown", transform().position());
      }
    }
  } else if (std::fabs(vy) >= 0.5f && !isJumping) {
    onAir = true;
    if (anim) anim->SetAnimation(CharacterState::AirOn, true, 1, false);
  }
}

// --- on screen or not ---

void PlayerModeTsunami::LateUpdate() {
  if (isDead) return;
  Vec2 p = transform().position();
  // The box stands on the hero's feet: with the default viewBox a hero at (10, 2) covers x 9.65 to
  // 10.35 and y 2 to 3.2.
  bool seen = TsunamiCamera::Sees({p.x - viewBox.x, p.y}, {p.x + viewBox.x, p.y + 2 * viewBox.y});
  if (seen) {
    hasShow = true;
    return;
  }
  // A hero that starts outside the view is spared until the camera has seen it once.
  if (!hasShow) return;
  // The hero is marked dead before the controller hears of it, and isDead then stops this check on
  // later frames.
  PlayerDead();
  if (ModeTsunamiController* c = Controller()) c->CheckPlayerDie(this);
}

// --- blocks ---

void PlayerModeTsunami::OnCollisionEnter2D(const vx::Collision2D& c) {
  if (!c.gameObject || !c.gameObject->CompareTag(Tags::ItemTsunami)) return;
  auto* item = c.gameObject->GetComponent<ItemModeTsunami>();
  if (!item) return;
  ModeTsunamiController* ctl = Controller();
  isPushItem = true;
  if (ctl) ctl->SetNumberPlayerPush(1);
  itemTarget = item;
  // The first hero to touch a block claims it; another one touching it pushes but does not smash.
  // The claim is made even when the shared power is too low. A block of 3 breaks at power 3, a
  // block of 4 does not.
  if (item->hasTarget) return;
  item->hasTarget = hasTarget = true;
  if (ctl && ctl->valuePower() >= item->numberPower) Smash(*item);
}

void PlayerModeTsunami::OnCollisionStay2D(const vx::Collision2D& c) {
  if (hasTarget || !c.gameObject || !c.gameObject->CompareTag(Tags::ItemTsunami)) return;
  auto* item = c.gameObject->GetComponent<ItemModeTsunami>();
  if (!item) return;
  itemTarget = item;
  // A hero without a claim takes over a free block it is already touching. This never smashes;
  // that is decided on first contact.
  if (!item->hasTarget) item->hasTarget = hasTarget = true;
}

void PlayerModeTsunami::OnCollisionExit2D(const vx::Collision2D& c) {
  if (!c.gameObject || !c.gameObject->CompareTag(Tags::ItemTsunami)) return;
  isPushItem = false;
  if (ModeTsunamiController* ctl = Controller()) ctl->SetNumberPlayerPush(-1);
  hasTarget = false;
}

void PlayerModeTsunami::Smash(ItemModeTsunami& item) {
  // While this is set FixedUpdate is skipped and Update asks for no speed. The end of the clip
  // clears it, or done at once when there is no clip to wait for.
  attacking = true;
  item.DestroyItem();
  HeroFx::PlaySound("Cut");
  const std::string& name = CharacterState::Attack[size_t(vx::Random::Range(0, 3))];
  vx::Ref<PlayerModeTsunami> self(this);
  auto done = [self] {
    if (self) self->attacking = false;
  };
  if (anim) anim->SetAnimation(name, false, 1, false, done);
  else done();
}

void PlayerModeTsunami::BeginAttack() {
  // Unlike Smash, this also takes away canMove and canJump, and no clip gives them back, so
  // EndAttack has to follow. The vertical speed is kept, so a hero in the air goes on falling.
  canJump = canMove = false;
  isJumpDown = true;
  attacking = true;
  onAir = false;
  if (rb) rb->SetVelocity({0, rb->velocity().y});
}

void PlayerModeTsunami::EndAttack() {
  attacking = false;
  canJump = canMove = true;
}

// --- death and revive ---

void PlayerModeTsunami::PlayerDead() {
  // Both LateUpdate and a death zone can call this; the effects, the vibration and the sound must
  // come once per death.
  if (isDead) return;
  forceJump = canJump = canMove = false;
  isDead = true;
  if (col) col->SetEnabled(false);
  if (meshRenderer) meshRenderer->SetEnabled(false);
  ShowHands(false);
  if (rb) {
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
    rb->bodyType = vx::RigidbodyType2D::Static;
  }
  hasShow = false;
  Vec2 p = transform().position();
  HeroFx::DespawnAfter(HeroFx::Spawn("DeadFireVFX", {p.x, p.y + 0.5f}), 2.f);
  HeroFx::VibrateFailure();
  HeroFx::PlaySound("Die");
}

void PlayerModeTsunami::PlayerRevive() {
  isDead = hasShow = false;
  forceJump = canJump = true;
  if (col) col->SetEnabled(true);
  if (meshRenderer) meshRenderer->SetEnabled(true);
  indexPosCheckJump = 0;
  if (rb) {
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
    // The body stays static until StartAnimOut makes it dynamic after its wait, so the revived
    // hero does not fall meanwhile.
    rb->bodyType = vx::RigidbodyType2D::Static;
  }
  startPlayer = false;
  canMove = true;
  if (anim) anim->SetAnimation(CharacterState::animFake, true, 1, false);
  PlayerStart();
}
