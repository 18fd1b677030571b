// What the heroes ask of the rest of the game (pool, sound, haptics, analytics, HUD, pages,
// remote flags), in one place so that the hero code reads as the rules it follows.
#pragma once
#include <string>

#include "platform/math.h"

namespace vx {
class GameObject;
}

namespace HeroFx {
// Takes a pooled object by its pool name ("Jump", "JumpDown", "SmokeRuns") at pos; nullptr without a pool.
vx::GameObject* Spawn(const std::string& poolName, vx::Vec2 pos);
// Returns a pooled object after delay seconds (nothing for nullptr).
void DespawnAfter(vx::GameObject* object, float delay);
void PlaySound(const std::string& name);
void VibrateFailure();
void LogEvent(const std::string& name);
int CurrentLevel();
float Hearts();
void SetHearts(float hearts);
bool AlwaysRevivePopup();
// The HUD: release every on-screen control; show the heart-lost animation.
void ResetControl();
void ShowHeartMinus(int count);
void ShowPage(const std::string& page);
void RestartBombCountdownIfDue();
}  // namespace HeroFx
