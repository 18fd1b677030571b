// Every campaign level ships with an input script that wins it from a fresh data folder; replaying
// it headless must win the level, store the progress and reach the next scene, and the gold it
// collects must be what Level_N.expect.json beside the script says (the coins the script picks up).
// The levels are the Level_N scenes of the build list, so a new level is replayed as soon as it is listed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/project.h"
#include "support/test_world.h"

namespace {

// The frame of a script's last line: the run lasts until then and long enough after it for the
// victory, the move home and the coins (the late levels take a minute and more of input).
int LastFrame(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  int last = 0;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j["frame"].is_number_integer()) last = std::max(last, j["frame"].get<int>());
  }
  return last;
}

nlohmann::json RunLevel(int level, const std::string& dataDir, int& status) {
  std::string solution = std::string(VEXLOR_SOURCE_ASSETS) + "/levels/solutions/Level_" + std::to_string(level) + ".jsonl";
  int frames = std::max(3600, LastFrame(solution) + 900);
  std::string cmd = std::string(VEXLOR_BINARY) + " --headless --seed 3 --data-dir " + dataDir + " --level " +
                    std::to_string(level) + " --input " + solution + " --frames " + std::to_string(frames) +
                    " --report 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int st = pclose(p);
  status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return nlohmann::json::parse(out, nullptr, false);
}

// The numbers of the Level_N scenes in assets/project.json's build list, in its order.
std::vector<int> BuildListLevels() {
  vx::ProjectSettings project;
  std::vector<int> levels;
  if (!project.Load(std::string(VEXLOR_SOURCE_ASSETS) + "/project.json")) return levels;
  const std::string prefix = "Level_";
  for (const std::string& scene : project.buildList) {
    if (scene.rfind(prefix, 0) != 0 || scene.size() == prefix.size()) continue;
    std::string digits = scene.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    levels.push_back(std::stoi(digits));
  }
  return levels;
}

// The word-layer letter pickups a level's scene lays out.
int LettersIn(int level) {
  std::ifstream in(std::string(VEXLOR_SOURCE_ASSETS) + "/scenes/Level_" + std::to_string(level) + ".json");
  auto scene = nlohmann::json::parse(in, nullptr, false);
  int n = 0;
  if (scene.is_object() && scene["objects"].is_array())
    for (const auto& o : scene["objects"]) n += o.value("template", std::string()) == "Word/Letter";
  return n;
}

// Stored letters read "index letter;" for each one kept, e.g. "0 K;1 I;".
int StoredLetters(const std::string& stored) { return int(std::count(stored.begin(), stored.end(), ';')); }

TEST(LevelSolutions, TheBuildListNamesTheCampaignLevels) {
  std::vector<int> levels = BuildListLevels();
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.front(), 1);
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
  // The gold the level collected, whether or not the home screen has paid it yet.
  std::ifstream expectFile(std::string(VEXLOR_SOURCE_ASSETS) + "/levels/solutions/Level_" + std::to_string(level) +
                           ".expect.json");
  ASSERT_TRUE(expectFile) << "level " << level << " has no expect file beside its solution";
  auto expect = nlohmann::json::parse(expectFile, nullptr, false);
  ASSERT_TRUE(expect.is_object() && expect["gold"].is_number()) << "level " << level << ": expect file needs \"gold\"";
  ASSERT_TRUE(report["wonGold"].is_number()) << "level " << level;
  EXPECT_EQ(report["wonGold"].get<int>(), expect["gold"].get<int>()) << "level " << level;
  // A first play picks up every word letter the level lays out, and the win keeps them.
  EXPECT_EQ(StoredLetters(report["store"].value("CurrentLetterIngameCollected", std::string())), LettersIn(level))
      << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelSolution, ::testing::ValuesIn(BuildListLevels()),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level_" + std::to_string(i.param); });

}  // namespace
