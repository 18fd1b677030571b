// The campaign levels this build ships: the Level_N scenes of assets/project.json's build list.
#pragma once
#include <algorithm>
#include <string>

#include "platform/project.h"

namespace vxtest {

// The highest N of the build list's Level_N scenes (0 when there is none).
inline int LastShippedLevel() {
  vx::ProjectSettings project;
  if (!project.Load(std::string(VEXLOR_SOURCE_ASSETS) + "/project.json")) return 0;
  int last = 0;
  const std::string prefix = "Level_";
  for (const std::string& scene : project.buildList) {
    if (scene.rfind(prefix, 0) != 0 || scene.size() == prefix.size()) continue;
    std::string digits = scene.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    last = std::max(last, std::stoi(digits));
  }
  return last;
}

}  // namespace vxtest
