// The level scene's notes on the current level: its kind for everyone who asks, and the
// progress line of the ten levels of the current group with a bar growing to the current one.
#pragma once
#include "platform/per_engine.h"
#include <string>
#include <vector>

#include "core/level_kind_query.h"
#include "core/singleton.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platformer/level_kinds/level_progress.h"

// One note of the progress line. Children 0..3 show the normal, rescue, dark-night and bomb
// icons; each list holds the pictures of the states 0 passed, 1 current, 2 ahead.
class LevelNote : public vx::Component {
 public:
  VX_TYPE_NAME("LevelNote")
  std::vector<std::string> normal, rescue, darkNight, bomb;

  void Fields(vx::FieldVisitor& f) override {
    f("normal", normal);
    f("rescue", rescue);
    f("darkNight", darkNight);
    f("bomb", bomb);
  }
  // Shows the icon of the kind in the state; Bonus shows none.
  void UpdateImage(LevelType levelType, int levelState);
  // The child shown last (-1 none) and its state, for whoever draws or checks the line.
  int shownChild = -1;
  int shownState = -1;
};

class LevelProgressNotes : public SingletonComponent<LevelProgressNotes>, public LevelKindQuery {
 public:
  VX_TYPE_NAME("LevelProgressNotes")
  static constexpr float kStepWidth = 45.f;

  // The levels in play order (entry n - 1 is level number n); filled once per process.
  static inline std::vector<LevelProgress> remoteData;
  static inline vx::PerEngine<bool> isGotData{false};

  std::string dataAsset = "levels/progress.json";
  LevelProgressData data;
  std::vector<vx::ObjectRef> levelNotes;
  vx::ObjectRef lineValue;
  int startStep = 0;
  int addedLVStep = 0;
  bool canDeative = false;

  void Fields(vx::FieldVisitor& f) override {
    f("dataAsset", dataAsset);
    f("levelNotes", levelNotes);
    f("lineValue", lineValue);
  }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  LevelType GetLevelMode();
  bool IsLevelRescue() override;
  bool IsLevelDarkLight() override;
  bool IsLevelBoom2();
  float GetTimeBoom();
  // The record of the current level, or nullptr beyond the play order.
  const LevelProgress* Current();

  void LoadLevelProgress(bool isEnd);
  void SetLineValue(int value);
  void SetCanDeactive() { canDeative = true; }
  void ActiveChild(bool active);
  // The bar's width in reference pixels (0 without a bar).
  float LineWidth() const;
  bool lineAnimatorOn() const { return lineAnimatorOn_; }

  // Forgets the play order, so the next notes fill it again (tests and a fresh remote list).
  static void ResetPlayOrder();

 private:
  // Reads the asset and fills the play order the first time anyone asks (queries may come
  // before this component woke).
  void EnsureData();
  bool loaded_ = false;
  vx::Routine BarTo(int e);
  void ShowNote(int i, int state);
  bool lineAnimatorOn_ = true;
};
