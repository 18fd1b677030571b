// Where the hero attack meets screens and managers built elsewhere (HUD kill markers, the
// first-level tutorial, the bomb countdown, level kinds). Each hook is filled by its owner; an
// empty hook does nothing.
#pragma once
#include <functional>

struct AttackHooks {
  static inline std::function<void()> killRedEnemy;       // HUD marker: the fire hero's enemy is down
  static inline std::function<void()> killBlueEnemy;      // HUD marker: the ice hero's enemy is down
  static inline std::function<void()> hideTutorial;       // level 1: hide the hint
  static inline std::function<void()> checkShowTutorial;  // level 1: maybe show the next hint
  static inline std::function<bool()> isLevelBoom;        // the loaded level is a bomb level
  static inline std::function<void()> startCoundown;      // the bomb drones' countdown
};
