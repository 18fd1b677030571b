// The end-of-run report printed by --report: scene, frames, time, log counts, heroes, store, events.
#pragma once
#include <nlohmann/json.hpp>

namespace vx {
class Engine;
}

nlohmann::json BuildReport(vx::Engine& engine);
