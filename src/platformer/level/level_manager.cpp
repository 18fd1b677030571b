/*
 * Finds one hero's checkpoint flag, for its position or its revive particles. Without a flag the
 * position is the origin and no particles play.
 */
#include "platformer/level/level_manager.h"

#include "platformer/level/checkpoint_controller.h"

VX_REGISTER_COMPONENT(LevelManager)

vx::Vec2 LevelManager::GetCheckPointPos(bool isRed) const {
  auto* cp = (isRed ? checkPointRed : checkPointBlue).Get();
  return cp ? cp->transform().position() : vx::Vec2{};
}

void LevelManager::ActiveReviveCheckPointVFX(bool isRed) {
  auto* cp = (isRed ? checkPointRed : checkPointBlue).Get();
  if (!cp) return;
  if (auto* flag = cp->GetComponent<CheckPointController>()) flag->ActiveReviveParticle();
}
