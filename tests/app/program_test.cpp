// The program as a player or a script runs it: options, exit codes, reports, screenshots.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/program_run.h"

namespace {

using vxtest::RunResult;
using vxtest::Vexlor;

// The temporary stream closes at the end of the statement, so the text is on disk before the
// program under test is started. An existing file is replaced.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The message is looked for as a substring of stderr, so it may be just the telling fragment, such
// as "bad.jsonl:2:".
struct BadCall {
  const char* name;
  std::string args;
  const char* message;
};

TEST(Program, BadCallsGetOneLineNamingTheProblemAndStatus2) {
  vxtest::TempDir dir;
  WriteFile(dir / "bad.jsonl", "{\"frame\": 1}\n{\"frame\": \"x\"}\n");
  WriteFile(dir / "badbutton.jsonl", "{\"frame\": 1, \"press\": [\"Fly\"]}\n");
  const BadCall cases[] = {
      {"unknown option", "--flyy", "unknown option \"--flyy\""},
      {"frames not a number", "--frames ten", "--frames needs a whole number"},
      {"missing value", "--scene", "--scene needs a value"},
      {"unknown scene", "--headless --scene Nowhere", "unknown scene \"Nowhere\""},
      {"malformed input script", "--headless --input " + (dir / "bad.jsonl"), "bad.jsonl:2:"},
      {"unknown button", "--headless --input " + (dir / "badbutton.jsonl"), "unknown button \"Fly\""},
      {"missing input script", "--headless --input " + (dir / "none.jsonl"), "none.jsonl"},
      {"a level this build does not ship", "--headless --level 999", "--level needs a shipped campaign level, 1 to "},
      {"level zero", "--headless --level 0", "--level needs a shipped campaign level"},
      {"not a date", "--headless --now yesterday", "--now needs a local date and time"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The data folder goes before the case's own arguments, so that the missing value case really
    // ends in a bare --scene with no further option after it.
    RunResult r = Vexlor("--data-dir " + (dir / "data") + " " + c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(Program, SameSeedAndInputGiveIdenticalReportsAndTheHeroFollowsTheScript) {
  vxtest::TempDir dir;
  // Right is held from frame 150 to 180, Jump from 180 to 185, and Swap is pressed once at 185. An
  // axis keeps its value until a later line changes it, hence the explicit zeros.
  WriteFile(dir / "walk.jsonl",
            "{\"frame\": 150, \"axes\": {\"Horizontal\": 1}}\n"
            "{\"frame\": 180, \"axes\": {\"Horizontal\": 0, \"Jump\": 1}}\n"
            "{\"frame\": 185, \"axes\": {\"Jump\": 0}, \"press\": [\"Swap\"]}\n");
  std::string args = "--headless --scene HeroSandbox --frames 260 --seed 7 --report --input " + (dir / "walk.jsonl");
  // Each run gets its own data folder; with a shared one the second would start from whatever the
  // first had saved, and the outputs could differ for that reason alone.
  RunResult a = Vexlor(args + " --data-dir " + (dir / "a"));
  RunResult b = Vexlor(args + " --data-dir " + (dir / "b"));
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  auto j = nlohmann::json::parse(a.out);
  EXPECT_EQ(j["scene"], "HeroSandbox");
  EXPECT_EQ(j["frames"], 260);
  // Simulated time advances 1/60 second per frame, so 260 frames give about 4.33 seconds however
  // fast the machine runs them.
  EXPECT_NEAR(j["time"].get<double>(), 260.0 / 60.0, 0.01);
  EXPECT_EQ(j["errors"], 0);
  EXPECT_GT(j["heroes"]["fire"]["x"].get<double>(), -8.5);  // walked right from -9
  EXPECT_EQ(j["events"]["SwapPlayer"], 1);
  for (const char* k : {"x", "y", "grounded", "dead", "win", "animation", "visible"})
    EXPECT_TRUE(j["heroes"]["ice"].contains(k)) << k;
  // The report says what is drawn: a living hero's body is in the frame, a dead one's is not.
  for (const char* h : {"fire", "ice"}) EXPECT_EQ(j["heroes"][h]["visible"], !j["heroes"][h]["dead"].get<bool>()) << h;
  EXPECT_TRUE(j["store"].is_object());
}

TEST(Program, RecordingReplaysToTheSameRun) {
  vxtest::TempDir dir;
  WriteFile(dir / "in.jsonl", "{\"frame\": 140, \"axes\": {\"Horizontal\": -1}}\n{\"frame\": 170, \"axes\": {\"Horizontal\": 0}}\n");
  std::string base = "--headless --scene HeroSandbox --frames 200 --report";
  // This run reads the handwritten script and writes the recording at the same time. The next one
  // is fed the recording alone, so equal hero states show that the recording holds the input that
  // mattered.
  RunResult first = Vexlor(base + " --input " + (dir / "in.jsonl") + " --record " + (dir / "rec.jsonl") + " --data-dir " + (dir / "a"));
  RunResult again = Vexlor(base + " --input " + (dir / "rec.jsonl") + " --data-dir " + (dir / "b"));
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(nlohmann::json::parse(first.out)["heroes"], nlohmann::json::parse(again.out)["heroes"]);
}

TEST(Program, HeadlessScreenshotIsTheFrameAPlayerWouldSee) {
  vxtest::TempDir dir;
  RunResult r = Vexlor("--headless --scene HeroSandbox --frames 30 --screenshot " + (dir / "shot.png") + " --data-dir " + (dir / "d"));
  ASSERT_EQ(r.status, 0) << r.err;
  SDL_Surface* s = IMG_Load((dir / "shot.png").c_str());
  // Null means the file is absent or not a readable image. The assertion has to stop the test here
  // because the size checks below dereference the surface.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 1280);
  EXPECT_EQ(s->h, 720);
  SDL_FreeSurface(s);
}

}  // namespace

namespace {
TEST(Program, RunsThroughTheSplashAreIdenticalWhateverTheTimeOfDay) {
  vxtest::TempDir dir;
  std::string args = "--headless --frames 700 --seed 11 --report --level 1";
  RunResult a = Vexlor(args + " --data-dir " + (dir / "a"));
  sleep(1);  // the wall clock moves on; headless dates must not
  RunResult b = Vexlor(args + " --data-dir " + (dir / "b"));
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  auto j = nlohmann::json::parse(a.out);
  // The run starts at the splash, so ending in Level_1 shows that 700 frames were enough to get
  // through it.
  EXPECT_EQ(j["scene"], "Level_1");
  // StartDay is part of the report, so the comparison of the two outputs above covers its value as
  // well.
  EXPECT_TRUE(j["store"].contains("StartDay"));
}
}  // namespace
