// The duel's fighters: the two sword heroes on the left and the creep or the boss on the right.
// They only play the show; the outcome is decided by GameStickClashManager from stored numbers.
#pragma once
#include <string>
#include <vector>

#include "core/event_dispatcher.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace vx {
class SkeletonAnimation;
}

enum class CharacterStickClashName : int { StickBoy = 0, StickGirl = 1 };
enum class EnemyStickClashName : int { Creep = 0, Boss = 1 };

struct CharacterStickClashStats {
  int level = 1;
  int strength = 0;
  CharacterStickClashName characterName = CharacterStickClashName::StickBoy;
};

struct EnemyStickClashStats {
  int level = 1;
  int strength = 0;
  EnemyStickClashName enemyName = EnemyStickClashName::Creep;
};

// Plays prefix + "_" + name on track 0 (just name without a prefix) and fades the skeleton.
class StickClashAnimationBase : public vx::Component {
 public:
  std::string nameChar;      // the skeleton's animation prefix ("creep"); "" plays names as they are
  std::string skinPrefix;    // skin name before the number ("Char/B", "C", "boss")
  std::string currentAnimationState;
  float alphaSkeleton = 1;
  bool fadeInAlpha = false, fadeOutAlpha = false;
  float speedFade = 1;  // alpha per second

  void Fields(vx::FieldVisitor& f) override {
    f("nameChar", nameChar);
    f("skinPrefix", skinPrefix);
    f("speedFade", speedFade);
  }
  void Update() override;

  vx::SkeletonAnimation* playerSkeleton() const;
  // Skips the name already playing unless forced. Returns the animation's length (0 if unknown).
  float PlayAnimation(const std::string& name, bool loop, bool force = false);
  // The skin prefix followed by the number; extra parts (the sword) join it.
  void SetSkin(int number, const std::vector<std::string>& extraParts = {});
  void SetAlpha(float a);
  void FadeIn();
  void FadeOut();
  float Duration(const std::string& name) const;
};

class CharacterStickClashAnimationController : public StickClashAnimationBase {
 public:
  VX_TYPE_NAME("CharacterStickClashAnimationController")
};

class EnemyStickClashAnimationController : public StickClashAnimationBase {
 public:
  VX_TYPE_NAME("EnemyStickClashAnimationController")
  EnemyStickClashAnimationController() { speedFade = 2; }
};

// The base of both heroes.
class CharacterStickClashController : public vx::Component {
 public:
  vx::Vec2 startPos, startScale{1, 1};
  CharacterStickClashStats characterStat;
  float posMoveXAttack = -0.5f;
  vx::ObjectRef upgradeVFX;  // flashed on every strength upgrade
  std::vector<std::string> attackAnims{"attack"};

  void Fields(vx::FieldVisitor& f) override {
    f("posMoveXAttack", posMoveXAttack);
    f("upgradeVFX", upgradeVFX);
  }
  void Start() override;
  void OnDestroy() override;

  CharacterStickClashAnimationController* characterAnimationController() const;
  // The first fight of a step: run to the clash point, then attack there.
  void RunToAttack();
  // A fight after a won step: stand, then attack where they are.
  void AttackInPlace();
  void WinStep();
  virtual void Win() = 0;
  void Lose();
  void ResetOriginal();
  void PlayUpgradeVFX();
  // Wears the main game's selected skin and sword.
  void ApplySkin();

 protected:
  void WinPose();

 private:
  void OnWinStep(vx::Component*, const GameTool::EventParam&) { WinStep(); }
  void OnWinLevel(vx::Component*, const GameTool::EventParam&) { Win(); }
  void OnLose(vx::Component*, const GameTool::EventParam&) { Lose(); }
  void OnReset(vx::Component*, const GameTool::EventParam&) { ResetOriginal(); }
  bool registered_ = false;
  vx::Tween move_;
};

class CharacterStickClashBoyController : public CharacterStickClashController {
 public:
  VX_TYPE_NAME("CharacterStickClashBoyController")
  CharacterStickClashBoyController() { characterStat.characterName = CharacterStickClashName::StickBoy; }
  void Win() override;
};

class CharacterStickClashGirlController : public CharacterStickClashController {
 public:
  VX_TYPE_NAME("CharacterStickClashGirlController")
  CharacterStickClashGirlController() { characterStat.characterName = CharacterStickClashName::StickGirl; }
  void Win() override;
};

// The base of the creep and the boss. Only the active one of the current step acts.
class EnemyStickClashController : public vx::Component {
 public:
  EnemyStickClashStats enemyStat;
  bool isActive = false;
  float posMoveXAttack = 0.5f;
  vx::Vec2 startPos;
  vx::ObjectRef shadowFakeObj;
  vx::Vec2 startShadowPos;
  std::vector<std::string> attackAnims;

  void Fields(vx::FieldVisitor& f) override {
    f("posMoveXAttack", posMoveXAttack);
    f("shadowFakeObj", shadowFakeObj);
    f("attackAnims", attackAnims);
  }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  EnemyStickClashAnimationController* enemyAnimationController() const;
  virtual void Fight() = 0;
  virtual void DelayFightNextStep();
  // Starts the endless random attack loop.
  virtual void EnemyAttackAnim();
  virtual void RandomSkinID() = 0;
  // The stored skin number of this enemy.
  virtual int StoredSkin() const = 0;

  void Win();
  void Lose();
  void SetNextStep();
  void ResetOriginal();
  void StopAttackLoop();
  // Shown at full alpha with its shadow, or hidden without it.
  void ShowAsActive(bool shown);
  // Reached the clash point: attack there and stop moving.
  void Arrived();

 protected:
  void ApplySkin();
  vx::Tween move_;

 private:
  vx::Routine AttackLoop();
  void OnLoseEvent(vx::Component*, const GameTool::EventParam&) { Lose(); }
  void OnWinEvent(vx::Component*, const GameTool::EventParam&) { Win(); }
  void OnNextStep(vx::Component*, const GameTool::EventParam&) { SetNextStep(); }
  void OnReset(vx::Component*, const GameTool::EventParam&) { ResetOriginal(); }
  void SetShadow(bool on);
  vx::RoutineId attackLoop_ = 0;
  bool registered_ = false;
};

class CreepStickClashController : public EnemyStickClashController {
 public:
  VX_TYPE_NAME("CreepStickClashController")
  CreepStickClashController() {
    enemyStat.enemyName = EnemyStickClashName::Creep;
    attackAnims = {"attack", "attack_2"};
  }
  void Fight() override;
  void RandomSkinID() override;
  int StoredSkin() const override;
};

class BossStickClashController : public EnemyStickClashController {
 public:
  VX_TYPE_NAME("BossStickClashController")
  float jumpHeight = 2;
  BossStickClashController() {
    enemyStat.enemyName = EnemyStickClashName::Boss;
    attackAnims = {"attack_1", "attack_2", "attack_3"};
  }
  void Fields(vx::FieldVisitor& f) override {
    EnemyStickClashController::Fields(f);
    f("jumpHeight", jumpHeight);
  }
  void Fight() override;
  void RandomSkinID() override;
  int StoredSkin() const override;
};
