// The event bus: a table of listeners keyed by EventID. Every engine has its own table, so the
// listeners and post counts of one engine never reach the next.
#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/lifetime.h"

enum class EventID : int32_t {
  SwapPlayer = 0,
  UpdateData,
  Victory,
  UpdateCoin,
  UpdateShopSkin,
  ActiveMagnet,
  DeActiveMagnet,
  PlayerDead,
  RevivePlayer,
  WatchAd,
  BuyRemoveAds,
  BuySpecial,
  UpdateMagnetTime,
  BannerShowing,
  UpdateStickClashModeGameLevel,
  UpdateStickClashModeCharacterLevel,
  UpdateStickClashModeEnemyLevel,
  StickClashCharacterLevelUp,
  StickClashModeWinStep,
  StickClashModeWinLevel,
  StickClashModeLose,
  StickClashModeNextStep,
  StickClashModeNextLevel,
  StickClashModeReplayLevel,
  PauseGame,
  ContinueGame,
  SetSound,
  ChangeBloodMode,
};
constexpr int kEventCount = 28;
// The event's name as written in log lines ("PlayerDead").
const char* EventName(EventID id);

namespace GameTool {

// The untyped parameter: empty, or a boxed value such as a bool.
using EventParam = std::any;

// A listener bound to an object and one of its methods. Two callbacks made for the same object
// and method are equal. A callback on a destroyed component fails when called, and the bus drops it.
class EventCallback {
 public:
  using Fn = std::function<void(vx::Component* sender, const EventParam& param)>;

  template <class T>
  static EventCallback Bind(T* target, void (T::*method)(vx::Component*, const EventParam&)) {
    EventCallback cb;
    cb.target_ = target;
    static_assert(sizeof(method) <= sizeof(cb.method_));
    std::memcpy(cb.method_.data(), &method, sizeof(method));
    if constexpr (std::is_base_of_v<vx::Lifetime, T>) cb.life_ = static_cast<const vx::Lifetime*>(target)->Token();
    cb.watchLife_ = std::is_base_of_v<vx::Lifetime, T>;
    // The method is called back from the stored bytes: no closure to allocate, since pooled
    // effects bind and unbind on every use.
    cb.call_ = [](const void* t, const std::array<char, 32>& bytes, vx::Component* s, const EventParam& p) {
      void (T::*m)(vx::Component*, const EventParam&);
      std::memcpy(&m, bytes.data(), sizeof(m));
      (static_cast<T*>(const_cast<void*>(t))->*m)(s, p);
    };
    cb.targetName_ = typeid(T).name();
    return cb;
  }
  // A callback identified by its target and a name (a literal, kept as it is), for lambdas.
  static EventCallback Make(const vx::Lifetime* target, const char* name, Fn fn);

  bool operator==(const EventCallback& o) const {
    return target_ == o.target_ && method_ == o.method_ && std::strcmp(name_, o.name_) == 0;
  }
  // Calls the callback; throws when its bound object is gone.
  void operator()(vx::Component* sender, const EventParam& param) const;

 private:
  // Copied for every post (the bus walks a snapshot), so nothing here allocates when copied.
  const void* target_ = nullptr;
  std::array<char, 32> method_{};
  const char* name_ = "";
  std::weak_ptr<bool> life_;
  bool watchLife_ = false;
  void (*call_)(const void*, const std::array<char, 32>&, vx::Component*, const EventParam&) = nullptr;
  std::shared_ptr<const Fn> fn_;
  const char* targetName_ = "";
};

// Calls without an engine: nothing listens, so removing and clearing do nothing and the table
// reads empty; registering and posting need an engine.
class EventDispatcher {
 public:
  static void RegisterListener(EventID id, EventCallback callback);
  static void RemoveListener(EventID id, const EventCallback& callback);
  static void PostEvent(EventID id, vx::Component* sender, const EventParam& param = {});
  static void ClearAllListener();

  // The table itself: an event without listeners has no entry.
  static const std::map<EventID, std::vector<EventCallback>>& Listeners();
  // How often each event was posted since the start (the report prints it).
  static const std::array<long, kEventCount>& PostCounts();
  static void ResetPostCounts();

 private:
  struct Table {
    // Made when the first scene registers: every event's entry and the snapshots get their
    // room then, so the listeners that come and go in play find it ready.
    Table();
    std::map<EventID, std::vector<EventCallback>> listeners;
    std::array<long, kEventCount> posts{};
    // The entry of an event that lost its last listener, kept with its list's room for the
    // next one to register: pooled effects come and go all level long.
    std::array<std::map<EventID, std::vector<EventCallback>>::node_type, kEventCount> spare;
    // The snapshots PostEvent walks, one per nesting depth, kept for their room.
    std::vector<std::vector<EventCallback>> snapshots;
    int depth = 0;
  };
  static void Drop(Table& t, std::map<EventID, std::vector<EventCallback>>::iterator it);
  // The running engine's table; null without an engine.
  static Table* Find();
  static Table& Current();
};

// The forms called on a component; the component becomes the sender.
namespace EventDispatcherExtension {
void RegisterListener(vx::Component* component, EventID id, EventCallback callback);
void RemoveListener(vx::Component* component, EventID id, const EventCallback& callback);
void PostEvent(vx::Component* component, EventID id);
void PostEvent(vx::Component* component, EventID id, const EventParam& param);
}  // namespace EventDispatcherExtension

}  // namespace GameTool
