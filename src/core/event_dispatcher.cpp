#include "core/event_dispatcher.h"

#include <stdexcept>

#include "platform/engine.h"
#include "platform/log.h"

namespace {
const char* const kEventNames[kEventCount] = {
    "SwapPlayer", "UpdateData", "Victory", "UpdateCoin", "UpdateShopSkin", "ActiveMagnet", "DeActiveMagnet",
    "PlayerDead", "RevivePlayer", "WatchAd", "BuyRemoveAds", "BuySpecial", "UpdateMagnetTime", "BannerShowing",
    "UpdateStickClashModeGameLevel", "UpdateStickClashModeCharacterLevel", "UpdateStickClashModeEnemyLevel",
    "StickClashCharacterLevelUp", "StickClashModeWinStep", "StickClashModeWinLevel", "StickClashModeLose",
    "StickClashModeNextStep", "StickClashModeNextLevel", "StickClashModeReplayLevel", "PauseGame", "ContinueGame",
    "SetSound", "ChangeBloodMode"};
}

const char* EventName(EventID id) {
  int i = int(id);
  return i >= 0 && i < kEventCount ? kEventNames[i] : "Unknown";
}

namespace GameTool {

EventCallback EventCallback::Make(const vx::Lifetime* target, const char* name, Fn fn) {
  EventCallback cb;
  cb.target_ = target;
  cb.name_ = name;
  if (target) {
    cb.life_ = target->Token();
    cb.watchLife_ = true;
  }
  cb.fn_ = std::move(fn);
  return cb;
}

void EventCallback::operator()(vx::Component* sender, const EventParam& param) const {
  if (watchLife_) {
    auto t = life_.lock();
    if (!t || !*t) throw std::runtime_error("The object of the listener has been destroyed but the bus still called it.");
  }
  if (fn_) fn_(sender, param);
}

EventDispatcher::Table* EventDispatcher::Find() {
  return vx::Engine::HasCurrent() ? &vx::Engine::Current().State<Table>() : nullptr;
}
EventDispatcher::Table& EventDispatcher::Current() { return vx::Engine::Current().State<Table>(); }

const std::map<EventID, std::vector<EventCallback>>& EventDispatcher::Listeners() {
  static const std::map<EventID, std::vector<EventCallback>> none;
  Table* t = Find();
  return t ? t->listeners : none;
}

const std::array<long, kEventCount>& EventDispatcher::PostCounts() {
  static const std::array<long, kEventCount> none{};
  Table* t = Find();
  return t ? t->posts : none;
}
void EventDispatcher::ResetPostCounts() {
  if (Table* t = Find()) t->posts.fill(0);
}

void EventDispatcher::RegisterListener(EventID id, EventCallback callback) {
  Current().listeners[id].push_back(std::move(callback));
}

void EventDispatcher::RemoveListener(EventID id, const EventCallback& callback) {
  Table* t = Find();
  if (!t) return;
  auto& table = t->listeners;
  auto it = table.find(id);
  if (it == table.end()) {
    vx::Log::Warning(std::string("RemoveListener, event : ") + EventName(id) + ", no listener found");
    return;
  }
  auto& list = it->second;
  for (auto c = list.begin(); c != list.end(); ++c)
    if (*c == callback) {
      list.erase(c);
      break;
    }
  if (list.empty()) table.erase(it);
}

void EventDispatcher::PostEvent(EventID id, vx::Component* sender, const EventParam& param) {
  Table& t = Current();
  if (int(id) >= 0 && int(id) < kEventCount) ++t.posts[size_t(id)];
  auto& table = t.listeners;
  auto it = table.find(id);
  if (it == table.end()) {
    vx::Log::Warning(std::string("PostEvent, event : ") + EventName(id) + ", no listener for this event");
    return;
  }
  // Walks a copy taken at the start, so callbacks may add or remove listeners safely; a callback
  // that fails leaves the live list.
  std::vector<EventCallback> snapshot = it->second;
  for (auto& cb : snapshot) {
    try {
      cb(sender, param);
    } catch (const std::exception& e) {
      vx::Log::Warning(std::string("Error when PostEvent : ") + EventName(id) + ", message : " + e.what());
      auto live = table.find(id);
      if (live == table.end()) continue;
      auto& list = live->second;
      for (auto c = list.begin(); c != list.end(); ++c)
        if (*c == cb) {
          list.erase(c);
          break;
        }
      if (list.empty()) table.erase(live);
    }
  }
}

void EventDispatcher::ClearAllListener() {
  if (Table* t = Find()) t->listeners.clear();
}

namespace EventDispatcherExtension {
void RegisterListener(vx::Component*, EventID id, EventCallback cb) { EventDispatcher::RegisterListener(id, std::move(cb)); }
void RemoveListener(vx::Component*, EventID id, const EventCallback& cb) { EventDispatcher::RemoveListener(id, cb); }
void PostEvent(vx::Component* c, EventID id) { EventDispatcher::PostEvent(id, c, {}); }
void PostEvent(vx::Component* c, EventID id, const EventParam& p) { EventDispatcher::PostEvent(id, c, p); }
}  // namespace EventDispatcherExtension

}  // namespace GameTool
