/*
 * Tells the time either from the system clock or from a pinned start plus the real time since
 * then, and converts times to and from local dates and text.
 */
#include "platform/wall_clock.h"

#include <optional>

#include "platform/clock.h"
#include "platform/engine.h"

namespace vx {

WallClock& WallClock::Current() {
  if (Engine::HasCurrent()) return Engine::Current().State<WallClock>();
  static WallClock system;  // no engine: nothing pins it
  return system;
}

std::time_t WallClock::now() const {
  if (!pinned_) return std::time(nullptr);
  // Pinned at 1000 when the real time was 5.0, it reads 1002 at 7.9: the cast drops the fraction.
  return start_ + std::time_t(Time::realtimeSinceStartup - startRealtime_);
}

void WallClock::Set(std::time_t t) {
  pinned_ = true;
  start_ = t;
  startRealtime_ = Time::realtimeSinceStartup;
}

void WallClock::FollowSystem() { pinned_ = false; }

int WallClock::DateNumber(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

std::string WallClock::Text(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

bool WallClock::Parse(const std::string& text, std::time_t& out) {
  for (const char* format : {"%Y-%m-%d %H:%M:%S", "%Y-%m-%dT%H:%M:%S", "%Y-%m-%dT%H:%M", "%Y-%m-%d %H:%M"}) {
    std::tm tm{};
    const char* end = strptime(text.c_str(), format, &tm);
    // The whole text must match, so leftover characters send it on to the next format.
    if (!end || *end) continue;
    // Lets mktime work out daylight saving for that date; the zeroed field would claim standard
    // time.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == std::time_t(-1)) return false;
    out = t;
    return true;
  }
  return false;
}

}  // namespace vx
