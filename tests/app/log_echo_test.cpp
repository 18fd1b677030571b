// Warnings and errors reach stderr for the whole run: the remote debug switch, which is off by
// default, only hides info lines once the splash has applied the remote settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

int Starting(const std::vector<std::string>& lines, const std::string& prefix) {
  return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

struct EchoCase {
  const char* name;
  std::string args;
  std::string line;  // a line logged after the splash that must be on stderr
};

TEST(LogEcho, WarningsAndErrorsAfterTheSplashReachStderrAndMatchTheReport) {
  const std::string solution = std::string(VEXLOR_SOURCE_ASSETS) + "/levels/solutions/Level_1.jsonl";
  // A remote level list naming a scene the assets do not have (the shipped ones, less Level_50);
  // the debug switch stays off.
  vxtest::TempDir dir;
  const std::string remote = dir / "remote.json";
  std::ofstream(remote) << R"({"level_config_v117": "{\"ListLevel\": [50, 2, 3]}"})";
  namespace fs = std::filesystem;
  const fs::path real = VEXLOR_SOURCE_ASSETS, assets = dir.path / "assets";
  fs::create_directories(assets / "scenes");
  for (auto& e : fs::directory_iterator(real))
    if (e.path().filename() != "scenes") fs::create_symlink(e.path(), assets / e.path().filename());
  for (auto& e : fs::directory_iterator(real / "scenes"))
    if (e.path().filename() != "Level_50.json") fs::create_symlink(e.path(), assets / "scenes" / e.path().filename());
  const EchoCase cases[] = {
      {"level without a scene", "--level 1 --frames 600 --remote-config " + remote + " --assets " + assets.string(),
       "[error] SceneMgr: level 1 has no scene 'Level_50'; going home"},
      {"a won level", "--seed 3 --level 1 --frames 3600 --input " + solution, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    vxtest::TempDir data;
    vxtest::RunResult r = vxtest::Vexlor("--headless --report --data-dir " + data.path.string() + " " + c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json report = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(report.is_object());
    std::vector<std::string> lines = Lines(r.err);
    // Every counted line was printed, with the default remote settings (debug off).
    EXPECT_EQ(Starting(lines, "[warning] "), report["warnings"].get<int>());
    EXPECT_EQ(Starting(lines, "[error] "), report["errors"].get<int>());
    if (!c.line.empty()) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << r.err;
    }
  }
}

}  // namespace
