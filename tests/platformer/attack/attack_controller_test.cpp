// The hero attack on the real world: each hero beats only its own colour, officers and gold rows
// fall to either hero, and the kills decide ordinary and rescue levels.
#include <gtest/gtest.h>

#include "core/audio/vibration.h"
#include "level_objects/enemies/cage.h"
#include "level_objects/enemies/enemy_show_emoji_by_color.h"
#include "level_objects/enemies/police_control.h"
#include "level_objects/enemies/enemy_world.h"
#include "platform/settings_store.h"

using vxtest::EnemyWorld;

namespace {

struct Matchup {
  const char* name;
  bool fireHero;
  bool fireEnemy;
  bool defeats;
};

class AttackMatchup : public ::testing::TestWithParam<Matchup> {};

TEST_P(AttackMatchup, HeroDefeatsOnlyItsOwnColour) {
  const Matchup m = GetParam();
  EnemyWorld w;
  HeroController* hero = w.Hero(m.fireHero, 0);
  EnemyControl* enemy = w.Enemy(m.fireEnemy, 0.6f);
  // The hero is still in its entrance (not grounded): no attack yet.
  w.Seconds(1.0f);
  EXPECT_FALSE(EnemyWorld::Attack(hero)->isAttacking);

  w.Seconds(3.5f);
  EXPECT_EQ(enemy->hadDead(), m.defeats);
  bool& side = m.fireHero ? w.gm->redWin : w.gm->blueWin;
  EXPECT_EQ(side, m.defeats);
  EXPECT_FALSE(m.fireHero ? w.gm->blueWin : w.gm->redWin);
  EXPECT_FALSE(w.gm->win);  // one side alone never wins
  if (m.defeats) {
    // The dash put the hero onto the enemy, the fuel scene's death pose shows, control is back.
    EXPECT_NEAR(hero->transform().position().x, 0.6f, 0.05f);
    EXPECT_EQ(EnemyWorld::BodyAnim(enemy), "fuel_die_blood");
    EXPECT_EQ(w.gm->enemycount, 1);
    EXPECT_FALSE(hero->attacking);
    EXPECT_TRUE(hero->canMove);
    EXPECT_FALSE(EnemyWorld::Attack(hero)->isAttacking);
  } else {
    EXPECT_FALSE(hero->attacking);
    EXPECT_EQ(w.gm->enemycount, 0);
    // The bubble tells the player this enemy needs the other hero.
    auto* bubble = enemy->emojiEnemyBongBong->GetComponent<EnemyShowEmojiByColor>();
    EXPECT_TRUE(bubble->show);
    std::string expected = m.fireEnemy ? "red_idle" : "blue_idle";
    EXPECT_EQ(bubble->GetComponent<vx::SkeletonAnimation>()->CurrentAnimation(), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Heroes, AttackMatchup,
                         ::testing::Values(Matchup{"FireHeroFireEnemy", true, true, true},
                                           Matchup{"IceHeroWaterEnemy", false, false, true},
                                           Matchup{"IceHeroFireEnemy", false, true, false},
                                           Matchup{"FireHeroWaterEnemy", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AttackController, StrikeSoundsFollowTheStrike) {
  EXPECT_EQ(AttackController::StrikeSound("attack"), "Cut");
  EXPECT_EQ(AttackController::StrikeSound("attack2"), "Choc");
  EXPECT_EQ(AttackController::StrikeSound("attack3"), "Bo");
}

TEST(AttackController, BothKillsWinAnOrdinaryLevel) {
  EnemyWorld w;
  int victories = 0;
  GameTool::EventDispatcher::RegisterListener(
      EventID::Victory, GameTool::EventCallback::Make(w.gm, "victory", [&](vx::Component*, const GameTool::EventParam&) {
        ++victories;
      }));
  GameConfig::SetNewSkinID(0);
  HeroController* fire = w.Hero(true, -6);
  HeroController* ice = w.Hero(false, 6);
  EnemyControl* red = w.Enemy(true, -5.4f);
  EnemyControl* blue = w.Enemy(false, 6.6f);
  ASSERT_TRUE(w.RunUntil([&] { return red->hadDead() && blue->hadDead(); }, 8.f));
  EXPECT_TRUE(w.RunUntil([&] { return w.gm->win; }, 1.f));
  EXPECT_TRUE(w.gm->redWin);
  EXPECT_TRUE(w.gm->blueWin);
  EXPECT_TRUE(w.gm->isCalWin);
  EXPECT_EQ(victories, 1);
  EXPECT_EQ(GameConfig::NewSkinID(), 0);  // CheckWin(0): no rescue skin
  EXPECT_EQ(w.gm->enemycount, 2);
  (void)fire;
  (void)ice;
}

TEST(AttackController, RescueLevelIsWonByTheCageButtonPresses) {
  EnemyWorld w;
  w.RescueLevel();  // the shipped rescue level 4 frees skin 1
  GameConfig::SetNewSkinID(0);
  Cage* cage = w.Spawn({{"template", "Enemies/Cage"}, {"position", {0, 0}}})->GetComponent<Cage>();
  HeroController* fire = w.Hero(true, -6);
  HeroController* ice = w.Hero(false, 6);
  EnemyControl* red = w.Enemy(true, -5.4f);
  EnemyControl* blue = w.Enemy(false, 14.f);  // brought to the ice hero after the first press
  w.Frames(2);
  EXPECT_EQ(cage->skinID, 1);
  EXPECT_EQ(cage->turn, 0);
  EXPECT_TRUE(red->nutbam->activeSelf());
  EXPECT_EQ(EnemyWorld::BodyAnim(red), "idle");

  ASSERT_TRUE(w.RunUntil([&] { return red->hadDead(); }, 4.f));
  // The fire hero walks to its button and presses: the cage loosens, nobody wins yet.
  ASSERT_TRUE(w.RunUntil([&] { return cage->turn == 1; }, 3.f));
  EXPECT_TRUE(w.gm->redWin);
  EXPECT_FALSE(w.gm->win);
  EXPECT_EQ(red->nutbam->GetComponent<vx::SkeletonAnimation>()->CurrentAnimation(), "red_press");
  // The other enemy is scared: a rescue enemy never runs.
  EXPECT_TRUE(blue->frightened);
  EXPECT_FALSE(blue->run);
  w.Seconds(0.5f);
  EXPECT_FALSE(w.gm->win);

  blue->transform().SetPosition({6.6f, 0});
  ASSERT_TRUE(w.RunUntil([&] { return blue->hadDead(); }, 4.f));
  EXPECT_FALSE(w.gm->win);  // the kill alone does not win: the ice hero still has to press
  ASSERT_TRUE(w.RunUntil([&] { return w.gm->win; }, 3.f));
  // The next level's load is not what this test looks at.
  w.gm->StopAllCoroutines();
  EXPECT_EQ(GameConfig::NewSkinID(), 1);
  auto* bars = cage->cageAnimation->GetComponent<vx::SkeletonAnimation>();
  EXPECT_TRUE(bars->CurrentAnimation().starts_with("open_help"));
  // When the door is open the captives step out and dance, then strike the win pose.
  ASSERT_TRUE(w.RunUntil([&] { return cage->fireSkeleton->transform().parent() == nullptr; }, 1.5f));
  auto* captive = cage->fireSkeleton->GetComponent<vx::SkeletonAnimation>();
  EXPECT_TRUE(captive->CurrentAnimation().starts_with("dance_"));
  EXPECT_TRUE(captive->skin().Has("Char/B1"));
  w.Seconds(2.1f);
  EXPECT_EQ(captive->CurrentAnimation(), "win_1");
  (void)fire;
  (void)ice;
}

TEST(AttackController, FirstCagePressNeverWinsAndTheSecondNeedsBothSides) {
  EnemyWorld w;
  GameConfig::SetCurrentLevel(4);
  Cage* cage = w.Spawn({{"template", "Enemies/Cage"}, {"position", {0, 0}}})->GetComponent<Cage>();
  w.Frames(2);
  EXPECT_EQ(cage->skinID, 1);
  w.gm->redWin = w.gm->blueWin = true;
  cage->PressOpen();
  EXPECT_FALSE(w.gm->win);
  w.gm->blueWin = false;
  cage->PressOpen();
  EXPECT_FALSE(w.gm->win);
  w.gm->blueWin = true;
  cage->PressOpen();
  EXPECT_TRUE(w.gm->win);
}

TEST(AttackController, LevelListedWithoutASkinKeepsTheCageSkin) {
  vxtest::TestWorld world;
  EXPECT_EQ(Cage::RescueSkinFor(64, 0), 0);  // seventh listed level, six skins
  EXPECT_EQ(Cage::RescueSkinFor(4, 0), 1);
  EXPECT_EQ(Cage::RescueSkinFor(5, 3), 3);
}

struct OfficerCase {
  const char* name;
  bool fireHero;
  bool keyTaken;
};
class AttackOfficer : public ::testing::TestWithParam<OfficerCase> {};

TEST_P(AttackOfficer, EitherHeroDefeatsAnOfficerWhoDropsTheKeyHeStillCarries) {
  const OfficerCase c = GetParam();
  EnemyWorld w;
  vx::SettingsStore::Current().SetInt(GameConfig::KeyChestKey(3), c.keyTaken ? 1 : 0);
  const int keysBefore = GameConfig::AvailableKeys();
  HeroController* hero = w.Hero(c.fireHero, 2.5f);
  auto* officer = w.Spawn({{"template", "Enemies/Police"}, {"position", {4, 0}}})->GetComponent<PoliceControl>();
  auto* body = officer->playerSkeleton->GetComponent<vx::SkeletonAnimation>();
  w.Frames(2);
  EXPECT_EQ(body->CurrentAnimation(), c.keyTaken ? "walk" : "walk_key");
  // He patrols to his second point (x 6), waits, and walks back towards x 2 past the hero.
  ASSERT_TRUE(w.RunUntil([&] { return officer->isDead; }, 12.f));
  w.Seconds(1.f);
  EXPECT_EQ(body->CurrentAnimation(), "die_blood");
  // The card he dropped is the level's chest key, and the hero standing on his spot takes it.
  EXPECT_EQ(w.ActiveNamed("CardChest"), 0);
  EXPECT_EQ(vx::SettingsStore::Current().GetInt(GameConfig::KeyChestKey(3)), 1);
  EXPECT_EQ(GameConfig::AvailableKeys(), keysBefore + (c.keyTaken ? 0 : 1));
  EXPECT_FALSE(w.gm->redWin || w.gm->blueWin);
  EXPECT_EQ(w.gm->enemycount, 0);
  EXPECT_FALSE(hero->attacking);
  EXPECT_TRUE(hero->canMove);
}

INSTANTIATE_TEST_SUITE_P(Officers, AttackOfficer,
                         ::testing::Values(OfficerCase{"FireHeroKeyCarried", true, false},
                                           OfficerCase{"IceHeroKeyCarried", false, false},
                                           OfficerCase{"FireHeroKeyTaken", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AttackController, GoldRowIsSlidThroughToItsFarEnd) {
  EnemyWorld w;
  Vibration::ClearPlayed();
  HeroController* hero = w.Hero(false, -2.1f);
  w.Spawn({{"template", "Enemies/Gold"}, {"position", {0, 0}}});
  ASSERT_TRUE(w.RunUntil([&] { return EnemyWorld::Attack(hero)->isAttacking; }, 4.f));
  EXPECT_EQ(EnemyWorld::Attack(hero)->countEnemy, 4);
  // 4 piñatas at 0.1 s each: the slide takes 0.4 s and ends at the row's far end.
  ASSERT_TRUE(w.RunUntil([&] { return !EnemyWorld::Attack(hero)->isAttacking; }, 2.f));
  EXPECT_NEAR(hero->transform().position().x, 2.0f, 0.1f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(w.ActiveNamed("Gold" + std::to_string(i)), 0) << i;
  EXPECT_EQ(w.ActiveNamed("CoinEnemyGold"), 4);
  EXPECT_FALSE(hero->attacking);
  EXPECT_FALSE(w.gm->blueWin);
}

}  // namespace
