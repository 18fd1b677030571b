// The tower mode as the program plays it headless from an input script: arrow presses and Submit,
// or the mouse as pointer lines.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "modes/arena/arena_fixture.h"

namespace {

// What one run leaves behind. The status stays -1 if the program did not exit by itself, for
// instance when a signal ended it, and the report is a discarded JSON value if stdout was not
// JSON.
struct RunResult {
  int status = -1;
  nlohmann::json report;
  std::string err;
};

// Runs the binary through the shell and waits for it. The arguments go into the command line as
// they are, so paths in them must not need quoting. The pipe carries only stdout, which is why
// stderr goes to a file.
RunResult Vexlor(const std::string& args) {
  vxtest::TempDir tmp;
  std::string errFile = tmp / "stderr.txt";
  std::string cmd = std::string(VEXLOR_BINARY) + " " + args + " 2>" + errFile;
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  // Comes after stdout has been read to its end, so the program cannot block on a full pipe while
  // it is waited for.
  int st = pclose(p);
  RunResult r;
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  r.report = nlohmann::json::parse(out, nullptr, false);
  std::ifstream in(errFile);
  r.err.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}

void Write(const std::string& path, const std::vector<nlohmann::json>& lines) {
  std::ofstream out(path);
  for (auto& l : lines) out << l.dump() << "\n";
}

TEST(TowerProgram, AKeyboardScriptWinsTheFirstLevel) {
  vxtest::TempDir dir;
  // Submit on the start view's play button, Up picks the room above the pair, Submit enters it.
  Write(dir / "keys.jsonl", {{{"frame", 5}, {"press", {"Submit"}}},
                             {{"frame", 40}, {"press", {"Up"}}},
                             {{"frame", 43}, {"press", {"Submit"}}}});
  // The last press is at frame 43, so 300 frames leave ample time for the fight to resolve and the
  // win to be stored.
  RunResult r = Vexlor("--headless --scene ArenaTower --frames 300 --report --data-dir " + (dir / "data") + " --input " +
                 (dir / "keys.jsonl"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.report["scene"], "ArenaTower");
  EXPECT_EQ(r.report["store"].value("ArenaCurrentLevel", 0), 1);
  EXPECT_EQ(r.report["errors"], 0);
  EXPECT_EQ(r.report["warnings"], 0);
}

class TowerPointerScript : public arenatest::ArenaFixture {};

TEST_F(TowerPointerScript, AMouseDragScriptWinsTheFirstLevel) {
  // Where the rooms of level 1 sit on screen once the camera has settled.
  Open();
  // Taken before the scene loads, so that the difference below is a frame number counted from the
  // load, which the script can use. The extra 10 frames are a margin for the camera.
  long start = vx::Time::frameCount;
  LoadScene();
  Play();
  vx::Vec2 from = ScreenOf(Room({0, 0})), to = ScreenOf(Room({0, 1}));
  int settled = int(vx::Time::frameCount - start) + 10;
  // The screen points are plain values by now, so this engine can go before the separate program
  // starts.
  world.reset();
  auto at = [](vx::Vec2 p, bool down, int frame) {
    return nlohmann::json{{"frame", frame}, {"pointer", {{"x", p.x}, {"y", p.y}, {"down", down}}}};
  };
  std::vector<nlohmann::json> lines = {{{"frame", 5}, {"press", {"Submit"}}}, at(from, true, settled)};
  // Five steps two frames apart, from settled + 2 to settled + 10. The release follows at settled
  // + 14, when the pointer has rested on the target.
  for (int i = 1; i <= 5; ++i) lines.push_back(at(from + (to - from) * (float(i) / 5.f), true, settled + 2 * i));
  lines.push_back(at(to, false, settled + 14));
  Write(dir / "drag.jsonl", lines);
  RunResult r = Vexlor("--headless --scene ArenaTower --frames " + std::to_string(settled + 200) + " --report --data-dir " +
                 (dir / "data") + " --input " + (dir / "drag.jsonl"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.report["store"].value("ArenaCurrentLevel", 0), 1);
  EXPECT_EQ(r.report["errors"], 0);
}

TEST(TowerProgram, AMalformedPointerLineIsOneLineAndStatus2) {
  vxtest::TempDir dir;
  // The pointer has an x but neither y nor down, and it stands on the first line, which the
  // message must name.
  std::ofstream(dir / "bad.jsonl") << "{\"frame\": 3, \"pointer\": {\"x\": 10}}\n";
  RunResult r = Vexlor("--headless --scene ArenaTower --frames 10 --data-dir " + (dir / "data") + " --input " + (dir / "bad.jsonl"));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("bad.jsonl:1: \"pointer\" must be"), std::string::npos) << r.err;
}

}  // namespace
