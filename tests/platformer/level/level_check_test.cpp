/*
 * Checks level validation from both sides: scenes written with one fault each must be refused with
 * a logged reason and a return to Home, and the real level scenes must report no problem. The
 * refusal test builds its own asset folder and engine per case and runs the check through the
 * scene-loaded hook. The second test loads real scenes and asks for the problem directly, without
 * that hook.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/scene_flow/scene_mgr.h"
#include "platformer/level/level_check.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One table row: the scene's object list and the text expected after "level refused: " in the log.
struct BrokenLevel {
  const char* name;
  json objects;
  const char* problem;
};

json Heroes() { return {{{"template", "Hero/Fire"}, {"position", {0, 0}}}, {{"template", "Hero/Ice"}, {"position", {1, 0}}}}; }
json Enemies() {
  return {{{"template", "Enemies/Fire"}, {"position", {4, 0}}}, {{"template", "Enemies/Water"}, {"position", {6, 0}}}};
}
// Flattens the lists one level, since a scene wants a single array: Heroes(), Enemies() and a list
// of one entry give five objects.
json Join(std::initializer_list<json> parts) {
  json out = json::array();
  for (auto& p : parts)
    for (auto& o : p) out.push_back(o);
  return out;
}

TEST(LevelCheck, UnplayableLevelsAreRefusedWithOneLineAndTheGameGoesHome) {
  // Each case keeps the rest of the level playable, so the expected problem is the only one to
  // report. Removing just the water enemy, for example, leaves both heroes present and only the
  // ice hero without an enemy.
  const BrokenLevel cases[] = {
      {"unknown template", Join({Heroes(), Enemies(), {{{"template", "Objects/Trampoline"}}}}), "1 bad entry"},
      {"bad value", Join({Heroes(), Enemies(), {{{"name", "X"}, {"position", "left"}}}}), "1 bad entry"},
      {"no ice hero", Join({{{{"template", "Hero/Fire"}}}, Enemies()}), "no ice hero"},
      {"no enemy for the ice hero", Join({Heroes(), {{{"template", "Enemies/Fire"}, {"position", {4, 0}}}}}),
       "no enemy for the ice hero"},
      {"key without its door", Join({Heroes(), Enemies(), {{{"template", "Objects/KeyFire"}, {"position", {2, 1}}}}}),
       "a fire key but no fire door"},
      {"lever group without a platform",
       Join({Heroes(), Enemies(),
             {{{"name", "Lever"}, {"template", "Switches/LeverPlatform"}},
              {{"name", "Red Group"}, {"template", "Switches/PlatformGroupLever"},
               {"components", {{{"type", "PlatformMoveLeverController"}, {"listLeverPlatformMove", {"Lever"}}}}}}}}),
       "switch group 'Red Group' (PlatformMoveLeverController) has switches but no target"},
      {"platform that no switch moves",
       Join({Heroes(), Enemies(), {{{"name", "Lift"}, {"template", "Switches/MovingPlatform"}}}}),
       "target 'Platform' (PlatformMoveController) belongs to no group, so no switch moves it"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    vxtest::TempDir assets;
    fs::path real = VEXLOR_SOURCE_ASSETS;
    // Everything but the scenes folder is linked, so templates are the real ones. Linking scenes
    // as well would send the Level_1.json written below into the source assets.
    for (auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "scenes") fs::create_symlink(e.path(), assets.path / e.path().filename());
    fs::create_directories(assets.path / "scenes");
    // The refused level falls back to Home, so that scene has to exist here too.
    fs::create_symlink(real / "scenes" / "Home.json", assets.path / "scenes" / "Home.json");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // engine loads it.
    std::ofstream(assets.path / "scenes" / "Level_1.json") << json{{"objects", c.objects}}.dump();

    vx::EngineOptions o;
    o.assetsDir = assets.path.string();
    vxtest::TestWorld world(o);
    // The hook has to be in place before the load, because it is what runs the check.
    world.engine.onSceneLoaded = [&](const std::string& s) { LevelCheck::OnSceneLoaded(world.engine, s); };
    vx::LogCapture log;
    world.engine.LoadSceneNow("Level_1");
    EXPECT_EQ(log.Count(vx::LogLevel::Error, "Level_1.json: level refused: " + std::string(c.problem)), 1)
        << (log.Lines().empty() ? "" : log.Lines().back().text);
    world.Seconds(3);
    EXPECT_EQ(world.engine.activeSceneName(), "Home");
    // This flag is static and outlives the case's world, so it is cleared before the next case
    // loads a scene.
    SceneMgr::isLoading = false;
  }
}

TEST(LevelCheck, TheShippedLevelsArePlayable) {
  vxtest::TestWorld world;
  for (int n = 1; n <= 10; ++n) {
    std::string name = "Level_" + std::to_string(n);
    if (!world.engine.SceneExists(name)) continue;  // authored one by one
    ASSERT_TRUE(world.engine.LoadSceneNow(name));
    EXPECT_EQ(LevelCheck::Problem(world.engine), "") << name;
  }
  // The mechanism test levels of the build list, too.
  for (const auto& name : world.engine.project().buildList) {
    // A search that may start no later than index 0 makes this a prefix test; other scenes in the
    // build list are skipped.
    if (name.rfind("Test_", 0) != 0) continue;
    ASSERT_TRUE(world.engine.LoadSceneNow(name));
    EXPECT_EQ(LevelCheck::Problem(world.engine), "") << name;
  }
}

}  // namespace
