/*
 * Looks for a page switcher afresh on each call, the page manager before the HUD; with neither in
 * the scene, the request is dropped silently.
 */
#include "platformer/hud/hud_pages.h"

#include "core/pages/ui_manager.h"
#include "core/scene_flow/transition_fx.h"
#include "platformer/hud/game_play_canvas_controller.h"

namespace HudPages {

void ShowPage(const std::string& name) {
  if (GameTool::UIManager::Exists()) return GameTool::UIManager::Instance()->ShowPage(name);
  if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->ShowOwnPage(name);
}

bool FadeDone() { return TransitionFX::fadeDone || !TransitionFX::Exists(); }

}  // namespace HudPages
