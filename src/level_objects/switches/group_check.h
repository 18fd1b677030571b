// The level check of the switch groups: a group with switches but no target, a group with
// targets but no switch, a switch or a platform that no group holds, or a group entry that is
// not of the kind the group drives.
#pragma once
#include <string>
#include <vector>

namespace vx {
class Engine;
}

namespace SwitchGroupCheck {
// Every problem of the loaded level's groups, each naming the object; empty when they are sound.
std::vector<std::string> Problems(vx::Engine& engine);
// The first of them, or "".
std::string Problem(vx::Engine& engine);
}  // namespace SwitchGroupCheck
