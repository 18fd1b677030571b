// Warnings and errors reach stderr for the whole run: the remote debug switch, which is off by
// default, only hides info lines once the splash has applied the remote settings.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

struct RunResult {
  int status = -1;
  nlohmann::json report;
  std::vector<std::string> lines;  // stderr
};

RunResult Vexlor(const std::string& args) {
  vxtest::TempDir tmp;
  std::string errFile = tmp / "stderr.txt";
  std::string cmd = std::string(VEXLOR_BINARY) + " --headless --report --data-dir " + (tmp / "data") + " " + args +
                    " 2>" + errFile;
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int st = pclose(p);
  RunResult r;
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  r.report = nlohmann::json::parse(out, nullptr, false);
  std::ifstream in(errFile);
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
  return r;
}

int Starting(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (auto& l : lines) n += l.rfind(prefix, 0) == 0;
  return n;
}

struct EchoCase {
  const char* name;
  std::string args;
  std::string line;  // a line logged after the splash that must be on stderr
};

TEST(LogEcho, WarningsAndErrorsAfterTheSplashReachStderrAndMatchTheReport) {
  const std::string solution = std::string(VEXLOR_SOURCE_ASSETS) + "/levels/solutions/Level_1.jsonl";
  const EchoCase cases[] = {
      {"level without a scene", "--level 11 --frames 600", "[error] SceneMgr: level 11 has no scene 'Level_11'; going home"},
      {"a won level", "--seed 3 --level 1 --frames 3600 --input " + solution, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = Vexlor(c.args);
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(r.report.is_object());
    // Every counted line was printed, with the default remote settings (debug off).
    EXPECT_EQ(Starting(r.lines, "[warning] "), r.report["warnings"].get<int>());
    EXPECT_EQ(Starting(r.lines, "[error] "), r.report["errors"].get<int>());
    if (!c.line.empty()) {
      EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), c.line), r.lines.end());
    }
  }
}

}  // namespace
