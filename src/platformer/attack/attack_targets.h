// What a hero's attack meets, as the level's enemies, officers, gold rows and cage show it. The
// enemies live a layer above the heroes, so they implement these and the attack asks for them on
// the object it touched.
#pragma once
#include <vector>

namespace vx {
class GameObject;
}

// Which hero beats an enemy: the ice hero defeats Water, the fire hero Fire.
enum class TypeEnemy : int { Water = 0, Fire = 1 };

inline const std::vector<const char*>& TypeEnemyNames() {
  static const std::vector<const char*> names{"Water", "Fire"};
  return names;
}
inline const char* TypeEnemyName(TypeEnemy t) { return t == TypeEnemy::Fire ? "Fire" : "Water"; }

// An enemy of one colour: struck by the hero of that colour.
class EnemyTarget {
 public:
  virtual ~EnemyTarget() = default;
  virtual TypeEnemy EnemyType() const = 0;
  virtual void Die() = 0;
  // Rescue levels: the hero presses the cage button the enemy guarded.
  virtual void PressOpen() = 0;
  virtual vx::GameObject* CageButton() const = 0;
};

// A police officer: any hero strikes it; it may drop the level's chest key.
class OfficerTarget {
 public:
  virtual ~OfficerTarget() = default;
  virtual void Die() = 0;
};

// A row of gold piñatas the hero slides through.
class GoldRowTarget {
 public:
  virtual ~GoldRowTarget() = default;
  virtual int RowCount() const = 0;
  virtual vx::GameObject* RowStart() const = 0;
  virtual vx::GameObject* RowEnd() const = 0;
};

// The rescue level's cage: a hero's press on a button, and the opening show after the win.
class CageOpening {
 public:
  virtual ~CageOpening() = default;
  virtual void PressOpen() = 0;
  virtual void SetCageOpenAnimation(int skinID) = 0;
};

// The bomb level's drones: the countdown over each hero starts after the first kill.
class BombCountdown {
 public:
  virtual ~BombCountdown() = default;
  virtual void StartCoundown() = 0;
  // A hero came back to life after an enemy fell: both drones come back with a full countdown.
  virtual void RestartCoundown() = 0;
  // An enemy has fallen in this level.
  virtual bool HasKillEnemy() const = 0;
};

// The first level's hint overlay.
class TutorialHints {
 public:
  virtual ~TutorialHints() = default;
  virtual void HideTutorial() = 0;
  virtual void CheckShowTutorial() = 0;
};
