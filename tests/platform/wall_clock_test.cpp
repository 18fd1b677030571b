// The game's date and time: one clock per engine, set by tests and --now, running on with real time.
#include "platform/wall_clock.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace {

TEST(WallClock, ASetClockRunsOnWithRealTimeAndBelongsToItsEngine) {
  std::time_t t = 0;
  ASSERT_TRUE(vx::WallClock::Parse("2026-12-31T23:59:59", t));
  {
    vx::Engine engine;
    vx::WallClock::Current().Set(t);
    EXPECT_EQ(vx::WallClock::Now(), t);
    for (int i = 0; i < 130; ++i) engine.Tick(1.f / 60);
    EXPECT_EQ(vx::WallClock::Now(), t + 2);
    EXPECT_EQ(vx::WallClock::DateNumber(vx::WallClock::Now()), 20270101);
  }
  vx::Engine next;
  EXPECT_FALSE(vx::WallClock::Current().pinned());  // a new engine follows the system clock
}

TEST(WallClock, DatesOrderAcrossTheTurnOfTheYearAndTextRoundTrips) {
  std::time_t a = 0, b = 0;
  ASSERT_TRUE(vx::WallClock::Parse("2026-12-31 23:59:59", a));
  ASSERT_TRUE(vx::WallClock::Parse("2027-01-01T00:00:00", b));
  EXPECT_LT(vx::WallClock::DateNumber(a), vx::WallClock::DateNumber(b));
  std::time_t back = 0;
  ASSERT_TRUE(vx::WallClock::Parse(vx::WallClock::Text(a), back));
  EXPECT_EQ(back, a);
  for (const char* bad : {"", "yesterday", "2026-13-40", "2026-12-31T23:59x"}) EXPECT_FALSE(vx::WallClock::Parse(bad, a)) << bad;
}

}  // namespace
