// The flood run's rules, played on the shipped scene and templates.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "modes/tsunami/bg_manager.h"
#include "modes/tsunami/coin_tsunami.h"
#include "modes/tsunami/enemy_tsunami_mode.h"
#include "modes/tsunami/flood_wall.h"
#include "modes/tsunami/rank_lists.h"
#include "modes/tsunami/tsunami_camera.h"
#include "modes/tsunami/tsunami_fixture.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platformer/hero/player_animation_controller.h"
#include "support/draw_order.h"

using tsunamitest::TsunamiRun;

namespace {

// Plays the flood run in short staged situations and checks its rules: speed, jumps, blocks,
// enemies, power, deaths, track streaming, stored times and what is drawn. A test usually loads
// the scene, starts the run, sets a controller field or places an object ahead of the front hero,
// then steps the world for a fixed time or until a condition holds within a limit. Results are
// read from the heroes, the controller, the page texts and the stored counters. Tests that need
// another seed or values stored before loading build their own world, and those on pure text
// functions need none.
const char* kPower = "TsunamiUI/GamePanel/GameUI/PowerBadge/Value";

// Loads the scene but leaves it on the start overlay, so a test about the run itself has to call
// StartRunning first. world must stay above run, since members are built in order and run takes a
// reference to it.
class Tsunami : public ::testing::Test {
 protected:
  vxtest::TestWorld world;
  TsunamiRun run{world};
  void SetUp() override { run.Load(); }
};

TEST_F(Tsunami, TheSceneOpensOnTheStartOverlayWithPowerTwoAndTheTrackLaid) {
  EXPECT_FALSE(ModeTsunamiController::isPlayGame);
  EXPECT_EQ(run.ctl->HeroCount(), 2);
  EXPECT_EQ(run.Text(kPower), "02");
  EXPECT_TRUE(run.Shown("TsunamiUI/GamePanel/StartUI"));
  EXPECT_FALSE(run.Shown("TsunamiUI/GamePanel/Controls"));
  EXPECT_FALSE(run.Shown("TsunamiUI/GamePanel/GameUI"));
  EXPECT_EQ(run.Page(), "GamePage");
  // The start piece and two drawn pieces, each placed at the joint of the one before.
  ASSERT_EQ(run.maps->listMapHasSpaw.size(), 3u);
  // No play time has passed, so the speed ratio is 0 and adds no gap: each piece must start
  // exactly at the joint of the piece before it. The loop begins at 1 because the start piece has
  // none before it.
  for (size_t i = 1; i < 3; ++i) {
    auto* prev = run.maps->listMapHasSpaw[i - 1]->GetComponent<MapController>();
    EXPECT_FLOAT_EQ(run.maps->listMapHasSpaw[i]->transform().position().x, prev->Joint().x);
  }
  // The heroes wait at their start points, fire hero in front.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(run.Hero(i)->startPlayer);
    EXPECT_EQ(run.Hero(i)->transform().position().x, run.maps->posSpaw[size_t(i)]->transform().position().x);
  }
  EXPECT_EQ(run.ctl->GetPlayerFirst(), run.Hero(0));
  EXPECT_GE(run.maps->listMapsSpaw.size(), 6u);
}

TEST_F(Tsunami, TapToPlayStartsTheRunAndTheHeroesRunAfterTheirCheer) {
  run.Tap("TsunamiUI/GamePanel/StartUI/PlayButton");
  EXPECT_TRUE(ModeTsunamiController::isPlayGame);
  EXPECT_TRUE(run.Shown("TsunamiUI/GamePanel/Controls"));
  EXPECT_TRUE(run.Shown("TsunamiUI/GamePanel/GameUI"));
  world.Seconds(0.9f);
  // Checked at 0.9 s, just inside the wait, and again at 1.2 s, when the cheer plays. startPlayer
  // turns true only after that, so the hero stands still until then.
  EXPECT_FALSE(run.Hero(0)->startPlayer);  // the 1 s wait
  EXPECT_EQ(run.Hero(0)->anim->PlayingAnimation(), "anim_fake");
  world.Seconds(0.3f);
  EXPECT_EQ(run.Hero(0)->anim->PlayingAnimation(), "win_2");
  ASSERT_TRUE(run.RunUntil([&] { return run.Hero(0)->startPlayer; }, 3));
  float x0 = run.Hero(0)->transform().position().x;
  world.Seconds(1);
  // The bound of 3 units sits below the usual distance, so small differences in timing don't fail
  // the test.
  EXPECT_GT(run.Hero(0)->transform().position().x, x0 + 3.f);  // about 4 units a second
  EXPECT_FALSE(run.Shown("TsunamiUI/GamePanel/StartUI"));
  // The time played counts from the tap.
  EXPECT_NEAR(run.ctl->timePlayGame, world.engine.frame() / 60.f, 3.f);
  EXPECT_NE(run.Text("TsunamiUI/GamePanel/GameUI/TimeBadge/Value"), "");
}

TEST_F(Tsunami, SpeedRatioStartsAfterTheDelayAndHasNoCeiling) {
  struct Case {
    // The expected ratios follow (played - 5) / 240, held at 0 until 5 s have passed: 125 s gives
    // 120 / 240 = 0.5, and 485 s gives 480 / 240 = 2, which shows that nothing caps it at 1.
    float played, ratio;
  } cases[] = {{0, 0}, {4.9f, 0}, {5, 0}, {125, 0.5f}, {245, 1}, {485, 2}};
  for (auto& c : cases) {
    run.ctl->timePlayGame = c.played;
    EXPECT_FLOAT_EQ(run.ctl->speedRatio(), c.ratio) << c.played;
  }
}

TEST_F(Tsunami, AtRatioOneTheHeroesRunTwiceAsFastAndTheOneBehindCatchesUp) {
  run.StartRunning();
  run.ctl->timePlayGame = 245;
  world.Frames(3);
  PlayerModeTsunami* front = run.Hero(0);
  PlayerModeTsunami* back = run.Hero(1);
  // The catch-up flag is judged with a real gap between the heroes, so the gap is asserted first;
  // without it the two checks below would say little.
  ASSERT_GT(front->transform().position().x - back->transform().position().x, 1.f);
  EXPECT_TRUE(back->runFast);
  EXPECT_FALSE(front->runFast);
  // A few frames past 245 s: the ratio is a hair above 1.
  EXPECT_NEAR(front->horizontalMove, 2.f * front->normalSpeed, 0.5f);
  // At ratio 1 a hero runs at 1 + 1 = 2 times its normal speed, and the one catching up gets a
  // tenth more: 2 x 1.1 = 2.2.
  EXPECT_NEAR(back->horizontalMove, 2.2f * back->normalSpeed, 0.5f);
}

TEST_F(Tsunami, APressMakesTheFrontHeroJumpAndTheOneBehindJumpsAtTheSameSpot) {
  run.StartRunning();
  world.Seconds(0.3f);
  run.Jump();
  // A press stores the x where the front hero jumped. Each hero walks this list with its own
  // index, so the second one can repeat the jump when it gets to that x.
  ASSERT_EQ(run.ctl->listPosXJump.size(), 1u);
  float spot = run.ctl->listPosXJump[0];
  EXPECT_TRUE(run.Hero(0)->isJumping);
  EXPECT_EQ(run.Hero(0)->indexPosCheckJump, 1);  // it skips its own entry
  EXPECT_FALSE(run.Hero(1)->isJumping);
  ASSERT_TRUE(run.RunUntil([&] { return run.Hero(1)->isJumping; }, 2));
  // At about 4 units a second a hero moves some 0.07 units per frame, so 0.15 allows roughly two
  // frames of delay in reaching the spot.
  EXPECT_NEAR(run.Hero(1)->transform().position().x, spot, 0.15f);
  EXPECT_EQ(run.Hero(1)->indexPosCheckJump, 1);
}

TEST_F(Tsunami, EveryPressJumpsTheFrontHeroWhateverTheFramesPhaseAgainstThePhysicsStep) {
  // At 60 frames a second and 50 physics steps, a press lands before or after a step; the
  // landing check of a step must never eat the jump the press asked for.
  run.StartRunning();
  world.Seconds(0.2f);
  for (int phase = 0; phase < 5; ++phase) {
    SCOPED_TRACE(phase);
    // Waiting 0 to 4 extra frames shifts the press against the physics steps, since 6 frames last
    // as long as 5 steps. The first pass adds no wait.
    world.Frames(phase);
    ASSERT_TRUE(run.Hero(0)->m_Grounded);
    run.Jump();
    EXPECT_TRUE(run.Hero(0)->isJumping);
    // The upward speed is checked as well as the flag, because isJumping alone would not show that
    // the jump reached the body.
    EXPECT_GT(run.Hero(0)->rb->velocity().y, 1.f);
    // Both heroes have to finish their jumps before the next pass, or a press would meet a hero in
    // the air and the grounded check would fail.
    ASSERT_TRUE(run.RunUntil([&] { return !run.Hero(0)->isJumping && !run.Hero(1)->isJumping; }, 2));
    world.Seconds(0.1f);
  }
}

TEST_F(Tsunami, TheJumpLockSwallowsASecondPressWithinAFifthOfASecond) {
  run.StartRunning();
  world.Seconds(0.3f);
  run.Jump();
  EXPECT_TRUE(run.ctl->checkJump);
  // Three frames are 0.05 s, well inside the lock, so this press must leave no second entry in the
  // list. The 0.2 s wait after it takes the clock past the end of the lock.
  run.Jump();  // 3 frames later
  EXPECT_EQ(run.ctl->listPosXJump.size(), 1u);
  world.Seconds(0.2f);
  EXPECT_FALSE(run.ctl->checkJump);
  run.Jump();  // in the air: queued for the landing
  EXPECT_EQ(run.ctl->listPosXJump.size(), 2u);
}

TEST_F(Tsunami, ABlockAtThePowerIsSmashedAndOneAboveIsPushedAtACostInPower) {
  run.StartRunning();
  world.Seconds(0.3f);
  // Equal to the power: smashed on contact, its coin shows, the counter goes up.
  ItemModeTsunami* low = run.BlockAhead(1.2f, run.ctl->valuePower());
  ASSERT_TRUE(run.RunUntil([&] { return low->broken; }, 2));
  world.Seconds(0.2f);
  EXPECT_FALSE(low->coll2D->enabled());
  EXPECT_TRUE(low->coinTsunamis[0]->activeSelf());
  EXPECT_FALSE(low->gameObjects[0]->activeSelf());
  // The counter goes from 0 to 1 for the smashed block, while the power stays at 2: a block that
  // is not above the power costs nothing.
  EXPECT_EQ(GameConfig::TotalDestroy(), 1);
  EXPECT_EQ(run.ctl->valuePower(), 2);
  // One higher: the heroes push, the first point goes after 1 s, the next 0.7 s later.
  ItemModeTsunami* high = run.BlockAhead(1.2f, run.ctl->valuePower() + 1);
  // Pushing starts when a hero touches the block, and the drain is timed from there. The power is
  // still 2 after 0.9 s and has to be 1 within the next 0.3 s.
  ASSERT_TRUE(run.RunUntil([&] { return run.ctl->numberPlayerPush > 0; }, 2));
  EXPECT_FALSE(high->broken);
  world.Seconds(0.9f);
  EXPECT_EQ(run.ctl->valuePower(), 2);
  ASSERT_TRUE(run.RunUntil([&] { return run.ctl->valuePower() == 1; }, 0.3f));
  // Measured on the run's own clock, which has to be read before the second point goes, as the run
  // ends at zero.
  float t1 = run.ctl->timePlayGame;
  ASSERT_TRUE(run.RunUntil([&] { return run.ctl->valuePower() == 0; }, 1.f));
  EXPECT_NEAR(run.ctl->timePlayGame - t1, 0.7f, 0.05f);
  // Power at zero ends the run and stores its time.
  EXPECT_FALSE(ModeTsunamiController::isPlayGame);
  EXPECT_FALSE(GameConfig::RankTsunami().empty());
  // The block of 3 was never smashed, as the power only fell from 2 to 0, so its collider must
  // still be on.
  EXPECT_TRUE(high->coll2D->enabled());
}

TEST_F(Tsunami, StrikingAnEnemyRaisesThePowerAndThePopUpShowsTheChange) {
  run.StartRunning();
  vx::Vec2 p = run.Hero(0)->transform().position();
  vx::GameObject* e = run.maps->GetItem("Tsunami/Enemy", {p.x + 1.5f, 0}, nullptr);
  auto* enemy = e->GetComponent<EnemyTsunamiMode>();
  ASSERT_TRUE(run.RunUntil([&] { return enemy->isDead; }, 2));
  EXPECT_EQ(run.ctl->valuePower(), 3);
  EXPECT_EQ(GameConfig::TotalKill(), 1);
  // This counter holds the power reached, 2 + 1 = 3, whereas the kill counter above it goes up by
  // one for the enemy.
  EXPECT_EQ(GameConfig::TotalHighPower(), 3);
  EXPECT_EQ(run.Text("TsunamiUI/GamePanel/GameUI/PowerBadge/PlusPower/Value"), "+1");
  // The label keeps the old number while the pop-up plays, then catches up.
  EXPECT_EQ(run.Text(kPower), "02");
  world.Seconds(0.8f);
  EXPECT_EQ(run.Text(kPower), "03");
  EXPECT_FALSE(enemy->coll2D->enabled());
  // The strike is over: the hero runs on.
  ASSERT_TRUE(run.RunUntil([&] { return !run.Hero(0)->attacking; }, 1));
  EXPECT_TRUE(run.Hero(0)->canMove && run.Hero(0)->canJump);
}

TEST_F(Tsunami, LosingOneHeroHalvesThePowerRoundingTheSurvivorsShareUp) {
  struct Case {
    // The lost share is rounded down and the rest stays: 5 loses 2 and keeps 3, 4 keeps 2, and 1
    // keeps 1, so losing one hero can't by itself bring a power of 1 to zero.
    int power, left;
  } cases[] = {{5, 3}, {4, 2}, {1, 1}, {0, 0}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.power);
    run.ctl->numberPowerPlayer = c.power;
    // Cleared for each case so that the call is judged as the first loss; a count left over from
    // the case before would make it the second hero's death.
    run.ctl->numberPlayerDie = 0;
    run.ctl->CheckPlayerDie(run.Hero(1));
    EXPECT_EQ(run.ctl->valuePower(), c.left);
  }
}

TEST_F(Tsunami, AHeroDiesInTheFloodOrOffScreenAndTheOtherRunsOn) {
  run.StartRunning();
  run.IntoTheFlood(1);
  EXPECT_TRUE(run.Hero(1)->isDead);
  EXPECT_FALSE(run.Hero(1)->col->enabled());
  EXPECT_EQ(run.ctl->numberPlayerDie, 1);
  EXPECT_TRUE(ModeTsunamiController::isPlayGame);
  // The starting power of 2 is halved by the loss.
  EXPECT_EQ(run.ctl->valuePower(), 1);
  auto* cam = world.engine.FindObjectOfType<TsunamiCamera>();
  // The camera must let go of the dead hero, or it would go on framing a spot that the run has
  // left behind.
  EXPECT_FALSE(cam->HasTarget(&run.Hero(1)->gameObject()));
  // The other one leaves the screen (falls far below): the run is over.
  run.Hero(0)->transform().SetPosition({run.Hero(0)->transform().position().x, -30});
  world.Frames(2);
  EXPECT_TRUE(run.Hero(0)->isDead);
  EXPECT_FALSE(ModeTsunamiController::isPlayGame);
  world.Seconds(1.6f);
  EXPECT_EQ(run.Page(), "RevivePage");
}

TEST_F(Tsunami, StreamingRetiresThePieceBehindAndPlacesOneFurtherOffAsTheSpeedGrows) {
  run.StartRunning();
  // The pointer can be kept across the retirement because the piece is switched off and pooled,
  // not destroyed; the wait below reads its active flag.
  vx::GameObject* first = run.maps->listMapHasSpaw.front().Get();
  // Saved now because placing a piece moves this point on to the next joint.
  float joint = run.maps->posSpawNextMap.x;
  run.ctl->timePlayGame = 245;  // ratio 1: pieces stand 2.5 further apart
  // Run until the start piece leaves the screen.
  ASSERT_TRUE(run.RunUntil([&] { return run.AutoJump(), !first->activeSelf(); }, 20));
  ASSERT_EQ(run.maps->listMapHasSpaw.size(), 3u);
  vx::GameObject* newest = run.maps->listMapHasSpaw.back().Get();
  // With a ratio near 1 the new piece stands about 2.5 units past the saved joint. The ratio is
  // read again here because the clock has gone on from 245 s.
  EXPECT_NEAR(newest->transform().position().x, joint + run.ctl->speedRatio() * MapsManager::DCFS, 0.05f);
  // No template follows itself, and pieces come back from the pool by name.
  for (int k = 0; k < 40; ++k) {
    // RandomIndexMap stores its pick in indexMapHasRandom, so the old value has to be copied
    // before the call.
    int before = run.maps->indexMapHasRandom;
    EXPECT_NE(run.maps->RandomIndexMap(), before);
  }
  // At most three pieces stand at once, so no template needs more than two copies.
  for (int k = 0; k < 60; ++k) run.maps->SpawMap();
  // With three pieces standing and no template following itself, one template can fill the first
  // and third place but not all three, which gives the bound of two copies each.
  EXPECT_LE(run.maps->listMapsPool.size(), 2 * run.maps->listMapsSpaw.size());
  int live = 0;
  for (auto& r : run.maps->listMapsPool) live += r->activeSelf();
  EXPECT_LE(live, 3);
  // rfind with position 0 can only match at the start, so a result of 0 means that the name begins
  // with "Map".
  for (auto& r : run.maps->listMapsPool) EXPECT_EQ(r->name.rfind("Map", 0), 0u);
}

TEST(TsunamiStream, TheFirstPieceAfterTheStartIsNeverTemplateZero) {
  // The choice of pieces is random, so several seeds are tried, each in a world of its own; one
  // seed could miss template 0 by luck.
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    vxtest::TestWorld world;
    TsunamiRun run(world, seed);
    run.Load();
    ASSERT_GE(run.maps->listMapHasSpaw.size(), 2u);
    EXPECT_NE(run.maps->listMapHasSpaw[1]->name, "Map0") << "seed " << seed;
    EXPECT_NE(run.maps->listMapHasSpaw[1]->name, run.maps->listMapHasSpaw[2]->name);
  }
}

TEST_F(Tsunami, BackgroundTilesLeapfrogAheadOnceTheyLeaveTheScreen) {
  auto* bg = BGManager::Instance();
  ASSERT_EQ(bg->listItem.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bg->listItem[i]->transform().position().x, 30.f * float(i));
  run.StartRunning();
  vx::GameObject* first = bg->listItem[0].Get();
  // The first tile starts at x = 0, so a positive x means that it has been moved. It goes to 4 x
  // 30 = 120, right after the tile at 90, and the index steps from 4 to 5 for the next one.
  ASSERT_TRUE(run.RunUntil([&] { return first->transform().position().x > 0; }, 15));
  EXPECT_EQ(first->transform().position().x, 120.f);
  EXPECT_EQ(bg->indexSetPosBG, 5);
}

TEST_F(Tsunami, TheFloodRisesAndRollsInWhenTheHeroesStall) {
  auto* flood = world.engine.FindObjectOfType<FloodWall>();
  ASSERT_NE(flood, nullptr);
  vx::Vec2 vmin, vmax;
  TsunamiCamera::ViewRect(vmin, vmax);
  EXPECT_NEAR(flood->frontX, vmin.x + flood->screenLead, 0.01f);
  float low = flood->wave->transform().localScale().y;
  run.StartRunning();
  world.Seconds(1);
  EXPECT_GT(flood->wave->transform().localScale().y, low * 2);
  // A block too big to smash: the heroes stall and the water reaches them.
  run.BlockAhead(1.2f, 99);
  // At 0.7 s a point, a power of 50 lasts for about 35 s, far beyond the limit of 8 below, so it
  // must be the water that kills the hero. The block's 99 stays out of reach.
  run.ctl->numberPowerPlayer = 50;  // the drain alone would take a while
  ASSERT_TRUE(run.RunUntil([&] { return run.Hero(1)->isDead; }, 8));
  EXPECT_GT(flood->frontX, vmin.x + flood->screenLead);
}

// One merge of a finished run's time into the stored text, in which each entry ends with a
// semicolon.
struct RankCase {
  const char* name;
  std::string stored;
  float time;
  std::string expected;
};

TEST(TsunamiRank, BestTimesAreKeptDescendingEightAtMost) {
  const RankCase cases[] = {
      {"empty store", "", 12.5f, "12.500;"},
      {"new best first", "30.000;10.000;", 20, "30.000;20.000;10.000;"},
      {"ninth pushes out the smallest", "8;7;6;5;4;3;2;1;", 4.5f, "8.000;7.000;6.000;5.000;4.500;4.000;3.000;2.000;"},
      {"shorter than all eight dropped", "8;7;6;5;4;3;2;1;", 0.5f, "8.000;7.000;6.000;5.000;4.000;3.000;2.000;1.000;"},
      {"empty entries skipped", ";;9;", 3, "9.000;3.000;"},
  };
  // MergeRank works on text alone and needs no world. Adding 4.5 to the list 8 down to 1 makes
  // nine entries, so the 1 falls out, and the whole list is written again with three decimals.
  for (auto& c : cases) EXPECT_EQ(ModeTsunamiController::MergeRank(c.stored, c.time), c.expected) << c.name;
  // What is written reads back.
  auto back = ModeTsunamiController::ParseRank(ModeTsunamiController::MergeRank("", 59.999f));
  ASSERT_EQ(back.size(), 1u);
  // Three stored decimals keep 59.999 apart from 60, and the display cuts it to 99 hundredths
  // instead of rounding up to a full minute.
  EXPECT_EQ(RanksList::FormatTime(back[0]), "00:59:99");
}

// Minutes and seconds are padded to two digits but hundredths are not, so 600.07 ends in 7. As a
// float, 16.05 lies slightly below its written value, and a plain cut would give 4 where 5 is
// expected.
TEST(TsunamiRank, TimesShowAsMinutesSecondsAndHundredths) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {{65.5f, "01:05:50"}, {125.25f, "02:05:25"}, {59.999f, "00:59:99"}, {0, "00:00:0"}, {600.07f, "10:00:7"}, {16.05f, "00:16:5"}};
  for (auto& c : cases) EXPECT_EQ(RanksList::FormatTime(c.v), c.text) << c.v;
}

TEST(TsunamiPower, TheLabelIsTwoDigitsAndThePopUpSignsItsValue) {
  EXPECT_EQ(ModeTsunamiController::FormatPower(2), "02");
  EXPECT_EQ(ModeTsunamiController::FormatPower(12), "12");
  EXPECT_EQ(AnimPlusPower::ValueText(0), "+0");
  EXPECT_EQ(AnimPlusPower::ValueText(3), "+3");
  EXPECT_EQ(AnimPlusPower::ValueText(-2), "-2");
}

}  // namespace

namespace {

TEST_F(Tsunami, AWholeCoinGroupCountsAsPerfectAndCoinsPayNoCurrency) {
  run.StartRunning();
  // Read before the coins are collected, so the check holds for any starting balance.
  float gold = GameConfig::Gold();
  vx::Vec2 p = run.Hero(0)->transform().position();
  vx::GameObject* group = run.maps->GetCoin("Tsunami/CoinsLine", {p.x + 4.f, 0}, nullptr);
  auto* coins = group->GetComponent<ObjCoinController>();
  ASSERT_EQ(coins->coinTsunamis.size(), 5u);
  // Perfect is counted for the whole group, so all five coins have to be collected before the
  // counter is read.
  ASSERT_TRUE(run.RunUntil([&] { return coins->numberCoinCollect == 5; }, 4));
  EXPECT_EQ(GameConfig::TotalPerfect(), 1);
  EXPECT_TRUE(coins->perfect->activeSelf());
  EXPECT_EQ(GameConfig::Gold(), gold);
  world.Seconds(0.5f);
  for (auto& c : coins->coinTsunamis) EXPECT_FALSE(c->activeSelf());  // each one popped and went
}

TEST_F(Tsunami, TheBridgeOfAWidePitRisesWhenAHeroComesNear) {
  run.StartRunning();
  vx::Vec2 p = run.Hero(0)->transform().position();
  vx::GameObject* piece = run.maps->GetMap(5, {p.x + 2.f, 0}, nullptr);
  ASSERT_EQ(piece->name, "Map5");
  // Find may return null, so the child is tested before its object is taken; the assert then
  // reports a missing bridge instead of crashing.
  vx::GameObject* bridge = piece->transform().Find("Bridge") ? &piece->transform().Find("Bridge")->gameObject() : nullptr;
  ASSERT_NE(bridge, nullptr);
  EXPECT_LT(bridge->transform().localPosition().y, -1.f);
  // The exact comparison with 0 asks the rise to end on the track's level itself, not just close
  // to it.
  ASSERT_TRUE(run.RunUntil([&] { return bridge->transform().localPosition().y == 0.f; }, 3));
  ASSERT_TRUE(run.RunUntil([&] { return run.Hero(0)->transform().position().x > piece->transform().position().x + 16; }, 6));
  EXPECT_FALSE(run.Hero(0)->isDead);  // it ran across
}

TEST(TsunamiRecords, TheStartScreenShowsTheStoredCountersAndBestTimes) {
  vxtest::TestWorld world;
  // The values are stored before Load so that the start screen finds them when it opens.
  GameConfig::SetTotalKill(7);
  GameConfig::SetTotalDestroy(3);
  GameConfig::SetTotalPerfect(2);
  GameConfig::SetTotalHighPower(11);
  // Stored shortest first on purpose: the rows must come out as 65.5 and then 125.25, which shows
  // that the screen does not sort the list itself.
  GameConfig::SetRankTsunami("65.5;125.25;");
  TsunamiRun run(world);
  run.Load();
  const std::string card = "TsunamiUI/GamePanel/StartUI/";
  EXPECT_EQ(run.Text(card + "StatsCard/Kill/Value"), "7");
  EXPECT_EQ(run.Text(card + "StatsCard/Destroy/Value"), "3");
  EXPECT_EQ(run.Text(card + "StatsCard/Perfect/Value"), "2");
  EXPECT_EQ(run.Text(card + "StatsCard/HighPower/Value"), "11");
  // Drawn in stored order, as the game over stores them.
  EXPECT_EQ(run.Text(card + "BestCard/Row0/Time"), "01:05:50");
  EXPECT_EQ(run.Text(card + "BestCard/Row1/Time"), "02:05:25");
  EXPECT_FALSE(run.Shown(card + "BestCard/Row2"));
}

}  // namespace

namespace {

TEST_F(Tsunami, APressWhileTheDeadHeroLiesAheadDoesNothingAndDoesNotLockTheButton) {
  run.StartRunning();
  world.Seconds(0.3f);  // both up to speed: a hero standing still counts as pushing
  PlayerModeTsunami* gone = run.Hero(0);
  PlayerModeTsunami* alive = run.Hero(1);
  vx::Vec2 p = gone->transform().position();
  float deadX = p.x + 3.f;
  gone->transform().SetPosition({deadX, -30});  // far below the screen, ahead of the other
  world.Frames(2);
  ASSERT_TRUE(gone->isDead);
  // GetPlayerFirst goes by position and may return a dead hero. That is the case under test: the
  // press belongs to a hero that can't jump.
  ASSERT_EQ(run.ctl->GetPlayerFirst(), gone);
  run.Jump();
  EXPECT_TRUE(run.ctl->listPosXJump.empty());
  EXPECT_FALSE(alive->isJumping);
  // Once the living hero is in front again, the very next press jumps it.
  ASSERT_TRUE(run.RunUntil([&] { return alive->transform().position().x > deadX + 0.1f; }, 3));
  // The living hero must be on the ground, because a press in the air is queued for the landing
  // and isJumping would then say nothing about this press.
  ASSERT_TRUE(run.RunUntil([&] { return alive->m_Grounded; }, 1));
  run.Jump();
  EXPECT_EQ(run.ctl->listPosXJump.size(), 1u);
  EXPECT_TRUE(alive->isJumping);
}

}  // namespace

namespace {

TEST_F(Tsunami, TheFrameDrawsTheFloodOverTheTrackAndNoLongerDrawsALostHero) {
  run.StartRunning();
  vx::GameObject* flood = run.Find("Flood");
  ASSERT_NE(flood, nullptr);
  const vx::Renderer* crest = vxtest::ChildRenderer(*flood, "Wave/Crest");
  const vx::Renderer* ground = vxtest::ChildRenderer(*run.maps->mapStart.Get(), "Ground0");
  ASSERT_TRUE(crest && ground);
  // A higher draw index means drawn later and so on top, and -1 means not drawn at all. This is
  // why the checks below compare with 0 and -1.
  EXPECT_GT(vxtest::DrawIndex(world.engine, crest), vxtest::DrawIndex(world.engine, ground));
  EXPECT_GE(vxtest::DrawIndex(world.engine, vxtest::ChildRenderer(run.Hero(1)->gameObject(), "Body")), 0);
  run.IntoTheFlood(1);
  EXPECT_EQ(vxtest::DrawIndex(world.engine, vxtest::ChildRenderer(run.Hero(1)->gameObject(), "Body")), -1);
  EXPECT_GE(vxtest::DrawIndex(world.engine, vxtest::ChildRenderer(run.Hero(0)->gameObject(), "Body")), 0);
  // A smashed block stops drawing its crate and number and draws its coin.
  ItemModeTsunami* block = run.BlockAhead(1.2f, 0);
  // Both renderers are looked up while the block is whole, so the same two can be compared before
  // and after the smash.
  const vx::Renderer* crate = vxtest::ChildRenderer(block->gameObject(), "Crate");
  const vx::Renderer* coin = vxtest::ChildRenderer(block->gameObject(), "Coin/Face");
  EXPECT_GE(vxtest::DrawIndex(world.engine, crate), 0);
  EXPECT_EQ(vxtest::DrawIndex(world.engine, coin), -1);
  ASSERT_TRUE(run.RunUntil([&] { return block->broken; }, 2));
  world.Seconds(0.2f);
  EXPECT_EQ(vxtest::DrawIndex(world.engine, crate), -1);
  EXPECT_GE(vxtest::DrawIndex(world.engine, coin), 0);
}

}  // namespace

namespace {

TEST(TsunamiTemplates, EveryPieceBlockEnemyAndCoinGroupBuildsWithoutAnErrorLine) {
  vxtest::TestWorld world;
  TsunamiRun run(world);
  run.Load();
  int files = 0;
  // The folder is walked instead of a fixed list, so a new template is covered as soon as it is
  // added. The order of the walk is not defined, and no check depends on it.
  for (auto& e : std::filesystem::directory_iterator(std::string(VEXLOR_SOURCE_ASSETS) + "/templates/Tsunami")) {
    std::string name = "Tsunami/" + e.path().stem().string();
    SCOPED_TRACE(name);
    // The error count runs on through the whole program, so each template is judged by the change
    // and not by the total.
    int before = vx::Log::ErrorCount();
    // Starting at x = 500 and going 40 units further for each file keeps the objects clear of the
    // track and of each other.
    vx::GameObject* o = world.engine.Instantiate(name, {500.f + 40.f * float(files++), 0});
    ASSERT_NE(o, nullptr);
    world.Frames(1);
    EXPECT_EQ(vx::Log::ErrorCount(), before);
  }
  // Guards against a walk that passes because it found few files or none.
  EXPECT_GE(files, 14);
  // Every drawn piece is in the stream and is joined to the next one at its right end.
  for (auto& t : run.maps->listMapsSpaw) {
    vx::GameObject* piece = world.engine.Instantiate(t, {0, 0});
    auto* mc = piece->GetComponent<MapController>();
    ASSERT_NE(mc, nullptr) << t;
    // The piece stands at the origin, so the x of its joint is its length; a joint near 0 would
    // lay the next piece on top of it.
    EXPECT_GT(mc->Joint().x, 10.f) << t;
    EXPECT_FALSE(mc->listTerrains.empty()) << t;
  }
}

}  // namespace
