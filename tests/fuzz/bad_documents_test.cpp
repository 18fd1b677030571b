// The kinds of damage the fuzzers found or probe for, one document each: every one ends in exactly
// one log line naming the file and the field, and the rest of the document still applies.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/animation/skeleton_data.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "platform/services/remote_config_service.h"
#include "platformer/level_kinds/level_progress.h"
#include "services/remote_records.h"
#include "support/test_world.h"

namespace {

// Feeds damaged text to the scene, skeleton, progress, remote config and input script readers, and
// compares what survived with what was logged. Each case carries its text and a small read
// function, which runs the real reader and boils the result down to a short string. The one test
// body then checks that string and the single log line. Readers that use the current engine rely
// on the TestWorld the test creates first. Nested(2) gives "[[]]", so large depths probe the
// parsers' nesting limit.
std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

struct BadDocument {
  const char* name;
  std::string text;
  // Reads text as its kind of file in dir; returns what the good part gave, for the check below.
  std::function<std::string(const std::string& text, vxtest::TempDir& dir)> read;
  std::string logged;  // the one line holds this (the file and the field)
  std::string kept;    // what read returned
};

// The stream closes at the end of its statement, so the file is complete when the returned path is
// opened.
std::string Write(vxtest::TempDir& dir, const std::string& name, const std::string& text) {
  std::ofstream(dir / name) << text;
  return dir / name;
}

// Joins the names of the objects that made it into the scene. An object with one bad field is
// still listed, as in "A;B;", while a document that cannot be parsed gives an empty string.
std::string Scene(const std::string& text, vxtest::TempDir& dir) {
  vx::Scene scene("bad");
  vx::SceneLoader(vx::Engine::Current()).LoadSceneFile(Write(dir, "Bad.json", text), scene);
  std::string names;
  for (auto& o : scene.objects) names += o->name + ";";
  return names;
}

// Lengths are cut to whole numbers to keep the text stable. The loader must return data even for
// an unreadable file, because the result is used without a null check.
std::string Skeleton(const std::string& text, vxtest::TempDir& dir) {
  auto data = vx::SkeletonData::LoadFile(Write(dir, "hero.json", text), "hero");
  std::string out;
  for (auto& [n, s] : data->animations) out += n + "=" + std::to_string(int(s)) + ";";
  return out;
}

// No file is written: the path is only the name expected in the log line. A rejected countdown
// reads as 0 and a rejected kind as Coin, while the level itself stays in the list.
std::string Progress(const std::string& text, vxtest::TempDir&) {
  LevelProgressData d;
  d.LoadText(text, "levels/progress.json");
  std::string out;
  for (auto& l : d.levels) out += l.scene + ":" + LevelTypeName(l.levelType) + ":" + std::to_string(int(l.timeCoundown)) + ";";
  return out;
}

// A bad member does not fail the whole record: it keeps its default and FromJson still succeeds.
// In "90/2" the magnet time is the default and the two listed skins were read. In "90/5" the skin
// list fell back to its default of five.
std::string Record(const std::string& text, vxtest::TempDir&) {
  GameRemote r;
  std::string error;
  if (!RemoteJson::FromJson(text, r, "game_remote", error)) {
    vx::Log::Warning("remote config key 'game_remote': " + error);
    return "defaults";
  }
  return std::to_string(int(r.MagnetTime)) + "/" + std::to_string(r.RescueSkinList.size());
}

std::string RemoteDoc(const std::string& text, vxtest::TempDir&) {
  std::map<std::string, std::string> values;
  std::string error;
  if (!vx::ParseRemoteDocument(text, "remote_config.json", values, error)) {
    // The parser only hands back the error text, so the helper logs it, giving the test its one
    // line to count.
    vx::Log::Warning("remote config remote_config.json: " + error);
    return "none";
  }
  return std::to_string(values.size());
}

// A script is all or nothing: the good first line does not save a file whose second line is bad.
// The error names the line, as in "play.jsonl:2".
std::string Script(const std::string& text, vxtest::TempDir& dir) {
  std::string error;
  bool ok = vx::Engine::Current().input().LoadScript(Write(dir, "play.jsonl", text), error);
  if (!ok) vx::Log::Error(error);
  return ok ? "loaded" : "refused";
}

class BadDocuments : public ::testing::TestWithParam<BadDocument> {};

TEST_P(BadDocuments, OneLineNamingFileAndFieldAndTheRestApplies) {
  const BadDocument& c = GetParam();
  vxtest::TestWorld world;
  vxtest::TempDir dir;
  // Opened last, so messages from building the world are not counted as the reader's.
  vx::LogCapture log;
  EXPECT_EQ(c.read(c.text, dir), c.kept);
  // This has to stop the test on a wrong count, because the next check reads the first line and an
  // empty log has none.
  ASSERT_EQ(log.Count(vx::LogLevel::Warning) + log.Count(vx::LogLevel::Error), 1);
  EXPECT_NE(log.Lines()[0].text.find(c.logged), std::string::npos) << log.Lines()[0].text;
}

// The numbers are valid JSON that only fail when narrowed. 1e300 fits a double but not a float.
// 4294967296 is 2^32, whose low 32 bits are all zero, so a plain cast could pass it off as 0.
// 18446744073709551615 is the largest unsigned 64-bit value and could turn into -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDocuments,
    ::testing::Values(
        BadDocument{"SceneNestedTooDeep", R"({"objects": [{"name": "A", "x": )" + Nested(100000) + "}]}", Scene,
                    "Bad.json: malformed JSON: nested deeper than 64 levels", ""},
        BadDocument{"ScenePositionPastAFloat", R"({"objects": [{"name": "A", "position": [1e300, 0]}, {"name": "B"}]})",
                    Scene, "Bad.json: objects[0] 'A'.position", "A;B;"},
        BadDocument{"SceneLayerPastAnInt", R"({"objects": [{"name": "A", "layer": 4294967296}]})", Scene,
                    "Bad.json: objects[0] 'A'.layer", "A;"},
        BadDocument{"SceneComponentFieldPastAnInt",
                    R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": 1e20}]}]})",
                    Scene, "sortingOrder", "A;"},
        BadDocument{"SkeletonLengthPastAFloat", R"({"animations": {"run": 1e300, "idle": 2}})", Skeleton,
                    "hero.json: animations.run", "idle=2;"},
        BadDocument{"SkeletonNestedTooDeep", R"({"animations": )" + Nested(5000) + "}", Skeleton,
                    "hero.json: malformed JSON: nested deeper", ""},
        BadDocument{"ProgressCountdownPastAFloat",
                    R"({"levels": [{"scene": "Level_1", "levelType": "Boom", "timeCoundown": 1e300}]})", Progress,
                    "levels/progress.json: levels[0].timeCoundown", "Level_1:Boom:0;"},
        BadDocument{"ProgressKindPastAnInt", R"({"levels": [{"scene": "Level_1", "levelType": 4294967296}]})", Progress,
                    "levels/progress.json: levels[0].levelType", "Level_1:Coin:0;"},
        BadDocument{"RecordNumberPastAFloat", R"({"MagnetTime": 1e300, "RescueSkinList": [1, 2]})", Record,
                    "member 'MagnetTime'", "90/2"},
        BadDocument{"RecordIntPastAnInt", R"({"RescueSkinList": [18446744073709551615]})", Record,
                    "member 'RescueSkinList'", "90/5"},
        BadDocument{"RemoteDocumentNestedTooDeep", R"({"a": )" + Nested(100000) + "}", RemoteDoc,
                    "remote_config.json: not valid JSON (nested deeper than 64 levels)", "none"},
        BadDocument{"ScriptLineNestedTooDeep", "{\"frame\": 0}\n{\"frame\": 1, \"axes\": " + Nested(100000) + "}\n",
                    Script, "play.jsonl:2: not a JSON object (nested deeper", "refused"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
