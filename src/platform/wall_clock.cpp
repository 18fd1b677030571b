#include "platform/wall_clock.h"

#include "platform/clock.h"

namespace vx {
std::time_t WallClock::Now() {
  return pinned_ ? start_ + std::time_t(Time::realtimeSinceStartup) : std::time(nullptr);
}
void WallClock::Pin(std::time_t start) {
  pinned_ = true;
  start_ = start;
}
void WallClock::Unpin() { pinned_ = false; }
}  // namespace vx
