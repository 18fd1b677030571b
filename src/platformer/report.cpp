#include "platformer/report.h"

#include <algorithm>

#include "core/event_dispatcher.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/services/analytics_sink.h"
#include "platform/settings_store.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hero/player_animation_controller.h"
#include "platformer/level/game_manager.h"

namespace {
// Whether the hero's body is in the frame the engine draws now.
bool BodyDrawn(vx::Engine& e, HeroController* h) {
  if (!h->meshRenderer) return false;
  auto order = e.render().DrawOrder(false);
  return std::find(order.begin(), order.end(), h->meshRenderer) != order.end();
}

nlohmann::json HeroJson(vx::Engine& e, HeroController* h) {
  if (!h) return nullptr;
  auto p = h->transform().position();
  // Rounded so that the report reads well and compares exactly between identical runs.
  auto r = [](float v) { return std::round(double(v) * 1000.0) / 1000.0; };
  return {{"x", r(p.x)},
          {"y", r(p.y)},
          {"grounded", h->m_Grounded},
          {"dead", h->isDead},
          {"win", h->isWin},
          {"visible", BodyDrawn(e, h)},
          {"animation", h->playerAnimationControl ? h->playerAnimationControl->PlayingAnimation() : ""}};
}
}  // namespace

nlohmann::json BuildReport(vx::Engine& e) {
  nlohmann::json j;
  j["scene"] = e.activeSceneName();
  j["frames"] = vx::Time::frameCount.get();
  j["time"] = std::round(double(vx::Time::time) * 1000.0) / 1000.0;
  j["warnings"] = vx::Log::WarningCount();
  j["errors"] = vx::Log::ErrorCount();
  j["heroes"] = {{"fire", HeroJson(e, e.FindObjectOfType<FireController>(true))},
                 {"ice", HeroJson(e, e.FindObjectOfType<IceController>(true))}};
  // What is on disk, and apart from it what the store holds only in memory for now (it could not
  // write): a won level that did not reach the disk is never listed as stored.
  nlohmann::json store = nlohmann::json::object(), unsaved = nlohmann::json::object();
  auto& settings = vx::SettingsStore::Current();
  const auto pending = settings.Unsaved();
  for (auto& [k, v] : settings.All()) {
    nlohmann::json& into = pending.count(k) ? unsaved : store;
    const std::string& key = k;
    std::visit([&](auto&& x) { into[key] = x; }, v);
  }
  j["store"] = store;
  j["unsaved"] = unsaved;
  nlohmann::json events = nlohmann::json::object();
  auto& counts = GameTool::EventDispatcher::PostCounts();
  for (int i = 0; i < kEventCount; ++i) events[EventName(EventID(i))] = counts[size_t(i)];
  j["events"] = events;
  // What the last won level collected (null before a win).
  j["wonGold"] = GameManager::lastWonGold.get() >= 0 ? nlohmann::json(GameManager::lastWonGold.get()) : nlohmann::json();
  j["analytics"] = vx::AnalyticsSink::SessionEvents();
  j["attribution"] = vx::AnalyticsSink::SessionAttributions();
  return j;
}
