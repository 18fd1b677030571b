/*
 * Tests the level check both from outside and in-process. Two tests write a broken level into a
 * temporary asset tree, run the real program headless on it, and expect the refusal on the error
 * stream and the Home scene in the JSON report. The first uses small hand-built scenes, the later
 * one edits copies of shipped levels and also demands that nothing else was refused. In between,
 * the build list is read and its levels are loaded in a test world, where the check must return no
 * findings. The cases share no state, as each has its own directory or world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "core/scene_flow/scene_mgr.h"
#include "level_objects/level_check.h"
#include "platform/project.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The objects become the whole "objects" array of level 1. The problem text is searched as a
// substring, so "1 bad entry" also matches a line that goes on after it.
struct BrokenLevel {
  const char* name;
  json objects;
  const char* problem;
};

json Heroes() { return {{{"template", "Hero/Fire"}, {"position", {0, 0}}}, {{"template", "Hero/Ice"}, {"position", {1, 0}}}}; }
json Enemies() {
  return {{{"template", "Enemies/Fire"}, {"position", {4, 0}}}, {{"template", "Enemies/Water"}, {"position", {6, 0}}}};
}
// Flattens by one level, so each part has to be an array of objects. Looping over a plain object
// would push its member values instead.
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
  // The last two cases pick from Managers() by index: without entry 1 the HUD is gone, without
  // entry 0 the level managers are. Reordering that list changes what these cases leave out.
  const BrokenLevel cases[] = {
      {"unknown template", Join({Managers(), Heroes(), Enemies(), {{{"template", "Objects/Trampoline"}}}}), "1 bad entry"},
      {"bad value", Join({Managers(), Heroes(), Enemies(), {{{"name", "X"}, {"position", "left"}}}}), "1 bad entry"},
      {"undeclared tag", Join({Managers(), Heroes(), Enemies(), {{{"name", "Pool"}, {"tag", "water"}}}}), "1 bad entry"},
      {"no ice hero", Join({Managers(), {{{"template", "Hero/Fire"}}}, Enemies()}), "no ice hero"},
      {"no enemy for the ice hero", Join({Managers(), Heroes(), {{{"template", "Enemies/Fire"}, {"position", {4, 0}}}}}),
       "no enemy for the ice hero"},
      {"key without its door",
       Join({Managers(), Heroes(), Enemies(), {{{"template", "Objects/KeyFire"}, {"position", {2, 1}}}}}),
       "fire key 'KeyFire' but no fire door"},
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
    // Everything except "scenes" is linked, not copied. That folder is made anew because one file
    // in it has to differ, and writing through a link would change the shipped level itself.
    for (auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "scenes") fs::create_symlink(e.path(), assets.path / e.path().filename());
    fs::create_directories(assets.path / "scenes");
    for (auto& e : fs::directory_iterator(real / "scenes"))
      if (e.path().filename() != "Level_1.json") fs::create_symlink(e.path(), assets.path / "scenes" / e.path().filename());
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the program starts reading it.
    std::ofstream(assets.path / "scenes" / "Level_1.json") << json{{"objects", c.objects}}.dump();

    // The data directory lies inside this case's own temporary directory, so whatever the program
    // stores there is not shared with the next case.
    vxtest::RunResult r = vxtest::Vexlor("--headless --frames 600 --report --level 1 --assets " + assets.path.string() +
                                         " --data-dir " + (assets / "data"));
    std::string line = "Level_1.json: level refused: " + std::string(c.problem);
    size_t at = r.err.find(line);
    EXPECT_NE(at, std::string::npos) << r.err;
    // The second search starts one character after the first hit. With no first hit, npos + 1
    // wraps to 0 and the search finds nothing again, so a missing line fails just the expectation
    // above.
    EXPECT_EQ(r.err.find(line, at + 1), std::string::npos) << "refused twice";
    // Parsing without exceptions turns unreadable output into a discarded value, which is not an
    // object. The assertion then prints the output and ends the whole test, leaving the remaining
    // cases unrun.
    json report = json::parse(r.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_EQ(report["scene"], "Home");
  }
}

// The levels of the build list the check runs on: the campaign and the mechanism test levels.
std::vector<std::string> CheckedLevels() {
  vx::ProjectSettings project;
  std::vector<std::string> out;
  // An unreadable project gives an empty list. ShippedLevel would then have no instances to fail,
  // so the count test below is what reports it.
  if (!project.Load(std::string(VEXLOR_SOURCE_ASSETS) + "/project.json")) return out;
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test: "Level_3" is taken, "Old_Level_3" is not.
  for (const std::string& name : project.buildList)
    if (name.rfind("Level_", 0) == 0 || name.rfind("Test_", 0) == 0) out.push_back(name);
  return out;
}

// The campaign may grow beyond ten levels without touching this test, but the number of mechanism
// levels is exact, so adding one means changing the 5.
TEST(LevelCheck, TheBuildListHasTheCampaignAndTheMechanismLevels) {
  auto levels = CheckedLevels();
  EXPECT_GE(std::count_if(levels.begin(), levels.end(), [](auto& n) { return n.rfind("Level_", 0) == 0; }), 10);
  EXPECT_EQ(std::count_if(levels.begin(), levels.end(), [](auto& n) { return n.rfind("Test_", 0) == 0; }), 5);
}

// Every shipped level passes the lint with no finding at all (run one: --gtest_filter='*/Level_12').
class ShippedLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevel, HasNoFinding) {
  vxtest::TestWorld world;
  const std::string& name = GetParam();
  // For "Level_12" the text after the six-character prefix is "12", so the current level becomes
  // 12. It is set before the load so that code running during it sees the right number. Test_
  // levels leave it as it was.
  if (name.rfind("Level_", 0) == 0) GameConfig::SetCurrentLevel(std::stoi(name.substr(6)));
  ASSERT_TRUE(world.engine.LoadSceneNow(name));
  // Findings are gathered into one string, so a failing level prints them all at once instead of
  // stopping at the first.
  std::string all;
  for (auto& f : LevelCheck::Findings(world.engine)) all += "\n  " + f;
  EXPECT_EQ(all, "") << name;
}

// The level name doubles as the test name, so names in the build list must be unique and hold only
// letters, digits and underscores. The list is read when tests are registered, before any of them
// runs.
INSTANTIATE_TEST_SUITE_P(BuildList, ShippedLevel, ::testing::ValuesIn(CheckedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// A copy of the shipped assets whose one level scene is replaced.
struct AssetsWithLevel {
  vxtest::TempDir assets;
  // Takes the scene name without its extension: "Level_5" keeps Level_5.json out of the links and
  // writes the document under that name. The file is complete when the constructor returns, so
  // edits to the document must come first.
  AssetsWithLevel(const std::string& scene, const json& doc) {
    fs::path real = VEXLOR_SOURCE_ASSETS;
    for (auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "scenes") fs::create_symlink(e.path(), assets.path / e.path().filename());
    fs::create_directories(assets.path / "scenes");
    for (auto& e : fs::directory_iterator(real / "scenes"))
      if (e.path().filename() != scene + ".json") fs::create_symlink(e.path(), assets.path / "scenes" / e.path().filename());
    std::ofstream(assets.path / "scenes" / (scene + ".json")) << doc.dump();
  }
};

// A level that does not exist makes the parse throw, which fails the running test.
json ShippedScene(int level) {
  std::ifstream in(std::string(VEXLOR_SOURCE_ASSETS) + "/scenes/Level_" + std::to_string(level) + ".json");
  return json::parse(in);
}

// Returns a reference into the scene, so assignments through it change the level. It is good only
// until the objects array grows or shrinks. If the name is missing, the failure is recorded and
// the caller's edit lands in a dummy value, so the test can carry on.
json& Named(json& scene, const std::string& name) {
  for (auto& o : scene["objects"])
    if (o["name"] == name) return o;
  ADD_FAILURE() << "no object " << name;
  static json none;
  return none;
}

// Removes the first match only and returns at once, as the erase shifts the indices behind it.
void Drop(json& scene, const std::string& name) {
  auto& list = scene["objects"];
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]["name"] == name) {
      list.erase(i);
      return;
    }
  ADD_FAILURE() << "no object " << name;
}

// Here the expected line is compared up to its line break, so it must hold the full rest of the
// message, unlike in BrokenLevel.
struct LintCase {
  const char* name;
  int level;
  std::function<void(json&)> breakIt;
  std::string line;  // after "Level_N.json: level refused: "
};

// Broken copies of shipped levels, played by the real program: each is refused with its own line
// naming the object, and the player goes home.
TEST(LevelLint, BrokenCopiesOfShippedLevelsAreRefusedWithTheirLine) {
  const LintCase cases[] = {
      {"unknown template", 5, [](json& s) { Named(s, "Coin 4")["template"] = "Objects/Trampoline"; },
       "1 bad entry (see the errors above)"},
      {"undeclared tag", 5, [](json& s) { Named(s, "Step 2")["tag"] = "lava"; }, "1 bad entry (see the errors above)"},
      {"no fire hero", 5, [](json& s) { Drop(s, "Fire Hero"); }, "no fire hero (FireController)"},
      {"no enemy for the ice hero", 5, [](json& s) { Drop(s, "Blue Enemy"); },
       "no enemy for the ice hero (an EnemyControl of type Water)"},
      {"key without its door", 5, [](json& s) { Drop(s, "Fire Door"); }, "fire key 'Fire Key' but no fire door"},
      {"door without its key", 5, [](json& s) { Drop(s, "Ice Key"); }, "ice door 'Ice Door' but no ice key"},
      {"group without targets", 5,
       [](json& s) {
         // The lever is listed by the group, so it is not reported as a loose switch, and the
         // absent target stays the single finding.
         s["objects"].push_back({{"name", "Lever"}, {"template", "Switches/LeverPlatform"}, {"position", {-6, -2.6}}});
         s["objects"].push_back({{"name", "Red Group"},
                                 {"template", "Switches/PlatformGroupLever"},
                                 {"components", {{{"type", "PlatformMoveLeverController"}, {"listLeverPlatformMove", {"Lever"}}}}}});
       },
       "switch group 'Red Group' (PlatformMoveLeverController) has switches but no target"},
      {"target without a switch", 5,
       [](json& s) { s["objects"].push_back({{"name", "Lift"}, {"template", "Switches/MovingPlatform"}, {"position", {0, -2}}}); },
       "target 'Platform' (PlatformMoveController) belongs to no group, so no switch moves it"},
      {"coin outside the camera", 5, [](json& s) { Named(s, "Coin 8")["position"] = {14.0, -1.9}; },
       "object 'Coin 8' at (14.00, -1.90) is outside the camera bounds (-10.10, -5.70)-(10.10, 5.70)"},
      {"hero outside the declared bounds", 5,
       [](json& s) {
         // The left bound of -8 is chosen to lie just inside the hero's start at x = -8.2, which
         // leaves him 0.2 outside.
         Named(s, "Level")["children"] = {{{"name", "Main Camera"},
                                          {"components", {{{"type", "CameraFollow"}, {"useBounds", true},
                                                           {"boundsMin", {-8, -6}}, {"boundsMax", {10, 6}}}}}}};
       },
       "object 'Fire Hero' at (-8.20, -2.60) is outside the camera bounds (-8.00, -6.00)-(10.00, 6.00)"},
      {"fire hero starts in water", 5,
       [](json& s) { s["objects"].push_back({{"name", "Pool"}, {"template", "Objects/Water"}, {"position", {-8.2, -2.6}}}); },
       "hero 'Fire Hero' starts inside the hazard 'Pool'"},
      {"ice hero starts on goo", 7, [](json& s) { Named(s, "Ice Hero")["position"] = {-2.5, -2.6}; },
       "hero 'Ice Hero' starts inside the hazard 'Goo'"},
      {"ground placed twice", 5,
       [](json& s) {
         // Copied by value before the push, since growing the array may move the object that Named
         // refers to. The new name lets the message tell the two colliders apart.
         json copy = Named(s, "Step 2");
         copy["name"] = "Step 2 again";
         copy["position"] = {-4.0, -1.925};
         s["objects"].push_back(copy);
       },
       "static colliders 'Step 2' and 'Step 2 again' overlap"},
      {"rescue level without its cage", 4, [](json& s) { Drop(s, "Cage"); }, "a rescue level without a cage (Cage)"},
      {"dark level without its light", 7,
       [](json& s) {
         std::ifstream in(std::string(VEXLOR_SOURCE_ASSETS) + "/templates/HUD/HUD.json");
         json hud = json::parse(in);
         auto& kids = hud["children"];
         // Stepping back after an erase keeps the next child from being skipped. At index 0 the
         // unsigned value wraps round, and the loop's increment brings it back to 0.
         for (size_t i = 0; i < kids.size(); ++i)
           if (kids[i]["name"] == "Light") kids.erase(i--);
         Named(s, "HUD") = hud;
       },
       "a dark-night level without its light (LightControl)"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    json scene = ShippedScene(c.level);
    c.breakIt(scene);
    std::string file = "Level_" + std::to_string(c.level);
    AssetsWithLevel copy(file, scene);
    vxtest::RunResult r = vxtest::Vexlor("--headless --frames 600 --report --level " + std::to_string(c.level) +
                                         " --assets " + copy.assets.path.string() + " --data-dir " + (copy.assets / "data"));
    std::string line = file + ".json: level refused: " + c.line + "\n";
    size_t at = r.err.find(line);
    EXPECT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(line, at + 1), std::string::npos) << "refused twice";
    // Only this one finding: the rest of the copy is as clean as the shipped level.
    size_t refusals = 0;
    // Counts the general phrase, not this case's line, so a second finding with another text is
    // noticed too.
    for (size_t p = r.err.find("level refused"); p != std::string::npos; p = r.err.find("level refused", p + 1)) ++refusals;
    EXPECT_EQ(refusals, 1u) << r.err;
    json report = json::parse(r.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_EQ(report["scene"], "Home");
  }
}

}  // namespace
