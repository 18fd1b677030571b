// The date and time of day. Headless runs pin it to a fixed start that advances with real
// frame time, so that two runs with the same seed and input see the same dates. The pin belongs
// to the running engine; without one (or unpinned) it is the system's time.
#pragma once
#include <ctime>

namespace vx {

class WallClock {
 public:
  static std::time_t Now();
  // From now on Now() is start plus the real seconds the running engine has run.
  static void Pin(std::time_t start);
  static void Unpin();
  static bool pinned();
};

}  // namespace vx
