// The tower rules on the shipped scene over small levels of the test's own: fights, every item,
// reach, the win, the coins, the layout and the camera, the replay past the last level, hints.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/scene_flow/home_flags.h"
#include "meta/home/main_menu_manager.h"
#include "modes/arena/arena_characters.h"
#include "modes/arena/arena_fixture.h"
#include "modes/arena/arena_items.h"
#include "modes/arena/arena_text_renderer.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_text.h"


namespace {

using arenatest::Hand;
using arenatest::Move;
using nlohmann::json;

// A room as the level JSON spells it. The extra pair of braces around the fighter makes
// listCharacterOfRoom an array holding one object; with one pair fewer it would become a plain
// object.
json P(int d) { return {{"characterType", "PLAYER"}, {"totalDameOfRoom", d}, {"listCharacterOfRoom", {{{"characterType", "PLAYER"}, {"damage", d}}}}}; }
// Shared by the three kinds of opponent below. The room's total and its single fighter's damage
// get the same number, so a fight on the total and a label on the fighter agree at the start.
json Fighters(const char* kind, int d) {
  return {{"characterType", kind}, {"totalDameOfRoom", d}, {"listCharacterOfRoom", {{{"characterType", kind}, {"spawnDirection", "Right"}, {"damage", d}}}}};
}
json E(int d) { return Fighters("ENEMY", d); }
json B(int d) { return Fighters("BOSS", d); }
json R(int d) { return Fighters("ENEMYREDUCINGDAME", d); }
// An item room carries typeOfRoom and no fighters. The colour matters only to levers and spikes,
// which are matched by it, so other items leave it at "None".
json I(const char* type, int v, const char* color = "None") {
  return {{"typeOfRoom", "ITEM"}, {"itemOfRoom", {{"itemType", type}, {"value", v}, {"itemColor", color}}}};
}
// Nesting, from outside in: levels, towers, rooms from the bottom up. A tower's id is its index,
// so Move {1, 0} in a test is the lowest room of the second tower listed.
std::string Levels(const std::vector<std::vector<std::vector<json>>>& levels) {
  json list = json::array();
  for (auto& towers : levels) {
    json ts = json::array();
    for (size_t t = 0; t < towers.size(); ++t) ts.push_back({{"towerId", int(t)}, {"listRoomOfTower", towers[t]}});
    list.push_back({{"listTower", ts}});
  }
  return json{{"listArenaLevelInfo", list}}.dump();
}
std::string Level(const std::vector<std::vector<json>>& towers) { return Levels({towers}); }

class TowerRules : public arenatest::ArenaFixture {
 public:
  // stored is the level number the player has already reached; 0 starts at the first level. Tests
  // that need the start view call Open and LoadScene themselves and leave Play out.
  void Start(const std::string& levels, int stored = 0) {
    Open(levels, stored);
    LoadScene();
    Play();
  }
  int D() { return level()->dameOfPlayer; }
  // The number the pair's label shows.
  std::string Label() {
    // A missing label gives an empty string, so a comparison with a number fails as an ordinary
    // expectation.
    auto* l = level()->dameLabel();
    return l ? l->dameShowText->GetComponent<ArenaTextRenderer>()->text : "";
  }
};

// One row of the rules table. damage is the pair's number after the last move, and won and lost
// both false means the level is still running. also is an optional check that needs more than
// these, nullptr when there is none.
struct RuleCase {
  const char* name;
  std::vector<std::vector<json>> towers;
  std::vector<Move> moves;
  int damage;
  bool won, lost;
  std::function<void(TowerRules&)> also;
};

TEST_F(TowerRules, FightsAndItems) {
  // Many rows keep a spare enemy such as E(9) or E(1) standing so that the level does not end and
  // the item's effect can be read alone. Worked numbers: 5 + 4 = 9 beats 8 and gives 17; X3 makes
  // 4 into 12, while X1 and X0 leave 4 alone; 50% of 7 is 3.5, of which 3 is taken off, leaving 4.
  const RuleCase cases[] = {
      {"a stronger pair takes the room and its damage", {{P(5), E(3)}}, {{0, 1}}, 8, true, false, nullptr},
      {"a weaker pair loses", {{P(4), E(6), E(1)}}, {{0, 1}}, 4, false, true, nullptr},
      {"a tie loses and the room's fighters fall with the pair",
       {{P(5), E(5), E(1)}},
       {{0, 1}},
       5,
       false,
       true,
       [](TowerRules& t) {
         // A tie is a loss, yet the enemy dies too. The room must still not count as cleared, or a
         // level could be lost and won by the same move.
         auto* room = t.Room({0, 1});
         ASSERT_EQ(room->listEnemy.size(), 1u);
         EXPECT_TRUE(room->listEnemy[0]->dead);
         EXPECT_FALSE(room->roomClear);
       }},
      {"a dragon takes its damage from the pair", {{P(10), R(4), E(9)}}, {{0, 1}}, 6, false, false, nullptr},
      {"more damage", {{P(5), I("IncreasedDamage", 4), E(8)}}, {{0, 1}, {0, 2}}, 17, true, false, nullptr},
      {"less damage", {{P(5), I("ReducingDamage", 3), E(1)}}, {{0, 1}}, 2, false, false, nullptr},
      {"less damage down to nothing loses", {{P(3), I("ReducingDamage", 3), E(1)}}, {{0, 1}}, 0, false, true, nullptr},
      {"X3 triples the damage", {{P(4), I("XDamage", 3), E(1)}}, {{0, 1}}, 12, false, false, nullptr},
      {"X1 and X0 add nothing", {{P(4), I("XDamage", 1), I("XDamage", 0), E(1)}}, {{0, 1}, {0, 2}}, 4, false, false, nullptr},
      {"50% off 7 leaves 4", {{P(7), I("ReducingPercentDamage", 50), E(1)}}, {{0, 1}}, 4, false, false, nullptr},
      {"a chest pays coins, not damage",
       {{P(5), I("ChestCoin", 300), E(1)}},
       {{0, 1}},
       5,
       false,
       false,
       [](TowerRules& t) {
         EXPECT_EQ(t.level()->coinEarnOfLevel, 300);
         EXPECT_EQ(dynamic_cast<ChestItemController*>(t.Room({0, 1})->itemSpawn)->currentChestAnimState, "open");
       }},
      {"the boss weakener cuts every boss and its room",
       {{P(7), I("ReducingDameOfBoss", 4)}, {B(10), B(9)}},
       {{0, 1}},
       7,
       false,
       false,
       [](TowerRules& t) {
         // The cut of 4 applies at once, in a tower the pair has not entered: 10 becomes 6 and 9
         // becomes 5. The room's total and the boss's own damage are separate fields and have to
         // move together, as does the label.
         EXPECT_EQ(t.Room({1, 0})->totalDameOfRoom, 6);
         EXPECT_EQ(t.Room({1, 0})->listBoss[0]->dame, 6);
         EXPECT_EQ(t.Room({1, 1})->totalDameOfRoom, 5);
         EXPECT_EQ(ArenaTextRenderer::Plain(t.Room({1, 0})->listBoss[0]->dameShowText->GetComponent<ArenaTextRenderer>()->text),
                   "BOSS\n6");
       }},
      {"after the weakener the pair beats the boss", {{P(7), I("ReducingDameOfBoss", 4)}, {B(10)}}, {{0, 1}, {1, 0}}, 13, true, false, nullptr},
      {"a lever clears the spikes of its colour everywhere, even out of reach",
       {{P(5), I("LeverSpike", 0, "Red")}, {E(1)}, {I("IncreasedDamage", 1)}, {I("SpikeMoveWithLever", 3, "Red"), I("SpikeMoveWithLever", 2, "Blue"), E(1)}},
       {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}},
       6,
       true,
       false,
       [](TowerRules& t) {
         // The path in numbers: the lever leaves 5, the enemy in tower 1 gives 6, the item in
         // tower 2 gives 7, the red spikes cost nothing, the blue ones take 2 and leave 5, and the
         // last enemy makes it 6. Had the red spikes still been out, their 3 would show in the
         // result.
         auto* red = dynamic_cast<SpikeMoveWithLeverController*>(t.Room({3, 0})->itemSpawn);
         auto* blue = dynamic_cast<SpikeMoveWithLeverController*>(t.Room({3, 1})->itemSpawn);
         EXPECT_TRUE(red->retracted);
         EXPECT_TRUE(blue->retracted);  // after the pair walked over it
         EXPECT_TRUE(dynamic_cast<LeverSpikeController*>(t.Room({0, 1})->itemSpawn)->isOff);
       }},
      {"spikes without their lever cost their damage", {{P(5), I("SpikeMoveWithLever", 2, "Blue"), E(1)}}, {{0, 1}}, 3, false, false, nullptr},
      {"reach never shrinks: tower 0 stays open from tower 2", {{P(5), E(1)}, {E(1)}, {E(1)}}, {{1, 0}, {2, 0}, {0, 1}}, 8, true, false, nullptr},
      {"items never count toward the win", {{P(5), E(1), I("IncreasedDamage", 3)}}, {{0, 1}}, 6, true, false, nullptr},
  };
  // Rows do not share a world: Start opens one and the TearDown at the end of the loop closes it.
  // gtest calls TearDown again after the test body, so the fixture has to accept a second call.
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Level(c.towers));
    for (Move m : c.moves) MoveTo(m, Hand::Keyboard);
    EXPECT_EQ(D(), c.damage);
    // The label is compared only when the pair survives; after a loss the stored damage alone is
    // checked.
    if (!c.lost) {
      world->Frames(70);  // the change labels settle
      EXPECT_EQ(Label(), std::to_string(c.damage));
    }
    EXPECT_EQ(level()->isWin, c.won);
    EXPECT_EQ(level()->isLose, c.lost);
    // Runs before the wait below, so the extra checks see the level as the last move left it, not
    // after the result has come up.
    if (c.also) c.also(*this);
    // The end shows its result two seconds later; a level still on takes moves again.
    world->Seconds(2.2f);
    // 2.2 seconds is just over the two-second delay. The popup must be up after a win or a loss
    // and must stay away while the level goes on.
    EXPECT_EQ(result()->gameObject().activeInHierarchy(), c.won || c.lost);
    if (c.won || c.lost) {
      EXPECT_EQ(result()->completedPopup->activeSelf(), c.won);
    }
    EXPECT_EQ(DragObject::Instance()->isCanCheck, !c.won && !c.lost);
    TearDown();
  }
}

TEST_F(TowerRules, DropsThatGoNowhereStartNothing) {
  // The pair has visited only tower 0, so its reach ends one tower further, at tower 1. Tower 2 is
  // therefore the nearest room that must refuse it.
  Start(Level({{P(5)}, {E(1)}, {E(1)}}));
  RoomOfTowerController* home = level()->roomCurrentCharacter;
  struct Drop {
    const char* name;
    vx::Vec2 to;
  } drops[] = {
      {"on a room two towers away", ScreenOf(Room({2, 0}))},
      {"outside every room", ScreenOf(home, {0, 3.5f})},
      {"back on its own room", ScreenOf(home, {0.5f, 0})},
  };
  // The three drops run in the same level, one after another, with their screen points worked out
  // beforehand. That holds only because a refused drop changes nothing, which is what the checks
  // verify.
  for (auto& d : drops) {
    SCOPED_TRACE(d.name);
    Drag(ScreenOf(home), d.to, Hand::Mouse);
    EXPECT_EQ(level()->roomCurrentCharacter, home);
    // Not resolving means that no fight was begun, which an unchanged damage alone would not show
    // this early.
    EXPECT_FALSE(level()->Resolving());
    EXPECT_FALSE(Room({2, 0})->roomClear);
    EXPECT_EQ(D(), 5);
    // The pair is back in its room, not where the pointer let go.
    EXPECT_LT(std::fabs(level()->playerBlueControl->transform().position().y - home->transform().position().y), 1.f);
  }
}

TEST_F(TowerRules, WhileDraggingReachableRoomsAreGreenAndTheOthersRed) {
  Start(Level({{P(5)}, {E(1)}, {E(1)}}));
  // Looks the room up again at each call, so it reads the colour of the moment and not a copy from
  // before the drag.
  auto tint = [&](Move m) { return Room(m)->bgSpriteRender->GetComponent<vx::SpriteRenderer>()->color; };
  RoomOfTowerController* home = level()->roomCurrentCharacter;
  auto& in = world->engine.input();
  // The pointer goes down on the pair first and gets two frames before it moves. A press that
  // began over the target room would not take hold of the pair.
  in.SetPointer(ScreenOf(home), true);
  world->Frames(2);
  in.SetPointer(ScreenOf(Room({1, 0})), true);
  world->Frames(2);
  EXPECT_TRUE(DragObject::Instance()->isCanDrag);
  EXPECT_EQ(tint({1, 0}), home->availableColor);
  // The pair's own room is green as well, though dropping it there starts nothing.
  EXPECT_EQ(tint({0, 0}), home->availableColor);
  EXPECT_EQ(tint({2, 0}), home->unavailableColor);
  EXPECT_EQ(level()->roomTarget, Room({1, 0}));
  // The pair hangs under the pointer while it is held.
  vx::Vec2 under = world->engine.render().ScreenToWorld(ScreenOf(Room({1, 0})));
  EXPECT_LT(std::fabs(level()->playerBlueControl->transform().position().x - under.x), 1.f);
  in.SetPointer(ScreenOf(Room({1, 0})), false);
  // One frame after the release the colours are back to normal and the pair already belongs to the
  // new room, before its fight has been played out. Resolve below waits for that.
  world->Frames(1);
  EXPECT_EQ(tint({2, 0}), home->normalColor);
  EXPECT_EQ(level()->roomCurrentCharacter, Room({1, 0}));
  // The keyboard pick shows the same colours and cannot step two towers at once.
  Resolve();
  Press("Left");
  EXPECT_EQ(DragObject::Instance()->pickedRoom(), Room({0, 0}));
  // Tower 2 was red during the drag and is green now: the pair has visited towers 0 and 1, which
  // extends its reach by one tower to the right.
  EXPECT_EQ(tint({2, 0}), home->availableColor);
  EXPECT_TRUE(Room({0, 0})->focusFrame->activeSelf());
  // Tower 0 is the leftmost, so another Left has nowhere to go and must keep the pick where it is.
  Press("Left");
  EXPECT_EQ(DragObject::Instance()->pickedRoom(), Room({0, 0}));
  // Back gives up the pick without moving the pair, and the tints go with it.
  Press("Back");
  EXPECT_EQ(DragObject::Instance()->pickedRoom(), nullptr);
  EXPECT_EQ(tint({2, 0}), home->normalColor);
}

// Rewards are drawn at random from configured lists, so the test checks that an amount belongs to
// the right list instead of expecting a fixed number.
TEST_F(TowerRules, CoinsOfClearedRooms) {
  const auto& enemy = GameConfig::CoinEarnEnemyArena;
  const auto& boss = GameConfig::CoinEarnBossArena;
  auto in = [](const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); };
  for (int seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The dragon takes 2 from 10 and leaves 8, which beats the boss at 3. The last enemy stays
    // standing, so the level does not end between or after the two payments.
    Start(Level({{P(10), R(2), B(3), E(1)}}));
    // Seeding comes after Start, so random draws made while loading do not shift the ones the
    // moves use.
    vx::Random::Seed(uint64_t(seed));
    MoveTo({0, 1}, Hand::Keyboard);
    EXPECT_TRUE(in(enemy, level()->coinEarnOfLevel)) << level()->coinEarnOfLevel;  // a dragon always pays
    // The level adds its coins up, so the boss's share is the difference from this point. The
    // swords are unlocked before the boss falls because his reward is either a sword or coins, and
    // with none left to give it has to be coins.
    int before = level()->coinEarnOfLevel;
    for (int id : GameConfig::skinWeaponDefaults) GameConfig::UnlockWeapon(id);
    MoveTo({0, 2}, Hand::Keyboard);
    EXPECT_FALSE(level()->weaponCollected);
    EXPECT_TRUE(in(boss, level()->coinEarnOfLevel - before)) << "with every sword owned a boss pays coins";
    TearDown();
  }
}

TEST_F(TowerRules, ABossLeavesASwordNotYetOwned) {
  Start(Level({{P(10), B(3), E(1)}}));
  // With swords 0 and 1 owned, a dropped one must have an id of 2 or more.
  GameConfig::UnlockWeapon(0);
  GameConfig::UnlockWeapon(1);
  int dropped = 0;
  for (int round = 0; round < 12; ++round) {
    // PlayGame builds the level afresh, so the boss stands again and can leave something in every
    // round.
    ArenaGameManager::Instance()->PlayGame();
    MoveTo({0, 1}, Hand::Keyboard);
    // A round in which the boss left no sword has nothing more to check.
    if (!level()->weaponCollected) continue;
    ++dropped;
    EXPECT_GE(level()->idWeaponCollected, 2);
    // The sword lies in the boss's room, and its picture has to belong to the id the level
    // recorded; otherwise the player would see one sword and receive another.
    auto* sword = Room({0, 1})->gameObject().GetComponentInChildren<WeaponItemController>();
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->displaySpriteRender->GetComponent<vx::SpriteRenderer>()->sprite,
              "sprites/arena/sword_" + std::to_string(level()->idWeaponCollected) + ".svg");
  }
  // Both outcomes have to turn up within the twelve rounds: a sword that never drops fails the
  // first check and one that always drops fails the second.
  EXPECT_GT(dropped, 0);
  EXPECT_LT(dropped, 12);
}

TEST_F(TowerRules, LayoutAndCameraFollowTheTallestTowerAndTheTowerCount) {
  // The expected values per layout. Two rooms give a size of 3.25 and five give 7. Six towers of
  // only two rooms are still sized as if the tallest had five, because the width needs the larger
  // view; only the camera's height differs from the first row.
  struct Layout {
    const char* name;
    std::vector<std::vector<json>> towers;
    int biggest;
    float size, camSize, camY;
  } layouts[] = {
      {"towers of 1, 2 and 5 rooms", {{P(5)}, {E(1), E(1)}, {E(1), E(1), E(1), E(1), E(1)}}, 5, 7.f, 7.f, 2.f},
      {"six towers of two rooms", {{P(5), E(1)}, {E(1), E(1)}, {E(1), E(1)}, {E(1), E(1)}, {E(1), E(1)}, {E(1), E(1)}}, 5, 7.f, 7.f, -1.f},
      {"one tower of two rooms", {{P(5), E(1)}}, 2, 3.25f, 3.25f, -1.75f},
  };
  for (auto& l : layouts) {
    SCOPED_TRACE(l.name);
    Start(Level(l.towers));
    EXPECT_EQ(level()->totalRoomBiggestOfTower, l.biggest);
    EXPECT_FLOAT_EQ(level()->sizeBiggetOfTower, l.size);
    EXPECT_NEAR(vx::Camera::main()->orthographicSize, l.camSize, 1e-3);
    EXPECT_NEAR(vx::Camera::main()->transform().position().y, l.camY, 1e-3);
    // Rooms stack 2.25 apart from 1 up, and the tower body fits them.
    auto rooms = level()->RoomsOfTower(0);
    // This looks at tower 0 alone, which has one or two rooms in these layouts, so the heights
    // compared are 1 and 3.25.
    for (size_t k = 0; k < rooms.size(); ++k) EXPECT_FLOAT_EQ(rooms[k]->transform().localPosition().y, 1.f + 2.25f * float(k));
    // Every tower and room is on screen, below the top bar.
    vx::Vec2 half = world->engine.render().ViewHalfExtents();
    vx::Vec2 cam = vx::Camera::main()->transform().position();
    for (auto* room : level()->listRoomOfTowerController) {
      vx::Vec2 p = room->transform().position();
      // The margins of 1.5 to the sides and 1 above leave space for the room around its centre
      // point.
      EXPECT_LT(std::fabs(p.x - cam.x) + 1.5f, half.x);
      // 1 - 96/360 is about 0.733, so a room must end within the lower 73% of the view's upper
      // half. With a half height of 7 and the camera at 2 the limit is 2 + 5.13 = 7.13.
      EXPECT_LT(p.y + 1.f, cam.y + half.y * (1.f - 96.f / 360.f));
    }
    TearDown();
  }
}

TEST_F(TowerRules, PastTheLastLevelTheSecondHalfComesRoundTheVeryLastExcepted) {
  // The five levels are identical, so the single winning move further down works whichever of them
  // comes up.
  std::vector<std::vector<std::vector<json>>> five(5, {{P(5), E(1)}});
  // Levels count from 0, so a stored 5 is one past the last index, 4. The second half of five
  // begins at index 2, and leaving out index 4 gives 2 and 3.
  Start(Levels(five), 5);
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    ArenaGameManager::Instance()->PlayGame();
    seen.insert(level()->builtLevel());
  }
  // Comparing whole sets catches both a level that should not come round and one that never does.
  // Forty rounds make it very unlikely that one of two candidates is missed by chance.
  EXPECT_EQ(seen, (std::set<int>{2, 3}));
  // Winning there keeps the stored level where it is.
  MoveTo({0, 1}, Hand::Keyboard);
  EXPECT_TRUE(level()->isWin);
  EXPECT_EQ(GameConfig::ArenaCurrentLevel(), 5);
}

TEST_F(TowerRules, AHintNumbersTheRoomsInOrderAndIsSpentOnlyWhenItShows) {
  json a = E(1), b = E(2), c = I("IncreasedDamage", 1);
  // hintValue gives the place in the order. The third room is an item marked to stay without a
  // badge, which is checked after both others have appeared.
  a["hintValue"] = 1;
  b["hintValue"] = 2;
  c["disableShowHint"] = true;
  Start(Level({{P(5), a, b, c}}));
  // Setting the count changes only the stored number; the panel has to be told to show it.
  GameConfig::SetHintArena(2);
  panel()->UpdateHintCount();
  Click(panel()->hintButton);
  EXPECT_EQ(GameConfig::HintArena(), 1);
  EXPECT_EQ(panel()->hintCountText->GetComponent<vx::UIText>()->text, "1");
  world->Frames(15);  // 0.25 s: the first badge is in, the second not yet
  EXPECT_TRUE(Room({0, 1})->hintShown());
  EXPECT_FALSE(Room({0, 2})->hintShown());
  // 35 frames in all, about 0.58 s, by which time the second badge has followed the first.
  world->Frames(20);
  EXPECT_TRUE(Room({0, 2})->hintShown());
  EXPECT_FALSE(Room({0, 3})->hintShown());
  // One hint a level.
  Click(panel()->hintButton);
  EXPECT_EQ(GameConfig::HintArena(), 1);
  // A badge goes when its room resolves.
  MoveTo({0, 1}, Hand::Keyboard);
  EXPECT_FALSE(Room({0, 1})->hintShown());
  EXPECT_TRUE(Room({0, 2})->hintShown());
  MoveTo({0, 2}, Hand::Keyboard);
  ASSERT_TRUE(level()->isWin);
  // After the level's end nothing is spent on it, and the buttons say so.
  ArenaGameManager::Instance()->PlayGame();
  // No hint was used in this second run, so the limit of one per level cannot be what stops the
  // click below. Only the level's end can.
  MoveTo({0, 1}, Hand::Keyboard);
  MoveTo({0, 2}, Hand::Keyboard);
  ASSERT_TRUE(level()->isWin);
  Click(panel()->hintButton);
  EXPECT_EQ(GameConfig::HintArena(), 1);
  EXPECT_FALSE(Button(panel()->hintButton)->interactable);
}

TEST_F(TowerRules, WithoutHintsTheHintButtonOpensThePanelThatHoldsTheTowersStill) {
  Start(Level({{P(5), E(1), E(2)}}));
  GameConfig::SetHintArena(0);
  panel()->UpdateHintCount();
  // With no hints left the plus icon takes the place of the number.
  EXPECT_TRUE(panel()->hintPlusIcon->activeSelf());
  EXPECT_FALSE(panel()->hintCountText->activeSelf());
  Click(panel()->hintButton);
  ASSERT_TRUE(panel()->requestHintPopup->activeSelf());
  // The drag component is switched off while the popup is open, which is why the drag below finds
  // nothing to hold.
  EXPECT_FALSE(DragObject::Instance()->enabled());
  // A drag through the popup moves nothing.
  Drag(ScreenOf(level()->roomCurrentCharacter), ScreenOf(Room({0, 1})), Hand::Mouse);
  EXPECT_EQ(level()->roomCurrentCharacter, Room({0, 0}));
  // Too few coins: the coin popup, nothing deducted, the hint panel still open.
  GameConfig::SetGold(100);
  auto* hints = panel()->requestHintPopup->GetComponent<ArenaRequestHintPanel>();
  Click(hints->buyHintWithCoinButton);
  EXPECT_TRUE(panel()->requestCoinPopup->activeSelf());
  EXPECT_EQ(GameConfig::Gold(), 100);
  EXPECT_TRUE(panel()->requestHintPopup->activeSelf());
  Click(panel()->requestCoinCloseButton);
  EXPECT_FALSE(panel()->requestCoinPopup->activeSelf());
  GameConfig::SetGold(25000);
  Click(hints->buyHintWithCoinButton);
  // 25000 - 15000 puts the price at 10000 coins, and one purchase adds two hints. The earlier 100
  // coins were well short of it.
  EXPECT_EQ(GameConfig::Gold(), 15000);
  EXPECT_EQ(GameConfig::HintArena(), 2);
  EXPECT_EQ(panel()->hintCountText->GetComponent<vx::UIText>()->text, "2");
  Click(hints->closeButton);
  // The panel closes over a short time, so both its hiding and the return of dragging are checked
  // after a wait.
  world->Seconds(0.4f);
  EXPECT_FALSE(panel()->requestHintPopup->activeSelf());
  EXPECT_TRUE(DragObject::Instance()->enabled());
  MoveTo({0, 1}, Hand::Mouse);
}

}  // namespace

namespace {

// Every button of the tower screens answers the keyboard and a controller: arrows or the d-pad
// move the highlight, Submit (Enter or A) presses.
TEST_F(TowerRules, TheKeyboardReachesEveryButton) {
  // Play is left out because the start view's own buttons come first. The enemy of 9 is there so
  // that the later win over 1, which makes 6, does not end the level.
  Open(Level({{P(5), E(1), E(9)}}));
  StartApi();
  LoadScene();
  auto* nav = world->engine.FindObjectOfType<vx::UIFocusNavigator>(true);
  ASSERT_NE(nav, nullptr);
  world->Frames(1);
  EXPECT_EQ(nav->focused(), Button(panel()->startButton));
  Press("Down");
  EXPECT_EQ(nav->focused(), Button(panel()->homeButton));
  Press("Up");
  Press("Submit");
  ASSERT_GE(level()->builtLevel(), 0);
  // In the level the arrows are the pick's: the screen's focus is off.
  EXPECT_FALSE(nav->enabled());
  // From the top room Up climbs to the buttons over the towers.
  Press("Up");
  // The pick starts from the pair's room at the bottom, so two presses reach room 2, the top one.
  // A third leaves the rooms for the buttons.
  Press("Up");
  EXPECT_EQ(DragObject::Instance()->pickedRoom(), Room({0, 2}));
  Press("Up");
  EXPECT_EQ(DragObject::Instance()->pickedRoom(), nullptr);
  EXPECT_TRUE(DragObject::Instance()->onButtons());
  EXPECT_TRUE(nav->enabled());
  EXPECT_TRUE(nav->ringShown());
  EXPECT_EQ(nav->focused(), Button(panel()->hintButton));
  // Down with no button below goes back to the rooms, at the pair's.
  Press("Down");
  EXPECT_FALSE(DragObject::Instance()->onButtons());
  // The pick returns to the pair's room and not to the top room it left, so three presses of Up
  // are needed again to reach the buttons.
  EXPECT_EQ(DragObject::Instance()->pickedRoom(), Room({0, 0}));
  Press("Up");
  Press("Up");
  Press("Up");
  ASSERT_TRUE(DragObject::Instance()->onButtons());
  // With no hints stored, Submit on the hint button opens the request popup instead of spending
  // one.
  GameConfig::SetHintArena(0);
  Press("Submit");
  ASSERT_TRUE(panel()->requestHintPopup->activeSelf());
  // The popup takes the focus on its video button; Up reaches its close button.
  auto* hintPanel = panel()->requestHintPopup->GetComponent<ArenaRequestHintPanel>();
  // The focus moves to the popup's button on the next frame, not during the press that opened it.
  world->Frames(1);
  EXPECT_EQ(nav->focused(), Button(hintPanel->getHintWithAdsButton));
  Press("Left");
  EXPECT_EQ(nav->focused(), Button(hintPanel->buyHintWithCoinButton));
  Press("Right");
  Press("Up");
  EXPECT_EQ(nav->focused(), Button(hintPanel->closeButton));
  Press("Submit");
  world->Seconds(0.4f);
  EXPECT_FALSE(panel()->requestHintPopup->activeSelf());
  // Back closes a popup as well.
  Click(panel()->hintButton);
  ASSERT_TRUE(panel()->requestHintPopup->activeSelf());
  Press("Back");
  world->Seconds(0.4f);
  EXPECT_FALSE(panel()->requestHintPopup->activeSelf());
  // The arrows are the pick's again; Submit sends the pair.
  Press("Up");
  EXPECT_EQ(DragObject::Instance()->pickedRoom(), Room({0, 1}));
  Press("Submit");
  Resolve();
  EXPECT_EQ(D(), 6);
  // Back by its button: the start view, no towers.
  Press("Up");
  // Two presses are enough this time: the pair now stands in room 1, so the first reaches room 2
  // and the second the buttons.
  Press("Up");
  ASSERT_TRUE(DragObject::Instance()->onButtons());
  Press("Right");
  Press("Right");
  EXPECT_EQ(nav->focused(), Button(panel()->backButton));
  Press("Submit");
  EXPECT_TRUE(panel()->startView->activeSelf());
  EXPECT_TRUE(level()->listTowerController.empty());
  EXPECT_TRUE(nav->enabled());
  // Home from the start view goes to the home scene after the interstitial.
  size_t scenes = loaded.size();
  world->Frames(1);
  EXPECT_EQ(nav->focused(), Button(panel()->startButton));
  Press("Down");
  Press("Submit");
  // Waits at most 300 frames, about five seconds, and stops as soon as another scene has been
  // loaded. The assertion after it separates a scene that never came from a wrong one.
  for (int i = 0; i < 60 * 5 && loaded.size() == scenes; ++i) world->Frames(1);
  ASSERT_GT(loaded.size(), scenes);
  EXPECT_EQ(loaded.back(), "Home");
}

}  // namespace


namespace {

// The way in and out: the home screen's tower button opens the tower, whose home button comes back.
TEST_F(TowerRules, HomeOpensTheTowerAndTheTowerGoesHome) {
  // No levels are passed in here, unlike in the other tests. The test relies on the level it gets
  // being won by the single move to room 1 of tower 0.
  Open();
  StartApi();
  ASSERT_TRUE(world->engine.LoadSceneNow("Home"));
  world->Seconds(0.5f);
  auto* home = MainMenuManager::Instance();
  ASSERT_TRUE(home->towerButton && home->towerButton->activeInHierarchy()) << "no tower button on the home screen";
  Click(home->towerButton);
  // The list of loaded scenes may still be empty here, so that is tested before back() is called,
  // which is undefined on an empty vector.
  for (int i = 0; i < 60 * 5 && (loaded.empty() || loaded.back() != "ArenaTower"); ++i) world->Frames(1);
  ASSERT_FALSE(loaded.empty());
  ASSERT_EQ(loaded.back(), "ArenaTower");
  world->Seconds(1.f);
  Play();
  MoveTo({0, 1}, Hand::Keyboard);
  EXPECT_TRUE(level()->isWin);
  // The popup's button can be clicked only once the result has appeared, two seconds after the
  // win.
  world->Seconds(2.2f);
  Click(result()->closeCompletePopupButton);
  world->Seconds(0.5f);
  Click(panel()->homeButton);
  for (int i = 0; i < 60 * 5 && loaded.back() != "Home"; ++i) world->Frames(1);
  EXPECT_EQ(loaded.back(), "Home");
  EXPECT_TRUE(HomeFlags::Get().isHome);  // home knows the player came back without a campaign level
  // The one win has moved the stored level on to 1, and going home has kept it.
  EXPECT_EQ(GameConfig::ArenaCurrentLevel(), 1);
}

}  // namespace
