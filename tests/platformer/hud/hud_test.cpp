/*
 * Works the level HUD through a pointer, much as a player would, and checks what reaches the
 * heroes, the clock, the stored settings and the event bus. A test builds a HudLevel in the
 * fixture's world, waits for the entrance where a hero must be steerable, then taps, holds or
 * posts events and steps time. Values the HUD picks up while it is built, such as the magnet time,
 * are stored before the HudLevel is created. A BusCount sees only posts made after its own
 * creation, so its place in a test matters.
 */
#include <gtest/gtest.h>

#include "core/game_config.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/ui_text.h"
#include "platformer/hero/hero_fx.h"
#include "platformer/hud/hud_widgets.h"
#include "platformer/hud/virtual_controls.h"
#include "platform/ui/ui_toggle.h"
#include "services/dialog.h"
#include "services/toast_mgr.h"
#include "hud_fixture.h"

using hudtest::BusCount;
using hudtest::HudLevel;

namespace {

// The path has to name an existing element that carries a UIText; neither is checked here.
std::string Text(HudLevel& l, const std::string& path) { return l.Find(path)->GetComponent<vx::UIText>()->text; }

class HudTest : public ::testing::Test {
 protected:
  // A member, so it outlives the HudLevel that a test holds as a local variable.
  vxtest::TestWorld world;
};

TEST_F(HudTest, HoldingTheRightPadMovesTheSteeredHeroAndLettingGoStopsIt) {
  HudLevel l(world, 3);
  l.Entrance();
  l.Press("Controls/MovePad/Right");
  world.Seconds(1.f);
  EXPECT_EQ(l.Axis("Horizontal"), 1.f);
  float x = l.fire->transform().position().x;
  EXPECT_GT(x, 2.f);
  EXPECT_NEAR(l.ice->transform().position().x, -4, 0.05);
  l.Release("Controls/MovePad/Right");
  world.Seconds(0.5f);
  EXPECT_EQ(l.Axis("Horizontal"), 0.f);
  EXPECT_NEAR(l.fire->m_Rigidbody2D->velocity().x, 0, 0.05);
  // Measured half a second after the release, so the slowing down is over and any further drift is
  // an error.
  float stopped = l.fire->transform().position().x;
  world.Seconds(0.5f);
  EXPECT_NEAR(l.fire->transform().position().x, stopped, 0.02);
}

TEST_F(HudTest, SlidingAcrossThePadTurnsTheHeroRound) {
  HudLevel l(world, 3);
  l.Entrance();
  l.Press("Controls/MovePad/Right");
  world.Seconds(0.3f);
  // The pointer moves while still down, so both pads are reached within a single press.
  l.PointerAt(l.CenterOf("Controls/MovePad/Left"), true);
  world.Seconds(0.6f);
  EXPECT_EQ(l.Axis("Horizontal"), -1.f);
  EXPECT_FALSE(l.fire->m_FacingRight);
  // The release is aimed at the left pad because the pointer is there now.
  l.Release("Controls/MovePad/Left");
  world.Frames(2);
  EXPECT_EQ(l.Axis("Horizontal"), 0.f);
}

TEST_F(HudTest, ResetControlReleasesAHeldPadUntilItIsPressedAgain) {
  HudLevel l(world, 3);
  l.Entrance();
  l.Press("Controls/MovePad/Right");
  world.Seconds(0.2f);
  // The pointer is still down at this point; the reset has to win over it until a new press.
  HeroFx::ResetControl();  // as a dying hero does
  world.Seconds(0.2f);
  EXPECT_EQ(l.Axis("Horizontal"), 0.f) << "the same press must not steer on";
  l.Release("Controls/MovePad/Right");
  l.Press("Controls/MovePad/Right");
  world.Frames(2);
  EXPECT_EQ(l.Axis("Horizontal"), 1.f);
}

TEST_F(HudTest, JumpButtonHoldsTheJumpAxisAndTheHeroJumps) {
  HudLevel l(world, 3);
  l.Entrance();
  l.Press("Controls/JumpButton");
  world.Seconds(0.25f);
  EXPECT_EQ(l.Axis("Jump"), 1.f);
  EXPECT_GT(l.fire->transform().position().y, 0.5f);
  l.Release("Controls/JumpButton");
  world.Frames(2);
  EXPECT_EQ(l.Axis("Jump"), 0.f);
}

TEST_F(HudTest, SwapButtonHandsTheControlsToTheOtherHeroOnPress) {
  HudLevel l(world, 3);
  l.Entrance();
  BusCount swaps(EventID::SwapPlayer);
  auto* look = l.Find("Controls/SwapButton")->GetComponent<changeImage>();
  EXPECT_EQ(look->trigger, "swapred");
  l.Press("Controls/SwapButton");
  // Checked before the release, so the swap must come from the press itself.
  EXPECT_FALSE(GameManager::Instance()->fire);
  EXPECT_EQ(swaps.count, 1);
  EXPECT_EQ(look->trigger, "swapblu");
  l.Release("Controls/SwapButton");
  l.Press("Controls/MovePad/Right");
  world.Seconds(0.8f);
  EXPECT_GT(l.ice->transform().position().x, -2.5f);
  EXPECT_NEAR(l.fire->transform().position().x, 0, 0.05);
}

TEST_F(HudTest, PauseStopsTimeAndResumeStartsItAgain) {
  HudLevel l(world, 3);
  l.Entrance();
  BusCount paused(EventID::PauseGame), resumed(EventID::ContinueGame);
  l.Tap("GamePanel/PauseButton");
  EXPECT_EQ(vx::Time::timeScale, 0.f);
  EXPECT_EQ(paused.count, 1);
  ASSERT_TRUE(l.Find("PausePanel")->activeSelf());
  float t = vx::Time::time;
  // The pad under the pause page steers nothing while time stands.
  l.Press("Controls/MovePad/Right");
  world.Seconds(0.5f);
  l.Release("Controls/MovePad/Right");
  // Exact equality holds because a time scale of 0 adds nothing to the game clock, however long
  // the world is stepped.
  EXPECT_EQ(vx::Time::time, t);
  EXPECT_NEAR(l.fire->transform().position().x, 0, 0.02);
  // UI taps still have to work while time stands, or the pause page could not be left.
  l.Tap("PausePanel/Popup/ResumeButton");
  EXPECT_EQ(vx::Time::timeScale, 1.f);
  EXPECT_EQ(resumed.count, 1);
  EXPECT_FALSE(l.Find("PausePanel")->activeSelf());
  world.Seconds(0.2f);
  EXPECT_GT(vx::Time::time, t);
}

TEST_F(HudTest, PauseSwitchesStoreTheChoicesAndPostTheirEvents) {
  HudLevel l(world, 3);
  // The stored choices are set first, so that one tap has a known result.
  GameConfig::SetUseSoundFX(true);
  GameConfig::SetModeBlood(false);
  l.Entrance();
  BusCount sound(EventID::SetSound), blood(EventID::ChangeBloodMode);
  l.Tap("GamePanel/PauseButton");
  l.Tap("PausePanel/Popup/SoundRow/Sound");
  EXPECT_FALSE(GameConfig::UseSoundFX());
  ASSERT_EQ(sound.count, 1);
  EXPECT_EQ(std::any_cast<bool>(sound.params[0]), false);
  // The blood switch shows "on" for red blood; flipping it turns green blood on.
  EXPECT_TRUE(l.Find("PausePanel/Popup/BloodRow/Blood")->GetComponent<vx::UIToggle>()->isOn);
  l.Tap("PausePanel/Popup/BloodRow/Blood");
  EXPECT_TRUE(GameConfig::ModeBlood());
  EXPECT_EQ(blood.count, 1);
  l.Tap("PausePanel/Popup/VibrationRow/Vibration");
  // The starting value of this setting is not fixed, so the test only asks that the store and the
  // switch agree after the tap.
  EXPECT_EQ(GameConfig::UseVibrate(), l.Find("PausePanel/Popup/VibrationRow/Vibration")->GetComponent<vx::UIToggle>()->isOn);
}

struct TitleCase {
  const char* name;
  int level;
  const char* title;
};

TEST_F(HudTest, TitleNamesTheLevelByItsKind) {
  const TitleCase cases[] = {
      {"coin level below ten gets a leading zero", 3, "Lv.03"},
      {"rescue level", 4, "Level Rescue"},
      {"dark-night level", 7, "Light Off"},
      {"coin level ten", 10, "Lv.10"},
      {"a level beyond the notes counts as coin", 12, "Lv.12"},
  };
  // One HUD serves all rows: SetLevelText reads the current level when called, and the heroes are
  // not needed.
  HudLevel l(world, 1, false);
  world.Frames(1);
  for (const auto& c : cases) {
    GameConfig::SetCurrentLevel(c.level);
    l.hud->SetLevelText();
    EXPECT_EQ(Text(l, "GamePanel/LevelTitle/Text"), c.title) << c.name;
  }
}

TEST_F(HudTest, MagnetCountsDownOneStoredSecondPerSecondOfPlayAndStopsWhilePaused) {
  GameConfig::SetMagnetTime(65);
  // Created before the level, because ActiveMagnet is posted while the HUD is being built.
  BusCount on(EventID::ActiveMagnet), off(EventID::DeActiveMagnet);
  HudLevel l(world, 3);
  EXPECT_EQ(on.count, 1);
  // The first second is taken at once: 65 becomes 64, which is 1 * 60 + 4 and shows as 01:04.
  EXPECT_EQ(Text(l, "GamePanel/MagnetPanel/TimeMagnet"), "01:04");
  EXPECT_EQ(GameConfig::MagnetTime(), 64.f);
  EXPECT_EQ(MagnetClock::timeLeft, 64.f);
  EXPECT_TRUE(l.Find("GamePanel/MagnetPanel")->activeSelf());
  // Three more seconds pass, 64 - 3 = 61; the extra 0.05 s keeps the third tick clear of the edge.
  world.Seconds(3.05f);
  EXPECT_EQ(GameConfig::MagnetTime(), 61.f);
  EXPECT_EQ(Text(l, "GamePanel/MagnetPanel/TimeMagnet"), "01:01");
  vx::Time::timeScale = 0;
  // Steps five seconds with time stopped; a countdown on real time would fall to 56.
  world.Seconds(5.f);
  EXPECT_EQ(GameConfig::MagnetTime(), 61.f);
  vx::Time::timeScale = 1;
  EXPECT_EQ(off.count, 0);
}

TEST_F(HudTest, MagnetRunningOutHidesTheCountdownAndPostsDeActiveMagnet) {
  // One second goes at the start and the other a second later, well within the 2.3 s of the
  // entrance.
  GameConfig::SetMagnetTime(2);
  BusCount off(EventID::DeActiveMagnet);
  HudLevel l(world, 3);
  l.Entrance();  // the heroes are steerable and the magnet has run out by now
  EXPECT_EQ(off.count, 1);
  EXPECT_EQ(GameConfig::MagnetTime(), 0.f);
  EXPECT_EQ(MagnetClock::timeLeft, 0.f);
  EXPECT_FALSE(l.Find("GamePanel/MagnetPanel")->activeSelf());
  EXPECT_FALSE(l.fire->Magnet->activeSelf());
}

TEST_F(HudTest, ASecondMagnetAddsItsTimeWithoutRestartingTheCountdown) {
  GameConfig::SetMagnetTime(0);
  BusCount on(EventID::ActiveMagnet);
  HudLevel l(world, 3);
  l.Entrance();
  GameConfig::SetMagnetTime(90);
  l.hud->ActiveMagnet(true);
  EXPECT_TRUE(l.hud->justActive);
  EXPECT_TRUE(l.fire->Magnet->activeSelf());
  world.Seconds(2.05f);
  float before = GameConfig::MagnetTime();
  // 90 loses one second at the start and two more within 2.05 s, which leaves 87.
  EXPECT_EQ(before, 87.f);
  int posts = on.count;
  // The caller adds to the stored time, 87 + 90 = 177; ActiveMagnet then takes up the new total
  // without posting again.
  GameConfig::SetMagnetTime(before + 90);
  l.hud->ActiveMagnet(true);
  EXPECT_EQ(on.count, posts) << "the running countdown goes on";
  EXPECT_EQ(GamePlayCanvasController::useMagnet, 177.f);
  world.Seconds(1.f);
  // One tick falls between 2.05 s and 3.05 s, so 177 becomes 176.
  EXPECT_EQ(GameConfig::MagnetTime(), 176.f);
}

TEST_F(HudTest, HeartLossShowsTheMinusPanelAndTheNewCount) {
  GameConfig::SetHeart(4);
  HudLevel l(world, 3);
  world.Frames(1);
  EXPECT_EQ(Text(l, "GamePanel/HeartBadge/HeartText"), "4");
  GameConfig::SetHeart(3);
  // The stored count has already changed; this call refreshes the badge and opens the panel at
  // once, with no frame in between.
  HeroFx::ShowHeartMinus(1);
  EXPECT_EQ(Text(l, "GamePanel/HeartBadge/HeartText"), "3");
  ASSERT_TRUE(l.Find("GamePanel/HeartMinus")->activeSelf());
  EXPECT_EQ(Text(l, "GamePanel/HeartMinus/Value"), "-1");
  world.Seconds(1.6f);
  EXPECT_FALSE(l.Find("GamePanel/HeartMinus")->activeSelf());
}

TEST_F(HudTest, FreeHeartFliesIntoTheBarOnceAndNeverAppearsAgain) {
  GameConfig::SetHeart(1);
  {
    HudLevel l(world, 3);
    l.Entrance();
    vx::GameObject* heart = world.engine.Instantiate("HUD/HeartPickup", {1.5f, 0.4f});
    l.Press("Controls/MovePad/Right");
    world.Seconds(0.8f);
    l.Release("Controls/MovePad/Right");
    EXPECT_FALSE(heart->activeSelf());
    world.Seconds(1.2f);
    // Starts at 1 and the panel shows +2, so the badge reads 3.
    EXPECT_EQ(GameConfig::Heart(), 1.f + GameConfig::HeartAdReward);
    EXPECT_EQ(Text(l, "GamePanel/HeartMinus/Value"), "+2");
    EXPECT_EQ(Text(l, "GamePanel/HeartBadge/HeartText"), "3");
  }
  vx::GameObject* again = world.engine.Instantiate("HUD/HeartPickup", {5, 0.4f});
  world.Frames(1);
  // That the free heart was taken is remembered in the stored settings, so a new pickup switches
  // itself off within a frame.
  EXPECT_FALSE(again->activeSelf());
}

TEST_F(HudTest, ControlsHideAtADeathAndAtTheVictoryAndReturnAtTheRevive) {
  HudLevel l(world, 3);
  world.Frames(1);
  vx::GameObject* controls = l.Find("Controls");
  // Posts reach the HUD at once, so the checks need no frame between them. No hero has to die for
  // this.
  GameTool::EventDispatcher::PostEvent(EventID::PlayerDead, nullptr);
  EXPECT_FALSE(controls->activeSelf());
  GameTool::EventDispatcher::PostEvent(EventID::RevivePlayer, nullptr);
  EXPECT_TRUE(controls->activeSelf());
  GameTool::EventDispatcher::PostEvent(EventID::Victory, nullptr);
  EXPECT_FALSE(controls->activeSelf());
}

TEST_F(HudTest, CoinSkipNeedsTheSkipPriceAndThenWinsThroughTheLevelFlow) {
  HudLevel l(world, 3);
  GameConfig::SetLevelUnLock(2);
  world.Frames(1);
  // One short of the price of 300, so the tap must lead to the question and not to a skip.
  GameConfig::SetGold(299);
  l.Tap("GamePanel/SkipButton");
  // A question over the held level: go to the store, or play on.
  Dialog* d = Dialog::Instance();
  ASSERT_TRUE(d && d->isOpen());
  EXPECT_EQ(d->messageText->GetComponent<vx::UIText>()->text, "You are out of Golds. Visit the Store for more");
  EXPECT_EQ(vx::Time::timeScale, 0.f);
  l.Tap("GamePanel/SkipButton");  // a second tap asks nothing more
  world.engine.input().PressVirtualButton("Back");
  world.Frames(2);
  EXPECT_FALSE(d->isOpen());
  EXPECT_EQ(vx::Time::timeScale, 1.f);
  EXPECT_FALSE(l.hud->pausePanelObject->activeInHierarchy()) << "the back key answered the question only";
  // As long as the wait after the real skip below, so a victory wrongly started here would show
  // up.
  world.Seconds(3.2f);
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 2);  // not skipped
  GameConfig::SetGold(300);
  l.Tap("GamePanel/SkipButton");
  world.Seconds(3.2f);  // the level flow's delayed victory stores the level
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 3);
  // The skip asks for 300 gold to be there; the stored amount is expected to stay the same.
  EXPECT_EQ(GameConfig::Gold(), 300.f);
}

TEST_F(HudTest, ReplayLoadsTheCurrentLevelOnceAndNotWhileASceneLoads) {
  HudLevel l(world, 5);
  std::vector<std::string> changes;
  world.engine.onSceneChanging = [&](const std::string&, const std::string& to) { changes.push_back(to); };
  // The flag is static and blocks the replay while it is set, so the tap must change nothing.
  SceneMgr::isLoading = true;  // another covered change is under way
  world.Frames(1);
  l.Tap("GamePanel/ReplayButton");
  world.Seconds(2);
  EXPECT_TRUE(changes.empty());
  SceneMgr::isLoading = false;
  // Replay may come from a stopped level, so it has to start time again by itself.
  vx::Time::timeScale = 0;
  l.Tap("GamePanel/ReplayButton");
  l.Tap("GamePanel/ReplayButton");
  EXPECT_EQ(vx::Time::timeScale, 1.f);
  // Waits at most 240 frames, 4 s, and stops early once the scene is active; the further second
  // gives a second load time to show.
  for (int i = 0; i < 240 && world.engine.activeSceneName() != "Level_5"; ++i) world.Frames(1);
  world.Seconds(1);
  EXPECT_EQ(changes, std::vector<std::string>{"Level_5"});
  // Cleared again because the flag outlives this test and would block scene changes in the next.
  SceneMgr::isLoading = false;
}


}  // namespace
