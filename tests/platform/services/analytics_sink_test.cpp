// The analytics file as the service reads it: one JSON object per event, keys in order, written
// byte for byte as the JSON library writes them, whatever the text and the time.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/analytics_sink.h"
#include "support/test_world.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AnalyticsSink, WritesEachLineAsTheJsonLibraryWould) {
  struct Row {
    const char* name;
    std::string event, param, value;  // param empty: an event alone
    float t;
  };
  const std::string longText(700, 'x');
  const Row rows[] = {
      {"plain", "Lv_Com5", "", "", 0.f},
      {"with a parameter", "ChannelFollow", "SkinShop", "RequestRandom", 0.0166666675f},
      {"quotes and backslashes", "say \"hi\"", "a\\b", "\"", 1.5f},
      {"control characters", "tab\there\nnew", "\b\f\r", std::string("\x01\x1f\x7f", 3), 12345.678f},
      {"a long line, then short ones", longText, longText, longText, 3.4666641f},
      {"short after long", "a", "", "", 100.f},
      {"empty texts", "", "", "", 1e-7f},
      {"UTF-8", "caf\xc3\xa9", "\xf0\x9f\x94\xa5", "\xe2\x82\xac", 2.5e9f},
      {"a huge time", "late", "", "", 3.0e38f},
  };
  vxtest::TestWorld world;
  vxtest::TempDir dir;
  vx::AnalyticsSink::SetDataDir(dir.path.string());
  std::string expected;
  for (const Row& row : rows) {
    world.engine.clock().realtimeSinceStartup = row.t;
    nlohmann::json j = {{"event", row.event}};
    if (row.param.empty()) {
      vx::AnalyticsSink::LogEvent(row.event);
    } else {
      vx::AnalyticsSink::LogEvent(row.event, row.param, row.value);
      j["param"] = row.param;
      j["value"] = row.value;
    }
    j["t"] = row.t;
    expected += j.dump() + "\n";
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ReadAll(vx::AnalyticsSink::FilePath()), expected);
  }
  world.engine.clock().realtimeSinceStartup = 7.25f;
  vx::AnalyticsSink::TrackAttribution("a1b2\"c3");
  expected += nlohmann::json({{"attribution", "a1b2\"c3"}, {"t", 7.25f}}).dump() + "\n";
  EXPECT_EQ(ReadAll(vx::AnalyticsSink::FilePath()), expected);
  EXPECT_EQ(vx::AnalyticsSink::SessionEvents().size(), std::size(rows));
}

TEST(AnalyticsSink, AFileThatCannotBeWrittenIsSaidOnceAndTheSessionGoesOn) {
  vxtest::TestWorld world;
  vxtest::TempDir dir;
  vx::AnalyticsSink::SetDataDir(dir.path.string());
  // A folder where the file should be: it cannot be opened for writing.
  std::filesystem::create_directories(vx::AnalyticsSink::FilePath());
  vx::LogCapture log;
  vx::AnalyticsSink::LogEvent("one");
  vx::AnalyticsSink::LogEvent("two", "p", "v");
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "analytics: cannot write " + vx::AnalyticsSink::FilePath()), 1);
  EXPECT_EQ(vx::AnalyticsSink::SessionEvents(), (std::vector<std::string>{"one", "two"}));
  // Moved away between events: the next one makes the file again.
  std::filesystem::remove(vx::AnalyticsSink::FilePath());
  vx::AnalyticsSink::LogEvent("three");
  EXPECT_NE(ReadAll(vx::AnalyticsSink::FilePath()).find(R"("event":"three")"), std::string::npos);
}

}  // namespace
