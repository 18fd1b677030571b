// Full-screen ads, the loading cover and dialogs as a player meets them in a shipped level: drawn
// over the HUD and the scene-change cover, holding every device's taps and keys until they close.
#include <optional>

#include "core/game_config.h"
#include "core/scene_flow/transition_fx.h"
#include "platform/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/level/game_manager.h"
#include "platformer/level/level_manager.h"
#include "platformer/revive/time_rewards_hs.h"
#include "services/dialog.h"
#include "services/loading_overlay.h"
#include "services/toast_mgr.h"
#include "services_fixture.h"
#include "support/frame_shot.h"
#include "support/input_events.h"

namespace {

enum class Device { Mouse, Touch, Keyboard, Controller, Script };

const char* Name(Device d) {
  switch (d) {
    case Device::Mouse: return "mouse";
    case Device::Touch: return "touch";
    case Device::Keyboard: return "keyboard";
    case Device::Controller: return "controller";
    case Device::Script: return "script";
  }
  return "";
}

class AdsOnScreen : public ServicesFixture {
 protected:
  API* api = nullptr;
  vx::GameObject* hud = nullptr;
  int scripts_ = 0;

  // API with every full-screen ad on, then the shipped Level_1 after its entrance. Shows last
  // until the player closes them.
  void StartLevel() {
    vx::AdNetwork::script().showSeconds = 0;
    api = MakeApi([](API& a) {
      auto& i = a.AndroidApiInfor;
      i.IsUseInterstitial = i.IsUseReward = true;
      i.InterstitialId = "inter-1";
      i.RewardId = "reward-1";
      i.TimeLoading = 0.5f;
    });
    RunUntilApplied(api);
    GameConfig::SetCurrentLevel(1);
    ASSERT_TRUE(engine->LoadSceneNow("Level_1"));
    Run(2.5f);
    ASSERT_TRUE(GamePlayCanvasController::Exists());
    hud = &GamePlayCanvasController::Instance()->gameObject();
  }
  vx::GameObject* Hud(const std::string& path) {
    vx::Transform* t = hud->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  bool Paused() { return GamePlayCanvasController::Instance()->pausePanelObject->activeInHierarchy(); }
  vx::Vec2 CenterOf(vx::GameObject* o) { return vx::UIRect::AreaOf(*o).Center(); }

  void Tap(Device d, vx::Vec2 at) {
    vx::Input& in = engine->input();
    if (d == Device::Touch) {
      in.SetTouch(7, at, true);
      Run(1.f / 60);
      in.SetTouch(7, at, false);
    } else {
      in.SetPointer(at, true);
      Run(1.f / 60);
      in.SetPointer(at, false);
    }
    Run(2.f / 60);
  }
  // Presses a bound button the way the device does: its key, its pad button or a script line.
  void Press(Device d, const std::string& button) {
    vx::Input& in = engine->input();
    if (d == Device::Keyboard || d == Device::Controller) {
      const char* key = button == "Pause" ? "Escape" : button == "Back" ? "Backspace" : "Return";
      const char* pad = button == "Pause" ? "start" : button == "Back" ? "b" : "a";
      SDL_Event down = d == Device::Keyboard ? vxtest::Key(key, true) : vxtest::PadButton(pad, true);
      SDL_Event up = d == Device::Keyboard ? vxtest::Key(key, false) : vxtest::PadButton(pad, false);
      in.HandleEvent(down);
      Run(1.f / 60);
      in.HandleEvent(up);
    } else {
      std::string file = WriteFile("press" + std::to_string(scripts_++) + ".jsonl",
                                   "{\"frame\": " + std::to_string(engine->frame() + 1) + ", \"press\": [\"" + button + "\"]}\n");
      std::string error;
      ASSERT_TRUE(in.LoadScript(file, error)) << error;
      Run(1.f / 60);
    }
    Run(2.f / 60);
  }
  // The way out of the ad on each device: its close button, or Back.
  void CloseAd(Device d) {
    if (d == Device::Mouse || d == Device::Touch) Tap(d, vx::AdNetwork::ClosePosition());
    else Press(d, "Back");
  }
  // Where a renderer stands among the interface's renderers, back to front.
  int ScreenIndex(const vx::Renderer* r) {
    auto order = engine->render().DrawOrder(true);
    auto it = std::find(order.begin(), order.end(), r);
    return it == order.end() ? -1 : int(it - order.begin());
  }
  // Every interface renderer but the notices draws under r.
  void ExpectOverEverything(const vx::Renderer* r) {
    int top = ScreenIndex(r);
    ASSERT_GE(top, 0);
    auto order = engine->render().DrawOrder(true);
    for (int i = top + 1; i < int(order.size()); ++i)
      EXPECT_TRUE(dynamic_cast<const vx::AdNetwork*>(order[size_t(i)]) ||
                  dynamic_cast<const ToastView*>(order[size_t(i)]))
          << order[size_t(i)]->name() << " draws over " << r->name();
  }
};

TEST_F(AdsOnScreen, TheLoadingCoverAndTheAdDrawOverTheHudAndTheSceneCover) {
  StartLevel();
  ASSERT_TRUE(engine->render().OpenOffscreen(1280, 720));
  // The scene-change cover shut, as after the splash.
  vx::ScreenTransition* cover = TransitionFX::Get()->overlay();
  ASSERT_NE(cover, nullptr);
  cover->Close(0);
  std::optional<bool> answer;
  api->ShowFull([&](bool shown) { answer = shown; });
  Run(0.1f);
  ASSERT_TRUE(api->loadingObj->activeInHierarchy());
  ExpectOverEverything(api->loadingObj->GetComponent<AdLoadingOverlay>());
  EXPECT_GT(ScreenIndex(api->loadingObj->GetComponent<AdLoadingOverlay>()), ScreenIndex(cover));
  Run(0.5f);
  ASSERT_TRUE(vx::AdNetwork::Get().showingFullScreen());
  EXPECT_GT(ScreenIndex(&vx::AdNetwork::Get()), ScreenIndex(cover));
  engine->render().DrawFrame();
  std::string png = (dir / "ad.png").string();
  ASSERT_TRUE(engine->render().SaveScreenshot(png));
  vxtest::Shot shot(png);
  ASSERT_TRUE(shot.ok());
  // The ad's pale card in the middle, its dimmed backdrop at the edge, not the cover's purple.
  vxtest::Rgba card = shot.At(640, 450), edge = shot.At(60, 660);
  EXPECT_GT(card.r, 230);
  EXPECT_GT(card.g, 230);
  EXPECT_LT(edge.r + edge.g + edge.b, 60);
  EXPECT_FALSE(answer.has_value());
}

TEST_F(AdsOnScreen, EveryDeviceReachesOnlyTheAdUntilItCloses) {
  for (Device d : {Device::Mouse, Device::Touch, Device::Keyboard, Device::Controller, Device::Script}) {
    SCOPED_TRACE(Name(d));
    TearDown();
    SetUp();
    StartLevel();
    std::optional<bool> answer;
    int answers = 0;
    api->ShowFull([&](bool shown) {
      answer = shown;
      ++answers;
    });
    Run(0.6f);
    ASSERT_TRUE(vx::AdNetwork::Get().showingFullScreen());
    // The HUD's pause button and the pause keys are under the ad: nothing pauses.
    vx::Vec2 pause = CenterOf(Hud("GamePanel/PauseButton"));
    if (d == Device::Mouse || d == Device::Touch) Tap(d, pause);
    else Press(d, "Pause");
    EXPECT_FALSE(Paused());
    EXPECT_EQ(vx::Time::timeScale, 1.f);
    // Before its close button shows, an interstitial stays.
    CloseAd(d);
    EXPECT_TRUE(vx::AdNetwork::Get().showingFullScreen());
    Run(3.f);
    CloseAd(d);
    EXPECT_FALSE(vx::AdNetwork::Get().showingFullScreen());
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_EQ(answers, 1);
    // The press that closed the ad opened nothing below it.
    Run(0.1f);
    EXPECT_FALSE(Paused());
    // And the HUD answers again.
    if (d == Device::Mouse || d == Device::Touch) Tap(d, pause);
    else Press(d, "Pause");
    EXPECT_TRUE(Paused());
  }
}

TEST_F(AdsOnScreen, ARewardedVideoClosedEarlyPaysNothingAndAWatchedOnePaysOnce) {
  for (bool early : {true, false}) {
    SCOPED_TRACE(early ? "closed early" : "watched");
    TearDown();
    SetUp();
    StartLevel();
    std::vector<bool> answers;
    api->ShowReward([&](bool watched) { answers.push_back(watched); });
    Run(early ? 1.5f : 6.f);
    ASSERT_TRUE(vx::AdNetwork::Get().showingFullScreen());
    Press(Device::Keyboard, "Back");
    EXPECT_FALSE(vx::AdNetwork::Get().showingFullScreen());
    Press(Device::Keyboard, "Back");  // a second press finds no ad
    EXPECT_EQ(answers, std::vector<bool>{!early});
    EXPECT_EQ(API::rewardCount(), early ? 0 : 1);
  }
}

TEST_F(AdsOnScreen, AfterAPaidReviveTheHudButtonsAnswer) {
  StartLevel();
  vx::AdNetwork::script().showSeconds = 1.f;
  // Out of hearts past a checkpoint: the revive page opens over the stopped game.
  GameConfig::SetHeart(0);
  vx::GameObject* flag = engine->CreateObject("Flag");
  FireController* fire = engine->FindObjectOfType<FireController>();
  ASSERT_NE(fire, nullptr);
  flag->transform().SetPosition(fire->transform().position());
  LevelManager::Instance()->SetCheckPoint(true, flag->transform());
  fire->DeadFire();
  Run(0.5f);
  TimeRewardsHS* page = engine->FindObjectOfType<TimeRewardsHS>(true);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->gameObject().activeInHierarchy());
  Tap(Device::Mouse, CenterOf(page->btnRevivie.Get()));
  Run(2.f);
  EXPECT_FALSE(page->gameObject().activeInHierarchy());
  EXPECT_EQ(vx::Time::timeScale, 1.f);
  EXPECT_EQ(API::rewardCount(), 1);
  Run(2.f);
  EXPECT_FALSE(fire->isDead);
  // Nothing of the revive page is left over the controls: the swap and pause buttons answer.
  bool fireSteered = GameManager::Instance()->fire;
  Tap(Device::Touch, CenterOf(Hud("Controls/SwapButton")));
  EXPECT_NE(GameManager::Instance()->fire, fireSteered);
  Tap(Device::Mouse, CenterOf(Hud("GamePanel/PauseButton")));
  EXPECT_TRUE(Paused());
}

TEST_F(AdsOnScreen, ThePauseSkipPaysOneVideoOnceHoweverOftenItIsPressed) {
  StartLevel();
  vx::AdNetwork::script().showSeconds = 1.f;
  std::vector<std::string> changes;
  engine->onSceneChanging = [&](const std::string&, const std::string& to) { changes.push_back(to); };
  Tap(Device::Mouse, CenterOf(Hud("GamePanel/PauseButton")));
  ASSERT_TRUE(Paused());
  auto* skip = Hud("PausePanel/Popup/SkipButton")->GetComponent<vx::UIButton>();
  ASSERT_NE(skip, nullptr);
  skip->Click();
  skip->Click();  // a second press before the cover shows
  Run(0.2f);
  skip->Click();  // and one under the loading cover
  Run(8.f);
  EXPECT_EQ(CountLines("\"Reward_Impression\""), 1);
  EXPECT_EQ(CountLines("\"Lv_Com1\""), 1);
  EXPECT_EQ(API::rewardCount(), 1);
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 1);
  EXPECT_EQ(changes, std::vector<std::string>{"Level_2"});
}

TEST_F(AdsOnScreen, TheDialogTakesEveryDeviceAndNothingBelowAnswers) {
  struct Row {
    Device device;
    std::string press;  // a bound button, or "yes" / "no" to tap that button
    int yes, no;
  };
  const Row rows[] = {
      {Device::Mouse, "yes", 1, 0},       {Device::Touch, "no", 0, 1},     {Device::Keyboard, "Submit", 1, 0},
      {Device::Keyboard, "Pause", 0, 1},  {Device::Controller, "Back", 0, 1}, {Device::Script, "Submit", 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(Name(row.device)) + " " + row.press);
    TearDown();
    SetUp();
    StartLevel();
    Dialog* dialog = Dialog::Instance();
    ASSERT_NE(dialog, nullptr);
    int yes = 0, no = 0;
    dialog->Open("UPDATE", "New levels!", "NO", "YES", [&] { ++yes; }, [&] { ++no; });
    // Under the dialog the HUD takes no tap.
    Tap(Device::Mouse, CenterOf(Hud("GamePanel/PauseButton")));
    EXPECT_FALSE(Paused());
    ASSERT_TRUE(dialog->isOpen());
    if (row.press == "yes" || row.press == "no")
      Tap(row.device, CenterOf((row.press == "yes" ? dialog->yesButton : dialog->noButton).Get()));
    else
      Press(row.device, row.press);
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(yes, row.yes);
    EXPECT_EQ(no, row.no);
    Run(0.1f);
    EXPECT_FALSE(Paused());  // the key that closed the dialog paused nothing
  }
}

TEST_F(AdsOnScreen, EveryShippedSceneThatShowsNoticesDrawsThemOverItsControls) {
  for (const char* scene : {"Level_1", "Home", "Arena", "ArenaTower", "Tsunami"}) {
    SCOPED_TRACE(scene);
    TearDown();
    SetUp();
    vx::LogCapture log;
    GameConfig::SetCurrentLevel(1);
    ASSERT_TRUE(engine->LoadSceneNow(scene));
    Run(0.5f);
    ToastMgr::Instance()->Show("Video Ads are unavailable at the moment");
    Run(0.1f);
    EXPECT_EQ(log.Count(vx::LogLevel::Error, "ToastMgris nothing"), 0);
    const ToastView* view = nullptr;
    for (const vx::Renderer* r : engine->render().DrawOrder(true))
      if (auto* v = dynamic_cast<const ToastView*>(r); v && v->gameObject().GetComponentInParent<ToastMgr>()) view = v;
    ASSERT_NE(view, nullptr);
    ExpectOverEverything(view);
  }
}

}  // namespace
