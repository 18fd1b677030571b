#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/game_config.h"
#include "core/scene_flow/scene_mgr.h"
#include "level_objects/level_check.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct BrokenLevel {
  const char* name;
  json objects;
  const char* problem;
};

json Heroes() { return {{{"template", "Hero/Fire"}, {"position", {0, 0}}}, {{"template", "Hero/Ice"}, {"position", {1, 0}}}}; }
json Enemies() {
  return {{{"template", "Enemies/Fire"}, {"position", {4, 0}}}, {{"template", "Enemies/Water"}, {"position", {6, 0}}}};
}
json Join(std::initializer_list<json> parts) {
  json out = json::array();
  for (auto& p : parts)
    for (auto& o : p) out.push_back(o);
  return out;
}

// The managers a level template brings, and the HUD.
json Managers() { return {{{"template", "Level/Managers"}}, {{"template", "HUD/HUD"}}, {{"template", "PoolingManager"}},
                          {{"name", "AudioManager"}, {"components", {{{"type", "GameTool.AudioManager"}}}}}}; }

// The real program, run on a copy of the shipped assets whose level 1 is broken: the check the
// program installs refuses it with one line naming the file, and the player lands at home.
TEST(LevelCheck, UnplayableLevelsAreRefusedWithOneLineAndTheGameGoesHome) {
  const BrokenLevel cases[] = {
      {"unknown template", Join({Managers(), Heroes(), Enemies(), {{{"template", "Objects/Trampoline"}}}}), "1 bad entry"},
      {"bad value", Join({Managers(), Heroes(), Enemies(), {{{"name", "X"}, {"position", "left"}}}}), "1 bad entry"},
      {"undeclared tag", Join({Managers(), Heroes(), Enemies(), {{{"name", "Pool"}, {"tag", "water"}}}}), "1 bad entry"},
      {"no ice hero", Join({Managers(), {{{"template", "Hero/Fire"}}}, Enemies()}), "no ice hero"},
      {"no enemy for the ice hero", Join({Managers(), Heroes(), {{{"template", "Enemies/Fire"}, {"position", {4, 0}}}}}),
       "no enemy for the ice hero"},
      {"key without its door",
       Join({Managers(), Heroes(), Enemies(), {{{"template", "Objects/KeyFire"}, {"position", {2, 1}}}}}),
       "a fire key but no fire door"},
      {"lever group without a platform",
       Join({Managers(), Heroes(), Enemies(),
             {{{"name", "Lever"}, {"template", "Switches/LeverPlatform"}},
              {{"name", "Red Group"}, {"template", "Switches/PlatformGroupLever"},
               {"components", {{{"type", "PlatformMoveLeverController"}, {"listLeverPlatformMove", {"Lever"}}}}}}}}),
       "switch group 'Red Group' (PlatformMoveLeverController) has switches but no target"},
      {"platform that no switch moves",
       Join({Managers(), Heroes(), Enemies(), {{{"name", "Lift"}, {"template", "Switches/MovingPlatform"}}}}),
       "target 'Platform' (PlatformMoveController) belongs to no group, so no switch moves it"},
      {"no HUD", Join({{Managers()[0], Managers()[2], Managers()[3]}, Heroes(), Enemies()}),
       "no HUD (GamePlayCanvasController)"},
      {"no level managers", Join({{Managers()[1], Managers()[2], Managers()[3]}, Heroes(), Enemies()}),
       "no level flow (GameManager)"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    vxtest::TempDir assets;
    fs::path real = VEXLOR_SOURCE_ASSETS;
    for (auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "scenes") fs::create_symlink(e.path(), assets.path / e.path().filename());
    fs::create_directories(assets.path / "scenes");
    for (auto& e : fs::directory_iterator(real / "scenes"))
      if (e.path().filename() != "Level_1.json") fs::create_symlink(e.path(), assets.path / "scenes" / e.path().filename());
    std::ofstream(assets.path / "scenes" / "Level_1.json") << json{{"objects", c.objects}}.dump();

    vxtest::RunResult r = vxtest::Vexlor("--headless --frames 600 --report --level 1 --assets " + assets.path.string() +
                                         " --data-dir " + (assets / "data"));
    std::string line = "Level_1.json: level refused: " + std::string(c.problem);
    size_t at = r.err.find(line);
    EXPECT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(line, at + 1), std::string::npos) << "refused twice";
    json report = json::parse(r.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_EQ(report["scene"], "Home");
  }
}

TEST(LevelCheck, TheShippedLevelsArePlayable) {
  vxtest::TestWorld world;
  int levels = 0;
  for (const std::string& name : world.engine.project().buildList) {
    if (name.rfind("Level_", 0) != 0) continue;
    ++levels;
    GameConfig::SetCurrentLevel(std::stoi(name.substr(6)));
    ASSERT_TRUE(world.engine.LoadSceneNow(name));
    EXPECT_EQ(LevelCheck::Problem(world.engine), "") << name;
  }
  EXPECT_GE(levels, 10);
  // The mechanism test levels of the build list, too.
  int tests = 0;
  for (const std::string& name : world.engine.project().buildList) {
    if (name.rfind("Test_", 0) != 0) continue;
    ++tests;
    ASSERT_TRUE(world.engine.LoadSceneNow(name));
    EXPECT_EQ(LevelCheck::Problem(world.engine), "") << name;
  }
  EXPECT_EQ(tests, 5);
}

}  // namespace
