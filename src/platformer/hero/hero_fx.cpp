#include "platformer/hero/hero_fx.h"

#include "core/game_config.h"

namespace HeroFx {
vx::GameObject* Spawn(const std::string&, vx::Vec2) { return nullptr; }
void DespawnAfter(vx::GameObject*, float) {}
void PlaySound(const std::string&) {}
void VibrateFailure() {}
void LogEvent(const std::string&) {}
int CurrentLevel() { return GameConfig::CurrentLevel(); }
float Hearts() { return GameConfig::Heart(); }
void SetHearts(float hearts) { GameConfig::SetHeart(hearts); }
bool AlwaysRevivePopup() { return false; }
void ResetControl() {}
void ShowHeartMinus(int) {}
void ShowPage(const std::string&) {}
void RestartBombCountdownIfDue() {}
}  // namespace HeroFx
