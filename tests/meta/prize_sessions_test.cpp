// The lottery and the chest room played by their input scripts in docs/sessions, headless, as a
// player would: what was won lands in the stored balance, and nothing is logged as an error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/game_config.h"
#include "platform/settings_store.h"
#include "support/test_world.h"

namespace {

nlohmann::json Play(const std::string& args) {
  std::string cmd = std::string(VEXLOR_BINARY) + " --headless --dev-ads --report " + args + " 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int st = pclose(p);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << cmd;
  return nlohmann::json::parse(out, nullptr, false);
}

bool In(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

TEST(PrizeSessions, LevelSixWonThenAFreeBoxAndTwoVideoBoxesThenHome) {
  vxtest::TempDir dir;
  std::string docs = std::string(VEXLOR_SOURCE_ASSETS) + "/../docs/sessions/";
  auto report = Play("--seed 3 --level 6 --frames 2400 --data-dir " + dir / "data" + " --input " + docs + "lottery.jsonl");
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["scene"], "Home");
  EXPECT_EQ(report["errors"], 0);
  auto& store = report["store"];
  EXPECT_EQ(store.value("FirstOpenFreeLottery", 0), 1);
  EXPECT_EQ(store.value("CountRewardLottery", 0), 2);  // two video boxes
  // The first video box ever held the best prize: a skin of its list, now worn.
  EXPECT_TRUE(In({10, 11, 6, 15, 8, 7}, store.value("SelectedSkin", -1))) << store.dump();
  int videos = 0;
  for (auto& e : report["analytics"]) videos += e == "RewardVideoAd";
  EXPECT_EQ(videos, 2);  // each video box completed once
  // The free box paid something on top of the level's coins.
  EXPECT_GT(store.value("Gold", 0.0) + store.value("Heart", 0.0) + store.value("MagnetTime", 0.0), 1.0);
}

TEST(PrizeSessions, ThreeKeysNineChestsTwoKeyVideosBothBestPrizesThenTheDailyReward) {
  vxtest::TempDir dir;
  {
    // A player who has won every level and holds three keys.
    auto seed = vx::SettingsStore::OpenSqlite(dir / "data");
    seed->SetInt("LevelUnlock", 50);
    seed->SetInt("AvailableKeys", 3);
  }
  std::string docs = std::string(VEXLOR_SOURCE_ASSETS) + "/../docs/sessions/";
  auto report = Play("--seed 5 --frames 1500 --data-dir " + dir / "data" + " --input " + docs + "chest_room.jsonl");
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["scene"], "Home");
  EXPECT_EQ(report["errors"], 0);
  auto& store = report["store"];
  EXPECT_EQ(store.value("AvailableKeys", -1), 0);
  int sword = store.value("SelectedWeapon", -1), skin = store.value("SelectedSkin", -1);
  EXPECT_TRUE(sword >= 1 && sword <= 5) << store.dump();
  EXPECT_TRUE(In(GameConfig::skinCoinDefaults, skin)) << store.dump();
  // Seven chests of coins, hearts or magnet time: at least 1000 coins, 1 heart or 5 s each.
  EXPECT_GE(store.value("Gold", 0.0) / 1000 + (store.value("Heart", 1.0) - 1) + store.value("MagnetTime", 0.0) / 5, 7.0);
}

}  // namespace
