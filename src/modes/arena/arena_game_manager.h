// The tower mode's level flow: which level is played, its end and the stored progress.
#pragma once
#include "core/singleton.h"
#include "platform/registry.h"

class ArenaGameManager : public SingletonComponent<ArenaGameManager> {
 public:
  VX_TYPE_NAME("ArenaGameManager")
  int currentLevel = 0;       // index into the level list
  float resultDelay = 2.f;    // seconds from a level's end to its result

  void Fields(vx::FieldVisitor& f) override { f("resultDelay", resultDelay); }
  void Awake() override;

  void PlayGame();
  void CompleteLevel();
  void Lose();
  void SetDataCompleteLevel();
  void SetEnd();
};
