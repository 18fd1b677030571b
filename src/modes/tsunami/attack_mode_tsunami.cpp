/*
 * Strikes down enemies that enter the hero's trigger, one at a time. A touch claims the enemy, and
 * a 0.05 second dash carries the hero beside it. SetAnimAttack then runs two timed paths:
 * SetEnemyDie lands the blow, and AfterAttack frees the hero for the next target.
 */
#include "modes/tsunami/attack_mode_tsunami.h"

#include "core/tags.h"
#include "core/effects/blood_effects.h"
#include "core/game_config.h"
#include "modes/tsunami/enemy_tsunami_mode.h"
#include "modes/tsunami/player_mode_tsunami.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "platformer/hero/character_state.h"
#include "platformer/hero/hero_fx.h"
#include "platformer/hero/player_animation_controller.h"

VX_REGISTER_COMPONENT(AttackModeTsunami)

void AttackModeTsunami::Awake() {
  player = gameObject().GetComponentInParent<PlayerModeTsunami>();
  if (player) playerAnim = player->gameObject().GetComponentInChildren<PlayerAnimationController>(true);
}

void AttackModeTsunami::OnTriggerEnter2D(vx::Collider2D& other) {
  // isAttacking stays true from the touch until AfterAttack, so enemies entering meanwhile are
  // ignored.
  if (isAttacking || !player || player->isDead || !other.gameObject().CompareTag(Tags::Enemy)) return;
  auto* enemy = other.gameObject().GetComponentInParent<EnemyTsunamiMode>();
  if (!enemy || enemy->hasTarget || enemy->isDead) return;
  // Claimed before the dash starts, so another attack trigger that tests hasTarget passes this
  // enemy over.
  enemy->hasTarget = true;
  isAttacking = true;
  player->BeginAttack();
  vx::Vec2 e = enemy->transform().position();
  // Stops 0.2 units left of the enemy: one at x 5 brings the hero to 4.8.
  posTarget = {e.x - 0.2f, e.y};
  vx::Ref<AttackModeTsunami> self(this);
  vx::Ref<EnemyTsunamiMode> foe(enemy);
  vx::Tweens::Move(player->transform(), posTarget, 0.05f).OnComplete([self, foe] {
    if (!self) return;
    self->target = foe;
    self->SetAnimAttack();
  });
}

void AttackModeTsunami::SetAnimAttack() {
  Invoke("SetEnemyDie", 0.15f, [this] { SetEnemyDie(); });
  HeroFx::PlaySound("Cut");
  const std::string& name = CharacterState::Attack[size_t(vx::Random::Range(0, 3))];
  vx::Ref<AttackModeTsunami> self(this);
  auto done = [self] {
    if (self) self->AfterAttack();
  };
  // Without an animator nothing would report the end of the swing, so a 0.4 second timer calls
  // AfterAttack instead and isAttacking still clears.
  if (playerAnim) playerAnim->SetAnimation(name, false, 1, false, done);
  else Invoke(0.4f, done);
}

void AttackModeTsunami::SetEnemyDie() {
  EnemyTsunamiMode* enemy = target.Get();
  // The enemy may be gone by the time the blow lands; AfterAttack runs separately, so the hero is
  // still released.
  if (!enemy) return;
  enemy->Die();
  vx::Vec2 e = enemy->transform().position();
  if (GameConfig::ModeBlood()) HeroFx::DespawnAfter(HeroFx::Spawn("PhutMau", {e.x, e.y + 0.5f}), 0.5f);
  if (vx::GameObject* fx = HeroFx::Spawn("EffDeath", {e.x, e.y + 0.7f})) {
    // The sideways push falls between -3 and 3.6, with a fixed 6 upward.
    if (auto* part = fx->GetComponent<EffDeath>()) part->AddForeModeTsunami({vx::Random::Range(-0.5f, 0.6f) * 6.f, 6.f}, true, true);
    HeroFx::DespawnAfter(fx, 3.f);
  }
}

void AttackModeTsunami::AfterAttack() {
  isAttacking = false;
  if (player) player->EndAttack();
}
