// The level flow: which hero is steered, the swap, coins of the level and the win.
#pragma once
#include "core/singleton.h"
#include "platform/registry.h"

class GameManager : public SingletonComponent<GameManager> {
 public:
  VX_TYPE_NAME("GameManager")
  bool fire = true;
  int coinCollectOfLevel = 0;
  bool redWin = false, blueWin = false, win = false, wined = false, isCalWin = false;
  int enemycount = 0;
  bool justChangetime = false;
  static inline int waterCount = 0;

  void Fields(vx::FieldVisitor& f) override {
    f("fire", fire);
    f("justChangetime", justChangetime);
  }
  void Awake() override;
  void Update() override;
  void Swap();
  void ResetSmoothTime();
  void CollectCoin(int value) { coinCollectOfLevel += value; }
  // A hero died without a free revive: time stops until the revive panel resumes it.
  void Die();
};
