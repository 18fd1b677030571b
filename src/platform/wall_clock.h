// The date and time of day, one clock per engine: daily rewards, the wheel's timer and the timed
// offers all ask it. Tests and headless runs set it (--now); a window follows the system clock.
// A set clock advances with the real seconds the game runs, so timers still run down.
#pragma once
#include <ctime>
#include <string>

namespace vx {

class WallClock {
 public:
  // The clock of the running engine (the system clock when no engine runs).
  static WallClock& Current();
  // Seconds since the epoch.
  std::time_t now() const;
  // From now on the clock reads t plus the real seconds that pass.
  void Set(std::time_t t);
  void FollowSystem();
  // The running engine's clock is set (not following the system clock).
  static bool pinned() { return Current().pinned_; }

  // Shorthands on the current clock.
  static std::time_t Now() { return Current().now(); }
  static void Pin(std::time_t start) { Current().Set(start); }
  static void Unpin() { Current().FollowSystem(); }

  // Local calendar date as a number that orders like the dates: 2026-12-31 -> 20261231.
  static int DateNumber(std::time_t t);
  // Local "YYYY-MM-DD HH:MM:SS", and back; Parse also takes "YYYY-MM-DDTHH:MM[:SS]". False on bad text.
  static std::string Text(std::time_t t);
  static bool Parse(const std::string& text, std::time_t& out);

 private:
  bool pinned_ = false;
  std::time_t start_ = 0;
  float startRealtime_ = 0;
};

}  // namespace vx
