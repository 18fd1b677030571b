// A level list with bad entries: each problem is one log line naming the file and where, the bad
// part is left out, and the scene plays the levels that remain.
#include <gtest/gtest.h>

#include "modes/arena/arena_fixture.h"
#include "platform/log.h"

namespace {

const char* kBadList = R"({"listArenaLevelInfo": [
  {"levelName": "no heroes", "listTower": [{"listRoomOfTower": [{"characterType": "ENEMY", "totalDameOfRoom": 1}]}]},
  {"levelName": "good but for one room", "listTower": [{"listRoomOfTower": [
     {"characterType": "PLAYER", "totalDameOfRoom": 5, "listCharacterOfRoom": [{"characterType": "PLAYER"}]},
     {"characterType": "GOBLIN", "totalDameOfRoom": 2},
     {"typeOfRoom": "ITEM", "itemOfRoom": {"itemType": "Magnet", "value": 3}},
     {"characterType": "ENEMY", "totalDameOfRoom": "four"},
     {"characterType": "ENEMY", "totalDameOfRoom": 1, "listCharacterOfRoom": [{"characterType": "ENEMY", "damage": 1}]}]}]},
  {"levelName": "seven towers", "listTower": [{}, {}, {}, {}, {}, {}, {}]},
  "not a level"
]})";

TEST(TowerData, EachBadEntryIsOneLineNamingWhereAndIsLeftOut) {
  vxtest::TestWorld world;  // the log the lines go to
  vx::LogCapture log;
  auto data = arena::ParseArenaLevelData(kBadList, "levels.json");
  ASSERT_EQ(data.listArenaLevelInfo.size(), 1u);
  const auto& level = data.listArenaLevelInfo[0];
  EXPECT_EQ(level.levelName, "good but for one room");
  ASSERT_EQ(level.listTower.size(), 1u);
  // The heroes' room and the last enemy stay; the unknown kind, the flying reward and the word
  // for a number go.
  EXPECT_EQ(level.listTower[0].listRoomOfTower.size(), 2u);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "levels.json level 1: needs exactly one room of characterType PLAYER"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "levels.json level 2 tower 0 room 1: field 'characterType' has an unknown value \"GOBLIN\""), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "levels.json level 2 tower 0 room 2 item: field 'itemType' Magnet is a flying reward"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "levels.json level 2 tower 0 room 3: field 'totalDameOfRoom' must be a whole number"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "levels.json level 3: field 'listTower' needs 1 to 6 towers, has 7"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "levels.json level 4: a level must be an object"), 1);
  // Not a list at all: one error, no levels.
  EXPECT_TRUE(arena::ParseArenaLevelData("[1, 2]", "other.json").listArenaLevelInfo.empty());
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "other.json: not a level list"), 1);
}

class TowerBadData : public arenatest::ArenaFixture {};

TEST_F(TowerBadData, TheSceneStillPlaysWhatRemains) {
  Open(kBadList);
  LoadScene();
  Play();
  EXPECT_EQ(level()->GetTotalLevelData(), 1);
  MoveTo({0, 1}, arenatest::Hand::Keyboard);
  EXPECT_TRUE(level()->isWin);
}

TEST_F(TowerBadData, WithoutAnyPlayableLevelPlayStartsNothingAndSaysSo) {
  Open(R"({"listArenaLevelInfo": []})");
  LoadScene();
  vx::LogCapture log;
  Press("Submit");
  EXPECT_EQ(level()->builtLevel(), -1);
  EXPECT_FALSE(DragObject::Instance()->isCanCheck);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "has no playable level"), 1);
  // Back still leads out.
  Click(panel()->backButton);
  EXPECT_TRUE(panel()->startView->activeSelf());
}

}  // namespace
