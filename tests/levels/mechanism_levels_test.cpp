// Every mechanism test level ships with an input script that wins it with both heroes; replaying
// it headless from a fresh data folder must win the level without an error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "support/test_world.h"

namespace {

struct MechanismLevel {
  const char* scene;
  int deathsAtLeast;  // the level shows a hero dying on its hazard on the way
};

nlohmann::json Replay(const std::string& scene, const std::string& dataDir, int& status) {
  std::string solution = std::string(VEXLOR_SOURCE_ASSETS) + "/levels/solutions/" + scene + ".jsonl";
  std::string cmd = std::string(VEXLOR_BINARY) + " --headless --seed 3 --data-dir " + dataDir + " --scene " + scene +
                    " --input " + solution + " --frames 3600 --report 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int st = pclose(p);
  status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return nlohmann::json::parse(out, nullptr, false);
}

class MechanismLevelSolution : public ::testing::TestWithParam<MechanismLevel> {};

TEST_P(MechanismLevelSolution, WinsTheLevelWithBothHeroes) {
  const MechanismLevel& level = GetParam();
  vxtest::TempDir dir;
  int status = 0;
  auto report = Replay(level.scene, dir / "data", status);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["events"]["Victory"].get<int>(), 1) << level.scene << " was not won";
  EXPECT_GE(report["events"]["PlayerDead"].get<int>(), level.deathsAtLeast);
  EXPECT_EQ(report["errors"], 0);
  // The win ends the level: it is not the scene any more.
  EXPECT_NE(report["scene"], level.scene);
}

INSTANTIATE_TEST_SUITE_P(Mechanisms, MechanismLevelSolution,
                         ::testing::Values(MechanismLevel{"Test_Switches", 1}, MechanismLevel{"Test_Beams", 0},
                                           MechanismLevel{"Test_Ropes", 0},
                                           MechanismLevel{"Test_Elements", 0},
                                           MechanismLevel{"Test_Drones", 0}),
                         [](const ::testing::TestParamInfo<MechanismLevel>& i) { return std::string(i.param.scene); });

}  // namespace
