// The duel: levels of MaxStepOfLevel steps (creeps, then the boss), decided by the heroes' and the
// enemy's stored strengths before the show starts; won steps grow the enemy and fill a coin pot.
#pragma once
#include <string>

#include "core/event_dispatcher.h"
#include "core/singleton.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"

class CharacterStickClashBoyController;
class CharacterStickClashGirlController;
class CreepStickClashController;
class BossStickClashController;
class EnemyStickClashController;

enum class LevelMode : int { NORMAL = 0, BOSS = 1 };

class GameStickClashManager : public SingletonComponent<GameStickClashManager> {
 public:
  VX_TYPE_NAME("GameStickClashManager")

  LevelMode levelMode = LevelMode::NORMAL;
  int currentGameLevel = 1;
  int currentGameStepOfLevel = 1;
  bool isWin = false, isLose = false;
  float timePlayAttackEnemy = 1;
  float timePlayAttackBoss = 2;
  vx::ObjectRef boxSkeleton;  // the treasure box: a SkeletonAnimation with "close" and "open"
  std::string currentBoxAnimState;
  float screenHeightInUnits = 0, screenWidthInUnits = 0;
  vx::ObjectRef characterBoy, characterGirl, enemy, boss;

  // Copies of the stored values, refreshed by the events below.
  int characterLevel = 1, characterCurrentExp = 1, characterMaxExpOfLevel = 100;
  int enemyLevel = 1, characterStrength = 0, enemyStrength = 0;
  float timeCheckWin = 0;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnDisable() override;

  CharacterStickClashBoyController* characterBoyController() const;
  CharacterStickClashGirlController* characterGirlController() const;
  CreepStickClashController* enemyController() const;
  BossStickClashController* bossController() const;
  // The enemy of the current mode.
  EnemyStickClashController* activeEnemy() const;

  // Starts the first fight of the current step (the fight button). Ignored while a fight runs.
  void Fight();
  void Upgrade(int level, bool isLevelUp);
  // Stops every pending routine and delayed call, so nothing fires during a scene change.
  void StopAll();
  void CharacterLevelUp(int level);
  void CharacterEarnExp();
  float GetScreenHeight() const { return screenHeightInUnits; }
  float GetScreenWidth() const { return screenWidthInUnits; }

  void SetTimeCheckWin();
  void CheckWin();
  void NextStep();
  void EnemyLevelUp();
  void EarnCoin();
  void SetBoxAnimation(const std::string& name, bool loop, float time);
  void GetGameLevel();
  void ReadCharacterValues();
  void ReadEnemyValues();
  // True from the fight button until the step's outcome.
  bool fighting() const { return fighting_; }

 private:
  vx::Routine WinCheck(float leadTime);
  vx::Routine OpenBox();
  void PlaceFighters();
  void ShowEnemyOfMode();
  void CloseBox();
  void Handlers(bool on);
  // The outcome is fixed before the show: a change while a fight runs counts from the next step.
  void OnCharacterLevel(vx::Component*, const GameTool::EventParam&) {
    if (!fighting_) ReadCharacterValues();
  }
  void OnNextStep(vx::Component*, const GameTool::EventParam&);
  void OnNextLevel(vx::Component*, const GameTool::EventParam&);
  void OnReplay(vx::Component*, const GameTool::EventParam&) { fighting_ = false; }
  bool registered_ = false;
  bool fighting_ = false;
};
