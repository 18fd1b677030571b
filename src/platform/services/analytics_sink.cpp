#include "platform/services/analytics_sink.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "platform/log.h"

namespace vx {

namespace {
std::string& Dir() {
  static std::string dir;
  return dir;
}

void Append(nlohmann::json line) {
  if (Dir().empty()) return;
  line["t"] = Time::realtimeSinceStartup;
  std::ofstream out(AnalyticsSink::FilePath(), std::ios::app);
  if (!out) {
    static bool warned = false;
    if (!warned) Log::Warning("analytics: cannot write " + AnalyticsSink::FilePath());
    warned = true;
    return;
  }
  out << line.dump() << '\n';
}
}  // namespace

void AnalyticsSink::SetDataDir(const std::string& dir) {
  Dir() = dir;
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
  }
}

std::string AnalyticsSink::FilePath() { return Dir().empty() ? "" : Dir() + "/analytics.jsonl"; }

static std::vector<std::string>& Events() {
  static std::vector<std::string> v;
  return v;
}
static std::vector<std::string>& Attributions() {
  static std::vector<std::string> v;
  return v;
}

void AnalyticsSink::LogEvent(const std::string& name) {
  Events().push_back(name);
  Append({{"event", name}});
}

void AnalyticsSink::LogEvent(const std::string& name, const std::string& paramName, const std::string& paramValue) {
  Events().push_back(name);
  Append({{"event", name}, {"param", paramName}, {"value", paramValue}});
}

void AnalyticsSink::TrackAttribution(const std::string& token) {
  Attributions().push_back(token);
  Append({{"attribution", token}});
}

const std::vector<std::string>& AnalyticsSink::SessionEvents() { return Events(); }
const std::vector<std::string>& AnalyticsSink::SessionAttributions() { return Attributions(); }

}  // namespace vx
