// A player who has won every level this build ships starts the game: the splash takes them home,
// quietly, even though the remote level list names more levels than there are scenes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/settings_store.h"
#include "support/program_run.h"
#include "support/shipped_levels.h"

namespace {

TEST(SplashAllWon, EveryShippedLevelWonGoesHomeWithoutAnError) {
  vxtest::TempDir tmp;
  std::string data = tmp / "data";
  {
    vxtest::TestWorld world;
    auto store = vx::SettingsStore::OpenSqlite(data);
    store->SetInt("LevelUnlock", vxtest::LastShippedLevel());
  }
  auto run = vxtest::Vexlor("--headless --frames 600 --data-dir " + data + " --report");
  ASSERT_EQ(run.status, 0) << run.err;
  auto report = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_TRUE(report.is_object()) << run.out;
  EXPECT_EQ(report["scene"], "Home");
  EXPECT_EQ(report["errors"], 0) << run.err;
}

}  // namespace
