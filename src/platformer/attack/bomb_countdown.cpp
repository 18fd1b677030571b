/*
 * Searches the scene at each call and keeps no pointer, so the result always belongs to what is
 * loaded now.
 */
#include "platformer/attack/bomb_countdown.h"

#include "core/game_config.h"
#include "platform/engine.h"
#include "platformer/level_kinds/level_progress_notes.h"

BombCountdown* BombCountdown::OfLevel() {
  // Exists is asked before Instance, so a level without progress notes gives nullptr.
  if (!GameConfig::useModeBoom || !LevelProgressNotes::Exists() || !LevelProgressNotes::Instance()->IsLevelBoom2())
    return nullptr;
  return vx::Engine::Current().FindObjectOfType<BombCountdown>();
}
