// Where the level flow meets screens and managers built elsewhere (HUD, scene changes, camera
// follow, cage, word mode). Each hook is filled by its owner; an empty hook does nothing.
#pragma once
#include <functional>

namespace vx {
class GameObject;
}

struct LevelFlowHooks {
  // --- HUD ---
  static inline std::function<void()> showRevivePanel;   // opens the revive page
  static inline std::function<void(int)> showLevelText;  // writes the level number
  static inline std::function<void()> updateSwapImage;   // the swap button's view
  static inline std::function<void()> resetControl;      // releases every on-screen control
  static inline std::function<void()> replay;            // restarts the level
  // --- camera follow package ---
  static inline std::function<void(vx::GameObject*)> followOnly;
  static inline std::function<void(float, float)> setFollowSmoothness;
  // --- other managers ---
  static inline std::function<void(int)> setCageOpenAnimation;
  static inline std::function<void()> checkWordVictory;

  // Scene changes; they go to the scene flow once it is in.
  static void LoadScene(int level);
  static void LoadSceneHome();
};
