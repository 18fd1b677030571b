// Every shipped tower level can be won: the solver proves it and finds its shortest win, and the
// level's own move list wins it on the engine, played by keyboard, mouse or finger.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "modes/arena/arena_fixture.h"

namespace {

using arenatest::Move;

std::string Asset(const std::string& rel) { return std::string(VEXLOR_SOURCE_ASSETS) + "/" + rel; }

// Parsed on the first call and kept for the whole run, so callers share one list and its log lines
// come once. A test that counts those lines has to load the file itself.
const arena::ArenaLevelData& Shipped() {
  static const arena::ArenaLevelData data = arena::LoadArenaLevelData(Asset("arena/levels.json"));
  return data;
}

// The winning move lists, one per level number: [[tower, floor], ...].
std::vector<Move> MoveList(int level) {
  // Parsed once with exceptions off. A missing or broken file gives a value that is not an object,
  // so MoveList returns an empty list for each level instead of throwing.
  static const nlohmann::json doc = [] {
    std::ifstream in(Asset("arena/solutions.json"));
    return nlohmann::json::parse(in, nullptr, false);
  }();
  std::vector<Move> out;
  // Keys are level numbers from 1, not list indexes: the level at index 0 is under "1". A level
  // without a key gets an empty list, which callers must check for.
  if (!doc.is_object() || !doc.contains(std::to_string(level))) return out;
  for (auto& m : doc[std::to_string(level)]) out.push_back({m[0].get<int>(), m[1].get<int>()});
  return out;
}

// Writes moves as "(0,1)(1,2)", so that two lists can be compared as text and a failure shows both
// in readable form.
std::string Text(const std::vector<Move>& moves) {
  std::ostringstream s;
  for (auto& m : moves) s << "(" << m.tower << "," << m.floor << ")";
  return s.str();
}

TEST(TowerLevels, AtLeastThirtyShipWithoutAWarningAndGrowHarder) {
  vxtest::TestWorld world;
  // Read before the load and compared after it, so that only lines logged by this load count
  // against the level list.
  int warnings = vx::Log::WarningCount(), errors = vx::Log::ErrorCount();
  auto data = arena::LoadArenaLevelData(Asset("arena/levels.json"));
  EXPECT_EQ(vx::Log::WarningCount(), warnings);
  EXPECT_EQ(vx::Log::ErrorCount(), errors);
  ASSERT_GE(data.listArenaLevelInfo.size(), 30u);
  // The curve: each third of the list has more rooms and needs more moves than the one before.
  int n = int(data.listArenaLevelInfo.size());
  double rooms[3] = {}, moves[3] = {};
  for (int i = 0; i < n; ++i) {
    // With 30 levels, indexes 0 to 9 fall in third 0, 10 to 19 in third 1 and 20 to 29 in third 2.
    // With 31, the first third holds 11 levels, since 10 * 3 / 31 is still 0. The sums below are
    // totals, not averages.
    int third = std::min(2, i * 3 / n);
    for (auto& t : data.listArenaLevelInfo[size_t(i)].listTower) rooms[third] += double(t.listRoomOfTower.size());
    // A level without a move list adds nothing here, which lowers the total of its third.
    moves[third] += double(MoveList(i + 1).size());
  }
  EXPECT_LT(rooms[0], rooms[1]);
  EXPECT_LT(rooms[1], rooms[2]);
  EXPECT_LT(moves[0], moves[1]);
  EXPECT_LT(moves[1], moves[2]);
  // Every item kind a room can hold turns up somewhere.
  std::set<arena::ItemType> kinds;
  std::set<arena::CharacterType> characters;
  for (auto& l : data.listArenaLevelInfo)
    for (auto& t : l.listTower)
      for (auto& r : t.listRoomOfTower) {
        // A room counts by one field only: its item kind if it is an ITEM room, otherwise its
        // character type.
        if (r.typeOfRoom == arena::RoomType::ITEM) kinds.insert(r.itemOfRoom.itemType);
        else characters.insert(r.characterType);
      }
  using arena::ItemType;
  for (ItemType k : {ItemType::IncreasedDamage, ItemType::ReducingDamage, ItemType::ChestCoin, ItemType::XDamage,
                     ItemType::ReducingDameOfBoss, ItemType::ReducingPercentDamage, ItemType::LeverSpike,
                     ItemType::SpikeMoveWithLever})
    EXPECT_TRUE(kinds.count(k)) << arena::Name(k);
  EXPECT_EQ(characters.size(), 4u);
}

TEST(TowerLevels, TheSolverProvesEachWinnableAndItsMoveListAndHintsWin) {
  vxtest::TestWorld world;
  const auto& data = Shipped();
  ASSERT_FALSE(data.listArenaLevelInfo.empty());
  std::cout << "level: shortest win (moves) | shipped move list\n";
  for (size_t i = 0; i < data.listArenaLevelInfo.size(); ++i) {
    int number = int(i) + 1;
    const auto& info = data.listArenaLevelInfo[i];
    arenatest::Solver solver(info);
    size_t seen = 0;
    auto best = solver.Shortest(&seen);
    EXPECT_TRUE(best.has_value()) << "level " << number << " cannot be won";
    // Goes on with the next level, so one that cannot be won does not hide the results of those
    // after it.
    if (!best) continue;
    std::vector<Move> shipped = MoveList(number);
    std::string why;
    EXPECT_TRUE(solver.Wins(shipped, &why)) << "level " << number << ": its move list does not win: " << why;
    // No winning list can be shorter than the shortest win. A failure here therefore points at the
    // search, unless the shipped list itself failed above.
    EXPECT_LE(best->size(), shipped.size()) << "level " << number;
    // The hint badges number the rooms of the move list, in its order.
    std::map<int, Move> hints;
    // Rooms with their hint disabled are left out. The map sorts by hint value, so gaps between
    // values do no harm, but two rooms with the same value collapse into one entry and the
    // comparison below then misses a room.
    for (auto& c : solver.cells())
      if (!c.room.disableShowHint) hints[c.room.hintValue] = {c.tower, c.floor};
    std::vector<Move> byHint;
    for (auto& [k, m] : hints) byHint.push_back(m);
    EXPECT_EQ(Text(byHint), Text(shipped)) << "level " << number << ": the hints are not its move list";
    std::cout << "  " << number << ": " << best->size() << " " << Text(*best) << " | " << shipped.size() << " ("
              << seen << " states)\n";
  }
}

TEST(TowerLevels, TheSolverFindsALevelThatCannotBeWon) {
  vxtest::TestWorld world;
  // The heroes' 3 cannot beat any of the rooms: the search must say so.
  auto data = arena::ParseArenaLevelData(R"({"listArenaLevelInfo": [{"listTower": [{"listRoomOfTower": [
      {"characterType": "PLAYER", "totalDameOfRoom": 3, "listCharacterOfRoom": [{"characterType": "PLAYER"}]},
      {"characterType": "ENEMY", "totalDameOfRoom": 3},
      {"typeOfRoom": "ITEM", "itemOfRoom": {"itemType": "ReducingDamage", "value": 1}}]}]}]})",
                                         "unwinnable.json");
  // Makes sure the parser kept the level, so that the missing win below comes from the search and
  // not from an entry left out.
  ASSERT_EQ(data.listArenaLevelInfo.size(), 1u);
  // Damage 3 against an enemy of 3 is a tie, which does not win, and the item could only take the
  // heroes from 3 down to 2.
  EXPECT_FALSE(arenatest::Solver(data.listArenaLevelInfo[0]).Shortest().has_value());
}

// ---------------------------------------------------------------- on the engine

class TowerLevelReplay : public arenatest::ArenaFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TowerLevelReplay, WonByItsMoveList) {
  // Numbers start at 1 while the stored level is an index, hence number - 1 below. Level 4 is
  // played by keyboard (4 % 3 = 1), level 5 by mouse and level 6 by finger.
  int number = GetParam();
  // Every third level by each hand.
  arenatest::Hand hand = number % 3 == 1 ? arenatest::Hand::Keyboard : number % 3 == 2 ? arenatest::Hand::Mouse : arenatest::Hand::Finger;
  Open("", number - 1);
  LoadScene();
  Play();
  ASSERT_EQ(level()->builtLevel(), number - 1);
  std::vector<Move> moves = MoveList(number);
  ASSERT_FALSE(moves.empty()) << "level " << number << " has no move list";
  for (size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(number) + " move " + std::to_string(i + 1));
    // Checked before each move, so a loss stops the replay at the move after it. A loss on the
    // last move is caught after the loop.
    ASSERT_FALSE(level()->isLose);
    MoveTo(moves[i], hand);
  }
  EXPECT_TRUE(level()->isWin) << "level " << number << " was not won by its move list";
  EXPECT_FALSE(level()->isLose);
  // Winning index number - 1 stores the index after it, which equals the number of the level just
  // won.
  EXPECT_EQ(GameConfig::ArenaCurrentLevel(), number);
  world->Seconds(2.2f);
  ASSERT_NE(result(), nullptr);
  EXPECT_TRUE(result()->gameObject().activeInHierarchy());
  EXPECT_TRUE(result()->completedPopup->activeSelf());
}

// The end of the range is exclusive, so levels 1 to 30 are replayed, the same 30 that the first
// test demands as a minimum. Raise it when more levels ship.
INSTANTIATE_TEST_SUITE_P(ShippedTower, TowerLevelReplay, ::testing::Range(1, 31),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level_" + std::to_string(i.param); });

}  // namespace
