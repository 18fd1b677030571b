// The level check of the switch groups: a group with switches but no target, a group with
// targets but no switch, a switch or a platform that no group holds, or a group entry that is
// not of the kind the group drives.
#pragma once
#include <string>

namespace vx {
class Engine;
}

namespace SwitchGroupCheck {
// The first problem of the loaded level's groups, naming the object, or "" when they are sound.
std::string Problem(vx::Engine& engine);
}  // namespace SwitchGroupCheck
