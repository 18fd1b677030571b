// The bomb level's countdown as the heroes see it: an attack that fells an enemy starts it (or
// sends the drones away), a revive after the first fall restarts it. The level's drone manager
// implements it and is found in the scene, so the heroes need not know who counts.
#pragma once
#include "platform/component.h"

class BombCountdown : public vx::Component {
 public:
  // After each attack of a hero in a bomb level.
  virtual void StartCoundown() = 0;
  // When a hero comes back to life in a bomb level.
  virtual void RestartCoundown() = 0;
  // An enemy has fallen in this level.
  virtual bool HasKillEnemy() const = 0;

  // The countdown of the loaded level when it is a bomb level and bomb levels are on; nullptr otherwise.
  static BombCountdown* OfLevel();
};
