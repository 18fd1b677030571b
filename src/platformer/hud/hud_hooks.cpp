#include "platformer/hud/hud_hooks.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/screen_transition.h"
#include "platformer/hud/game_play_canvas_controller.h"

void HudHooks::ShowPage(const std::string& name) {
  if (showPage) return showPage(name);
  // No page manager: the HUD switches its own panels.
  if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->ShowOwnPage(name);
}

bool HudHooks::IsLoading() {
  if (isLoading) return isLoading();
  return vx::Engine::Current().sceneLoadPending();
}

void HudHooks::LoadLevel(int n) {
  if (loadLevel) return loadLevel(n);
  std::string scene = "Level_" + std::to_string(n);
  auto& e = vx::Engine::Current();
  if (e.SceneExists(scene)) e.LoadScene(scene);
  else vx::Log::Warning("HUD: scene " + scene + " is not in the build");
}

void HudHooks::LoadHome() {
  if (loadHome) return loadHome();
  auto& e = vx::Engine::Current();
  if (e.SceneExists("Home")) e.LoadScene("Home");
  else vx::Log::Warning("HUD: scene Home is not in the build");
}

bool HudHooks::FadeDone() {
  if (fadeDone) return fadeDone();
  return !vx::ScreenTransition::AnyCovering();
}

void HudHooks::DelayedVictory() {
  if (delayedVictory) return delayedVictory();
  vx::Log::Warning("HUD: no level flow to win the level");
}

void HudHooks::Reset() {
  showPage = nullptr;
  isLoading = nullptr;
  loadLevel = nullptr;
  loadHome = nullptr;
  fadeDone = nullptr;
  delayedVictory = nullptr;
}
