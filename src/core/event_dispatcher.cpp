#include "core/event_dispatcher.h"

#include <cstdio>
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
  cb.name_ = name ? name : "";
  if (target) {
    cb.life_ = target->Token();
    cb.watchLife_ = true;
  }
  if (fn) cb.fn_ = std::make_shared<const Fn>(std::move(fn));
  return cb;
}

void EventCallback::operator()(vx::Component* sender, const EventParam& param) const {
  if (watchLife_) {
    auto t = life_.lock();
    if (!t || !*t) throw std::runtime_error("The object of the listener has been destroyed but the bus still called it.");
  }
  if (call_) call_(target_, method_, sender, param);
  else if (fn_) (*fn_)(sender, param);
}

namespace {
// Listeners an event's list and a snapshot hold before they grow: the most a level registers
// for one event (its enemies, pooled effects and panels on the blood mode) stays under it.
constexpr size_t kListRoom = 16;
// Nested posts whose snapshots are made up front.
constexpr size_t kDepthRoom = 4;
}  // namespace

EventDispatcher::Table::Table() {
  std::map<EventID, std::vector<EventCallback>> maker;
  for (int i = 0; i < kEventCount; ++i) {
    auto it = maker.emplace(EventID(i), std::vector<EventCallback>()).first;
    it->second.reserve(kListRoom);
    spare[size_t(i)] = maker.extract(it);
  }
  snapshots.resize(kDepthRoom);
  for (auto& s : snapshots) s.reserve(kListRoom);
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
  Table& t = Current();
  auto it = t.listeners.find(id);
  if (it == t.listeners.end()) {
    size_t i = size_t(id);
    if (i < t.spare.size() && !t.spare[i].empty()) it = t.listeners.insert(std::move(t.spare[i])).position;
    else it = t.listeners.emplace(id, std::vector<EventCallback>()).first;
  }
  it->second.push_back(std::move(callback));
  // The snapshots not being walked now get room for the longer list, here rather than at its
  // next post (one being walked keeps its elements where they are).
  const size_t n = it->second.size();
  for (size_t d = size_t(t.depth); d < t.snapshots.size(); ++d)
    if (t.snapshots[d].capacity() < n) t.snapshots[d].reserve(n * 2);
}

void EventDispatcher::Drop(Table& t, std::map<EventID, std::vector<EventCallback>>::iterator it) {
  size_t i = size_t(it->first);
  if (i < t.spare.size() && t.spare[i].empty()) t.spare[i] = t.listeners.extract(it);
  else t.listeners.erase(it);
}

namespace {
// Warnings formatted on the stack: the bus posts from inside the frame.
template <class... A>
void Warn(const char* format, A... args) {
  char line[512];
  std::snprintf(line, sizeof line, format, args...);
  vx::Log::Warning(line);
}
}  // namespace

void EventDispatcher::RemoveListener(EventID id, const EventCallback& callback) {
  Table* t = Find();
  if (!t) return;
  auto& table = t->listeners;
  auto it = table.find(id);
  if (it == table.end()) {
    Warn("RemoveListener, event : %s, no listener found", EventName(id));
    return;
  }
  auto& list = it->second;
  for (auto c = list.begin(); c != list.end(); ++c)
    if (*c == callback) {
      list.erase(c);
      break;
    }
  if (list.empty()) Drop(*t, it);
}

void EventDispatcher::PostEvent(EventID id, vx::Component* sender, const EventParam& param) {
  Table& t = Current();
  if (int(id) >= 0 && int(id) < kEventCount) ++t.posts[size_t(id)];
  auto& table = t.listeners;
  auto it = table.find(id);
  if (it == table.end()) {
    Warn("PostEvent, event : %s, no listener for this event", EventName(id));
    return;
  }
  // Walks a copy taken at the start, so callbacks may add or remove listeners safely; a callback
  // that fails leaves the live list. The copy goes into a kept buffer of this nesting depth.
  // A post from a callback may grow the list of buffers: each is found again by its depth
  // (moving a buffer keeps its elements where they are).
  size_t d = size_t(t.depth);
  if (t.snapshots.size() <= d) t.snapshots.resize(d + 1);
  t.snapshots[d].assign(it->second.begin(), it->second.end());
  struct Depth {
    Table& t;
    size_t d;
    Depth(Table& table, size_t depth) : t(table), d(depth) { ++t.depth; }
    ~Depth() {
      --t.depth;
      t.snapshots[d].clear();
    }
  } depth(t, d);
  for (size_t k = 0; k < t.snapshots[d].size(); ++k) {
    const EventCallback& cb = t.snapshots[d][k];
    try {
      cb(sender, param);
    } catch (const std::exception& e) {
      Warn("Error when PostEvent : %s, message : %s", EventName(id), e.what());
      auto live = table.find(id);
      if (live == table.end()) continue;
      auto& list = live->second;
      for (auto c = list.begin(); c != list.end(); ++c)
        if (*c == cb) {
          list.erase(c);
          break;
        }
      if (list.empty()) Drop(t, live);
    }
  }
}

void EventDispatcher::ClearAllListener() {
  Table* t = Find();
  if (!t) return;
  // The entries go back to the spares with their room, for the next scene's listeners.
  while (!t->listeners.empty()) {
    auto it = t->listeners.begin();
    it->second.clear();
    Drop(*t, it);
  }
}

namespace EventDispatcherExtension {
void RegisterListener(vx::Component*, EventID id, EventCallback cb) { EventDispatcher::RegisterListener(id, std::move(cb)); }
void RemoveListener(vx::Component*, EventID id, const EventCallback& cb) { EventDispatcher::RemoveListener(id, cb); }
void PostEvent(vx::Component* c, EventID id) { EventDispatcher::PostEvent(id, c, {}); }
void PostEvent(vx::Component* c, EventID id, const EventParam& p) { EventDispatcher::PostEvent(id, c, p); }
}  // namespace EventDispatcherExtension

}  // namespace GameTool
