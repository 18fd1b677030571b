// The date and time of day. Headless runs pin it to a fixed start that advances with real
// frame time, so that two runs with the same seed and input see the same dates.
#pragma once
#include <ctime>

namespace vx {

class WallClock {
 public:
  static std::time_t Now();
  // From now on Now() is start plus the real seconds the game has run.
  static void Pin(std::time_t start);
  static void Unpin();
  static bool pinned() { return pinned_; }

 private:
  static inline bool pinned_ = false;
  static inline std::time_t start_ = 0;
};

}  // namespace vx
