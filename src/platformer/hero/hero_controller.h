// What the fire and the ice hero share: a physics body moved by velocity, ground test, jumping,
// pushing boxes, springs, platforms and wind zones, and the animation choice by state.
// FireController and IceController are the two concrete heroes; their differences are the
// virtual rules at the bottom.
#pragma once
#include <functional>
#include <string>

#include "platform/registry.h"
#include "platform/routine.h"

namespace vx {
class Rigidbody2D;
class Collider2D;
class Renderer;
}  // namespace vx
class PlayerAnimationController;
class TargetBoxDetech;

class HeroController : public vx::Component {
 public:
  // --- fields (editor values come from the hero templates) ---
  float m_JumpForce = 400;
  float m_MovementSmoothing = 0.05f;
  float currentMovementSmoothing = 0;
  float runSpeed = 40;
  float normalSpeed = 40;
  float maxSpeed = 40, minSpeed = 40;
  float maxVelocityWithJet = 5;
  float pushOffset = 0.4f;
  bool m_AirControl = true;
  vx::LayerMask m_WhatIsGround, whatIsObstaclePush;
  vx::ObjectRef arrow, Magnet, handObject, sang, posPet;

  vx::Collider2D* col = nullptr;
  vx::Rigidbody2D* m_Rigidbody2D = nullptr;
  vx::Renderer* meshRenderer = nullptr;
  PlayerAnimationController* playerAnimationControl = nullptr;
  TargetBoxDetech* targetBoxDetech = nullptr;

  bool startPlayer = false;
  bool canMove = true, canJump = true;
  bool forceJump = true;
  bool moveByControl = true;
  bool attacking = false;
  bool isDead = false;
  bool hasKey = false;
  bool isWin = false;
  bool isDoor = false;
  bool jump = false;
  bool isJumping = false, onAir = false;
  bool isJumpDown = false;
  float timeJumpDown = 0;
  bool audioJump = true;
  bool idle = false, idle2 = false, randing = false, corotineIsRunning = false;
  bool isObstaclePush = false;
  bool isAboveBox = false;
  bool isJumpWithSpring = false;
  bool m_Grounded = false;
  bool m_FacingRight = true;
  float horizontalMove = 0;
  vx::Vec2 targetVelocity;
  vx::Vec2 velocity;
  float timeScaleRunAnim = 0;

  void Fields(vx::FieldVisitor& f) override;

  // --- engine hooks ---
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const vx::Collision2D& c) override;
  void OnCollisionStay2D(const vx::Collision2D& c) override;
  void OnCollisionExit2D(const vx::Collision2D& c) override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
  void OnTriggerStay2D(vx::Collider2D& other) override;
  void OnTriggerExit2D(vx::Collider2D& other) override;

  // --- operations other components call ---
  void SetWithChangePlayer();
  void CheckMagnet();
  void SetMagnet(bool on);
  void JumpWithSpring(float jumpForce);
  void SetDoorAnimation(const std::string& name);
  void SetSortingOrder(bool toLower);
  void OpenDoorrr();
  void StopMove();
  void StartAttack();
  void KillDoneNomal();
  void KillDoneRescure(vx::Vec2 nutpos);
  void SetWinAnimation(int index, int danceAnimIndex);
  void NhayCong();
  void DelayMoveCenterDoor();
  void MoveCenterDoor();
  void WaitToMoveIntoTheDoor(float time);
  // --- death and revive (hero_death.cpp) ---
  void CharacterDead();
  void ExploreBoom();
  void ReviveDelayWithAds();
  void Revive();

  // True for the fire hero (the red one).
  virtual bool IsRed() const = 0;
  // This hero is the one the player steers now.
  bool IsSteered() const;
  // Where the hero's door wants it at the victory (set by the door).
  float doorVictoryX = 0;
  bool hasDoorVictoryX = false;
  // Hooks the level flow and the cage plug into.
  std::function<void()> onCagePressed;

 protected:
  // --- where the two heroes differ ---
  virtual bool IsStandingStill(float tx) const = 0;
  virtual bool RandomIdleBlocked() const = 0;
  virtual void OnSupportBegin(const vx::Collision2D& c, const std::string& tag) = 0;
  virtual void OnSupportPersist(const vx::Collision2D& c, const std::string& tag) = 0;
  virtual bool PersistTagExcluded(const std::string& tag) const = 0;
  virtual float SnowSpeed() const = 0;
  virtual void OnElementTriggerEnter(const std::string& tag) = 0;
  virtual void OnElementTriggerExit(const std::string& tag) = 0;
  virtual void OnNhayCong() {}

  // Shared pieces the two heroes use.
  bool IsSupport(const vx::Collision2D& c, float yOffset) const;
  void AttachTo(vx::GameObject& other);
  void Detach();
  void ClearIdleFlags();
  void StopRandomIdle();

 private:
  vx::Routine StartAnimOut();
  vx::Routine RandomIdle();
  vx::Routine MoveIntoDoor(float time);
  void JumpStep();
  void Move(float move);
  void AnimationByMovement();
  void AnimationByVerticalSpeed();
  void RequestRandomIdle();
  void Flip();
  bool HeroActiveForSteering() const;
  void DeathCommon();
  void ReviveDecision();
  void BombReviveDecision();
  vx::Routine ReviveRoutine();
  vx::Routine BombReviveRoutine();
  vx::Routine PaidReviveRoutine();
  void ReleaseAndRevive();
  vx::RoutineId randomIdleRoutine_ = 0;
  vx::Ref<vx::Collider2D> underfoot_;  // what the feet found last frame: asked first next time
  vx::Vec2 lastPosition_;
};
