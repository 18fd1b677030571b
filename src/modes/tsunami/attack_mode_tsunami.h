// The trigger in front of a hero: an enemy that enters it is dashed at and struck down.
#pragma once
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/registry.h"

class PlayerModeTsunami;
class PlayerAnimationController;
class EnemyTsunamiMode;

class AttackModeTsunami : public vx::Component {
 public:
  VX_TYPE_NAME("AttackModeTsunami")
  bool isAttacking = false;
  PlayerModeTsunami* player = nullptr;
  PlayerAnimationController* playerAnim = nullptr;
  vx::Ref<EnemyTsunamiMode> target;
  vx::Vec2 posTarget;

  void Awake() override;
  void OnEnable() override { isAttacking = false; }
  void OnTriggerEnter2D(vx::Collider2D& other) override;

  void SetAnimAttack();
  void SetEnemyDie();
  void AfterAttack();
};
