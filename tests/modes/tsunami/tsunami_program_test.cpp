// The flood run as the program plays it from an input script: tap to play, lose, revive with a
// watched video, lose again; the best times land in the settings store, sorted across runs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "modes/tsunami/mode_tsunami_controller.h"
#include "support/frame_shot.h"
#include "support/test_world.h"

namespace {

nlohmann::json RunScript(const std::string& dataDir, const std::string& script, int frames = 2400,
                         const std::string& extra = "") {
  std::string cmd = std::string(VEXLOR_BINARY) + " --headless --scene Tsunami --seed 7 --frames " + std::to_string(frames) +
                    " " + extra + " --input " + script +
                    " --remote-config " + VEXLOR_SOURCE_ASSETS + "/remote/demo.json --data-dir " + dataDir +
                    " --report 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int st = pclose(p);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << cmd;
  return nlohmann::json::parse(out, nullptr, false);
}

int Count(const nlohmann::json& list, const std::string& name) {
  int n = 0;
  for (auto& e : list) n += e.get<std::string>() == name;
  return n;
}

TEST(TsunamiProgram, AScriptedRunDiesRevivesWithAVideoDiesAgainAndKeepsSortedBestTimes) {
  vxtest::TempDir dir;
  std::string script = std::string(VEXLOR_SOURCE_ASSETS) + "/../docs/tsunami_run.jsonl";
  nlohmann::json first = RunScript(dir.path.string(), script);
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["scene"], "Tsunami");
  EXPECT_EQ(first["errors"], 0);
  // One watched video: shown, completed, paid once.
  EXPECT_EQ(Count(first["analytics"], "Reward_Impression"), 1);
  EXPECT_EQ(Count(first["analytics"], "Reward_Completed"), 1);
  EXPECT_EQ(first["store"]["rewardCount"], 1);
  // Two game overs: the time before the revive and the longer one after it.
  auto ranks = ModeTsunamiController::ParseRank(first["store"]["RankTsunami"].get<std::string>());
  ASSERT_EQ(ranks.size(), 2u);
  EXPECT_GT(ranks[0], ranks[1]);
  EXPECT_GT(ranks[1], 2.f);

  // The same run again with the same store: four times, one sorted list.
  nlohmann::json second = RunScript(dir.path.string(), script);
  ASSERT_TRUE(second.is_object());
  auto all = ModeTsunamiController::ParseRank(second["store"]["RankTsunami"].get<std::string>());
  ASSERT_EQ(all.size(), 4u);
  for (size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i - 1], all[i]);
  EXPECT_FLOAT_EQ(all[0], ranks[0]);  // same seed, same input, same run
}

TEST(TsunamiProgram, TheScreenshotShowsTheFloodWallAtTheLeftOfTheTrack) {
  vxtest::TempDir dir;
  std::string script = std::string(VEXLOR_SOURCE_ASSETS) + "/../docs/tsunami_run.jsonl";
  std::string png = dir / "flood.png";
  nlohmann::json r = RunScript(dir.path.string(), script, 620, "--screenshot " + png);
  ASSERT_TRUE(r.is_object());
  vxtest::Shot shot(png);
  ASSERT_TRUE(shot.ok());
  // Deep water at the left edge down to the ground line, sky blue but paler further right.
  for (int y : {300, 450, 600}) {
    vxtest::Rgba p = shot.At(40, y);
    EXPECT_GT(p.b, p.r + 80) << y;
    EXPECT_LT(p.r, 120) << y;
  }
  vxtest::Rgba sky = shot.At(900, 250);
  EXPECT_GT(sky.r, 150);
}

}  // namespace
