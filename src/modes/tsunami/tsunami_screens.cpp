/*
 * Runs the pages around the flood run: start, play, pause and revive. Buttons bound in each Awake
 * and keys polled by TsunamiPageKeys lead into the same handlers, which switch the page, the time
 * scale or the scene. Pausing sets the time scale to 0, so the ways out of pause set it back to 1.
 * Flags such as tapped, leaving_ and revived make a repeated press do nothing.
 */
#include "modes/tsunami/tsunami_screens.h"

#include <cmath>

#include "core/pages/ui_manager.h"
#include "core/scene_flow/home_flags.h"
#include "core/scene_flow/scene_mgr.h"
#include "modes/tsunami/mode_tsunami_controller.h"
#include "modes/tsunami/rank_lists.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/tween.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_text.h"
#include "platformer/hud/virtual_controls.h"
#include "services/analytics_service.h"
#include "services/api.h"

VX_REGISTER_COMPONENT(AnimatorController)
VX_REGISTER_COMPONENT(GamePanelTsunami)
VX_REGISTER_COMPONENT(PausePanelTsunami)
VX_REGISTER_COMPONENT(RevivePanelTsunami)
VX_REGISTER_COMPONENT(TsunamiPageKeys)

namespace {
void Bind(const vx::ObjectRef& ref, std::function<void()> fn) {
  if (auto* b = ref ? ref->GetComponent<vx::UIButton>() : nullptr) b->AddListener(std::move(fn));
}
void SetText(const vx::ObjectRef& ref, const std::string& text) {
  if (auto* t = ref ? ref->GetComponent<vx::UIText>() : nullptr) t->text = text;
}
void Show(const vx::ObjectRef& ref, bool on) {
  if (ref) ref->SetActive(on);
}
ModeTsunamiController* Controller() {
  return ModeTsunamiController::Exists() ? ModeTsunamiController::Instance() : nullptr;
}
void ShowPage(const std::string& name) {
  if (GameTool::UIManager::Exists()) GameTool::UIManager::Instance()->ShowPage(name);
}
void GoHome() {
  // The time scale is static and outlives the scene, so leaving from a paused state without this
  // would carry the stop into the home scene.
  vx::Time::timeScale = 1;
  HomeFlags::Get().isHome = true;
  SceneMgr::LoadSceneHome();
}
}  // namespace

// --- panel open and close ---

void AnimatorController::ClosePanel() {
  // A close already under way is dropped first, so that two tweens do not fight over the scale.
  vx::Tweens::Kill(transform());
  vx::Ref<AnimatorController> self(this);
  vx::Tweens::Scale(transform(), 1.15f, seconds).SetEase(vx::Ease::InBack).SetUpdate(true).OnComplete([self] {
    if (self) self->CompletedAnimClose();
  });
}

void AnimatorController::CompletedAnimClose() {
  // The scale goes back to 1 before the panel hides, or it would open at 1.15 next time. The
  // listeners run last and find the panel already inactive.
  transform().SetLocalScale({1, 1});
  gameObject().SetActive(false);
  for (auto& fn : compledAnimClose) fn();
}

// --- the game panel ---

void GamePanelTsunami::Awake() {
  Bind(playButton, [this] { TapToPlay(); });
  Bind(pauseButton, [this] { ClickBtnPause(); });
  Bind(homeButton, [this] { HomeBtnClick(); });
  if (startUI)
    if (auto* b = startUI->GetComponent<vx::UIButton>()) b->AddListener([this] { TapToPlay(); });
}

void GamePanelTsunami::Start() {
  Show(controlinking, false);
  Show(gameUI, false);
  Show(startUI, true);
}

// The start screen stays active while its closing animation plays, so tapped is what tells that
// the run has begun.
bool GamePanelTsunami::startShown() const { return !tapped && startUI && startUI->activeInHierarchy(); }

void GamePanelTsunami::TapToPlay() {
  // One run per scene: a second tap (or the tap's own click) starts nothing.
  if (tapped) return;
  tapped = true;
  if (ModeTsunamiController* c = Controller()) c->StartPlayerRun();
  Show(controlinking, true);
  Show(gameUI, true);
  // A panel with an AnimatorController hides itself when its animation ends; without one it is
  // hidden at once.
  if (auto* anim = startUI ? startUI->GetComponent<AnimatorController>() : nullptr) anim->ClosePanel();
  else Show(startUI, false);
}

void GamePanelTsunami::ClickBtnPause() {
  // Before the run and after the game over there is nothing to pause.
  if (!ModeTsunamiController::isPlayGame || vx::Time::timeScale == 0) return;
  if (controlinking)
    if (auto* c = controlinking->GetComponent<Controlinking>()) c->ResetAll();
  // This zero is also what the check above reads, so a second press during the pause does nothing.
  vx::Time::timeScale = 0;
  ShowPage("PausePage");
}

void GamePanelTsunami::HomeBtnClick() {
  if (SceneMgr::isLoading) return;
  GoHome();
}

// --- pause ---

void PausePanelTsunami::Awake() {
  Bind(resumeButton, [this] { ResumeBtnClick(); });
  Bind(homeButton, [this] { HomeBtnClick(); });
  Bind(replayButton, [this] { ReplayModeTsunami(); });
}

void PausePanelTsunami::ResumeBtnClick() {
  ShowPage("GamePage");
  ModeTsunamiController::isPlayGame = true;
  vx::Time::timeScale = 1;
}

void PausePanelTsunami::HomeBtnClick() {
  if (SceneMgr::isLoading || leaving_) return;
  leaving_ = true;
  vx::Time::timeScale = 1;
  // The result of the ad is ignored: the player goes home whether or not it was shown to the end.
  if (API::Exists()) API::Instance()->ShowFull([](bool) { GoHome(); });
  else GoHome();
}

void PausePanelTsunami::ReplayModeTsunami() {
  if (leaving_) return;
  leaving_ = true;
  vx::Time::timeScale = 1;
  if (ModeTsunamiController* c = Controller()) c->ReplayGame();
}

// --- revive ---

void RevivePanelTsunami::Awake() {
  // The place is read once, before any countdown has moved the button; OnEnable puts both buttons
  // back there.
  if (auto* r = btnRevivie ? btnRevivie->GetComponent<vx::UIRect>() : nullptr) startPos = r->anchoredPosition;
  Bind(btnRevivie, [this] { ReviveWithAdsBtnClick(); });
  Bind(btnReplay, [this] { ReplayBtnClick(); });
  Bind(btnNo, [this] { NoReviveBtnClick(); });
}

void RevivePanelTsunami::OnEnable() {
  // The page can open again after a later game over, so the flags of the last showing must not
  // block its buttons.
  revived = waitingForAd = leaving_ = false;
  for (auto* ref : {&btnReplay, &btnRevivie}) {
    if (!*ref) continue;
    vx::Tweens::Kill(&(*ref)->transform().gameObject());
    if (auto* r = (*ref)->GetComponent<vx::UIRect>()) {
      // A slide still running from the last showing would pull the button away again after the
      // reset.
      vx::Tweens::Kill(r);
      r->anchoredPosition = startPos;
    }
  }
  Show(btnReplay, false);
  if (ModeTsunamiController* c = Controller()) SetText(runTimeText, RanksList::FormatTime(c->timePlayGame));
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = StartCoroutine(Countdown());
}

// Counts down in real seconds, so it also runs while the time scale is 0. After three seconds the
// replay button appears and the two buttons slide apart to -110 and 110. The count ends one second
// after "0" and triggers nothing by itself.
vx::Routine RevivePanelTsunami::Countdown() {
  SetText(timeText, "5");
  co_await vx::WaitForSecondsRealtime(1);
  SetText(timeText, "4");
  co_await vx::WaitForSecondsRealtime(1);
  SetText(timeText, "3");
  co_await vx::WaitForSecondsRealtime(1);
  Show(btnReplay, true);
  auto slide = [](const vx::ObjectRef& b, float x) {
    if (auto* r = b ? b->GetComponent<vx::UIRect>() : nullptr)
      vx::Tweens::AnchorPos(*r, {x, r->anchoredPosition.y}, 0.5f).SetEase(vx::Ease::OutCubic).SetUpdate(true);
  };
  slide(btnReplay, -110);
  slide(btnRevivie, 110);
  for (const char* n : {"2", "1", "0"}) {
    SetText(timeText, n);
    co_await vx::WaitForSecondsRealtime(1);
  }
}

void RevivePanelTsunami::ReviveWithAdsBtnClick() {
  // One video at a time, and one revive for this game over, however often it is tapped.
  if (waitingForAd || revived || leaving_) return;
  AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::Revive);
  if (!API::Exists()) {
    AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::Revive);
    return;
  }
  waitingForAd = true;
  // The video can end after the page is gone, so the callback holds a Ref instead of a bare this.
  vx::Ref<RevivePanelTsunami> self(this);
  API::Instance()->ShowReward([self](bool watched) {
    RevivePanelTsunami* page = self.Get();
    // Cleared whatever the result, so a player who broke off the video can ask for another.
    if (page) page->waitingForAd = false;
    if (!watched) {
      AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::Revive);
      return;
    }
    // The cancel above is reported even without a page, but a revive needs one that has not used
    // its revive yet.
    if (!page || page->revived) return;
    page->revived = true;
    AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::Revive);
    if (ModeTsunamiController* c = Controller()) c->Revive();
  });
}

void RevivePanelTsunami::ReplayBtnClick() {
  if (leaving_ || SceneMgr::isLoading) return;
  leaving_ = true;
  vx::Time::timeScale = 1;
  SceneMgr::LoadSceneWithName(SceneMgr::nameSceneTsunami);
}

void RevivePanelTsunami::NoReviveBtnClick() {
  if (leaving_ || SceneMgr::isLoading) return;
  leaving_ = true;
  GoHome();
}

// --- keys and controller ---

void TsunamiPageKeys::Update() {
  auto& input = vx::Engine::Current().input();
  bool jumpDown = input.GetAxis("Jump") >= 1;
  // Turns the held axis into a single press: readings of 0, 1, 1 give a press on the second frame
  // only. It is updated before any return below, so a button held across a page change is not
  // taken for a new press.
  bool jumpPressed = jumpDown && !jumpHeld_;
  jumpHeld_ = jumpDown;
  std::string page = GameTool::UIManager::Exists() ? GameTool::UIManager::Instance()->GetCurrentPage() : "";
  auto* game = gamePanel ? gamePanel->GetComponent<GamePanelTsunami>() : nullptr;
  auto* pause = pausePanel ? pausePanel->GetComponent<PausePanelTsunami>() : nullptr;
  auto* revive = revivePanel ? revivePanel->GetComponent<RevivePanelTsunami>() : nullptr;
  // During the run there is nothing to walk between (Jump and Esc do it all), so no ring shows.
  auto* nav = gameObject().GetComponent<vx::UIFocusNavigator>();
  // The focus ring is wanted on every page but the game page, and there only while the start
  // screen is up.
  bool screen = page != "GamePage" || (game && game->startShown());
  if (nav && nav->enabled() != screen) nav->SetEnabled(screen);
  bool pausePress = input.GetButtonDown("Pause"), backPress = input.GetButtonDown("Back");
  // Either key resumes here, while on the game page only Pause has an effect and on the revive
  // page only Back.
  if (page == "PausePage" && (pausePress || backPress)) {
    if (pause) pause->ResumeBtnClick();
    return;
  }
  if (page == "RevivePage" && backPress) {
    if (revive) revive->NoReviveBtnClick();
    return;
  }
  if (page != "GamePage" || !game) return;
  if (pausePress) {
    game->ClickBtnPause();
    return;
  }
  if (!jumpPressed || !game->startShown()) return;
  // A on a controller is also Submit: the navigator presses the focused button then.
  vx::UISelectable* focused = nav ? nav->focused() : nullptr;
  vx::GameObject* play = game->playButton.Get();
  // With another button focused, such as home, the press belongs to that button and must not start
  // the run. If the navigator presses play as well, TapToPlay ignores the second call.
  if (!focused || (play && &focused->gameObject() == play)) game->TapToPlay();
}
