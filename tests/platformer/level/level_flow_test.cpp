/*
 * Plays a level to its end and checks what is stored, sent and loaded next. A typical test sets
 * the remote rules with StartApi, builds the level with StartLevel, raises both win flags, then
 * lets real time pass the three-second victory wait before reading settings, analytics events and
 * the list of loaded scenes. The order matters: progress is stored after that wait, and an
 * interstitial, when one is due, holds back the next scene. Other tests cover level start events,
 * swapping heroes and the theme.
 */
#include <algorithm>
#include <optional>

#include "core/scene_flow/home_flags.h"
#include "core/pool/pooling_manager.h"
#include "platform/engine.h"
#include "platform/render/camera_follow.h"
#include "platform/settings_store.h"
#include "platform/ui/ui_image.h"
#include "services/analytics_service.h"
#include "platformer/hero/character_state.h"
#include "platformer/hero/player_animation_controller.h"
#include "level_fixture.h"

namespace {

using leveltest::BusCount;

class LevelFlow : public leveltest::LevelFixture {
 protected:
  // Asked for anew on each use, because table tests replace the world and the manager with it.
  GameManager* gm() { return GameManager::Instance(); }
  static std::string Anim(HeroController* h) { return h->playerAnimationControl->PlayingAnimation(); }
  // Asks after each flag, as two doors would: the first call finds one hero still missing and does
  // nothing, the second starts the victory.
  void WinBoth() {
    gm()->redWin = true;
    gm()->CheckWin(0);
    gm()->blueWin = true;
    gm()->CheckWin(0);
  }
};

TEST_F(LevelFlow, WinningPlaysTheShowOnceAndStoresTheProgressAfterThreeRealSeconds) {
  StartApi(10, 5);
  StartLevel(4);
  GameConfig::SetLevelUnLock(3);
  GameConfig::SetGold(100);
  BusCount victory(EventID::Victory);
  gm()->CollectCoin(4);
  gm()->CollectCoin(3);

  gm()->redWin = true;
  gm()->CheckWin(0);  // a door asking before the second kill
  EXPECT_FALSE(gm()->win);
  EXPECT_EQ(victory.count, 0);
  gm()->blueWin = true;
  gm()->CheckWin(0);
  gm()->CheckWin(0);  // a door asking again afterwards
  EXPECT_TRUE(gm()->win);
  EXPECT_TRUE(gm()->wined);
  EXPECT_EQ(victory.count, 1);

  world->Frames(1);
  EXPECT_TRUE(fire->isWin);
  EXPECT_TRUE(ice->isWin);
  EXPECT_FALSE(fire->canMove);
  EXPECT_EQ(vx::SettingsStore::Current().GetInt("win", 0), 1);
  EXPECT_EQ(HomeFlags::Get().collectedWinGold, 7);
  const auto& dances = CharacterState::Dances;
  std::string danced = Anim(fire);
  EXPECT_TRUE(danced == dances[0] || danced == dances[1]) << danced;
  EXPECT_EQ(Anim(ice), danced);  // both heroes dance the same one

  // Real time: a slowed game does not delay the progress.
  vx::Time::timeScale = 0.25f;
  // Together with the 0.3 s below this brackets the three-second wait. At a time scale of 0.25
  // those 3.1 real seconds are under 0.8 s of game time, so a wait on scaled time would not have
  // ended.
  Real(2.8f);
  EXPECT_EQ(GameConfig::CurrentLevel(), 4);
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 3);
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 100);
  EXPECT_TRUE(loaded.empty());
  Real(0.3f);
  EXPECT_EQ(Event("Lv_Com4"), 1);
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 4);
  EXPECT_EQ(GameConfig::CurrentLevel(), 5);
  // The coins collected above, 4 + 3, on top of the 100 set at the start.
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 107);
  WaitLoad();
  EXPECT_EQ(loaded, std::vector<std::string>{"Level_5"});
  EXPECT_EQ(Interstitials(), 0);
  EXPECT_EQ(victory.count, 1);
  EXPECT_EQ(vx::SettingsStore::Current().GetInt("win", 0), 1);
}

TEST_F(LevelFlow, EndOfLevelFollowsTheRemoteRules) {
  // The last two fields are expectations: ad means an interstitial is shown, goesOn means the next
  // level loads rather than Home.
  struct Case {
    const char* name;
    int level, mergeLevelMax;
    float levelShowInter;
    const char* scene;
    bool ad, goesOn;
  };
  // Two independent limits, tested at their edges. An ad is due from levelShowInter upwards, so 5
  // against 5 shows one and 4 does not. Home comes only above mergeLevelMax, so 10 against 10
  // still goes on to Level_11 while 11 goes home.
  const Case cases[] = {
      {"below the ad level goes on at once", 4, 10, 5, "Level_5", false, true},
      {"at the ad level shows one first", 5, 10, 5, "Level_6", true, true},
      {"above the merge level goes home after an ad", 11, 10, 5, "Home", true, false},
      {"above the merge level below the ad level goes home at once", 11, 10, 20, "Home", false, false},
      {"the last merged level still goes on", 10, 10, 20, "Level_11", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework calls these once per test, so each row runs them by hand to get a new world,
    // fresh assets and an empty list of loaded scenes.
    TearDown();
    SetUp();
    StartApi(c.mergeLevelMax, c.levelShowInter);
    StartLevel(c.level);
    GameConfig::SetGold(50);
    gm()->CollectCoin(9);
    WinBoth();
    // Just past the three-second wait, early enough to look at the state while an interstitial is
    // still up.
    Real(3.05f);
    EXPECT_EQ(GameConfig::GetlevelUnlock(), c.level);  // unlocked before any ad
    if (c.ad) {
      // Nothing more is stored while the interstitial is on screen.
      EXPECT_TRUE(loaded.empty());
      EXPECT_EQ(GameConfig::CurrentLevel(), c.level);
      Real(2.5f);
    } else {
      Real(0.1f);
    }
    EXPECT_EQ(Interstitials(), c.ad ? 1 : 0);
    WaitLoad();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], c.scene);
    EXPECT_EQ(GameConfig::CurrentLevel(), c.goesOn ? c.level + 1 : c.level);
    // Going on adds the 9 coins to the 50 at once; going home leaves 50 and hands the 9 over
    // through collectedWinGold.
    EXPECT_FLOAT_EQ(GameConfig::Gold(), c.goesOn ? 59 : 50);  // home pays the coins itself
    EXPECT_EQ(HomeFlags::Get().isWin, !c.goesOn);
    EXPECT_EQ(HomeFlags::Get().collectedWinGold, 9);
  }
}

TEST_F(LevelFlow, AnInterstitialThatCannotShowStillMovesOn) {
  // With the ad level at 1, level 3 is due an interstitial, so the zero count below comes from the
  // missing network and not from the rule.
  StartApi(10, 1);
  vx::AdNetwork::hasNetwork = false;
  StartLevel(3);
  WinBoth();
  Real(3.1f);
  EXPECT_EQ(Interstitials(), 0);
  WaitLoad();
  EXPECT_EQ(loaded, std::vector<std::string>{"Level_4"});
  EXPECT_EQ(GameConfig::CurrentLevel(), 4);
}

TEST_F(LevelFlow, LevelOneCompletionAttributionOnlyWhenGoingOn) {
  struct Case {
    int mergeLevelMax;
    int attributions;
  };
  // Level 1 is within a merge limit of 10 and goes on to Level_2, but is above a limit of 0 and
  // goes home. The ad level of 50 keeps interstitials out of both cases.
  for (Case c : {Case{10, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.mergeLevelMax);
    TearDown();
    SetUp();
    StartApi(c.mergeLevelMax, 50);
    StartLevel(1);
    WinBoth();
    Real(3.2f);
    EXPECT_EQ(Count(AttributionEventToken::lv1_completed), c.attributions);
    WaitLoad();
    EXPECT_EQ(loaded, std::vector<std::string>{c.attributions ? "Level_2" : "Home"});
  }
}

// Nothing the game offers leaves a level inside its victory wait; if the level goes anyway (the
// window closed), the win is stored as it goes, once.
TEST_F(LevelFlow, LeavingDuringTheWaitStoresTheWinOnce) {
  StartLevel(4);
  WinBoth();
  world->Frames(1);
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 0);  // not before the 3 s
  world->engine.LoadScene("Home");
  // Longer than the victory wait, so if the wait also stored the win after the scene had gone,
  // Lv_Com4 would be counted twice.
  Real(4.f);
  EXPECT_EQ(vx::SettingsStore::Current().GetInt("win", 0), 1);
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 4);
  EXPECT_EQ(Event("Lv_Com4"), 1);
}

TEST_F(LevelFlow, AttributionAndLevelStartAreSentOncePerInstallAndLevel) {
  StartLevel(1);
  EXPECT_EQ(Count(AttributionEventToken::first_open), 1);
  EXPECT_EQ(Count(AttributionEventToken::lv1_start), 1);
  EXPECT_EQ(Event("Lv_Start1"), 1);
  EXPECT_EQ(vx::SettingsStore::Current().GetInt("first_open", 0), 1);
  EXPECT_EQ(GameConfig::LastestLevel(), 1);

  // Level 1 played again, then level 2: no second first-open, level 1 start or Lv_Start1.
  world->engine.LoadScene("Level_1");
  world->Frames(2);
  GameConfig::SetCurrentLevel(2);
  world->engine.LoadScene("Level_2");
  world->Frames(2);
  GameConfig::SetCurrentLevel(1);
  world->engine.LoadScene("Level_1");
  world->Frames(2);
  EXPECT_EQ(loaded.size(), 3u);
  EXPECT_EQ(Count(AttributionEventToken::first_open), 1);
  EXPECT_EQ(Count(AttributionEventToken::lv1_start), 1);
  EXPECT_EQ(Event("Lv_Start1"), 1);
  EXPECT_EQ(Event("Lv_Start2"), 1);
  // Stays at 2 although level 1 was loaded last: replaying an earlier level does not lower it.
  EXPECT_EQ(GameConfig::LastestLevel(), 2);
}

// Skip taps and the win itself, however many, end a chaining level once: the next level is not
// marked won unplayed and the coins are paid once.
TEST_F(LevelFlow, TwoSkipsAndTheWinEndTheLevelOnce) {
  StartApi(10, 20);  // levels up to 10 chain straight on, no interstitial
  StartLevel(3);
  GameConfig::SetGold(500);
  gm()->CollectCoin(9);
  // Three requests to end the level follow: this one, another 0.05 s later and the real win. A
  // second payment would show as 518 gold instead of 509.
  gm()->Victory();
  Real(0.05f);
  gm()->Victory();
  WinBoth();
  Real(3.2f);
  WaitLoad();
  // Keeps playing after the load, so that a leftover request would have time to finish level 4 or
  // load another scene.
  Real(0.5f);
  EXPECT_EQ(loaded, std::vector<std::string>{"Level_4"});
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 3);
  EXPECT_EQ(GameConfig::CurrentLevel(), 4);
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 509);
  EXPECT_EQ(Event("Lv_Com3"), 1);
  EXPECT_EQ(Event("Lv_Com4"), 0);
}

TEST_F(LevelFlow, TheCageWinRecordsTheRescuedSkinAndWaitsHalfASecondBeforeTheShow) {
  StartLevel(4);
  // Both flags are set before the single call, so this one call is the win and carries the skin
  // id.
  gm()->redWin = gm()->blueWin = true;
  gm()->CheckWin(7);
  EXPECT_EQ(GameConfig::NewSkinID(), 7);
  // 0.4 s is short of the half-second delay, and the further 0.2 s brings the total to 0.6 s, past
  // it.
  Real(0.4f);
  EXPECT_FALSE(fire->isWin);
  Real(0.2f);
  EXPECT_TRUE(fire->isWin);
  EXPECT_TRUE(ice->isWin);
}

TEST_F(LevelFlow, SwapMovesTheCameraTheTintAndTheSwapEffectToTheOtherHero) {
  vx::GameObject* pool = world->engine.Instantiate("PoolingManager", {0, 0});
  StartLevel(4);
  auto* button = world->Spawn({{"name", "MoveLeft"}, {"components", {{{"type", "UIImage"}}}}});
  gm()->moveButtons.push_back({});
  gm()->moveButtons.back().Set(button);
  gm()->fireColorMove = vx::Color::Rgb(232, 65, 44);
  gm()->iceColorMove = vx::Color::Rgb(45, 140, 240);
  // The level camera's follow package follows the steered hero.
  vx::CameraFollow* cam = vx::CameraFollow::Main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->target(), &fire->gameObject());

  // Lists the pool's active children. The swap effect is found as the one that is active after the
  // swap but was not before, so the test needs no name for it.
  auto activeInPool = [&] {
    std::vector<vx::GameObject*> out;
    for (auto* t : pool->transform().children())
      if (t->gameObject().activeSelf()) out.push_back(&t->gameObject());
    return out;
  };
  auto before = activeInPool();
  gm()->Swap();
  EXPECT_FALSE(gm()->fire);
  EXPECT_EQ(cam->target(), &ice->gameObject());
  EXPECT_FLOAT_EQ(cam->smoothnessX, 0.25f);
  EXPECT_EQ(button->GetComponent<vx::UIImage>()->color, gm()->iceColorMove);
  vx::GameObject* fx = nullptr;
  for (auto* o : activeInPool())
    if (std::find(before.begin(), before.end(), o) == before.end()) fx = o;
  ASSERT_NE(fx, nullptr);
  // The effect is expected half a unit above the position of the hero being swapped to.
  vx::Vec2 at = ice->transform().position() + vx::Vec2{0, 0.5f};
  EXPECT_NEAR(fx->transform().position().x, at.x, 0.01);
  EXPECT_NEAR(fx->transform().position().y, at.y, 0.01);
  Real(1.1f);
  EXPECT_FALSE(fx->activeSelf());  // back in the pool

  gm()->Swap();
  EXPECT_TRUE(gm()->fire);
  EXPECT_EQ(button->GetComponent<vx::UIImage>()->color, gm()->fireColorMove);
  EXPECT_EQ(gm()->cameraFollowTarget.Get(), &fire->gameObject());
}

TEST_F(LevelFlow, ThemeFollowsTheLevelNumber) {
  struct Case {
    int level;
    LevelTheme theme;
  };
  StartLevel(1);
  // Themes change every ten levels, and the cases sit on both sides of each border: 10 is still
  // Theme1 and 11 is already Theme2.
  for (Case c : {Case{1, LevelTheme::Theme1}, Case{10, LevelTheme::Theme1}, Case{11, LevelTheme::Theme2},
                 Case{20, LevelTheme::Theme2}, Case{21, LevelTheme::Theme3}, Case{30, LevelTheme::Theme3},
                 Case{31, LevelTheme::Theme4}}) {
    GameConfig::SetCurrentLevel(c.level);
    gm()->SetTheme();
    EXPECT_EQ(gm()->levelTheme, c.theme) << c.level;
  }
}

}  // namespace
