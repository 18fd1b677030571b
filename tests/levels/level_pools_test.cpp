// The pool of a shipped level is sized from what the level holds: the copies its objects may
// need at once are made with the level, so none is built in play; a use past that still gets a
// copy, with a warning naming the pool.
#include <gtest/gtest.h>

#include <string>

#include "core/pool/pooling_manager.h"
#include "level_objects/enemies/enemy_gold.h"
#include "platform/log.h"
#include "platform/object.h"
#include "support/test_world.h"

namespace {

int Copies(const PoolingManager& pool, NamePrefabPool id, bool idleOnly) {
  int n = 0;
  for (auto* list : {&pool.listVFXPool, &pool.listObjectPool})
    for (auto& ref : *list)
      if (vx::GameObject* o = ref.Get(); o && o->name == NamePrefabPoolName(id) && (!idleOnly || !o->activeSelf())) ++n;
  return n;
}

TEST(LevelPools, CopiesTheLevelNeedsAreMadeWithItAndAUsePastThemGrowsWithAWarning) {
  struct Case {
    const char* scene;
    NamePrefabPool id;
    bool effect;
    int atLeast;  // -1: one per gold piece of the level
  };
  const Case cases[] = {
      {"Level_46", NamePrefabPool::CoinEnemyGold, false, -1},   // a coin from each gold piece
      {"Level_16", NamePrefabPool::ChangeCharacterVFX, true, 2},  // two quick swaps overlap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    vxtest::TestWorld world;
    ASSERT_TRUE(world.engine.LoadSceneNow(c.scene));
    world.Frames(2);
    PoolingManager* pool = PoolingManager::Instance();
    int wanted = c.atLeast;
    if (wanted < 0) {
      wanted = int(world.engine.FindObjectsOfType<EnemyGoldChild>().size());
      ASSERT_GT(wanted, 1) << "the level has gold pieces";
    }
    int made = Copies(*pool, c.id, true);
    EXPECT_GE(made, wanted);
    vx::LogCapture log;
    for (int i = 0; i < made; ++i) {
      vx::GameObject* o = c.effect ? pool->GetVFX(c.id, {0, 0}, nullptr) : pool->GetObject(c.id, {0, 0}, nullptr);
      ASSERT_NE(o, nullptr);
    }
    EXPECT_EQ(log.Count(vx::LogLevel::Warning, "grew"), 0);
    EXPECT_EQ(Copies(*pool, c.id, false), made) << "the level's own uses build nothing";
    vx::GameObject* extra = c.effect ? pool->GetVFX(c.id, {0, 0}, nullptr) : pool->GetObject(c.id, {0, 0}, nullptr);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(Copies(*pool, c.id, false), made + 1);
    EXPECT_TRUE(log.Has("Pool '" + std::string(NamePrefabPoolName(c.id)) + "' grew to " + std::to_string(made + 1) +
                        " copies in play: the level needs more at once than it reserves"));
  }
}

}  // namespace
