#include "platformer/hud/hud_hooks.h"

#include "core/pages/ui_manager.h"
#include "core/scene_flow/scene_mgr.h"
#include "core/scene_flow/transition_fx.h"
#include "platform/log.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "platformer/level/game_manager.h"

void HudHooks::ShowPage(const std::string& name) {
  if (showPage) return showPage(name);
  if (GameTool::UIManager::Exists()) return GameTool::UIManager::Instance()->ShowPage(name);
  // No page manager in the scene: the HUD switches its own panels.
  if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->ShowOwnPage(name);
}

bool HudHooks::IsLoading() { return isLoading ? isLoading() : SceneMgr::isLoading; }

void HudHooks::LoadLevel(int n) {
  if (loadLevel) return loadLevel(n);
  SceneMgr::LoadScene(n);
}

void HudHooks::LoadHome() {
  if (loadHome) return loadHome();
  SceneMgr::LoadSceneHome();
}

bool HudHooks::FadeDone() {
  if (fadeDone) return fadeDone();
  // A level started without the transition overlay has no fade to wait for.
  return TransitionFX::fadeDone || !TransitionFX::Exists();
}

void HudHooks::DelayedVictory() {
  if (delayedVictory) return delayedVictory();
  GameManager::Instance()->Victory();
}

void HudHooks::Reset() {
  showPage = nullptr;
  isLoading = nullptr;
  loadLevel = nullptr;
  loadHome = nullptr;
  fadeDone = nullptr;
  delayedVictory = nullptr;
}
