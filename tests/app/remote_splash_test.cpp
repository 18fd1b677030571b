// The splash waits for the remote settings: a document served slowly over http gives the same run
// as the same document from a file, and a stray number in it cannot hold the player on the splash.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/loopback_http.h"
#include "support/program_run.h"

namespace {

// A remote level list that starts at 5.
std::string LevelListFromFive() {
  nlohmann::json list = nlohmann::json::array({5});
  for (int i = 2; i <= 50; ++i) list.push_back(i);
  nlohmann::json doc = {{"level_config_v117", nlohmann::json{{"ListLevel", list}}.dump()}};
  return doc.dump();
}

nlohmann::json PlayFromSplash(const std::string& source, int frames = 300) {
  vxtest::TempDir data;
  vxtest::RunResult r = vxtest::Vexlor("--headless --report --frames " + std::to_string(frames) + " --data-dir " +
                                       data.path.string() + " --remote-config " + source);
  EXPECT_EQ(r.status, 0) << r.err;
  nlohmann::json report = nlohmann::json::parse(r.out, nullptr, false);
  EXPECT_TRUE(report.is_object()) << r.out << r.err;
  report["stderr"] = r.err;
  return report;
}

TEST(RemoteSplash, ASlowHttpSourceGivesTheSameRunAsTheSameFile) {
  const std::string doc = LevelListFromFive();
  vxtest::TempDir dir;
  std::string file = dir / "remote.json";
  std::ofstream(file) << doc;
  nlohmann::json fromFile = PlayFromSplash(file);
  EXPECT_EQ(fromFile["scene"], "Level_5");
  // Slower than the splash's first frames, well inside the fetch's timeout.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    vxtest::LoopbackHttp server({doc, false, false, "", 1500});
    ASSERT_TRUE(server.ok());
    nlohmann::json overHttp = PlayFromSplash(server.Url());
    EXPECT_EQ(overHttp["scene"], "Level_5");
    EXPECT_EQ(overHttp["frames"], fromFile["frames"]);
    EXPECT_EQ(overHttp["events"], fromFile["events"]);
    EXPECT_EQ(overHttp["warnings"], fromFile["warnings"]) << overHttp["stderr"];
  }
}

TEST(RemoteSplash, ALoadingCoverOfABillionSecondsStillLetsTheLevelStart) {
  vxtest::TempDir dir;
  std::string file = dir / "remote.json";
  nlohmann::json doc = {
      {"vexlorapiInfor_android",
       R"({"IsUseInterstitial": true, "InterstitialId": "demo-interstitial", "TimeLoading": 1e9})"},
      {"game_remote", R"({"LevelShowInter": 0})"}};
  std::ofstream(file) << doc.dump();
  // The splash asks for an interstitial before level 1: cover, ad, then the level.
  nlohmann::json report = PlayFromSplash(file, 600);
  EXPECT_EQ(report["scene"], "Level_1");
  std::string err = report["stderr"];
  int named = 0, remote = 0;
  std::istringstream lines(err);
  for (std::string l; std::getline(lines, l);) {
    if (l.rfind("[warning] remote config", 0) != 0) continue;
    ++remote;
    named += l.find("member 'TimeLoading' is outside") != std::string::npos;
  }
  EXPECT_EQ(remote, 1) << err;
  EXPECT_EQ(named, 1) << err;
  EXPECT_NE(report["analytics"].dump().find("Inter_Impression"), std::string::npos) << report["analytics"];
}

}  // namespace
