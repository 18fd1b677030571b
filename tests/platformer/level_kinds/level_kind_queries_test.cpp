// The enemies, coins and blood ask the level kind of the level's notes in the scene: a rescue
// level must reach the enemies (or the cage buttons never show and the level is won on the kills
// alone), and nothing answers once the notes are gone.
#include <gtest/gtest.h>

#include "core/effects/blood_effects.h"
#include "core/game_config.h"
#include "level_objects/enemies/type_enemy.h"
#include "platformer/level_kinds/level_progress_notes.h"
#include "support/test_world.h"

namespace {

class LevelKindQueries : public ::testing::Test {
 protected:
  void SetUp() override { LevelProgressNotes::ResetPlayOrder(); }
  void TearDown() override { LevelProgressNotes::ResetPlayOrder(); }
  vx::GameObject* Notes() { return world.Spawn({{"name", "Notes"}, {"components", {{{"type", "LevelProgressNotes"}}}}}); }
  vxtest::TestWorld world;
};

TEST_F(LevelKindQueries, NotesAnswerTheEnemiesAndBloodForTheCurrentLevel) {
  struct Case {
    const char* name;
    int level;
    bool rescue, dark;
  } cases[] = {{"ordinary", 1, false, false}, {"rescue", 4, true, false}, {"dark night", 7, false, true}};
  Notes();
  for (const auto& c : cases) {
    GameConfig::SetCurrentLevel(c.level);
    EXPECT_EQ(EnemyLevelKind::IsLevelRescue(), c.rescue) << c.name;
    EXPECT_EQ(EnemyLevelKind::IsLevelDarkLight(), c.dark) << c.name;
    EXPECT_EQ(DarkLevelQuery::IsLevelDarkLight(), c.dark) << c.name;
  }
}

TEST_F(LevelKindQueries, QueriesGoWithTheNotesButNotWithADuplicate) {
  GameConfig::SetCurrentLevel(4);
  vx::GameObject* notes = Notes();
  Notes();  // a duplicate removes itself
  world.Frames(1);
  EXPECT_TRUE(EnemyLevelKind::IsLevelRescue());
  world.engine.Destroy(notes);
  world.Frames(1);
  EXPECT_FALSE(EnemyLevelKind::IsLevelRescue());
  GameConfig::SetCurrentLevel(7);
  EXPECT_FALSE(DarkLevelQuery::IsLevelDarkLight());
}

}  // namespace
