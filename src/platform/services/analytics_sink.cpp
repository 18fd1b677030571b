#include "platform/services/analytics_sink.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace vx {

namespace {
// What the sink keeps for its engine.
struct AnalyticsState {
  std::string dir;
  bool warned = false;
  std::vector<std::string> events, attributions;
};
AnalyticsState& Sink() { return Engine::Current().State<AnalyticsState>(); }

void Append(nlohmann::json line) {
  AnalyticsState& s = Sink();
  if (s.dir.empty()) return;
  line["t"] = Time::realtimeSinceStartup.get();
  std::ofstream out(AnalyticsSink::FilePath(), std::ios::app);
  if (!out) {
    if (!s.warned) Log::Warning("analytics: cannot write " + AnalyticsSink::FilePath());
    s.warned = true;
    return;
  }
  out << line.dump() << '\n';
}
}  // namespace

void AnalyticsSink::SetDataDir(const std::string& dir) {
  // Without an engine nothing is written anyway; the next engine starts with none.
  if (dir.empty() && !Engine::HasCurrent()) return;
  Sink().dir = dir;
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
  }
}

std::string AnalyticsSink::FilePath() {
  if (!Engine::HasCurrent()) return "";
  const std::string& dir = Sink().dir;
  return dir.empty() ? "" : dir + "/analytics.jsonl";
}

void AnalyticsSink::LogEvent(const std::string& name) {
  Sink().events.push_back(name);
  Append({{"event", name}});
}

void AnalyticsSink::LogEvent(const std::string& name, const std::string& paramName, const std::string& paramValue) {
  Sink().events.push_back(name);
  Append({{"event", name}, {"param", paramName}, {"value", paramValue}});
}

void AnalyticsSink::TrackAttribution(const std::string& token) {
  Sink().attributions.push_back(token);
  Append({{"attribution", token}});
}

const std::vector<std::string>& AnalyticsSink::SessionEvents() { return Sink().events; }
const std::vector<std::string>& AnalyticsSink::SessionAttributions() { return Sink().attributions; }

}  // namespace vx
