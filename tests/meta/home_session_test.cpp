// A whole session played by an input script, as a player would: the splash, level 1 won, the
// doubling video at home, coin videos, the shop's coin draw, a free spin doubled, then level 2
// with the drawn skin on both heroes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/game_config.h"
#include "support/test_world.h"

namespace {

TEST(HomeSession, FromTheSplashThroughHomeShopAndWheelIntoTheNextLevel) {
  vxtest::TempDir dir;
  std::string assets = VEXLOR_SOURCE_ASSETS;
  std::string cmd = std::string(VEXLOR_BINARY) + " --headless --seed 3 --dev-ads --data-dir " + dir / "data" +
                    " --remote-config " + assets + "/remote/home_demo.json --input " + assets +
                    "/../docs/sessions/full_session.jsonl --frames 2900 --report 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int st = pclose(p);
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  auto report = nlohmann::json::parse(out, nullptr, false);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["scene"], "Level_2");
  EXPECT_EQ(report["errors"], 0);
  auto& store = report["store"];
  // 300 for the level, 600 for its doubling, 14 x 1500 from videos, less the 20000 of the draw.
  EXPECT_EQ(store.value("Gold", 0.0), 1900.0);
  EXPECT_EQ(store.value("RandomCount", 0), 1);
  int skin = store.value("SelectedSkin", -1);
  EXPECT_NE(std::find(GameConfig::skinCoinDefaults.begin(), GameConfig::skinCoinDefaults.end(), skin),
            GameConfig::skinCoinDefaults.end());
  EXPECT_FALSE(store.value("TimeSpin", std::string()).empty());  // the free spin was used
  EXPECT_EQ(store.value("Heart", 0.0), 3.0);                     // one life from the wheel, doubled
}

}  // namespace
