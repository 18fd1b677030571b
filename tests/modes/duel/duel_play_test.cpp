// The duel played through the shipped scene: a fresh level lost at its boss, its pot taken, the
// step replayed after an upgrade and the level won, with every payout made once however often
// the buttons are tapped; and the shipped input scripts replayed by the program itself.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "duel_fixture.h"
#include "platform/animation/skeleton_animation.h"

namespace {

using dueltest::DuelFixture;

class DuelPlay : public DuelFixture {};

TEST_F(DuelPlay, AFreshLevelIsLostAtTheBossThenWonAfterAnUpgradeAndEachPotIsPaidOnce) {
  LoadArena();
  EXPECT_EQ(TextOf(ui->levelGameText), "Lv.1");
  EXPECT_FALSE(Shown(ui->upgradePanel));  // no upgrades before the first boss
  EXPECT_TRUE(Shown(ui->handAttack));
  ASSERT_EQ(focus->focused(), Button(ui->fightButton));
  Press("Submit");
  Press("Submit");  // a second press while the fight runs does nothing
  EXPECT_FALSE(Button(ui->fightButton)->IsInteractable());
  PlayUntilResult();
  // Steps 1 to 4 won against 1, 2, 3 and 4; the boss has 6 against the heroes' 5.
  EXPECT_TRUE(manager->isLose);
  EXPECT_EQ(GameConfig::StickClashCurrentStepOfLevel(), 5);
  EXPECT_EQ(GameConfig::StickClashEnemyStrength(), 6);
  EXPECT_TRUE(GameConfig::TutorialAttack());
  // The portrait beside the enemy's bar is the boss now, in the skin it drew.
  EXPECT_FALSE(ui->creepSke->activeSelf());
  ASSERT_TRUE(ui->bossSke->activeSelf());
  EXPECT_EQ(ui->bossSke->GetComponent<vx::SkeletonAnimation>()->skin().name,
            "boss" + std::to_string(GameConfig::StickClashBossSkinSelectedID()));
  int pot = GameConfig::CurrentGoldEarnStep();
  EXPECT_GE(pot, 4 * 200);
  EXPECT_LE(pot, 4 * 800);
  EXPECT_EQ(TextOf(result->resultTitleText), "DEFEAT");
  EXPECT_EQ(TextOf(result->xRewardCoinValueBtnText), "+" + std::to_string(2 * pot));
  EXPECT_FALSE(Shown(result->replayButton));
  EXPECT_FALSE(Shown(result->noThanksButton));
  world->Seconds(3.1f);
  ASSERT_TRUE(Shown(result->noThanksButton));
  for (int i = 0; i < 4; ++i) Tap(result->noThanksButton);
  world->Frames(2);
  EXPECT_EQ(GameConfig::Gold(), float(pot));
  EXPECT_EQ(GameConfig::CurrentGoldEarnStep(), 0);
  // The way on is the replay, and a tap on it is the only cause of a replay.
  ASSERT_TRUE(Shown(result->replayButton));
  EXPECT_FALSE(Shown(result->noThanksButton));
  EXPECT_FALSE(Shown(result->x2CoinRewardButton));
  for (int i = 0; i < 3; ++i) Tap(result->replayButton);
  world->Frames(2);
  EXPECT_EQ(GameConfig::Gold(), float(pot));
  EXPECT_FALSE(Shown(ui->resultPanel));
  ASSERT_TRUE(Shown(ui->upgradePanel));
  EXPECT_TRUE(Shown(ui->handUpgrade));
  EXPECT_EQ(TextOf(ui->upgradeValueText), "FREE");
  int increment = GameConfig::StickClashCharacterCurrentDameUpgrade();
  Tap(ui->upgradeButton);  // the first upgrade is free
  EXPECT_EQ(GameConfig::StickClashCharacterStrength(), 5 + increment);
  EXPECT_EQ(GameConfig::Gold(), float(pot));
  EXPECT_EQ(TextOf(ui->upgradeValueText), "3000");
  EXPECT_FALSE(Shown(ui->handUpgrade));
  FightToResult();
  EXPECT_TRUE(manager->isWin);
  EXPECT_EQ(GameConfig::StickClashCurrentLevel(), 2);
  EXPECT_EQ(GameConfig::StickClashCurrentStepOfLevel(), 1);
  EXPECT_EQ(TextOf(result->resultTitleText), "VICTORY");
  EXPECT_EQ(TextOf(result->levelText), "Lv.1");
  // The boss's pot is paid as the popup opens, once.
  int boss = int(GameConfig::Gold()) - pot;
  EXPECT_GE(boss, 1000);
  EXPECT_LE(boss, 1500);
  EXPECT_EQ(GameConfig::CurrentGoldEarnStep(), 0);
  result->gameObject().SetActive(false);
  result->gameObject().SetActive(true);  // shown again: nothing more is paid
  EXPECT_EQ(int(GameConfig::Gold()), pot + boss);
  world->Seconds(3.1f);
  for (int i = 0; i < 3; ++i) Tap(result->noThanksButton);
  world->Frames(2);
  EXPECT_EQ(int(GameConfig::Gold()), pot + boss);
  EXPECT_FALSE(Shown(ui->resultPanel));
  EXPECT_TRUE(Shown(ui->fightButton));
  EXPECT_EQ(TextOf(ui->levelGameText), "Lv.2");
  EXPECT_EQ(Count("\"arena_win\""), 1);
  EXPECT_EQ(Count("\"arena_failed\""), 1);
}

TEST_F(DuelPlay, TheHomeButtonStopsTheFightAndGoesHome) {
  LoadArena();
  std::vector<std::string> loaded;
  world->engine.onSceneLoaded = [&](const std::string& n) { loaded.push_back(n); };
  Tap(ui->fightButton);
  world->Seconds(2.f);
  ASSERT_TRUE(manager->fighting());
  Press("Back");
  EXPECT_FALSE(manager->fighting());
  for (int i = 0; i < 240 && loaded.empty(); ++i) world->engine.Tick(1.f / 60);
  EXPECT_EQ(loaded, std::vector<std::string>{"Home"});
  // No win check fired on the way out.
  EXPECT_EQ(GameConfig::StickClashCurrentStepOfLevel(), 1);
}

struct ProgramRun {
  int status;
  nlohmann::json report;
};

ProgramRun Vexlor(const std::string& args) {
  std::string cmd = std::string(VEXLOR_BINARY) + " " + args + " 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int st = pclose(p);
  return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, nlohmann::json::parse(out, nullptr, false)};
}

struct ScriptCase {
  const char* script;
  int frames;
  int level, step;   // stored afterwards
  int wins, losses;  // StickClashModeWinLevel, StickClashModeLose
  int minGold, maxGold;
};

TEST(DuelScripts, TheShippedInputScriptsWinALevelAndLoseAStepHeadless) {
  const ScriptCase cases[] = {
      {"lose_step", 1700, 1, 5, 0, 1, 4 * 200, 4 * 800},
      {"win_level_1", 2450, 2, 1, 1, 1, 4 * 200 + 1000, 4 * 800 + 1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    vxtest::TempDir dir;
    ProgramRun r = Vexlor("--headless --scene Arena --seed 3 --data-dir " + (dir / "data") + " --frames " +
                   std::to_string(c.frames) + " --input " + std::string(VEXLOR_SOURCE_ASSETS) + "/levels/duel/" +
                   c.script + ".jsonl --report");
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(r.report.is_object());
    const auto& store = r.report["store"];
    EXPECT_EQ(store.value("StickClashCurrentLevel", 1), c.level);
    EXPECT_EQ(store.value("StickClashCurrentStepOfLevel", 1), c.step);
    EXPECT_EQ(r.report["events"]["StickClashModeWinLevel"], c.wins);
    EXPECT_EQ(r.report["events"]["StickClashModeLose"], c.losses);
    // One replay after the loss; the pot is paid and nothing is left pending.
    EXPECT_EQ(r.report["events"]["StickClashModeReplayLevel"], 1);
    EXPECT_EQ(store.value("CurrentGoldEarnStep", 0), 0);
    float gold = store.value("Gold", 0.f);
    EXPECT_GE(gold, float(c.minGold));
    EXPECT_LE(gold, float(c.maxGold));
    EXPECT_EQ(r.report["errors"], 0);
    EXPECT_EQ(r.report["warnings"], 0);
  }
}

}  // namespace
