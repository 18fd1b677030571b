#include "services/rewarded_gate.h"

#include "services/analytics_service.h"
#include "services/api.h"

bool RewardedGate::Ask(RewardID id, std::function<void()> onWatched, std::function<void()> onNot) {
  if (*busy_) return false;
  *busy_ = true;
  AnalyticsService::RewardVideoAd(RewardType::Request, id);
  // The answer may come after the screen went: the gate's flag outlives it, the callers' own
  // callbacks hold references that check their owner.
  auto answer = [busy = busy_, id, onWatched = std::move(onWatched), onNot = std::move(onNot)](bool watched) {
    if (!*busy) return;  // one answer per ask
    *busy = false;
    AnalyticsService::RewardVideoAd(watched ? RewardType::Completed : RewardType::Cancel, id);
    if (watched) {
      if (onWatched) onWatched();
    } else if (onNot) {
      onNot();
    }
  };
  if (API::Exists()) API::Instance()->ShowReward(answer);
  else answer(false);
  return true;
}
