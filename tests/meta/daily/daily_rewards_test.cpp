// The seven-day daily reward on the shipped home screen: once per calendar day, across the turn
// of the year, nothing twice for a clock set back, and the table of gifts.
#include <gtest/gtest.h>

#include "meta/daily/daily_rewards.h"
#include "meta/home/main_menu_manager.h"
#include "meta/home_fixture.h"

namespace {

// Tests the daily reward in three ways: by playing through the popup while the clock moves, by a
// table of dates for the due check, and by a table of gifts granted directly. The first two rest
// on state kept in GameConfig: Day counts the claims made and FirstDay holds a date as a yyyymmdd
// number. The popup is decided on arrival, so a changed clock is followed by a reload of the home
// screen.
const char* kPopup = "Canvas/DailyPanel";

class Daily : public HomeFixture {
 protected:
  void Claim() {
    Run(3.1f);  // the plain claim button shows after 3 s
    Click("Canvas/DailyPanel/Window/Claim");
    // Lets the reward be paid and the popup close before a test reads the results.
    Run(3.f);
  }
};

TEST_F(Daily, OneClaimPerCalendarDayAcrossTheTurnOfTheYear) {
  SetClock("2026-12-31T23:50");
  StartHome([] {
    GameConfig::SetLevelUnLock(7);
    GameConfig::SetCurrentLevel(8);
  });
  ASSERT_TRUE(Shown(kPopup));  // never claimed, level above 6
  Claim();
  EXPECT_EQ(GameConfig::Day(), 1);
  // The date is stored as one number, year first, so later dates compare greater even across a new
  // year: 20270101 is above 20261231.
  EXPECT_EQ(GameConfig::FirstDay(), 20261231);
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 4000);
  EXPECT_FALSE(Shown(kPopup));
  ReloadHome();
  EXPECT_FALSE(Shown(kPopup));  // the same day
  // Only fifteen minutes after the first claim: the calendar date counts, not 24 hours gone by.
  SetClock("2027-01-01T00:05");
  ReloadHome();
  ASSERT_TRUE(Shown(kPopup));  // a new calendar day, though its day of the year is smaller
  Click("Canvas/DailyPanel/Window/ClaimSkin");  // day 2: skin 6
  Run(2.f);
  EXPECT_EQ(GameConfig::Day(), 2);
  EXPECT_TRUE(GameConfig::IsUnlockedSkin(6));
  EXPECT_EQ(GameConfig::SelectedSkin(), 6);
  // The player sets the clock back a day: nothing is due, nothing is paid again.
  SetClock("2026-12-31T12:00");
  ReloadHome();
  EXPECT_FALSE(Shown(kPopup));
  // Asks the rule directly as well, so the hidden popup is not the only evidence.
  EXPECT_FALSE(DailyRewards::Claimable());
  // The day after the latest claim: having set the clock back does not block later rewards.
  SetClock("2027-01-02T08:00");
  ReloadHome();
  EXPECT_TRUE(Shown(kPopup));
}

// day is the number of claims already made, and a firstDay of 0 goes with none. The rows sit on
// the edges: level 6 against 7, 23:59 against midnight, and seven claims, after which nothing is
// due however late the date.
struct DueCase {
  const char* name;
  int day, firstDay, level;
  const char* now;
  bool due;
};
// HomeFixture is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DailyDue : public HomeFixture, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DailyDue, DueByCalendarDate) {
  const DueCase& c = GetParam();
  // No home screen is started: the due check needs only the clock and the stored values.
  SetClock(c.now);
  GameConfig::SetDay(c.day);
  GameConfig::SetFirstDay(c.firstDay);
  GameConfig::SetCurrentLevel(c.level);
  EXPECT_EQ(MainMenuManager::DailyRewardDue(), c.due);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DailyDue,
    ::testing::Values(DueCase{"NeverClaimedLevel7", 0, 0, 7, "2026-06-01T10:00", true},
                      DueCase{"NeverClaimedLevel6", 0, 0, 6, "2026-06-01T10:00", false},
                      DueCase{"SameDay", 1, 20260601, 7, "2026-06-01T23:59", false},
                      DueCase{"NextDay", 1, 20260601, 7, "2026-06-02T00:00", true},
                      DueCase{"NewYear", 3, 20261231, 7, "2027-01-01T00:00", true},
                      DueCase{"ClockSetBack", 3, 20270101, 7, "2026-12-31T12:00", false},
                      DueCase{"AllSevenClaimed", 7, 20260101, 30, "2026-06-01T10:00", false}),
    [](const ::testing::TestParamInfo<DueCase>& i) { return i.param.name; });

// day counts from 0 here, so 0 is the first day's gift. before may be null, but check is called
// unguarded and must be set.
struct GiftCase {
  const char* name;
  int day;
  bool doubled;
  std::function<void()> before;
  std::function<void()> check;
};
class DailyGift : public HomeFixture, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(DailyGift, TheTableOfGifts) {
  const GiftCase& c = GetParam();
  StartHome();
  // Starting from zero makes each balance equal to the gift itself. This comes ahead of before, so
  // that a row's own setup is not overwritten.
  GameConfig::SetGold(0);
  GameConfig::SetHeart(0);
  if (c.before) c.before();
  DailyRewards::Grant(c.day, c.doubled);
  Run(3.f);
  c.check();
}

// Doubling turns 4000 coins into 8000 and 4 hearts into 8. On day 2 an owned skin 6 is replaced by
// 5000 coins; doubled, skin 5 comes into play, and with both owned the gift is 2 x 5000 = 10000
// coins.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyGift,
    ::testing::Values(
        GiftCase{"Day1", 0, false, nullptr, [] { EXPECT_FLOAT_EQ(GameConfig::Gold(), 4000); }},
        GiftCase{"Day1Doubled", 0, true, nullptr, [] { EXPECT_FLOAT_EQ(GameConfig::Gold(), 8000); }},
        GiftCase{"Day2Skin", 1, false, nullptr, [] { EXPECT_TRUE(GameConfig::IsUnlockedSkin(6)); }},
        GiftCase{"Day2SkinOwned", 1, false, [] { GameConfig::UnlockSkin(6); },
                 [] { EXPECT_FLOAT_EQ(GameConfig::Gold(), 5000); }},
        GiftCase{"Day2DoubledGivesSkin5", 1, true, [] { GameConfig::UnlockSkin(6); },
                 [] { EXPECT_EQ(GameConfig::SelectedSkin(), 5); }},
        GiftCase{"Day2DoubledBothOwned", 1, true, [] { GameConfig::UnlockSkin(6), GameConfig::UnlockSkin(5); },
                 [] { EXPECT_FLOAT_EQ(GameConfig::Gold(), 10000); }},
        GiftCase{"Day3Sword", 2, false, nullptr, [] { EXPECT_EQ(GameConfig::SelectedWeapon(), 2); }},
        GiftCase{"Day4Hearts", 3, false, nullptr, [] { EXPECT_FLOAT_EQ(GameConfig::Heart(), 4); }},
        GiftCase{"Day4Doubled", 3, true, nullptr, [] { EXPECT_FLOAT_EQ(GameConfig::Heart(), 8); }},
        GiftCase{"Day7", 6, false, nullptr,
                 [] {
                   // The last day pays a skin, hearts and coins together, so all three are
                   // checked.
                   EXPECT_EQ(GameConfig::SelectedSkin(), 8);
                   EXPECT_FLOAT_EQ(GameConfig::Heart(), 10);
                   EXPECT_FLOAT_EQ(GameConfig::Gold(), 20000);
                 }},
        GiftCase{"Day7Doubled", 6, true, nullptr,
                 [] {
                   EXPECT_FLOAT_EQ(GameConfig::Heart(), 20);
                   EXPECT_FLOAT_EQ(GameConfig::Gold(), 40000);
                 }}),
    [](const ::testing::TestParamInfo<GiftCase>& i) { return i.param.name; });

}  // namespace
