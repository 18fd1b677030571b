/*
 * Carries the chosen level from play to result: PlayGame builds it, and CompleteLevel or Lose sets
 * the outcome before scheduling the result panel after resultDelay.
 */
#include "modes/arena/arena_game_manager.h"

#include "core/game_config.h"
#include "modes/arena/arena_level_controller.h"
#include "modes/arena/arena_main_panel.h"
#include "modes/arena/arena_result_panel.h"

VX_REGISTER_COMPONENT(ArenaGameManager)

void ArenaGameManager::Awake() {
  if (!CheckInstance()) return;
  currentLevel = GameConfig::ArenaCurrentLevel();
}

void ArenaGameManager::PlayGame() {
  // A replay started during that delay must not be covered by the previous result.
  CancelInvoke("ShowResult");
  ArenaLevelController::Instance()->SpawnTower(currentLevel);
}

void ArenaGameManager::SetDataCompleteLevel() {
  int stored = GameConfig::ArenaCurrentLevel();
  // With 10 levels the stored progress stops at 10, an index past the list that SpawnTower answers
  // with a drawn level.
  if (stored >= ArenaLevelController::Instance()->GetTotalLevelData()) return;
  ++currentLevel;
  GameConfig::SetArenaCurrentLevel(stored + 1);
}

void ArenaGameManager::CompleteLevel() {
  SetDataCompleteLevel();
  ArenaResultPanel::isCompleted = true;
  Invoke("ShowResult", resultDelay, [] { ArenaMainPanel::Instance()->ShowResult(); });
}

void ArenaGameManager::Lose() {
  ArenaResultPanel::isCompleted = false;
  Invoke("ShowResult", resultDelay, [] { ArenaMainPanel::Instance()->ShowResult(); });
}

void ArenaGameManager::SetEnd() {
  CancelInvoke();
  ArenaLevelController::Instance()->SetEnd();
}
