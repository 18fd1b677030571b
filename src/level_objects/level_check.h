// A campaign level that cannot be played is refused before it starts: one error line naming
// the file and the problem, and the player goes home instead.
#pragma once
#include <string>
#include <vector>

namespace vx {
class Engine;
}

namespace LevelCheck {
// Every problem of the level scene just loaded, one line each naming the object; empty when it
// can be played.
std::vector<std::string> Findings(vx::Engine& engine);
// The first of them, or "".
std::string Problem(vx::Engine& engine);
// Installed as the engine's scene-loaded hook: checks every "Level_" scene.
void OnSceneLoaded(vx::Engine& engine, const std::string& scene);
}  // namespace LevelCheck
