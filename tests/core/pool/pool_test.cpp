/*
 * Runs the object pool on a bare engine, stepped by hand at 60 ticks a second, and then the blood
 * and body-part effects that live in it. The first group builds pools from hand-made records to
 * check reuse, advance copies, timed returns and table reading; the second takes the shared
 * instance, which loads the default table. A pool needs one tick after activation before its
 * advance copies exist, so most tests tick before they ask for objects. A copy counts as idle when
 * it is inactive, so the tests hand one back simply by switching it off. Blood colour, current
 * level and play order are global settings, so the tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/effects/blood_effects.h"
#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "core/pool/pooling_manager.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/settings_store.h"
#include "platformer/level_kinds/level_progress_notes.h"

namespace {

class PoolTest : public ::testing::Test {
 protected:
  // Quiet mode does not hinder LogCapture: the tests below still count errors with it on.
  void SetUp() override { vx::Log::SetQuiet(true); }

  // A pool with exactly the given records (no table).
  PoolingManager* MakePool(std::vector<PoolingInfo> vfx, std::vector<PoolingInfo> objects) {
    vx::GameObject* o = engine.CreateObject("Pool");
    // Inactive while it is set up, so that the pool does not wake before its records are in place;
    // switching the object on at the end starts it with exactly these.
    o->SetActive(false);
    auto* pool = o->AddComponent<PoolingManager>();
    // With a table name left in, the default table would be read and its records would mix with
    // the given ones.
    pool->poolTable.clear();
    pool->vfxPoolingInfo = std::move(vfx);
    pool->gameObjectPoolingInfo = std::move(objects);
    o->SetActive(true);
    return pool;
  }
  // The template path follows from the id, "Pool/" plus its name, and count is the number of
  // copies made in advance; 0 means copies are made on request only.
  static PoolingInfo Record(NamePrefabPool id, PrefabPoolType type, int count = 0) {
    return {NamePrefabPoolName(id), type, id, std::string("Pool/") + NamePrefabPoolName(id), {}, count};
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest tick: 0.05 s gives 3.5, cut to 3 ticks. Without it, a
    // product a hair under 3 would be cut to 2.
    for (int i = 0, n = int(seconds * 60.f + 0.5f); i < n; ++i) engine.Tick(1.f / 60);
  }
  vx::Engine engine;
};

TEST_F(PoolTest, HandsOutIdleCopiesAndMakesNewOnesWhenAllAreBusy) {
  // No advance copies, so the first request has to make one. While it is active the second request
  // makes another, and once it is switched off the third gets it back, which leaves two copies in
  // the list.
  auto* pool = MakePool({Record(NamePrefabPool::SmokeRuns, PrefabPoolType::VFX)}, {});
  engine.Tick(1.f / 60);
  vx::GameObject* a = pool->GetVFX(NamePrefabPool::SmokeRuns);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "SmokeRuns");
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), &pool->transform());
  vx::GameObject* b = pool->GetVFX(NamePrefabPool::SmokeRuns);
  EXPECT_NE(a, b);
  a->SetActive(false);
  EXPECT_EQ(pool->GetVFX(NamePrefabPool::SmokeRuns), a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(pool->listVFXPool.size(), 2u);
}

// A record makes advance copies only if its type fits the list it stands in: the GAMEOBJECT record
// among the effects asks for 2 and gets none.
TEST_F(PoolTest, AdvanceSpawningMakesIdleNamedCopiesOnlyForTheMatchingType) {
  auto* pool = MakePool({Record(NamePrefabPool::SmokeRuns, PrefabPoolType::VFX, 3),
                         Record(NamePrefabPool::PhutMau, PrefabPoolType::GAMEOBJECT, 2)},
                        {Record(NamePrefabPool::Jump, PrefabPoolType::GAMEOBJECT, 2)});
  engine.Tick(1.f / 60);
  ASSERT_EQ(pool->listVFXPool.size(), 3u);
  for (auto& r : pool->listVFXPool) {
    EXPECT_EQ(r->name, "SmokeRuns");
    EXPECT_FALSE(r->activeSelf());
    EXPECT_EQ(r->transform().parent(), &pool->transform());
  }
  ASSERT_EQ(pool->listObjectPool.size(), 2u);
  // A record of the other type makes no advance copies but still serves requests.
  EXPECT_NE(pool->GetVFX(NamePrefabPool::PhutMau), nullptr);
  // Three idle SmokeRuns plus the one PhutMau made just now on request.
  EXPECT_EQ(pool->listVFXPool.size(), 4u);
}

// The pool reads its templates ahead while the scene loads; a missing one is still reported
// once, when its copies are made, and the other records fill as before.
TEST_F(PoolTest, AMissingTemplateReadAheadIsReportedOnceWhenItsCopiesAreMade) {
  vx::LogCapture log;
  // Two copies are asked for but one error is expected, so the report is made per record and not
  // per copy.
  PoolingInfo missing = Record(NamePrefabPool::Jump, PrefabPoolType::VFX, 2);
  missing.prefab = "Pool/NoSuchEffect";
  auto* pool = MakePool({missing, Record(NamePrefabPool::SmokeRuns, PrefabPoolType::VFX, 2)}, {});
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 0);  // awake: read ahead, nothing said yet
  engine.Tick(1.f / 60);
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "Pool/NoSuchEffect.json: template \"Pool/NoSuchEffect\" not found"), 1);
  // Just the two SmokeRuns: the failed record leaves no empty entries behind.
  ASSERT_EQ(pool->listVFXPool.size(), 2u);
  for (auto& r : pool->listVFXPool) EXPECT_EQ(r->name, "SmokeRuns");
}

TEST_F(PoolTest, IdsWithoutARecordInTheMatchingListYieldNothing) {
  auto* pool = MakePool({Record(NamePrefabPool::SmokeRuns, PrefabPoolType::VFX)},
                        {Record(NamePrefabPool::Jump, PrefabPoolType::GAMEOBJECT)});
  // The two lists are searched separately: an id recorded as an effect is not found by GetObject,
  // nor the reverse. Boom is in neither, and the positioned form gives null as well.
  EXPECT_EQ(pool->GetObject(NamePrefabPool::SmokeRuns), nullptr);
  EXPECT_EQ(pool->GetVFX(NamePrefabPool::Jump), nullptr);
  EXPECT_EQ(pool->GetVFX(NamePrefabPool::Boom, {1, 1}, nullptr), nullptr);
}

TEST_F(PoolTest, PositionedFormPlacesUnderTheGivenParentOrThePool) {
  auto* pool = MakePool({Record(NamePrefabPool::SmokeRuns, PrefabPoolType::VFX, 1)}, {});
  engine.Tick(1.f / 60);
  vx::GameObject* ui = engine.CreateObject("Hud");
  // The parent stands away from the origin to tell world from local coordinates: taken as local,
  // (3, 4) would end up at (13, 4).
  ui->transform().SetPosition({10, 0});
  vx::GameObject* idle = pool->GetVFX(NamePrefabPool::SmokeRuns, {3, 4}, &ui->transform());
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->transform().parent(), &ui->transform());
  EXPECT_EQ(idle->transform().position(), vx::Vec2(3, 4));
  // The one advance copy is in use, so this is a new object; with a null parent it goes under the
  // pool itself.
  vx::GameObject* fresh = pool->GetVFX(NamePrefabPool::SmokeRuns, {-2, 1}, nullptr);
  ASSERT_NE(fresh, idle);
  EXPECT_EQ(fresh->transform().parent(), &pool->transform());
  EXPECT_EQ(fresh->transform().position(), vx::Vec2(-2, 1));
}

// The timer belongs to the object and not to one use of it, and switching the object off does not
// cancel it. Started at 0 s for 1 s, with reuse at 0.5 s, it leaves the new use active at 0.9 s
// and ends it by 1.1 s.
TEST_F(PoolTest, TimedReturnThatFiresAfterReuseDeactivatesTheNewUse) {
  auto* pool = MakePool({Record(NamePrefabPool::SmokeRuns, PrefabPoolType::VFX)}, {});
  engine.Tick(1.f / 60);
  vx::GameObject* a = pool->GetVFX(NamePrefabPool::SmokeRuns);
  pool->DisableObjectWithTime(a, 1.f);
  Run(0.5f);
  a->SetActive(false);
  ASSERT_EQ(pool->GetVFX(NamePrefabPool::SmokeRuns), a);
  Run(0.4f);
  EXPECT_TRUE(a->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(a->activeSelf());
}

TEST_F(PoolTest, DelayDespawnReturnsEachUseAfterItsOwnDelay) {
  // Jump carries a 0.5 s despawn; its advance copy must not inherit a timer from spawning.
  auto* pool = MakePool({}, {Record(NamePrefabPool::Jump, PrefabPoolType::GAMEOBJECT, 1)});
  // If the advance copy had started its 0.5 s timer when it was made, about 0.1 s would be left
  // after this wait, and the check 0.3 s after the request would find it inactive.
  Run(0.4f);
  vx::GameObject* dust = pool->GetObject(NamePrefabPool::Jump, {1, 0}, nullptr);
  ASSERT_NE(dust, nullptr);
  // The request must get the advance copy itself, or the wait above would prove nothing.
  EXPECT_EQ(dust, pool->listObjectPool.front().Get());
  Run(0.3f);
  EXPECT_TRUE(dust->activeSelf());
  Run(0.3f);
  EXPECT_FALSE(dust->activeSelf());
}

TEST_F(PoolTest, DisableAllObjectStopsPendingReturnsAndDeactivatesEveryChild) {
  auto* pool = MakePool({Record(NamePrefabPool::SmokeRuns, PrefabPoolType::VFX)}, {});
  engine.Tick(1.f / 60);
  vx::GameObject* a = pool->GetVFX(NamePrefabPool::SmokeRuns);
  vx::GameObject* b = pool->GetVFX(NamePrefabPool::SmokeRuns);
  pool->DisableObjectWithTime(a, 0.5f);
  pool->DisableAllObject();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  ASSERT_EQ(pool->GetVFX(NamePrefabPool::SmokeRuns), a);
  // Well past the 0.5 s timer. The reused copy stays active, so DisableAllObject cancelled the
  // pending return, which switching the object off by itself does not do.
  Run(1.f);
  EXPECT_TRUE(a->activeSelf());
}

TEST_F(PoolTest, TheLevelTableServesEveryUsedIdWithoutErrors) {
  // Created before Instance(), because making the missing manager logs the one error that is
  // allowed at the end.
  vx::LogCapture log;
  PoolingManager* pool = PoolingManager::Instance();  // made empty, reads the default table
  engine.Tick(1.f / 60);
  struct Case {
    NamePrefabPool id;
    bool effect;
  };
  const Case cases[] = {
      {NamePrefabPool::DeadFireVFX, true},        {NamePrefabPool::DeadIceVFX, true},
      {NamePrefabPool::StarReviveFireVFX, true},  {NamePrefabPool::StarReviveIceVFX, true},
      {NamePrefabPool::ChangeCharacterVFX, true}, {NamePrefabPool::SmokeRuns, true},
      {NamePrefabPool::PhutMau, true},            {NamePrefabPool::RockFallBreak, true},
      {NamePrefabPool::CoinItemCollectVFX, true}, {NamePrefabPool::HeartItemCollectVFX, true},
      {NamePrefabPool::MagnetItemCollectVFX, true}, {NamePrefabPool::KeyChestItemCollectVFX, true},
      {NamePrefabPool::Jump, false},              {NamePrefabPool::JumpDown, false},
      {NamePrefabPool::EffDeath, false},          {NamePrefabPool::BloodEff, false},
      {NamePrefabPool::CoinEnemyGold, false},     {NamePrefabPool::CardChest, false},
  };
  for (auto& c : cases) {
    // The flag picks the list to search, so an id recorded in the wrong list of the table gives
    // null and fails here.
    vx::GameObject* o = c.effect ? pool->GetVFX(c.id) : pool->GetObject(c.id);
    ASSERT_NE(o, nullptr) << NamePrefabPoolName(c.id);
    EXPECT_EQ(o->name, NamePrefabPoolName(c.id));
  }
  // Lets the copies run for a while, so that errors from their own updates are counted too and not
  // just those from making them.
  Run(0.5f);
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 1) << "only the missing-manager line";
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "PoolingManager"), 1);
}

TEST_F(PoolTest, BadTableEntriesAreLoggedAndSkipped) {
  auto dir = std::filesystem::temp_directory_path() / "vexlor_pool_test";
  std::filesystem::create_directories(dir);
  std::string file = (dir / "table.json").string();
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read. The entries are an unknown id, a negative count, a missing prefab, a number in place of
  // a record, and an object where the gameObject list should be.
  std::ofstream(file) << R"({"vfx": [{"namePrefab": "Nope", "prefab": "Pool/Jump"},
                                     {"namePrefab": "SmokeRuns", "prefabType": "VFX", "prefab": "Pool/SmokeRuns", "countStartSpawn": -1},
                                     {"namePrefab": "Jump"}, 7],
                             "gameObject": {"namePrefab": "Jump"}})";
  auto* pool = MakePool({}, {});
  vx::LogCapture log;
  // True means that the file could be read, not that its entries were good; a missing file gives
  // false.
  EXPECT_TRUE(pool->LoadTable(file));
  // Only vfx[1] is kept: a negative count is logged and becomes 0, while the other faults drop
  // their record. Each message names the file, the list index and the field if there is one.
  ASSERT_EQ(pool->vfxPoolingInfo.size(), 1u);
  EXPECT_EQ(pool->vfxPoolingInfo[0].countStartSpawn, 0);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, file + ": vfx[0].namePrefab"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, file + ": vfx[1].countStartSpawn"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, file + ": vfx[2].prefab"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, file + ": vfx[3]"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, file + ": gameObject"), 1);
  EXPECT_FALSE(pool->LoadTable((dir / "missing.json").string()));
  std::filesystem::remove_all(dir);
}

// ---------------- pooled effects ----------------

class PooledEffectTest : public PoolTest {
 protected:
  // With no pool in the scene, Instance() makes one that reads the default table; the tick then
  // lets it create its advance copies.
  void SetUp() override {
    PoolTest::SetUp();
    pool = PoolingManager::Instance();
    engine.Tick(1.f / 60);
  }
  // Searches the object list only, so it suits ids such as BloodEff and not effects from GetVFX.
  // Empty handles are skipped.
  int ActiveCopies(NamePrefabPool id) {
    int n = 0;
    for (auto& r : pool->listObjectPool)
      if (r && r->name == NamePrefabPoolName(id) && r->activeSelf()) ++n;
    return n;
  }
  PoolingManager* pool = nullptr;
};

TEST_F(PooledEffectTest, BodyPartPicksItsPictureByOwnerAndBloodSetting) {
  struct Case {
    const char* name;
    bool fire, police, green;
    const char* sprite;
  };
  const Case cases[] = {
      {"fire green", true, false, true, "fire_green"},    {"fire red", true, false, false, "fire_red"},
      {"ice green", false, false, true, "ice_green"},     {"ice red", false, false, false, "ice_red"},
      {"police wins over fire", true, true, true, "police_green"}, {"police red", false, true, false, "police_red"},
  };
  for (auto& c : cases) {
    // Set before AddFore, which picks the picture: police is looked at before fire, and the blood
    // setting gives the green or red ending.
    GameConfig::SetModeBlood(c.green);
    auto* part = pool->GetObject(NamePrefabPool::EffDeath, {0, 0}, nullptr)->GetComponent<EffDeath>();
    part->AddFore({1, 6}, c.fire, c.police);
    EXPECT_EQ(part->spriteRenderer->sprite, c.sprite) << c.name;
    // Hands the part back, so the next case can reuse it and must replace the picture left by this
    // one.
    part->gameObject().SetActive(false);
  }
}

TEST_F(PooledEffectTest, BodyPartSplashesSixTimesWhileActive) {
  auto* part = pool->GetObject(NamePrefabPool::EffDeath, {0, 0}, nullptr)->GetComponent<EffDeath>();
  part->AddFore({0.5f, 6}, true, false);
  // AddFore makes no splash itself. The first comes within the next three ticks, the second
  // somewhere between 0.05 s and 1.25 s.
  EXPECT_EQ(part->_countEff, 0);
  Run(0.05f);
  EXPECT_EQ(part->_countEff, 1);
  EXPECT_EQ(ActiveCopies(NamePrefabPool::BloodEff), 1);
  Run(1.2f);
  EXPECT_EQ(part->_countEff, 2);
  Run(6.f);
  EXPECT_EQ(part->_countEff, 6);
}

TEST_F(PooledEffectTest, BodyPartDeactivatedEarlySpawnsNoMoreSplashes) {
  auto* part = pool->GetObject(NamePrefabPool::EffDeath, {0, 0}, nullptr)->GetComponent<EffDeath>();
  part->AddFore({0.5f, 6}, false, false);
  Run(0.05f);
  ASSERT_EQ(part->_countEff, 1);
  part->gameObject().SetActive(false);
  Run(3.f);
  EXPECT_EQ(part->_countEff, 1);
  // The splash made before the part was switched off has returned to the pool by now, and no new
  // one has taken its place.
  EXPECT_EQ(ActiveCopies(NamePrefabPool::BloodEff), 0);
}

TEST_F(PooledEffectTest, ChangingBloodModeRecoloursPartAndBloodTogether) {
  GameConfig::SetModeBlood(true);
  auto* part = pool->GetObject(NamePrefabPool::EffDeath, {0, 0}, nullptr)->GetComponent<EffDeath>();
  part->AddFore({0.5f, 6}, true, false);
  // The colour change needs a splash on screen to act on, and the first one is out after these
  // three ticks.
  Run(0.05f);
  vx::GameObject* blood = nullptr;
  for (auto& r : pool->listObjectPool)
    if (r && r->name == "BloodEff" && r->activeSelf()) blood = r.Get();
  ASSERT_NE(blood, nullptr);
  auto drops = blood->GetComponentsInChildren<BurstLook>();
  ASSERT_EQ(drops.size(), 2u);
  for (auto* d : drops) EXPECT_EQ(d->startColor, GameConfig::greenBloodColor);

  GameConfig::SetModeBlood(false);
  // Part and drops react to this event during the call, as no tick runs before the checks. The
  // part still knows that its owner was fire, so it becomes fire_red.
  GameTool::EventDispatcher::PostEvent(EventID::ChangeBloodMode, nullptr);
  EXPECT_EQ(part->spriteRenderer->sprite, "fire_red");
  for (auto* d : drops) EXPECT_EQ(d->startColor, GameConfig::redBloodColor);
}

TEST_F(PooledEffectTest, DarkLevelsMaskTheBloodAndThePart) {
  // The level's kind notes on level 7, the shipped dark-night level.
  LevelProgressNotes::ResetPlayOrder();
  // Set before the notes component is added, so that it finds level 7 however early it reads the
  // number.
  GameConfig::SetCurrentLevel(7);
  engine.CreateObject("Notes")->AddComponent<LevelProgressNotes>();
  auto* part = pool->GetObject(NamePrefabPool::EffDeath, {0, 0}, nullptr)->GetComponent<EffDeath>();
  part->AddFore({0.5f, 6}, true, false);
  Run(0.05f);
  EXPECT_EQ(part->spriteRenderer->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
  for (auto& r : pool->listObjectPool) {
    if (!r || r->name != "BloodEff" || !r->activeSelf()) continue;
    for (auto* d : r->GetComponentsInChildren<BurstLook>()) EXPECT_EQ(d->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
  }
  // Play order is global and would carry over into later tests. The checks above are EXPECTs,
  // which do not end the test, so this line is reached even when one fails.
  LevelProgressNotes::ResetPlayOrder();
}

TEST_F(PooledEffectTest, WaterMovesThePartBehindTheDoorLayer) {
  auto* part = pool->GetObject(NamePrefabPool::EffDeath, {0, 0}, nullptr)->GetComponent<EffDeath>();
  // The last argument does not choose the police picture as it does in AddFore: false and true
  // give ice_green here.
  part->AddForeModeTsunami({1, 4}, false, true);
  EXPECT_EQ(part->spriteRenderer->sprite, "ice_green");
  part->SetLayerInWater();
  EXPECT_EQ(part->spriteRenderer->sortingLayerName, "Door");
  EXPECT_EQ(part->spriteRenderer->sortingOrder, -5);
  Run(0.5f);
  // A part launched with AddFore has its first splash after 0.05 s; this one has made none after
  // 0.5 s.
  EXPECT_EQ(part->_countEff, 0);
}

}  // namespace
