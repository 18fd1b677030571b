// The pooled effects and sounds the heroes ask for, in one place.
#pragma once
#include <string>

#include "platform/math.h"

namespace vx {
class GameObject;
}

namespace HeroFx {
// Takes a pooled object by its pool name ("Jump", "JumpDown", "SmokeRuns") at pos.
vx::GameObject* Spawn(const std::string& poolName, vx::Vec2 pos);
// Returns a pooled object after delay seconds.
void DespawnAfter(vx::GameObject* object, float delay);
void PlaySound(const std::string& name);
}  // namespace HeroFx
