// One hero of the flood run: runs right on its own, jumps where the hero in front jumped, pushes
// or smashes blocks, and dies off screen or in a death zone.
#pragma once
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace vx {
class Rigidbody2D;
class Collider2D;
class Renderer;
}  // namespace vx
class PlayerAnimationController;
class ItemModeTsunami;

class PlayerModeTsunami : public vx::Component {
 public:
  VX_TYPE_NAME("PlayerModeTsunami")

  float m_MovementSmoothing = 0.05f;
  float currentMovementSmoothing = 0;
  float normalSpeed = 200;
  float runSpeed = 40;
  vx::Vec2 velocity;
  float m_JumpForce = 400;
  vx::LayerMask m_WhatIsGround;
  float horizontalMove = 0;
  vx::Vec2 targetVelocity;
  float timeScaleRunAnim = 1;

  bool canMove = true, canJump = true, isJumping = false, isJumpDown = false, jump = false;
  bool attacking = false, onAir = false, isDead = false, m_Grounded = false, startPlayer = false;
  bool runFast = false, forceJump = true, _checkHasJump = false, audioJump = true;
  bool hasTarget = false, isPushItem = false, hasShow = false;
  int indexPosCheckJump = 0;
  float timeJumpDown = 0;
  vx::ObjectRef handObject;
  ItemModeTsunami* itemTarget = nullptr;
  // The half size of the box the camera must see for the hero to count as on screen.
  vx::Vec2 viewBox{0.35f, 0.6f};

  vx::Rigidbody2D* rb = nullptr;
  vx::Collider2D* col = nullptr;
  vx::Renderer* meshRenderer = nullptr;
  PlayerAnimationController* anim = nullptr;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnCollisionEnter2D(const vx::Collision2D& c) override;
  void OnCollisionStay2D(const vx::Collision2D& c) override;
  void OnCollisionExit2D(const vx::Collision2D& c) override;

  void PlayerStart();
  void PlayerDead();
  void PlayerRevive();
  bool CheckHasJump();
  bool CheckHasJumpIsPush();
  void SetRunFast(bool fast) { runFast = fast; }
  void SetTimeJumpDown(bool offAir);
  void CheckAudio() { audioJump = true; }
  // Whether this hero has reached the next place it must jump at.
  bool CheckJump();
  // Stops in place for the attack dash.
  void BeginAttack();
  void EndAttack();

 private:
  vx::Routine StartAnimOut();
  void Jump();
  void Move(float move);
  void AnimationByMovement();
  void AnimationByVelocity();
  void Smash(ItemModeTsunami& item);
  void ShowHands(bool on);
  vx::RoutineId startRoutine_ = 0;
};
