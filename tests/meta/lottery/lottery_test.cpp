// The lottery of the shipped home screen: when the home opens it, the free box and the videos,
// the best-prize rules, what a box pays and shows, and every button on every device.
#include <gtest/gtest.h>

#include "meta/daily/daily_rewards.h"
#include "meta/home/main_menu_manager.h"
#include "meta/lottery/lottery_controller.h"
#include "meta/prize_rooms.h"
#include "platform/services/ad_network.h"

namespace {

using prizetest::PrizeRooms;
using prizetest::Way;

const char* kPanel = "Canvas/LotteryPanel";
const char* kClose = "Canvas/LotteryPanel/Window/Close";
// Boxes are numbered from 1 to 6 in the scene, and the helpers and tables below use the same
// numbers.
std::string BoxPath(int i) { return "Canvas/LotteryPanel/Window/Box" + std::to_string(i); }
std::string Free(int i) { return BoxPath(i) + "/OpenFree"; }
std::string Ads(int i) { return BoxPath(i) + "/OpenAds"; }

// Loading the home again replaces the scene's objects, so a controller or slot pointer is good for
// one arrival only. Slots are therefore looked up by path on each use, and the controller is
// fetched again after Rearrive.
class Lottery : public PrizeRooms {
 protected:
  // Arrives for the lottery and waits until its boxes take taps.
  LotteryController* Open(const std::function<void()>& before = {}) {
    ArriveForLottery(before);
    EXPECT_TRUE(Shown(kPanel));
    Run(1.8f);
    return LotteryController::Instance();
  }
  // Home again after another won sixth level.
  void Rearrive() {
    // The arrival before this one moved the current level on and used up the result, so level 12
    // and the win are both set again. The API and the stored data stay, which lets a test follow
    // the free box and the video count from visit to visit.
    GameConfig::SetCurrentLevel(12);
    HomeFlags::Get().isHome = false;
    HomeFlags::Get().isWin = true;
    ReloadHome();
    Run(1.8f);
  }
  LotterySlotController* Slot(int i) { return Find(BoxPath(i))->GetComponent<LotterySlotController>(); }
  // No skin comes out of the table, so only the best-prize rules can give one.
  void NoTableSkins(LotteryController* l) {
    // The new rate takes effect only once LoadPrizes reads the entries again.
    Find("Canvas/LotteryPanel/Prizes/Skins")->GetComponent<ItemLotteryEntry>()->config.rate = 0;
    l->LoadPrizes();
  }
  // What the box shows once open: its prize text, or "SKIN" for a skin.
  std::string Shows(int i) {
    // Looks for the one reward object that is visible. An empty string means that none is, as with
    // a closed box. "SKIN" is a word of this test and is not drawn on the screen.
    std::string b = BoxPath(i);
    if (Shown(b + "/RewardCoin")) return Text(b + "/RewardCoin/Value/Text");
    if (Shown(b + "/RewardHeart")) return Text(b + "/RewardHeart/Value/Text");
    if (Shown(b + "/RewardMagnet")) return Text(b + "/RewardMagnet/Value/Text");
    if (Shown(b + "/RewardSkin")) return "SKIN";
    return "";
  }
  // The box must hold exactly that skin, and the player must own it and already wear it. The list
  // of best prizes still to be had must be empty afterwards.
  bool BestPrize(LotteryController* l, int i, int skin) {
    LotterySlotController* s = Slot(i);
    return s->isOpen && s->typeItemLottery == TypeItemLottery::SKIN && s->valueItemLottery == skin &&
           GameConfig::IsUnlockedSkin(skin) && GameConfig::SelectedSkin() == skin && l->listIdSkinBestPrizeAvailable.empty();
  }
};

TEST_F(Lottery, OpensOnlyOnAWonSixthLevelWithTheLevelShopOn) {
  struct Row {
    const char* name;
    int level;
    bool win, home, levelShop, lottery;
  } rows[] = {
      {"won level 12", 12, true, false, true, true},
      {"won level 6", 6, true, false, true, true},
      {"won level 13", 13, true, false, true, false},
      {"lost level 12", 12, false, false, true, false},
      {"came home at level 12", 12, false, true, true, false},
      {"level shop off", 12, true, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs a fresh engine and empty storage, which gtest gives only once per test. The
    // first pass takes down the fixture gtest set up, and gtest takes down the last one.
    TearDown();
    SetUp();
    StartHome([&row, this] {
      // Set after the API has applied its own settings, which could otherwise overwrite the
      // switch.
      api->skinShopRemote.isUseLevelShop = row.levelShop;
      GameConfig::SetLevelUnLock(row.level);
      GameConfig::SetCurrentLevel(row.level);
      HomeFlags::Get().isHome = row.home;
      HomeFlags::Get().isWin = row.win;
    });
    EXPECT_EQ(Shown(kPanel), row.lottery);
    // Past level 6 a first daily reward is due; the lottery goes first.
    EXPECT_EQ(Shown("Canvas/DailyPanel"), !row.lottery);
  }
}

TEST_F(Lottery, OneFreeBoxThenVideosThePrizeIsPaidOnceAndTheWayHomeReturns) {
  LotteryController* l = Open();
  for (int i = 1; i <= 6; ++i) {
    EXPECT_TRUE(Shown(Free(i))) << i;
    EXPECT_TRUE(Shown(Ads(i))) << i;
  }
  EXPECT_FALSE(Shown(kClose));
  // The prize is drawn at random, so all three balances are noted and only the one that fits the
  // drawn type is compared.
  float gold = GameConfig::Gold(), hearts = GameConfig::Heart(), magnet = GameConfig::MagnetTime();
  Click(Free(2));
  // The free buttons are gone after the first opening, so Click would fail here. Calling the
  // handler directly tests its own guard.
  l->OpenBoxNormalClick(Slot(2));  // a double tap
  l->OpenBoxNormalClick(Slot(3));  // a second free box
  EXPECT_TRUE(GameConfig::FirstOpenFreeLottery());
  EXPECT_FALSE(Slot(3)->isOpen);
  for (int i : {1, 3, 4, 5, 6}) {
    EXPECT_FALSE(Shown(Free(i))) << i;
    EXPECT_TRUE(Shown(Ads(i))) << i;
  }
  EXPECT_TRUE(l->ready());  // a free box asks for no video
  Run(1.f);                                      // the lid lifts
  LotterySlotController* s = Slot(2);
  std::string shown = Shows(2);
  ASSERT_FALSE(shown.empty());
  // Coins and hearts read "+N" and magnet time reads "Ns", so each type has its own text and its
  // own balance.
  switch (s->typeItemLottery) {
    case TypeItemLottery::COIN:
      EXPECT_EQ(shown, "+" + std::to_string(s->valueItemLottery));
      EXPECT_FLOAT_EQ(GameConfig::Gold(), gold + float(s->valueItemLottery));
      break;
    case TypeItemLottery::HEART:
      EXPECT_EQ(shown, "+" + std::to_string(s->valueItemLottery));
      EXPECT_FLOAT_EQ(GameConfig::Heart(), hearts + float(s->valueItemLottery));
      break;
    case TypeItemLottery::MAGNET:
      EXPECT_EQ(shown, std::to_string(s->valueItemLottery) + "s");
      EXPECT_FLOAT_EQ(GameConfig::MagnetTime(), magnet + float(s->valueItemLottery));
      break;
    case TypeItemLottery::SKIN: EXPECT_TRUE(GameConfig::IsUnlockedSkin(s->valueItemLottery)); break;
  }
  // The first video opening ever holds the best prize; a double tap asks once.
  int best = l->idSkinBestPrize;
  ASSERT_GE(best, 0);
  Click(Ads(4));
  // Both calls come while the video for box 4 is still pending: neither the same box nor another
  // one may start a second video.
  l->OpenBoxClick(Slot(4));
  l->OpenBoxClick(Slot(5));
  WaitVideo();
  EXPECT_EQ(CountLines(R"("param":"Completed")"), 1);
  EXPECT_FALSE(Slot(5)->isOpen);
  EXPECT_TRUE(BestPrize(l, 4, best));
  // The free opening of box 2 is not counted; only videos move this number.
  EXPECT_EQ(GameConfig::CountRewardLottery(), 1);
  // With the best prize won, the frame shows a question mark in place of a skin.
  EXPECT_TRUE(Shown("Canvas/LotteryPanel/Window/BestPrize/Question"));
  EXPECT_EQ(Shows(4), "SKIN");
  // The way home shows a while after the boxes were set up; it brings the level's result.
  Run(3.f);
  ASSERT_TRUE(Shown(kClose));
  Click(kClose);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_TRUE(Shown("Canvas/HomePanel/CompletedBanner"));
  // Shown again on a later arrival: with the free box of the first time taken, only videos.
  Rearrive();
  ASSERT_TRUE(Shown(kPanel));
  for (int i = 1; i <= 6; ++i) {
    EXPECT_FALSE(Shown(Free(i))) << i;
    EXPECT_TRUE(Shown(Ads(i))) << i;
  }
  // The reload made a new controller, so the old pointer must not be used any more.
  l = LotteryController::Instance();
  l->OpenBoxNormalClick(Slot(1));
  EXPECT_FALSE(Slot(1)->isOpen);
  // Even a showing of videos only lets the player go.
  Run(4.f);
  EXPECT_TRUE(Shown(kClose));
}

TEST_F(Lottery, WithTheFreeFirstTimeSwitchOffEveryShowingHasOneFreeBox) {
  Open([this] { api->gameRemote.FreeLotteryFirstTime = false; });
  // The second visit runs on the same stored data, so a free box there shows that the first visit
  // did not use it up for good.
  for (int visit = 0; visit < 2; ++visit) {
    if (visit) Rearrive();
    LotteryController* l = LotteryController::Instance();
    ASSERT_TRUE(Shown(Free(1))) << visit;
    Click(Free(1));
    EXPECT_TRUE(Slot(1)->isOpen);
    l->OpenBoxNormalClick(Slot(2));
    EXPECT_FALSE(Slot(2)->isOpen) << visit;
    EXPECT_FALSE(Shown(Free(2)));
  }
}

TEST_F(Lottery, TheBestPrizeComesOnTheFirst11thAnd21stVideoAndOnAFourthBoxByVideo) {
  struct Row {
    const char* name;
    // Videos counted before this visit, stored before the scene loads.
    int storedCount;
    const char* opens;  // f free, a video, in box order
    int bestAt;         // the box (1-based) holding the best prize, 0 for none
    // Adds one for each video and none for a free box, and stops at 21: "aaafaa" from 5 gives 10,
    // and one more video at 21 leaves 21.
    int countAfter;
  } rows[] = {
      {"first video ever", 0, "a", 1, 1},
      {"11th video", 10, "a", 1, 11},
      {"21st video", 20, "a", 1, 21},
      {"past 21 the count rests", 21, "a", 0, 21},
      {"fourth box by video", 5, "faaa", 4, 8},
      {"fourth box free", 5, "aaaf", 0, 8},
      {"fourth free, later videos", 5, "aaafaa", 0, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    LotteryController* l = Open([&row, this] {
      api->gameRemote.FreeLotteryFirstTime = false;
      GameConfig::SetCountRewardLottery(row.storedCount);
    });
    // Without this, a skin drawn from the table could not be told from the best prize in the
    // checks below.
    NoTableSkins(l);
    int best = l->idSkinBestPrize;
    ASSERT_GE(best, 0);
    std::string opens = row.opens;
    // Box k + 1 is opened by the k-th letter. A visit has one free box, so a row may hold at most
    // one f. In "faaa" from 5 the videos are the 6th to the 8th, so only the rule for the fourth
    // box can give the prize.
    for (size_t k = 0; k < opens.size(); ++k) {
      int box = int(k) + 1;
      if (opens[k] == 'f') {
        Click(Free(box));
      } else {
        Click(Ads(box));
        WaitVideo();
      }
      ASSERT_TRUE(Slot(box)->isOpen) << "box " << box;
    }
    // The skin is unlocked when the reveal ends, so the last box gets time to finish before
    // ownership is checked.
    Run(1.f);
    for (size_t k = 0; k < opens.size(); ++k) {
      int box = int(k) + 1;
      bool isBest = Slot(box)->typeItemLottery == TypeItemLottery::SKIN;
      EXPECT_EQ(isBest, box == row.bestAt) << "box " << box;
    }
    if (row.bestAt) EXPECT_TRUE(BestPrize(l, row.bestAt, best));
    else EXPECT_FALSE(GameConfig::IsUnlockedSkin(best));
    EXPECT_EQ(GameConfig::CountRewardLottery(), row.countAfter);
  }
}

TEST_F(Lottery, WithEveryBestPrizeOwnedTheFrameAsksAndVideosDrawFromTheTable) {
  LotteryController* l = Open([] {
    // With these six skins owned there is no best prize left to give.
    for (int s : {10, 11, 6, 15, 8, 7}) GameConfig::UnlockSkin(s);
  });
  EXPECT_TRUE(Shown("Canvas/LotteryPanel/Window/BestPrize/Question"));
  EXPECT_FALSE(Shown("Canvas/LotteryPanel/Window/BestPrize/Characters"));
  EXPECT_TRUE(Frame().HasText("?"));
  NoTableSkins(l);
  Click(Ads(1));  // the first video ever, which would have held the best prize
  WaitVideo();
  ASSERT_TRUE(Slot(1)->isOpen);
  EXPECT_NE(Slot(1)->typeItemLottery, TypeItemLottery::SKIN);
}

TEST_F(Lottery, TheTableIsDrawnByWeightSkippingEmptyRates) {
  LotteryController* l = Open();
  // The order is that of the entries in the scene, and RandomRateReward returns an index into it.
  ASSERT_EQ(l->prizes().size(), 4u);
  EXPECT_EQ(l->prizes()[3].typeItemLottery, TypeItemLottery::SKIN);
  struct Row {
    float r;
    // The rates add up to bounds at 0.45, 0.7 and 0.95. The pairs test just below and exactly on
    // each bound: 0.449 is still entry 0, while 0.45 already belongs to entry 1.
    int entry;
  } rows[] = {{0.f, 0}, {0.449f, 0}, {0.45f, 1}, {0.699f, 1}, {0.7f, 2}, {0.949f, 2}, {0.95f, 3}, {0.999f, 3}};
  for (auto& row : rows) EXPECT_EQ(l->RandomRateReward(row.r), row.entry) << "r = " << row.r;
  Find("Canvas/LotteryPanel/Prizes/Coins")->GetComponent<ItemLotteryEntry>()->config.rate = 0;
  Find("Canvas/LotteryPanel/Prizes/Hearts")->GetComponent<ItemLotteryEntry>()->config.rate = 0.1f;
  // With coins at 0 and hearts at 0.1, hearts take 0 up to 0.1 and the third entry starts at 0.1.
  // The rates are not scaled up to fill the range, so a high draw can pass them all.
  l->LoadPrizes();
  EXPECT_EQ(l->RandomRateReward(0.05f), 1);
  EXPECT_EQ(l->RandomRateReward(0.1f), 2);
  EXPECT_EQ(l->RandomRateReward(0.5f), 0);  // past every rate: the first entry
}

TEST_F(Lottery, ABadPrizeEntryIsOneWarningAndNeverWins) {
  LotteryController* l = Open();
  // The log has to be let through first, or the captured stream would stay empty.
  vx::Log::SetQuiet(false);
  testing::internal::CaptureStderr();
  auto& hearts = Find("Canvas/LotteryPanel/Prizes/Hearts")->GetComponent<ItemLotteryEntry>()->config;
  hearts.valueReward.clear();
  l->LoadPrizes();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("'Hearts'"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // With hearts out, the entry after them starts at 0.45, so 0.5 now falls on index 2 instead of
  // 1. The indices themselves do not shift.
  EXPECT_EQ(l->RandomRateReward(0.5f), 2);
}

TEST_F(Lottery, AFrameShowsTheBoxesThenTheOpenedPrize) {
  LotteryController* l = Open();
  auto before = Frame();
  EXPECT_EQ(before.CountSprites("sprites/meta/gift_box_body.svg"), 6);
  EXPECT_EQ(before.CountSprites("sprites/meta/gift_box_lid.svg"), 6);
  EXPECT_TRUE(before.HasText("FREE"));
  // A skin has no prize text on the screen, so the text check at the end needs another kind of
  // prize.
  NoTableSkins(l);
  Click(Free(3));
  Run(1.f);
  auto after = Frame();
  EXPECT_EQ(after.CountSprites("sprites/meta/gift_box_lid.svg"), 5);  // box 3's lid is off
  EXPECT_GE(after.CountSprites("sprites/meta/prize_glow.svg"), 1);
  EXPECT_TRUE(after.HasText(Shows(3))) << Shows(3);
}

TEST_F(Lottery, LeavingWhileALidLiftsPaysThePrizeOnce) {
  LotteryController* l = Open();
  NoTableSkins(l);
  // The prize may be any of three kinds, so the balances are added up and the sum must grow by the
  // prize's value whichever it is. A skin would add nothing, which is why the table gives none
  // here.
  float before = GameConfig::Gold() + GameConfig::Heart() + GameConfig::MagnetTime();
  Click(Free(1));
  int value = Slot(1)->valueItemLottery;
  Run(0.2f);
  // At 0.2 s the lid is still lifting and the prize is not yet through, so the load below cuts the
  // reveal short.
  ASSERT_TRUE(Slot(1)->pending());
  ASSERT_TRUE(engine->LoadSceneNow("Home"));  // the scene goes mid-reveal
  // Longer than a whole reveal, so a late second payment would show up in the sum.
  Run(1.5f);
  EXPECT_FLOAT_EQ(GameConfig::Gold() + GameConfig::Heart() + GameConfig::MagnetTime(), before + float(value));
  EXPECT_EQ(vx::Log::ErrorCount(), 0);
}

TEST_F(Lottery, EveryButtonWorksOnEveryDeviceAndBackCloses) {
  for (Way way : {Way::Mouse, Way::Touch, Way::Keyboard, Way::Controller, Way::Script}) {
    SCOPED_TRACE(prizetest::WayName(way));
    TearDown();
    SetUp();
    Open([this] { api->gameRemote.FreeLotteryFirstTime = false; });
    PressBy(way, Free(5));
    EXPECT_TRUE(Slot(5)->isOpen);
    PressBy(way, Ads(2));
    WaitVideo();
    EXPECT_TRUE(Slot(2)->isOpen);
    Run(4.f);
    ASSERT_TRUE(Shown(kClose));
    // Mouse and touch have no Back action and must press the close button itself. The other
    // devices close the panel with Back, wherever the focus is.
    if (way == Way::Mouse || way == Way::Touch) {
      PressBy(way, kClose);
    } else {
      PressOn(way, "Back");
    }
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("Canvas/HomePanel/CompletedBanner"));
  }
}

}  // namespace
