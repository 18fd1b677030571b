/*
 * Finds the engine's SceneServices and supplies the fallbacks for running without one: a level
 * list that simply counts up, and events sent to the log and the analytics sink.
 */
#include "core/scene_flow/scene_services.h"

#include "core/game_config.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/analytics_sink.h"

namespace SceneServicesOf {

SceneServices* Current() {
  if (!vx::Engine::HasCurrent()) return nullptr;
  return vx::Engine::Current().FindInterface<SceneServices>();
}

const std::vector<int>& BuiltInLevelList() {
  // Built once, on first use, so the returned reference stays valid.
  static const std::vector<int> list = [] {
    std::vector<int> v;
    for (int i = 1; i <= GameConfig::totalLevel; ++i) v.push_back(i);
    return v;
  }();
  return list;
}

void LogEvent(const std::string& name) {
  if (SceneServices* s = Current()) return s->LogEvent(name);
  vx::Log::Info(name);
  vx::AnalyticsSink::LogEvent(name);
}

}  // namespace SceneServicesOf
