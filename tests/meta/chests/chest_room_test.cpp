// The chest room of the shipped home screen: when it opens, the keys it spends, the fixed places
// of the two best prizes, the video for three more keys, and every button on every device.
#include <gtest/gtest.h>

#include "meta/chests/chest_completed.h"
#include "meta/prize_rooms.h"
#include "meta/skins/ui_hero_preview.h"

namespace {

using prizetest::PrizeRooms;
using prizetest::Way;

// Plays the chest room through its UI paths: a test arrives on the home screen with a number of
// keys, taps chests, then compares what the room shows with the balances GameConfig stores. A tap
// spends its key at once while the prize is paid a moment later, so tests that read balances let
// time run first. Direct calls to the room's methods stand in for taps that should have no effect.
// Tests that need several arrivals run TearDown and SetUp themselves in between.
const char* kRoom = "Canvas/ChestPanel";
const char* kClose = "Canvas/ChestPanel/Window/Close";
const char* kMore = "Canvas/ChestPanel/Window/MoreKeys";
std::string ChestPath(int i) { return "Canvas/ChestPanel/Window/Chest" + std::to_string(i); }

class Chests : public PrizeRooms {
 protected:
  ChestItem* Chest(int i) { return Find(ChestPath(i))->GetComponent<ChestItem>(); }
  // Counts the key icons on screen rather than the stored keys, so a test can check that the two
  // agree.
  int KeysShown() {
    int n = 0;
    for (int k = 1; k <= 3; ++k) n += Shown("Canvas/ChestPanel/Window/Keys/Key" + std::to_string(k));
    return n;
  }
  // Opens chest i and waits until it paid.
  void OpenChest(int i) {
    Click(ChestPath(i));
    // The payout comes after the tap: a chest is still pending 0.3 s in, so balances compared
    // without this wait would miss the prize.
    Run(1.2f);
  }
  // Call it with no keys left: the button is hidden while the room still has keys to spend. It
  // ends with three keys in hand.
  void MoreKeys() {
    Click(kMore);
    WaitVideo();
  }
};

TEST_F(Chests, ThreeKeysOpenTheRoomBeforeAWordRewardAndTwoDoNot) {
  ArriveWithKeys(3, [] { HomeFlags::Get().isWordComplete = true; });
  EXPECT_TRUE(Shown(kRoom));
  EXPECT_EQ(KeysShown(), 3);
  EXPECT_TRUE(HomeFlags::Get().isWordComplete);  // the word reward waits for a later arrival
  EXPECT_FALSE(Shown(kClose));
  EXPECT_FALSE(Shown(kMore));
  // gtest runs its own TearDown when the test ends, so a TearDown called by hand must be followed
  // by a SetUp.
  TearDown();
  SetUp();
  ArriveWithKeys(2);
  EXPECT_FALSE(Shown(kRoom));
}

TEST_F(Chests, TheBestPrizesComeFourthAndSeventhOrCoinsAndHeartsWhenOwned) {
  struct Row {
    const char* name;
    bool swordsOwned, skinsOwned;
  } rows[] = {{"both prizes to win", false, false}, {"every sword owned", true, false}, {"every coin skin owned", false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The first row also throws away the SetUp gtest has just run, so that all rows start the same
    // way and no unlocked sword or skin carries over.
    TearDown();
    SetUp();
    ArriveWithKeys(3, [&row] {
      if (row.swordsOwned)
        for (int s : GameConfig::skinWeaponDefaults) GameConfig::UnlockWeapon(s);
      if (row.skinsOwned)
        for (int s : GameConfig::skinCoinDefaults) GameConfig::UnlockSkin(s);
    });
    ChestCompleted* room = ChestCompleted::Instance();
    int sword = room->skillIndex, skin = room->skinIndex;
    // A negative index means there is nothing left to win of that kind. With every sword owned,
    // skillIndex is below zero and the sword frame shows None, while the skin is still on offer.
    EXPECT_EQ(sword < 0, row.swordsOwned);
    EXPECT_EQ(skin < 0, row.skinsOwned);
    EXPECT_EQ(Shown("Canvas/ChestPanel/Window/SwordFrame/None"), row.swordsOwned);
    EXPECT_EQ(Shown("Canvas/ChestPanel/Window/SkinFrame/None"), row.skinsOwned);
    if (!row.skinsOwned) {
      EXPECT_EQ(Find("Canvas/ChestPanel/Window/SkinFrame/PreviewFire")->GetComponent<UIHeroPreview>()->shownSkin(), skin);
    }
    // Any order of chests: the fourth and seventh opened hold the prizes.
    int order[] = {9, 1, 5, 3, 7, 2, 8, 4, 6};
    // n counts the openings made before this one, so n == 3 is the fourth opening (chest 3) and n
    // == 6 the seventh (chest 8). The three starting keys are gone at n == 3 and the next three at
    // n == 6, so a full round takes two videos.
    for (int n = 0; n < 9; ++n) {
      if (GameConfig::AvailableKeys() == 0) MoreKeys();
      // Read just before the opening, so that the difference afterwards is this chest's payment
      // alone.
      float gold = GameConfig::Gold(), hearts = GameConfig::Heart(), magnet = GameConfig::MagnetTime();
      OpenChest(order[n]);
      ChestItem* c = Chest(order[n]);
      ASSERT_TRUE(c->isOpened);
      if (n == 3) {
        if (row.swordsOwned) {
          EXPECT_EQ(c->kind, ChestCompleted::kCoin);
        } else {
          EXPECT_EQ(c->kind, ChestCompleted::kSword);
          EXPECT_TRUE(GameConfig::IsUnlockedWeapon(sword));
          EXPECT_EQ(GameConfig::SelectedWeapon(), sword);
        }
      } else if (n == 6) {
        if (row.skinsOwned) {
          EXPECT_EQ(c->kind, ChestCompleted::kHeart);
        } else {
          EXPECT_EQ(c->kind, ChestCompleted::kSkin);
          EXPECT_TRUE(GameConfig::IsUnlockedSkin(skin));
          EXPECT_EQ(GameConfig::SelectedSkin(), skin);
        }
      } else {
        // The kinds are ordered with coins, hearts and magnet time first, so this rules out a skin
        // or a sword in any other opening.
        EXPECT_LE(c->kind, ChestCompleted::kMagnet);
      }
      // Coins, hearts and magnet time are paid as shown.
      std::string layer[] = {"Coin", "Heart", "Magnet", "Skin", "Sword"};
      // The kind is the index into layer, so the names must stay in the order of ChestCompleted's
      // kinds.
      EXPECT_TRUE(Shown(ChestPath(order[n]) + "/Reward/" + layer[c->kind]));
      if (c->kind == ChestCompleted::kCoin) {
        EXPECT_FLOAT_EQ(GameConfig::Gold(), gold + float(c->value));
        EXPECT_EQ(Text(ChestPath(order[n]) + "/Reward/Coin/Value/Text"), "+" + std::to_string(c->value));
      } else if (c->kind == ChestCompleted::kHeart) {
        EXPECT_FLOAT_EQ(GameConfig::Heart(), hearts + float(c->value));
      } else if (c->kind == ChestCompleted::kMagnet) {
        EXPECT_FLOAT_EQ(GameConfig::MagnetTime(), magnet + float(c->value));
        EXPECT_EQ(Text(ChestPath(order[n]) + "/Reward/Magnet/Value/Text"), "+" + std::to_string(c->value) + "s");
      }
    }
    EXPECT_EQ(room->openedCount, 9);
  }
}

TEST_F(Chests, KeysRunOutTheVideoGivesThreeAndAllNineOpenOfferNoMore) {
  ArriveWithKeys(3);
  ChestCompleted* room = ChestCompleted::Instance();
  for (int i = 1; i <= 3; ++i) {
    Click(ChestPath(i));
    room->OpenChestItem(Chest(i));  // a double tap spends one key
    // Checked without waiting for the payout: the key goes with the tap, leaving 2, 1 and 0.
    EXPECT_EQ(GameConfig::AvailableKeys(), 3 - i);
    EXPECT_EQ(KeysShown(), 3 - i);
  }
  EXPECT_EQ(room->openedCount, 3);
  EXPECT_TRUE(Shown(kClose));  // after the third opening
  EXPECT_TRUE(Shown(kMore));
  EXPECT_FALSE(Shown("Canvas/ChestPanel/Window/Choose"));
  room->OpenChestItem(Chest(4));  // no key: nothing opens
  EXPECT_FALSE(Chest(4)->isOpened);
  Click(kMore);
  room->GetKeyChest();  // tapped again while the video loads
  WaitVideo();
  EXPECT_EQ(GameConfig::AvailableKeys(), 3);
  EXPECT_EQ(KeysShown(), 3);
  EXPECT_FALSE(Shown(kMore));
  // One finished video for two taps; together with the three keys above, it shows that the second
  // tap neither started another video nor paid again.
  EXPECT_EQ(CountLines(R"("param":"Completed")"), 1);
  for (int i = 4; i <= 6; ++i) Click(ChestPath(i));
  MoreKeys();
  for (int i = 7; i <= 9; ++i) Click(ChestPath(i));
  // Lets the last openings pay out before the final state is checked.
  Run(1.2f);
  EXPECT_EQ(room->openedCount, 9);
  EXPECT_EQ(GameConfig::AvailableKeys(), 0);
  // No keys are left here either, but with all nine chests open there is nothing to spend new ones
  // on.
  EXPECT_FALSE(Shown(kMore));
  // Tapping open chests neither spends nor counts.
  for (int i = 1; i <= 9; ++i) room->OpenChestItem(Chest(i));
  EXPECT_EQ(room->openedCount, 9);
  EXPECT_FALSE(Shown(kMore));
}

TEST_F(Chests, ClosingHandsOverToTheNextPopupAndTheRoomDoesNotComeBack) {
  // Level 8 with no daily reward claimed yet makes the daily popup due, so there is one waiting
  // behind the room.
  ArriveWithKeys(3, [] { GameConfig::SetCurrentLevel(8); });
  for (int i = 1; i <= 3; ++i) Click(ChestPath(i));
  MoreKeys();  // three keys in hand again
  Click(kClose);
  EXPECT_FALSE(Shown(kRoom));
  EXPECT_EQ(GameConfig::AvailableKeys(), 3);
  EXPECT_TRUE(Shown("Canvas/DailyPanel"));  // the next popup of the arrival
  // Three keys are still in hand, enough to open the room on an arrival, so give it time to show
  // that it stays closed.
  Run(2.f);
  EXPECT_FALSE(Shown(kRoom));
  // A later arrival with the keys opens the room anew, every chest shut.
  ReloadHome();
  ASSERT_TRUE(Shown(kRoom));
  for (int i = 1; i <= 9; ++i) EXPECT_FALSE(Chest(i)->isOpened);
  EXPECT_EQ(ChestCompleted::Instance()->openedCount, 0);
}

TEST_F(Chests, LeavingWhileAChestOpensPaysItOnce) {
  ArriveWithKeys(3);
  // The first opening can pay coins, hearts or magnet time. Adding up all three lets the test
  // check the amount without knowing which it will be.
  float before = GameConfig::Gold() + GameConfig::Heart() + GameConfig::MagnetTime();
  Click(ChestPath(5));
  int value = Chest(5)->value;
  Run(0.3f);
  ASSERT_TRUE(Chest(5)->pending());
  // Reloads the scene in the middle of the opening, after the key is spent but before the prize is
  // paid.
  ASSERT_TRUE(engine->LoadSceneNow("Home"));
  // Longer than an opening takes, so a second payment would show up in the sum.
  Run(1.5f);
  EXPECT_FLOAT_EQ(GameConfig::Gold() + GameConfig::Heart() + GameConfig::MagnetTime(), before + float(value));
  EXPECT_EQ(GameConfig::AvailableKeys(), 2);
  EXPECT_EQ(vx::Log::ErrorCount(), 0);
}

TEST_F(Chests, AFrameShowsTheChestsKeysAndAnOpenedPrize) {
  ArriveWithKeys(3);
  auto shut = Frame();
  EXPECT_EQ(shut.CountSprites("sprites/meta/chest_body.svg"), 9);
  EXPECT_EQ(shut.CountSprites("sprites/meta/chest_lid.svg"), 9);
  EXPECT_EQ(shut.CountSprites("sprites/objects/chest_key.svg"), 3);
  OpenChest(1);
  auto open = Frame();
  // An opened chest is no longer drawn with this lid sprite, so nine become eight, and the spent
  // key leaves two of three.
  EXPECT_EQ(open.CountSprites("sprites/meta/chest_lid.svg"), 8);
  EXPECT_EQ(open.CountSprites("sprites/objects/chest_key.svg"), 2);
  ChestItem* c = Chest(1);
  // A first opening never holds a skin or a sword, so the other branch is magnet time, whose text
  // ends in "s".
  if (c->kind == ChestCompleted::kCoin || c->kind == ChestCompleted::kHeart)
    EXPECT_TRUE(open.HasText("+" + std::to_string(c->value)));
  else
    EXPECT_TRUE(open.HasText("+" + std::to_string(c->value) + "s"));
}

TEST_F(Chests, EveryButtonWorksOnEveryDeviceAndBackCloses) {
  for (Way way : {Way::Mouse, Way::Touch, Way::Keyboard, Way::Controller, Way::Script}) {
    SCOPED_TRACE(prizetest::WayName(way));
    TearDown();
    SetUp();
    ArriveWithKeys(3);
    // Three openings use up the three keys, which brings up the button for more.
    for (int i : {1, 9, 5}) {
      PressBy(way, ChestPath(i));
      EXPECT_TRUE(Chest(i)->isOpened) << i;
    }
    PressBy(way, kMore);
    WaitVideo();
    EXPECT_EQ(GameConfig::AvailableKeys(), 3);
    ASSERT_TRUE(Shown(kClose));
    // Mouse and touch press the close button itself; keyboard, controller and script leave through
    // the Back action, so both ways out are covered.
    if (way == Way::Mouse || way == Way::Touch) PressBy(way, kClose);
    else PressOn(way, "Back");
    EXPECT_FALSE(Shown(kRoom));
  }
}

}  // namespace
