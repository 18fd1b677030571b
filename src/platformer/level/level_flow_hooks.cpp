#include "platformer/level/level_flow_hooks.h"

#include <string>

#include "platform/engine.h"

// Until the scene flow lands, the level flow loads the scenes itself.
void LevelFlowHooks::LoadScene(int level) { vx::Engine::Current().LoadScene("Level_" + std::to_string(level)); }
void LevelFlowHooks::LoadSceneHome() { vx::Engine::Current().LoadScene("Home"); }
