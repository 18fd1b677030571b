#include "platformer/hero/hero_fx.h"

namespace HeroFx {
vx::GameObject* Spawn(const std::string&, vx::Vec2) { return nullptr; }
void DespawnAfter(vx::GameObject*, float) {}
void PlaySound(const std::string&) {}
}  // namespace HeroFx
