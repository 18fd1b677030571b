// The spin wheel of the shipped home screen: the free spin by the wall clock, the draw by weight
// and the landing inside the drawn segment.
#include <gtest/gtest.h>

#include <cmath>

#include "meta/home_fixture.h"
#include "meta/wheel/spin_manager.h"
#include "platform/random.h"

namespace {

const char* kFree = "Canvas/SpinPanel/Window/SpinFree";
const char* kAds = "Canvas/SpinPanel/Window/SpinAds";

class Wheel : public HomeFixture {
 protected:
  SpinManager* Open() {
    Click("Canvas/HomePanel/SpinButton");
    Run(0.2f);
    return SpinManager::Instance();
  }
};

TEST_F(Wheel, AFreeSpinThenNoneUntilTheTimerRunsOut) {
  SetClock("2027-03-01T10:00");
  StartHome();
  SpinManager* wheel = Open();
  ASSERT_TRUE(Shown(kFree));
  EXPECT_FALSE(Shown(kAds));
  Click(kFree);
  EXPECT_TRUE(wheel->isStarted);
  Run(7.f);
  ASSERT_TRUE(Shown("Canvas/SpinPanel/Window/RewardPanel"));
  Run(3.f);
  if (Shown("Canvas/SpinPanel/Window/RewardPanel/Window/NoThanks")) Click("Canvas/SpinPanel/Window/RewardPanel/Window/NoThanks");
  else Click("Canvas/SpinPanel/Window/RewardPanel/Window/GetSkin");
  Run(0.1f);
  EXPECT_FALSE(Shown(kFree));
  EXPECT_TRUE(Shown(kAds));
  EXPECT_EQ(Text("Canvas/SpinPanel/Window/Time/Text"), "02:00:00");
  Run(2.f);
  EXPECT_EQ(Text("Canvas/SpinPanel/Window/Time/Text"), "01:59:58");
  // Asking for the free spin anyway turns nothing.
  wheel->StartSpin(false);
  EXPECT_FALSE(wheel->isStarted);
  // 90 minutes later: half an hour left.
  SetClock("2027-03-01T11:30");
  ReloadHome();
  Open();
  EXPECT_FALSE(Shown(kFree));
  EXPECT_TRUE(Text("Canvas/SpinPanel/Window/Time/Text").starts_with("00:29") ||
              Text("Canvas/SpinPanel/Window/Time/Text").starts_with("00:30"));
  // A clock set back gives no spin either.
  SetClock("2027-03-01T08:00");
  ReloadHome();
  Open();
  EXPECT_FALSE(Shown(kFree));
  SetClock("2027-03-01T12:01");
  ReloadHome();
  Open();
  EXPECT_TRUE(Shown(kFree));
}

TEST_F(Wheel, TheDrawFollowsTheWeightsAndLandsInsideTheSegment) {
  StartHome();
  SpinManager* wheel = Open();
  struct Row {
    int r, segment;
  } rows[] = {{0, 0}, {23, 0}, {24, 1}, {46, 1}, {47, 2}, {48, 3}, {92, 6}, {93, 7}, {99, 7}};
  for (auto& row : rows) EXPECT_EQ(wheel->SegmentFor(row.r), row.segment) << "r = " << row.r;
  wheel->listPercentage = {0, 50, 50, 0, 0, 0, 0, 0};
  for (int r = 0; r < 100; ++r) EXPECT_NE(wheel->SegmentFor(r), 0);
  wheel->listPercentage = {10, 10};  // leaves most of r uncovered
  EXPECT_EQ(wheel->SegmentFor(80), 0);
  for (int i = 0; i < 8; ++i)
    for (int k = 0; k < 40; ++k) {
      int a = wheel->LandingAngle(i);
      EXPECT_GE(a, 45 * i + 2);
      EXPECT_LE(a, 45 * (i + 1) - 3);
    }
}

}  // namespace
