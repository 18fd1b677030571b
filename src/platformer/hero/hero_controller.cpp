/*
 * Runs a hero from its entrance through play to the door or the victory dance. Update turns input
 * into horizontalMove and jump and probes for ground and boxes; FixedUpdate then applies the speed
 * and picks animations from the resulting flags. Contact callbacks add grounding and platform
 * riding, and hand tag-specific decisions to the subclass. Input, movement and most contacts wait
 * for startPlayer, which the entrance sets when it ends. Callbacks given to animations and tweens
 * hold a vx::Ref, since the hero may be gone when they fire.
 */
#include "platformer/hero/hero_controller.h"

#include <cmath>

#include "core/tags.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"
#include "platform/render/renderer.h"
#include "platform/tween.h"
#include "platformer/hero/character_state.h"
#include "platformer/hero/hero_fx.h"
#include "platformer/hero/magnet_clock.h"
#include "platformer/hero/player_animation_controller.h"
#include "platformer/hero/target_box_detech.h"
#include "platformer/level/game_manager.h"
#include "platformer/level/level_manager.h"

using vx::Vec2;

void HeroController::Fields(vx::FieldVisitor& f) {
  f("m_JumpForce", m_JumpForce);
  f("m_MovementSmoothing", m_MovementSmoothing);
  f("runSpeed", runSpeed);
  f("normalSpeed", normalSpeed);
  f("maxSpeed", maxSpeed);
  f("minSpeed", minSpeed);
  f("maxVelocityWithJet", maxVelocityWithJet);
  f("pushOffset", pushOffset);
  f("m_AirControl", m_AirControl);
  f("m_WhatIsGround", m_WhatIsGround);
  f("whatIsObstaclePush", whatIsObstaclePush);
  f("arrow", arrow);
  f("Magnet", Magnet);
  f("handObject", handObject);
  f("sang", sang);
  f("posPet", posPet);
}

namespace {
void ShowObject(const vx::ObjectRef& r, bool on) {
  if (r) r->SetActive(on);
}
}  // namespace

// The flag selects by colour: while fire is true the hero whose IsRed() is true is steered,
// otherwise the other one.
bool HeroController::IsSteered() const {
  return GameManager::Instance()->fire == IsRed();
}

bool HeroController::HeroActiveForSteering() const { return IsSteered() && gameObject().activeInHierarchy() && canMove; }

void HeroController::Awake() {
  col = GetComponent<vx::Collider2D>();
  m_Rigidbody2D = GetComponent<vx::Rigidbody2D>();
  playerAnimationControl = gameObject().GetComponentInChildren<PlayerAnimationController>(true);
  // The body is the renderer beside the animation; the glow, arrow and magnet field draw apart.
  meshRenderer = playerAnimationControl ? playerAnimationControl->GetComponent<vx::Renderer>() : nullptr;
  // Without a renderer beside the animation, one found among the children serves, so that draw
  // order can still be changed.
  if (!meshRenderer) meshRenderer = gameObject().GetComponentInChildren<vx::Renderer>(true);
  targetBoxDetech = gameObject().GetComponentInChildren<TargetBoxDetech>(true);
  ShowObject(Magnet, false);
}

// --- entrance ---

void HeroController::Start() {
  isDead = hasKey = attacking = false;
  canJump = canMove = true;
  runSpeed = normalSpeed;
  StartCoroutine(StartAnimOut());
}

// Plays the placeholder animation for a second, then the entrance, and opens the hero to input in
// done. Without an animation controller done runs directly; otherwise startPlayer would stay
// false.
vx::Routine HeroController::StartAnimOut() {
  ShowObject(arrow, false);
  if (playerAnimationControl) playerAnimationControl->SetAnimation(CharacterState::animFake, true, 1, false);
  co_await vx::WaitForSeconds(1);
  HeroFx::PlaySound("DrainUp");
  vx::Ref<HeroController> self(this);
  auto done = [self] {
    HeroController* h = self.Get();
    if (!h) return;
    h->SetSortingOrder(false);
    h->startPlayer = true;
    if (h->IsSteered()) {
      h->CheckMagnet();
      ShowObject(h->arrow, true);
    }
    // Recorded only now, so the start point is where the hero stands after the entrance.
    LevelManager::Instance()->SetPosStartPoint(h->IsRed(), h->transform().position());
  };
  if (playerAnimationControl) playerAnimationControl->SetAnimation(CharacterState::Wins2, false, 1, false, done);
  else done();
}

// --- every frame ---

void HeroController::Update() {
  if (!startPlayer) return;
  if (HeroActiveForSteering()) {
    auto& input = vx::Engine::Current().input();
    runSpeed = normalSpeed;
    horizontalMove = input.GetAxis("Horizontal") * runSpeed;
    if (!attacking) {
      // A press in mid-air stays latched in jump, and JumpStep is not retried. The first grounded
      // physics step clears it, so a key released before landing gives no jump, while one still
      // held is read again.
      if (!jump) {
        jump = input.GetAxis("Jump") >= 1;
        JumpStep();
      }
      if (horizontalMove != 0) GameManager::Instance()->ResetSmoothTime();
    }
  } else {
    // The hero that is not steered still runs the probes and physics below, but with no input, so
    // it slows down and can still land.
    horizontalMove = 0;
    jump = false;
  }
  Vec2 p = transform().position();
  // A hero that was just launched upwards is leaving the ground even while its feet still
  // overlap it this frame; without this the landing would fire on the very next step.
  bool leaving = isJumping && m_Rigidbody2D && m_Rigidbody2D->velocity().y > 0.5f;
  // The feet and the point ahead are asked together: one walk of the world for both.
  Vec2 ahead{m_FacingRight ? p.x + pushOffset : p.x - pushOffset, p.y + pushOffset};
  // Any ground underfoot will do, so the ground of last frame, still there, answers at once.
  vx::AreaQuery probes[] = {{{p.x - 0.1f, p.y}, {p.x + 0.1f, p.y}, m_WhatIsGround.bits, nullptr, underfoot_.Get()},
                            {ahead, ahead, whatIsObstaclePush.bits}};
  vx::Physics2D::OverlapAreas(probes, 2);
  underfoot_.Reset(probes[0].found);
  // This replaces what the contact callbacks wrote, so a true set by them lasts only until the
  // next Update.
  m_Grounded = !leaving && probes[0].found != nullptr;
  if (isJumpDown) {
    // While this timer runs AnimationByMovement does not start the idle animation, which lets the
    // landing play out; running may still cut it short.
    timeJumpDown -= vx::Time::deltaTime;
    if (timeJumpDown <= 0) isJumpDown = false;
  }
  vx::Collider2D* box = probes[1].found;
  isObstaclePush = box && box->gameObject().CompareTag(Tags::box);
}

void HeroController::JumpStep() {
  // m_Grounded here comes from the previous frame's probe or a contact since then, because Update
  // probes after calling this.
  if (!(m_Grounded && jump && canJump && forceJump)) return;
  // The vertical speed is set, not added, so a jump is equally strong whatever the hero's speed
  // was before it.
  if (m_Rigidbody2D) m_Rigidbody2D->SetVelocity({m_Rigidbody2D->velocity().x, m_JumpForce});
  jump = false;
  if (audioJump) {
    // Sound and effect come at most once in half a second; a quicker second jump still happens,
    // but silently.
    audioJump = false;
    CancelInvoke("ReArmAudioJump");
    Invoke("ReArmAudioJump", 0.5f, [this] { audioJump = true; });
    HeroFx::PlaySound("JumpIce");
    HeroFx::Spawn("Jump", transform().position());
  }
  // Leaving the parent keeps a moving platform from carrying the hero along during the jump.
  Detach();
  if (playerAnimationControl) playerAnimationControl->SetAnimationWithLoop(CharacterState::JumpUp, false, 1);
  idle = idle2 = randing = false;
  StopRandomIdle();
  isJumpDown = false;
  isJumping = true;
}

// --- every physics step ---

void HeroController::FixedUpdate() {
  if (!startPlayer) return;
  // The product is used directly as a speed: with a step of 0.02 seconds, a horizontalMove of 400
  // asks for 8 units a second.
  if (moveByControl) Move(horizontalMove * vx::Time::fixedDeltaTime);
  if (!attacking && !isWin) {
    AnimationByMovement();
    AnimationByVerticalSpeed();
  }
}

void HeroController::Move(float move) {
  float dt = vx::Time::fixedDeltaTime;
  float factor = dt * (IsSteered() ? 2.f : 4.f);
  // The smoothing time itself eases towards its setting while moving and towards zero when input
  // stops. With a 0.02 second step, 0.1 falls to 0.096 for the steered hero and to 0.092 for the
  // other, which therefore stops sooner.
  currentMovementSmoothing = vx::math::Lerp(currentMovementSmoothing, move != 0 ? m_MovementSmoothing : 0.f, factor);
  if (!canMove || (!m_Grounded && !m_AirControl) || !m_Rigidbody2D) return;
  Vec2 v = m_Rigidbody2D->velocity();
  // Using the current vertical speed as its own target leaves gravity and jumps untouched by the
  // smoothing.
  targetVelocity = {move, v.y};
  m_Rigidbody2D->SetVelocity(vx::math::SmoothDamp(v, targetVelocity, velocity, currentMovementSmoothing, dt));
  if ((move > 0 && !m_FacingRight) || (move < 0 && m_FacingRight)) Flip();
}

void HeroController::Flip() {
  m_FacingRight = !m_FacingRight;
  Vec2 s = transform().localScale();
  // Only the sign of x changes, so a scaled hero keeps its size; code that scales it later must
  // keep that sign.
  transform().SetLocalScale({-s.x, s.y});
}

// Chooses between pushing, running and standing. Jumping and being in the air take precedence, and
// an idle variation, landing or door animation is not replaced by plain idle.
void HeroController::AnimationByMovement() {
  auto* anim = playerAnimationControl;
  if (!anim) return;
  float tx = targetVelocity.x;
  // The animation rate follows the target speed: 6 units a second plays at 3, while anything below
  // 0.1 plays at the normal rate.
  timeScaleRunAnim = std::fabs(tx) >= 0.1f ? std::fabs(tx * 0.5f) : 1.f;
  if (isObstaclePush) {
    if (isJumping || onAir) return;
    if (std::fabs(tx) < 0.01f) {
      if (isJumpDown || isDoor || idle2) return;
      ShowObject(handObject, false);
      anim->SetAnimation(CharacterState::Idle, true, 1, true);
      RequestRandomIdle();
      idle = true;
    } else if (canMove) {
      ShowObject(handObject, true);
      anim->SetAnimation(CharacterState::Push, true, timeScaleRunAnim, true);
      idle = idle2 = randing = false;
    }
    return;
  }
  ShowObject(handObject, false);
  if (isJumping || onAir) return;
  if (IsStandingStill(tx)) {
    if (isJumpDown || isDoor || idle2) return;
    anim->SetAnimation(CharacterState::Idle, true, 1, true);
    idle = true;
    RequestRandomIdle();
  } else if (canMove) {
    // This covers a box the forward probe missed: the hero is above one box while its detector
    // reports touching a box.
    bool pushing = isAboveBox && targetBoxDetech && targetBoxDetech->_isCollisionBox;
    anim->SetAnimation(pushing ? CharacterState::Push : CharacterState::Run, true, timeScaleRunAnim, true);
    idle = idle2 = randing = false;
  }
}

// Turns changes of m_Grounded into landing and falling animations. A jump ends in JumpDown, a fall
// in AirOff; if both flags are set, the first branch sets isJumpDown and the second only clears
// onAir.
void HeroController::AnimationByVerticalSpeed() {
  auto* anim = playerAnimationControl;
  float vy = m_Rigidbody2D ? m_Rigidbody2D->velocity().y : 0.f;
  if (m_Grounded) {
    jump = false;
    if (isJumping) {
      isJumping = false;
      if (!isJumpDown) {
        ClearIdleFlags();
        isJumpDown = true;
        timeJumpDown = anim ? anim->GetTimeDurationAnimation(CharacterState::JumpDown) : 0.f;
        if (anim) anim->SetAnimation(CharacterState::JumpDown, false, 2, true);
        HeroFx::Spawn("JumpDown", transform().position());
      }
    }
    if (onAir) {
      ShowObject(handObject, false);
      ClearIdleFlags();
      onAir = false;
      if (!isJumpDown) {
        isJumpDown = true;
        timeJumpDown = anim ? anim->GetTimeDurationAnimation(CharacterState::AirOff) : 0.f;
        if (anim) anim->SetAnimation(CharacterState::AirOff, false, 3, true);
        HeroFx::Spawn("JumpDown", transform().position());
      }
    }
  } else if (std::fabs(vy) >= 0.5f && !isJumping) {
    // Vertical speeds under 0.5 are ignored, so small bumps do not start the falling animation. A
    // jump is excluded too and keeps its own animation until it lands.
    ClearIdleFlags();
    onAir = true;
    if (anim) anim->SetAnimation(CharacterState::AirOn, true, 1, true);
  }
}

void HeroController::ClearIdleFlags() { idle = idle2 = randing = false; }

void HeroController::StopRandomIdle() {
  if (randomIdleRoutine_) StopCoroutine(randomIdleRoutine_);
  randomIdleRoutine_ = 0;
  corotineIsRunning = false;
}

void HeroController::RequestRandomIdle() {
  // Standing still asks for this on every physics step; without the randing check the wait would
  // restart each time and never finish.
  if (randing || RandomIdleBlocked()) return;
  // Movement clears randing without stopping the routine, so an old wait may still be running and
  // must end before a new one starts.
  StopRandomIdle();
  randing = true;
  randomIdleRoutine_ = StartCoroutine(RandomIdle());
}

vx::Routine HeroController::RandomIdle() {
  corotineIsRunning = true;
  co_await vx::WaitForSeconds(vx::Random::Range(1.f, 3.f));
  randing = false;
  // The variation is skipped only for a hero that has won and is no longer idle, so it does not
  // interrupt the victory dance.
  if (!(!idle && isWin)) {
    idle2 = true;
    vx::Ref<HeroController> self(this);
    if (playerAnimationControl)
      playerAnimationControl->SetAnimation(CharacterState::Idle2, false, 1, true, [self] {
        // Until this runs, idle2 keeps AnimationByMovement from putting plain idle over the
        // variation.
        if (self) self->idle2 = false;
      });
  }
  corotineIsRunning = false;
}

// --- contacts ---

bool HeroController::IsSupport(const vx::Collision2D& c, float yOffset) const {
  if (!c.enabled || !c.gameObject || c.gameObject->CompareTag(Tags::box)) return false;
  float y = transform().position().y + yOffset;
  if (c.contacts.size() == 1) {
    auto& cp = c.contacts[0];
    // A normal with x of exactly 1 or -1 is a vertical wall, which does not carry the hero.
    return cp.point.y < y && std::fabs(cp.normal.x) != 1.f;
  }
  if (c.contacts.size() == 2) {
    // Two points at equal height mean a flat surface; along a wall their heights differ.
    return c.contacts[0].point.y == c.contacts[1].point.y && c.contacts[0].point.y < y;
  }
  return false;
}

void HeroController::AttachTo(vx::GameObject& other) {
  if (transform().parent() == &other.transform()) return;
  transform().SetParent(&other.transform(), true);
}

void HeroController::Detach() {
  if (transform().parent()) transform().SetParent(nullptr, true);
}

void HeroController::OnCollisionEnter2D(const vx::Collision2D& c) {
  if (!startPlayer || !c.gameObject) return;
  const std::string& tag = c.gameObject->tag;
  if (IsSupport(c, 0.1f)) OnSupportBegin(c, tag);
  if (tag == Tags::snow || tag == Tags::freeze) {
    canJump = false;
    runSpeed = SnowSpeed();
  }
  // Boxes are refused by IsSupport, so they ground the hero here without it being attached to
  // them.
  if (tag == Tags::box && c.contacts.size() == 1 && c.contacts[0].point.y < transform().position().y) m_Grounded = true;
}

void HeroController::OnCollisionStay2D(const vx::Collision2D& c) {
  if (!startPlayer || !c.gameObject) return;
  const std::string& tag = c.gameObject->tag;
  // The speed limit keeps a hero that is already rising from being grounded or attached again by
  // the surface it is leaving.
  if (!PersistTagExcluded(tag) && IsSupport(c, 0.f) && m_Rigidbody2D && m_Rigidbody2D->velocity().y <= 0.1f)
    OnSupportPersist(c, tag);
  if (tag == Tags::snow || tag == Tags::freeze) {
    // Repeated during the contact because other operations, such as KillDoneNomal, may set canJump
    // while the hero still stands on the surface.
    canJump = false;
    runSpeed = SnowSpeed();
  }
  if (tag == Tags::box && c.contacts.size() == 1 && c.contacts[0].point.y < transform().position().y) m_Grounded = true;
}

void HeroController::OnCollisionExit2D(const vx::Collision2D& c) {
  if (!startPlayer || !c.gameObject) return;
  const std::string& tag = c.gameObject->tag;
  if ((c.enabled && transform().parent() == &c.gameObject->transform()) || tag == Tags::PlatformMove) Detach();
  if (tag == Tags::snow || tag == Tags::freeze) {
    canJump = true;
    runSpeed = normalSpeed;
  }
  // Only leaving the spring allows the next launch, so one contact gives one impulse.
  if (tag == Tags::spring) isJumpWithSpring = false;
}

void HeroController::OnTriggerEnter2D(vx::Collider2D& other) {
  if (!startPlayer) return;
  const std::string& tag = other.gameObject().tag;
  if (tag == Tags::black) {
    CharacterDead();
    return;
  }
  // With isJumping cleared, AnimationByVerticalSpeed can switch to the airborne animation inside
  // the jet.
  if (tag == Tags::Jet) isJumpDown = isJumping = false;
  OnElementTriggerEnter(tag);
}

void HeroController::OnTriggerStay2D(vx::Collider2D& other) {
  if (other.gameObject().tag != Tags::Jet || !m_Rigidbody2D) return;
  Vec2 v = m_Rigidbody2D->velocity();
  // Only the sideways speed is limited, on both sides: with a limit of 3, -5 becomes -3.
  v.x = vx::math::Clamp(v.x, -maxVelocityWithJet, maxVelocityWithJet);
  m_Rigidbody2D->SetVelocity(v);
}

void HeroController::OnTriggerExit2D(vx::Collider2D& other) {
  if (!startPlayer) return;
  OnElementTriggerExit(other.gameObject().tag);
}

// --- operations ---

void HeroController::SetWithChangePlayer() {
  // Stops the sideways slide but keeps the vertical speed, so a hero switched in mid-air goes on
  // falling.
  if (m_Rigidbody2D) m_Rigidbody2D->SetVelocity({0, m_Rigidbody2D->velocity().y});
}

void HeroController::CheckMagnet() { ShowObject(Magnet, MagnetClock::TimeLeft() > 0 && startPlayer); }

void HeroController::SetMagnet(bool on) { ShowObject(Magnet, on); }

void HeroController::JumpWithSpring(float jumpForce) {
  if (isJumpWithSpring || !m_Rigidbody2D) return;
  ClearIdleFlags();
  StopRandomIdle();
  isJumpWithSpring = true;
  // Cutting the incoming speed first makes the launch depend almost wholly on the spring: with
  // jumpForce 20 and a 0.02 second step, at most 0.2 remains.
  m_Rigidbody2D->SetVelocity(Vec2::ClampLength(m_Rigidbody2D->velocity(), jumpForce * 0.5f * vx::Time::fixedDeltaTime));
  m_Rigidbody2D->AddForce(transform().up() * jumpForce, vx::ForceMode2D::Impulse);
}

void HeroController::SetDoorAnimation(const std::string& name) {
  if (isJumping || std::fabs(targetVelocity.x) >= 0.01f) return;
  isDoor = true;
  if (playerAnimationControl) playerAnimationControl->SetAnimation(name, true, 1, false);
}

void HeroController::SetSortingOrder(bool toLower) {
  if (!meshRenderer) return;
  meshRenderer->sortingLayerName = toLower ? "Door" : "Ground";
  meshRenderer->sortingOrder = toLower ? -5 : 1003;
}

void HeroController::OpenDoorrr() {
  // isWin stops FixedUpdate from choosing animations, so the idle set below is not replaced by it.
  isWin = true;
  canJump = canMove = false;
  if (m_Rigidbody2D) m_Rigidbody2D->SetVelocity({0, 0});
  ShowObject(arrow, false);
  if (playerAnimationControl) playerAnimationControl->SetAnimation(CharacterState::Idle, true, 1, true);
}

void HeroController::StopMove() {
  // KillDoneNomal gives back canJump and canMove but not forceJump, so the hero still cannot jump
  // after it.
  canJump = canMove = forceJump = false;
  if (m_Rigidbody2D) {
    m_Rigidbody2D->SetVelocity({0, 0});
    m_Rigidbody2D->SetAngularVelocity(0);
  }
  if (playerAnimationControl) playerAnimationControl->SetAnimation(CharacterState::Idle, true, 1, true);
}

void HeroController::StartAttack() {
  canJump = canMove = false;
  attacking = true;
  // With moveByControl off, FixedUpdate skips Move, so input smoothing does not alter the velocity
  // during an attack.
  moveByControl = false;
  ClearIdleFlags();
  StopRandomIdle();
}

void HeroController::KillDoneNomal() {
  canJump = canMove = true;
  attacking = false;
  moveByControl = true;
  ClearIdleFlags();
  StopRandomIdle();
}

void HeroController::KillDoneRescure(Vec2 nutpos) {
  canJump = canMove = false;
  attacking = true;
  if (m_Rigidbody2D) m_Rigidbody2D->SetVelocity({0, 0});
  // The hero turns only when the target is at its back: facing right at x 5, a target at x 3 makes
  // it flip.
  bool behind = m_FacingRight ? nutpos.x < transform().position().x : nutpos.x > transform().position().x;
  if (behind) Flip();
  vx::Ref<HeroController> self(this);
  if (playerAnimationControl)
    playerAnimationControl->SetAnimation(CharacterState::Bamnut, false, 1, false, [self] {
      HeroController* h = self.Get();
      if (!h) return;
      HeroFx::PlaySound("CagePress");
      // The optional callback runs before control returns, so the hero is still locked while it
      // executes.
      if (h->onCagePressed) h->onCagePressed();
      h->attacking = false;
      h->canJump = h->canMove = h->moveByControl = true;
    });
}

// Index 0 or 1 picks one of the first two dances; index 2 takes danceAnimIndex, which must be from
// 0 to 5. Other values still mark the win but start no dance.
void HeroController::SetWinAnimation(int index, int danceAnimIndex) {
  if (meshRenderer) meshRenderer->sortingOrder = 1002;
  attacking = false;
  ClearIdleFlags();
  StopRandomIdle();
  isWin = true;
  std::string dance;
  if (index == 0) dance = CharacterState::Dances[0];
  else if (index == 1) dance = CharacterState::Dances[1];
  else if (index == 2 && danceAnimIndex >= 0 && danceAnimIndex < int(CharacterState::Dances.size()))
    dance = CharacterState::Dances[size_t(danceAnimIndex)];
  if (dance.empty() || !playerAnimationControl) return;
  vx::Ref<HeroController> self(this);
  playerAnimationControl->SetAnimation(dance, true, 1, false, [self] {
    if (self) self->Invoke("NhayCong", 1.f, [h = self] {
      if (h) h->NhayCong();
    });
  });
}

void HeroController::NhayCong() {
  // A hero in the air skips both the final animation and the subclass's sound.
  if (!m_Grounded) return;
  if (playerAnimationControl) playerAnimationControl->SetAnimation(CharacterState::Wins, false, 1, false);
  OnNhayCong();
}

void HeroController::DelayMoveCenterDoor() {
  Invoke("MoveCenterDoor", 0.5f, [this] { MoveCenterDoor(); });
}

void HeroController::MoveCenterDoor() {
  // Without a door position the target is the hero's own x: it faces right, runs in place for the
  // tween's quarter second and then dances.
  float x = hasDoorVictoryX ? doorVictoryX : transform().position().x;
  bool right = x >= transform().position().x;
  if (right != m_FacingRight) Flip();
  if (playerAnimationControl) playerAnimationControl->SetAnimation(CharacterState::Run, true, 1, true);
  vx::Ref<HeroController> self(this);
  vx::Tweens::MoveX(transform(), x, 0.25f).SetEase(vx::Ease::Linear).OnComplete([self] {
    if (self) self->SetWinAnimation(0, 0);
  });
}

void HeroController::WaitToMoveIntoTheDoor(float time) { StartCoroutine(MoveIntoDoor(time)); }

vx::Routine HeroController::MoveIntoDoor(float time) {
  co_await vx::WaitForSeconds(time);
  if (m_Rigidbody2D) {
    // Gravity would otherwise pull against the upward tween below.
    m_Rigidbody2D->gravityScale = 0;
    m_Rigidbody2D->SetVelocity({0, 0});
  }
  if (playerAnimationControl) playerAnimationControl->SetAnimation(CharacterState::AirOn, true, 1, false);
  Vec2 s = transform().localScale();
  // Scaling both parts of the current scale keeps the facing: {-1, 1} shrinks to {-0.1, 0.1}.
  vx::Tweens::Scale(transform(), {s.x * 0.1f, s.y * 0.1f}, 3.f);
  vx::Ref<HeroController> self(this);
  vx::Tweens::MoveY(transform(), transform().position().y + 0.65f, 3.f).OnComplete([self] {
    if (!self) return;
    if (self->meshRenderer) self->meshRenderer->SetEnabled(false);
    vx::Tweens::Kill(&self->transform().gameObject());
  });
}

