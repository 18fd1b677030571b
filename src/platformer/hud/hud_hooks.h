// Where the HUD reaches the page manager, the scene flow and the level flow. Each hook has a
// plain stand-in, so the HUD works in a scene that lacks the manager behind it; the game's
// start-up points them at the real ones.
#pragma once
#include <functional>
#include <string>

struct HudHooks {
  // Shows a page by name ("GamePage", "PausePage", "RevivePage").
  static inline std::function<void(const std::string&)> showPage;
  // A covered scene change is under way.
  static inline std::function<bool()> isLoading;
  // Covered change to campaign level number n, and to the home scene.
  static inline std::function<void(int)> loadLevel;
  static inline std::function<void()> loadHome;
  // The scene's fade-in has finished.
  static inline std::function<bool()> fadeDone;
  // The level flow's delayed victory (the level counts as won 3 s later).
  static inline std::function<void()> delayedVictory;

  static void ShowPage(const std::string& name);
  static bool IsLoading();
  static void LoadLevel(int n);
  static void LoadHome();
  static bool FadeDone();
  static void DelayedVictory();
  // Back to the stand-ins (tests).
  static void Reset();
};
