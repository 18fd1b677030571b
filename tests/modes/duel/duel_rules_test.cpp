// The duel's rules, played through the shipped scene: the stored strengths decide each step
// before the show, a tie goes to the heroes, won steps grow the enemy and fill the pot, the boss
// step completes the level, and a loss changes nothing stored.
#include "duel_fixture.h"
#include "modes/duel/stick_clash_audio_manager.h"

namespace {

using dueltest::DuelFixture;

enum class Outcome { WinStep, WinLevel, Lose };

struct RuleCase {
  const char* name;
  int step, heroes, enemy;
  bool tutorialDone;
  Outcome outcome;
  int stepAfter, levelAfter;
  int enemyMin, enemyMax;  // the enemy's stored strength afterwards
  int potMin, potMax;      // coins added to the pot
};

class DuelRules : public DuelFixture {};

TEST_F(DuelRules, TheStoredStrengthsDecideEveryStep) {
  const RuleCase cases[] = {
      // A new player meets 1, 2, 3, 4 and then 6 at the first boss.
      {"fresh first step", 1, 5, 1, false, Outcome::WinStep, 2, 1, 2, 2, 200, 800},
      {"tutorial fourth step", 4, 5, 4, false, Outcome::WinStep, 5, 1, 6, 6, 200, 800},
      {"tie goes to the heroes", 2, 10, 10, true, Outcome::WinStep, 3, 1, 12, 18, 200, 800},
      {"weaker heroes lose a creep step", 3, 9, 10, true, Outcome::Lose, 3, 1, 10, 10, 0, 0},
      {"first boss beats fresh heroes", 5, 5, 6, false, Outcome::Lose, 5, 1, 6, 6, 0, 0},
      {"boss step won completes the level", 5, 20, 6, true, Outcome::WinLevel, 1, 2, 8, 14, 1000, 1500},
      {"boss tie goes to the heroes", 5, 30, 30, true, Outcome::WinLevel, 1, 2, 32, 38, 1000, 1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    Store(c.step, c.heroes, c.enemy, 0, c.tutorialDone);
    GameConfig::SetStickClashEnemyLevel(c.step);
    LoadArena();
    EXPECT_EQ(manager->levelMode, c.step < 5 ? LevelMode::NORMAL : LevelMode::BOSS);
    manager->Fight();
    // The check comes 1 s + 0.5 s + the clash (1 s against a creep, 2 s against the boss) after
    // the fight starts; a won creep step's next fight is not decided by the time we look.
    world->Seconds(c.step < 5 ? 2.4f : 3.4f);
    EXPECT_FALSE(manager->isWin || manager->isLose) << "decided before the clash ended";
    EXPECT_EQ(manager->timeCheckWin, c.step < 5 ? 1.f : 2.f);
    world->Seconds(0.3f);
    EXPECT_EQ(manager->isLose, c.outcome == Outcome::Lose);
    EXPECT_EQ(manager->isWin, c.outcome != Outcome::Lose);
    EXPECT_EQ(GameConfig::StickClashCurrentStepOfLevel(), c.stepAfter);
    EXPECT_EQ(GameConfig::StickClashCurrentLevel(), c.levelAfter);
    EXPECT_GE(GameConfig::StickClashEnemyStrength(), c.enemyMin);
    EXPECT_LE(GameConfig::StickClashEnemyStrength(), c.enemyMax);
    EXPECT_GE(GameConfig::CurrentGoldEarnStep(), c.potMin);
    EXPECT_LE(GameConfig::CurrentGoldEarnStep(), c.potMax);
    EXPECT_EQ(GameConfig::StickClashEnemyLevel(), c.step + (c.outcome == Outcome::Lose ? 0 : 1));
    EXPECT_EQ(GameConfig::Gold(), 0.f);  // nothing is paid before the result popup
  }
}

TEST_F(DuelRules, OutsideTheTutorialTheEnemyNeverGrowsToExactlyTheHeroesStrength) {
  LoadArena();
  GameConfig::SetTutorialAttack(true);
  GameConfig::SetStickClashCharacterStrength(14);
  int equal = 0, below = 0;
  for (int i = 0; i < 400; ++i) {
    GameConfig::SetStickClashEnemyStrength(10);  // 12 to 18 before the rule
    manager->EnemyLevelUp();
    int e = GameConfig::StickClashEnemyStrength();
    equal += e == 14;
    below += e == 13;
    EXPECT_GE(e, 12);
    EXPECT_LE(e, 18);
  }
  EXPECT_EQ(equal, 0);
  EXPECT_GT(below, 0);  // a draw of 14 becomes 13
}

TEST_F(DuelRules, UpgradesAddTheShownIncrementAndDrawTheNext) {
  LoadArena();
  GameConfig::SetStickClashCharacterStrength(5);
  for (int i = 0; i < 20; ++i) {
    int before = GameConfig::StickClashCharacterStrength();
    int shown = GameConfig::StickClashCharacterCurrentDameUpgrade();
    manager->Upgrade(1, false);
    EXPECT_EQ(GameConfig::StickClashCharacterStrength(), before + shown);
    int next = GameConfig::StickClashCharacterCurrentDameUpgrade();
    EXPECT_GE(next, 10);
    EXPECT_LE(next, 20);
  }
  world->Frames(2);
  EXPECT_EQ(TextOf(ui->upgradeDameNextValueText),
            "+ " + std::to_string(GameConfig::StickClashCharacterCurrentDameUpgrade()) + " DMG");
  EXPECT_EQ(Count("\"upgrade_arena\""), 40);
}

struct BarCase {
  const char* name;
  int heroes, enemy;
  float heroLeft, enemyLeft;  // share of the width each bar keeps
};

TEST_F(DuelRules, TheHealthBarsPlayOutTheDecidedClash) {
  const BarCase cases[] = {
      {"a tie empties both bars", 10, 10, 0.f, 0.f},
      {"10 against 20 empties the heroes and halves the enemy", 10, 20, 0.f, 0.5f},
      {"40 against 10 keeps three quarters of the heroes", 40, 10, 0.75f, 0.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    Store(2, c.heroes, c.enemy, 0, true);
    LoadArena();
    auto* hero = ui->playerHealthBarFillRect->GetComponent<vx::UIRect>();
    auto* foe = ui->enemyHealthBarFillRect->GetComponent<vx::UIRect>();
    float w = ui->sizeHealthBarFill.x;
    ASSERT_GT(w, 0);
    manager->Fight();
    world->Seconds(1.6f);
    EXPECT_TRUE(ui->barsRunning());
    EXPECT_TRUE(StickClashAudioManager::Instance()->playing());  // swords ring through the clash
    world->Seconds(1.05f);  // the last chunk has landed before the check
    EXPECT_FALSE(StickClashAudioManager::Instance()->playing());
    EXPECT_NEAR(hero->sizeDelta.x, w * c.heroLeft, 1.f);
    EXPECT_NEAR(foe->sizeDelta.x, w * c.enemyLeft, 1.f);
    // The heroes' bar keeps its left edge: it slides by what it loses.
    EXPECT_NEAR(hero->anchoredPosition.x, ui->startPosHealthBarFill.x - w * (1 - c.heroLeft), 1.f);
  }
}

TEST_F(DuelRules, TheOutcomeIsFixedWhenTheFightStarts) {
  Store(5, 5, 6, 0, true);
  LoadArena();
  manager->Fight();
  world->Seconds(1.f);
  manager->Upgrade(1, false);  // stronger now, but the show has begun
  world->Seconds(3.f);
  EXPECT_TRUE(manager->isLose);
  EXPECT_GT(GameConfig::StickClashCharacterStrength(), 6);
  // The stored step and strengths are untouched by the loss, so the replay fights on the new number.
  world->Seconds(3.f);
  Tap(result->replayButton);
  world->Frames(2);
  manager->Fight();
  world->Seconds(3.7f);
  EXPECT_TRUE(manager->isWin);
  EXPECT_EQ(GameConfig::StickClashCurrentLevel(), 2);
}

}  // namespace
