// The local stand-in for the analytics and attribution services: one JSON object per event,
// appended to analytics.jsonl in the data folder. Each engine has its own folder and session lists.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace vx {

class AnalyticsSink {
 public:
  // Empty: events are dropped (nothing is written). Empty is also what every engine starts with.
  static void SetDataDir(const std::string& dir);
  // "" without a folder or without an engine.
  static std::string FilePath();
  // Room for that many more events in the session lists, so the ones logged later (a level's
  // end) do not grow them in the middle of a frame.
  static void MakeRoom(std::size_t events);
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::string& paramName, const std::string& paramValue);
  static void TrackAttribution(const std::string& token);
  // What this run logged, in order (the report prints them).
  static const std::vector<std::string>& SessionEvents();
  static const std::vector<std::string>& SessionAttributions();
};

}  // namespace vx
