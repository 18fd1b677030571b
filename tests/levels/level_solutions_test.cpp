// Every campaign level ships with an input script that wins it from a fresh data folder; replaying
// it headless must win the level, store the progress and reach the next scene.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/test_world.h"

namespace {

nlohmann::json RunLevel(int level, const std::string& dataDir, int& status) {
  std::string solution = std::string(VEXLOR_SOURCE_ASSETS) + "/levels/solutions/Level_" + std::to_string(level) + ".jsonl";
  std::string cmd = std::string(VEXLOR_BINARY) + " --headless --seed 3 --data-dir " + dataDir + " --level " +
                    std::to_string(level) + " --input " + solution + " --frames 3600 --report 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int st = pclose(p);
  status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return nlohmann::json::parse(out, nullptr, false);
}

class LevelSolution : public ::testing::TestWithParam<int> {};

TEST_P(LevelSolution, WinsTheLevelFromAFreshDataFolder) {
  int level = GetParam();
  vxtest::TempDir dir;
  int status = 0;
  auto report = RunLevel(level, dir / "data", status);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(report.is_object());
  EXPECT_GE(report["events"]["Victory"].get<int>(), 1) << "level " << level << " was not won";
  EXPECT_GE(report["store"].value("LevelUnlock", 0), level);
  // With the default MergeLevelMax of 0 a won level goes home.
  EXPECT_EQ(report["scene"], "Home");
  EXPECT_EQ(report["errors"], 0);
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelSolution, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level_" + std::to_string(i.param); });

}  // namespace
