#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/shape_renderer.h"
#include "support/test_world.h"

namespace {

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
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(dir / "scenes/Bad.json", c.text);
    vx::EngineOptions o;
    o.assetsDir = dir.path.string();
    vxtest::TestWorld world(o);
    vx::LogCapture log;
    EXPECT_EQ(world.engine.LoadSceneNow("Bad"), c.loads);
    EXPECT_GE(log.Count(vx::LogLevel::Error, c.message), 1) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    for (auto& l : log.Lines()) {
      if (l.level == vx::LogLevel::Error) {
        EXPECT_NE(l.text.find("Bad.json"), std::string::npos) << l.text;
      }
    }
    world.Frames(2);
  }
}

TEST_F(SceneLoaderTest, TemplateOverridesMergeComponentsAndChildren) {
  Write(dir / "templates/Lamp.json", R"({"name": "Lamp", "tag": "lamp",
      "components": [{"type": "ShapeRenderer", "shape": "Circle", "radius": 0.5}],
      "children": [{"name": "Glow", "components": [{"type": "ShapeRenderer", "radius": 1}]}]})");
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
  EXPECT_EQ(lamp->components().size(), 1u);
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
    auto rel = std::filesystem::relative(e.path(), world.engine.AssetPath("templates")).replace_extension("");
    EXPECT_NE(world.engine.Instantiate(rel.string(), {0, 0}), nullptr) << rel;
  }
  for (auto& name : world.engine.project().buildList) EXPECT_TRUE(world.engine.LoadSceneNow(name)) << name;
  world.Frames(3);
  for (auto& l : log.Lines()) {
    EXPECT_NE(l.level, vx::LogLevel::Error) << l.text;
  }
}

}  // namespace
