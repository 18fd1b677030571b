// One rewarded placement as every screen offers it: log the request, show the video, grant only
// when it was watched, and ask nothing again while an answer is still out. Every screen's rewarded
// button goes through one of these.
#pragma once
#include <functional>
#include <memory>

#include "services/reward_id.h"

class RewardedGate {
 public:
  // Asks for the video of placement id; onWatched runs only on a watched video, onNot otherwise
  // (closed early, none available). Returns false, doing nothing, while an earlier ask is out.
  bool Ask(RewardID id, std::function<void()> onWatched, std::function<void()> onNot = nullptr);
  bool busy() const { return *busy_; }

 private:
  std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
};
