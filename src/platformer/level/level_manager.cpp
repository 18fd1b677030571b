#include "platformer/level/level_manager.h"

VX_REGISTER_COMPONENT(LevelManager)

vx::Vec2 LevelManager::GetCheckPointPos(bool isRed) const {
  auto* cp = (isRed ? checkPointRed : checkPointBlue).Get();
  return cp ? cp->transform().position() : vx::Vec2{};
}

void LevelManager::ActiveReviveCheckPointVFX(bool isRed) {
  // The flag's own revive effect comes with the checkpoint flags.
  (void)isRed;
}
