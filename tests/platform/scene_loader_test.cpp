/*
 * Feeds the scene loader JSON written to a temporary folder as well as the shipped assets, then
 * judges it by the objects it builds and the error lines it logs. Tests that need their own
 * templates or project file point the engine's assets folder at the temporary one before the world
 * is made; the others run on the shipped project and hand the loader a scene file by its path. A
 * log capture is set up after the world and before the load under test, so its counts belong to
 * that load.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/tags.h"

#include "platform/render/shape_renderer.h"
#include "support/test_world.h"

namespace {

// The parent folders are made first because a file stream does not create them. The stream is a
// temporary that closes at the end of its statement, so the text is on disk before the loader
// opens it, and a second call with the same path replaces the old text.
void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

struct BadScene {
  const char* name;
  const char* text;
  const char* message;  // part of the one error line
  bool loads;           // the scene still loads (bad entries are skipped)
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  vxtest::TempDir dir;
  void SetUp() override {
    Write(dir / "templates/Crate.json",
          R"({"name": "Crate", "components": [{"type": "ShapeRenderer", "size": [1, 1]}]})");
    // A template that is its own child: expanding it would never end without a depth limit, which
    // the "nested too deeply" case relies on.
    Write(dir / "templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
  }
};

TEST_F(SceneLoaderTest, BadFilesAndFieldsAreReportedWithFileAndFieldAndNeverCrash) {
  const BadScene cases[] = {
      {"malformed", R"({"objects": [ {"name": "A" ]})", "malformed JSON", false},
      {"not a scene", R"([1, 2])", "\"objects\" list", false},
      {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "NoSuch"}]}]})",
       "objects[0] 'A'.components[0]: unknown component \"NoSuch\"", true},
      {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "ShapeRenderer", "sise": [1, 1]}]}]})",
       "(ShapeRenderer): unknown field \"sise\"", true},
      {"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "ShapeRenderer", "size": "big"}]}]})",
       "(ShapeRenderer).size: expected [x, y]", true},
      {"bad enum", R"({"objects": [{"name": "A", "components": [{"type": "ShapeRenderer", "shape": "Star"}]}]})",
       "(ShapeRenderer).shape: expected one of", true},
      {"unknown template", R"({"objects": [{"template": "Nope"}]})", "unknown template \"Nope\"", true},
      {"self-including template", R"({"objects": [{"template": "Loop"}]})", "nested too deeply", true},
      {"unknown object field", R"({"objects": [{"name": "A", "colour": 1}]})", "unknown object field \"colour\"", true},
      {"bad layer", R"({"objects": [{"name": "A", "layer": "Sky"}]})", "'A'.layer: expected a layer", true},
  };
  // Each case overwrites the same Bad.json and gets a new world, so nothing loaded for one case
  // can help or hide the next.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(dir / "scenes/Bad.json", c.text);
    vx::EngineOptions o;
    o.assetsDir = dir.path.string();
    vxtest::TestWorld world(o);
    vx::LogCapture log;
    EXPECT_EQ(world.engine.LoadSceneNow("Bad"), c.loads);
    // Further error lines are allowed here, as one mistake may lead to others. The message text is
    // evaluated only on failure, when there may be no line at all, hence the check before taking
    // the first.
    EXPECT_GE(log.Count(vx::LogLevel::Error, c.message), 1) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // Every error has to name the scene file, even one that arises inside a template, so that the
    // Loop case leads back to the scene that used it.
    for (auto& l : log.Lines()) {
      if (l.level == vx::LogLevel::Error) {
        EXPECT_NE(l.text.find("Bad.json"), std::string::npos) << l.text;
      }
    }
    // Runs frames after failed loads too: whatever the loader left behind must survive being
    // ticked.
    world.Frames(2);
  }
}

TEST_F(SceneLoaderTest, TemplateOverridesMergeComponentsAndChildren) {
  // Declares the tag before the engine starts; an undeclared one would be reported and the lamp
  // would stay "Untagged".
  Write(dir / "project.json", R"({"tags": ["lamp"]})");
  Write(dir / "templates/Lamp.json", R"({"name": "Lamp", "tag": "lamp",
      "components": [{"type": "ShapeRenderer", "shape": "Circle", "radius": 0.5}],
      "children": [{"name": "Glow", "components": [{"type": "ShapeRenderer", "radius": 1}]}]})");
  // Components are matched with the template's by type and children by name. So the second
  // ShapeRenderer changes the radius from 0.5 to 2 on the existing one, Glow goes from 1 to 4, and
  // Extra, which matches nothing, is added.
  Write(dir / "scenes/Room.json", R"({"objects": [{"template": "Lamp", "name": "Big Lamp", "position": [2, 3],
      "components": [{"type": "ShapeRenderer", "radius": 2}],
      "children": [{"name": "Glow", "components": [{"type": "ShapeRenderer", "radius": 4}]}, {"name": "Extra"}]}]})");
  vx::EngineOptions o;
  o.assetsDir = dir.path.string();
  vxtest::TestWorld world(o);
  ASSERT_TRUE(world.engine.LoadSceneNow("Room"));
  auto* lamp = world.engine.Find("Big Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->tag, "lamp");
  auto* shape = lamp->GetComponent<vx::ShapeRenderer>();
  EXPECT_EQ(shape->shape, vx::ShapeRenderer::Shape::Circle);  // kept from the template
  EXPECT_FLOAT_EQ(shape->radius, 2);                          // overridden
  // Still one component: the override was merged into the template's, not added beside it.
  EXPECT_EQ(lamp->components().size(), 1u);
  // Two children, the template's Glow and the new Extra; an unmatched Glow would make three.
  ASSERT_EQ(lamp->transform().childCount(), 2);
  EXPECT_FLOAT_EQ(lamp->transform().Find("Glow")->gameObject().GetComponent<vx::ShapeRenderer>()->radius, 4);
  EXPECT_NE(lamp->transform().Find("Extra"), nullptr);
}

TEST_F(SceneLoaderTest, EveryShippedSceneAndTemplateLoadsWithoutErrors) {
  vxtest::TestWorld world;
  vx::LogCapture log;
  // Pieces of a level expect the level's managers beside them.
  ASSERT_NE(world.engine.Instantiate("Level/Managers", {0, 0}), nullptr);
  for (auto& e : std::filesystem::recursive_directory_iterator(world.engine.AssetPath("templates"))) {
    if (e.path().extension() != ".json") continue;
    // A template is named by its path below the templates folder without the extension, so
    // Level/Managers.json becomes "Level/Managers".
    auto rel = std::filesystem::relative(e.path(), world.engine.AssetPath("templates")).replace_extension("");
    EXPECT_NE(world.engine.Instantiate(rel.string(), {0, 0}), nullptr) << rel;
  }
  for (auto& name : world.engine.project().buildList) EXPECT_TRUE(world.engine.LoadSceneNow(name)) << name;
  world.Frames(3);
  // Read only after the frames have run, so errors from building the templates, loading the scenes
  // and the first updates all count. Warnings are let through.
  for (auto& l : log.Lines()) {
    EXPECT_NE(l.level, vx::LogLevel::Error) << l.text;
  }
}

TEST_F(SceneLoaderTest, EveryTagInTheShippedScenesAndTemplatesIsDeclared) {
  vxtest::TestWorld world;
  const auto& project = world.engine.project();
  // The game's constants and the loader read the same list.
  std::set<std::string> generated(std::begin(Tags::All), std::end(Tags::All));
  // Compared as sets, so order and repeats do not matter, but a tag found on one side only fails.
  EXPECT_EQ(generated, std::set<std::string>(project.tags.begin(), project.tags.end()));
  // Every object written in a shipped file, nested ones and template overrides included.
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& v,
                                                                            const std::string& file) {
    // Goes through the raw JSON rather than built objects, so a tag that a later override replaces
    // is still checked. A "tag" key counts at any depth, but only when its value is a string.
    if (v.is_object()) {
      if (auto t = v.find("tag"); t != v.end() && t->is_string()) {
        EXPECT_TRUE(project.TagDeclared(t->get<std::string>())) << file << ": " << *t;
      }
      for (auto& [k, x] : v.items()) walk(x, file);
    } else if (v.is_array()) {
      for (auto& x : v) walk(x, file);
    }
  };
  int files = 0;
  for (const char* folder : {"scenes", "templates"})
    for (auto& e : std::filesystem::recursive_directory_iterator(world.engine.AssetPath(folder))) {
      if (e.path().extension() != ".json") continue;
      std::ifstream in(e.path());
      walk(nlohmann::json::parse(in), e.path().string());
      ++files;
    }
  // Keeps the test from passing because the folders were nearly empty and there was little to
  // check.
  EXPECT_GT(files, 20);
}

struct TaggedObject {
  const char* name;
  const char* scene;     // a scene file using the shipped project and templates
  const char* object;    // the object's name
  const char* where;     // how the error line names the object
  const char* tag;       // the undeclared tag, or "" when every tag is declared
  const char* expected;  // the object's tag once loaded
};

TEST_F(SceneLoaderTest, AnUndeclaredTagIsOneErrorNamingFileObjectAndTagAndTheObjectStaysUntagged) {
  const TaggedObject cases[] = {
      {"misspelt on an object", R"({"objects": [{"name": "Pool", "tag": "water"}]})", "Pool", "'Pool'", "water", "Untagged"},
      {"over a template", R"({"objects": [{"template": "Objects/KeyFire", "name": "Red Key", "tag": "Key Fire"}]})",
       "Red Key", "'Red Key'", "Key Fire", "Untagged"},
      {"on a child", R"({"objects": [{"name": "Room", "children": [{"name": "Lava", "tag": "lava"}]}]})",
       "Lava", "'Room'.children[0] 'Lava'", "lava", "Untagged"},
      {"declared", R"({"objects": [{"name": "Pool", "tag": "watter"}]})", "Pool", "'Pool'", "", "watter"},
      {"case matters", R"({"objects": [{"name": "Crate", "tag": "Box"}]})", "Crate", "'Crate'", "Box", "Untagged"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    vxtest::TestWorld world;  // the shipped project.json
    std::string file = dir / "scenes/Tagged.json";
    Write(file, c.scene);
    vx::LogCapture log;
    vx::SceneLoader loader(world.engine);
    // The loader takes the path directly, so the scene can lie in the temporary folder while its
    // tags and templates come from the shipped project.
    ASSERT_TRUE(loader.LoadSceneFile(file, world.engine.activeScene()));
    std::vector<std::string> errors;
    for (auto& l : log.Lines())
      if (l.level == vx::LogLevel::Error) errors.push_back(l.text);
    if (*c.tag) {
      // Stops the test here on a wrong count, since the checks below read the first error.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(file + ": "), std::string::npos) << errors[0];
      // A nested object is named by its way down from the root, such as 'Room'.children[0] 'Lava',
      // not by its own name alone.
      EXPECT_NE(errors[0].find(c.where), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find("undeclared tag \"" + std::string(c.tag) + "\""), std::string::npos) << errors[0];
    } else {
      EXPECT_TRUE(errors.empty()) << errors[0];
    }
    vx::GameObject* o = nullptr;
    // The scene's list is flat and holds children as well, which is how Lava is found under Room.
    // The scene keeps ownership; the pointer is only borrowed.
    for (auto& obj : world.engine.activeScene().objects)
      if (obj->name == c.object) o = obj.get();
    ASSERT_NE(o, nullptr);
    // An undeclared tag written over a template also ends as "Untagged"; the object does not fall
    // back to a tag from the template.
    EXPECT_EQ(o->tag, c.expected);
  }
}

// Later copies of a template and later loads of a scene are built from what the first build kept:
// each copy still gets its own objects, its references point into itself, overrides of nested
// fields land, a bad field is reported on every build, and a scene file edited between two loads
// is read again.
TEST_F(SceneLoaderTest, CopiesBuiltFromKeptTemplatesAndScenesMatchTheFirstBuild) {
  vxtest::TestWorld world;  // the shipped templates
  // One loader serves the whole test, so the later builds can draw on what the earlier ones kept.
  vx::SceneLoader loader(world.engine);
  vx::Scene& scene = world.engine.activeScene();
  std::vector<nlohmann::json> copies;
  for (int i = 0; i < 3; ++i) {
    vx::GameObject* saw = loader.BuildTemplate("Objects/Saw", scene, nullptr);
    ASSERT_NE(saw, nullptr);
    // Serialized to plain JSON, so whole object trees can be compared by value. All three copies
    // stay in the scene together, which gives a wrong reference another copy to point at.
    copies.push_back(vx::SceneLoader::Serialize(*saw));
  }
  for (auto& copy : copies) {
    EXPECT_EQ(copy, copies[0]);
    // Paths relative to the copy's root: the references point into this copy, not the first.
    EXPECT_EQ(copy["components"][0]["saw"], "Blade");
    auto& blade = copy["children"][0];
    ASSERT_EQ(blade["name"], "Blade");
    // Without this flag a Blade that lost its SawAttack would skip the reference checks and pass.
    bool found = false;
    for (auto& c : blade["components"])
      if (c["type"] == "SawAttack") {
        found = true;
        EXPECT_EQ(c["bloodLook"], "Blade/Blood");
        EXPECT_EQ(c["spriteRenderer"], "Blade/Picture");
      }
    EXPECT_TRUE(found);
  }

  std::string file = dir / "scenes/Saws.json";
  // Only the speed differs between texts. The unknown field "sise" is there on purpose, to see
  // that the error comes back on each load.
  auto sceneText = [](int speed) {
    return R"({"objects": [{"template": "Objects/Saw", "name": "Fast Saw", "position": [3, 1],
        "components": [{"type": "Saw", "speedMove": )" + std::to_string(speed) + R"(, "sise": 2}],
        "children": [{"name": "Blade", "components": [{"type": "HazardLook", "count": 3}]}]}]})";
  };
  // Loads the file into a scene of its own and returns the root object as JSON, a value that
  // outlives the scene. The caller passes a new capture each time because exactly one error is
  // expected per load.
  auto load = [&](vx::LogCapture& log) {
    vx::Scene loaded("Saws");
    EXPECT_TRUE(loader.LoadSceneFile(file, loaded));
    EXPECT_EQ(log.Count(vx::LogLevel::Error, file + ": objects[0] 'Fast Saw'.components[0] (Saw): unknown field \"sise\""), 1);
    EXPECT_EQ(log.Count(vx::LogLevel::Error, ""), 1);
    // Children are in this list too, so the root is picked by having no parent. The empty JSON
    // below gives the lambda the same return type on both paths and makes the later comparisons
    // fail if no root was built.
    for (auto& o : loaded.objects)
      if (!o->transform().parent()) return vx::SceneLoader::Serialize(*o);
    return nlohmann::json();
  };
  Write(file, sceneText(5));
  std::vector<nlohmann::json> loads;
  for (int i = 0; i < 2; ++i) {
    vx::LogCapture log;
    loads.push_back(load(log));
  }
  // The second load, made with the file unchanged, must equal the first.
  EXPECT_EQ(loads[1], loads[0]);
  auto& fast = loads[0];
  EXPECT_EQ(fast["name"], "Fast Saw");
  EXPECT_EQ(fast["components"][0]["speedMove"], 5);
  // Compared with a plain copy of the template, so the test holds whatever number the shipped Saw
  // uses.
  EXPECT_EQ(fast["components"][0]["speedRotate"], copies[0]["components"][0]["speedRotate"]);  // kept
  // The scene overrides one field of a component on a child, so this shows that the merge reaches
  // below the root and leaves the component's other fields alone.
  for (auto& c : fast["children"][0]["components"])
    if (c["type"] == "HazardLook") {
      EXPECT_EQ(c["count"], 3);                                                      // overridden
      EXPECT_EQ(c["sortingOrder"], 5);                                               // kept
    }
  // Same path and same length, since only the digit 5 becomes 7: reuse decided by name or file
  // size alone would still return 5.
  Write(file, sceneText(7));
  vx::LogCapture log;
  EXPECT_EQ(load(log)["components"][0]["speedMove"], 7);
}

}  // namespace
