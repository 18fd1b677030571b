// The hero's attack: a trigger round the hero's body. Standing on the ground and touching an
// enemy of its own colour, an officer or a row of gold piñatas, the hero dashes onto it and
// strikes; its own enemy's death marks that side won and asks the level flow for the win.
#pragma once
#include <string>

#include "core/event_dispatcher.h"
#include "platformer/attack/attack_targets.h"
#include "platform/callback.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace vx {
class Collider2D;
class Rigidbody2D;
}  // namespace vx
class HeroController;
class PlayerAnimationController;

class AttackController : public vx::Component {
 public:
  VX_TYPE_NAME("AttackController")

  TypeEnemy typeEnemyAttack = TypeEnemy::Water;
  vx::ObjectRef playerAnim;  // the object with the hero's PlayerAnimationController
  vx::ObjectRef rb2Player;   // the object with the hero's Rigidbody2D
  bool isAttacking = false;
  vx::Ref<vx::GameObject> target;
  vx::Ref<vx::GameObject> effectBlood;
  vx::Vec2 endPos;
  int countEnemy = 1;
  float speedLuot = 0.1f;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override { Touch(other); }
  void OnTriggerStay2D(vx::Collider2D& other) override { Touch(other); }

  // The hero this attack belongs to: the fire hero for Fire, the ice hero for Water.
  HeroController* Hero() const;
  bool IsFire() const { return typeEnemyAttack == TypeEnemy::Fire; }
  // The strike that played last ("attack", "attack2", "attack3") and its sound.
  std::string lastStrike, lastStrikeSound;
  // The sound of a strike: "Choc" for "attack2", "Bo" for "attack3", "Cut" otherwise.
  static std::string StrikeSound(const std::string& strike);

 private:
  void Touch(vx::Collider2D& other);
  void DashOnto(vx::Collider2D& other, bool police);
  void EnemyStrike();
  void PoliceStrike();
  void GoldSlide();
  void EnemyDie();
  void OfficerDie();
  void Splatter(vx::Vec2 at, bool police);
  void AfterAttack();
  // The end handlers keep their capture inline: a strike happens in play.
  void PlayStrike(vx::Callback<void()> onEnd);
  void PlayOnce(const std::string& name, vx::Callback<void()> onEnd);
  void Slow(float scale);
  void NormalTime();
  void TutorialCheckLater();
  PlayerAnimationController* Anim() const;
  vx::Transform* HeroBody() const;
  void ColorBlood(vx::GameObject* blood);
  void OnChangeBloodMode(vx::Component*, const GameTool::EventParam&);
  vx::Ref<vx::Component> enemy_;   // an EnemyTarget
  vx::Ref<vx::Component> police_;  // an OfficerTarget
};
