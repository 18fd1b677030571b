/*
 * Runs the page that offers a revive for a watched video, a replay or the way home. Activating the
 * object resets the buttons and starts a five-second countdown in real time; partway through, the
 * replay button appears and the two buttons slide apart. Revive and home can each wait on a
 * full-screen ad, and waitingForAd keeps them from asking a second time meanwhile. The end of the
 * countdown does not close the page, it only clears the win flag.
 */
#include "platformer/revive/time_rewards_hs.h"

#include <string>

#include "core/game_config.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_panel_clips.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "platformer/level/game_manager.h"
#include "core/scene_flow/scene_mgr.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "platformer/hud/hud_pages.h"
#include "core/scene_flow/home_flags.h"
#include "services/analytics_service.h"
#include "services/api.h"

VX_REGISTER_COMPONENT(TimeRewardsHS)

namespace {

vx::UIButton* ButtonOf(const vx::ObjectRef& o) { return o ? o->GetComponent<vx::UIButton>() : nullptr; }
vx::UIRect* RectOf(const vx::ObjectRef& o) { return o ? o->GetComponent<vx::UIRect>() : nullptr; }
void ResetControl() {
  if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->ResetControl();
}
void HideBanner() {
  if (API::Exists()) API::Instance()->HideBanner();
}

}  // namespace

void TimeRewardsHS::Fields(vx::FieldVisitor& f) {
  f("timeText", timeText);
  f("btnReplay", btnReplay);
  f("btnRevivie", btnRevivie);
  f("btnNo", btnNo);
  f("panel", panel);
  f("startPos", startPos);
  f("slideX", slideX);
  f("slideDuration", slideDuration);
}

void TimeRewardsHS::Awake() {
  // Listeners are added here and not in OnEnable, which runs at each opening and would stack
  // another copy on the buttons.
  if (auto* b = ButtonOf(btnRevivie)) b->AddListener([this] { ReviveWithAdsBtnClick(); });
  if (auto* b = ButtonOf(btnReplay)) b->AddListener([this] { ReplayBtnClick(); });
  if (auto* b = ButtonOf(btnNo)) b->AddListener([this] { NoReviveBtnClick(); });
}

void TimeRewardsHS::OnEnable() {
  // A slide left over from the last opening would go on writing the buttons' x after they are put
  // back, so both are stopped first.
  replayTween_.Kill();
  reviveTween_.Kill();
  for (auto* r : {RectOf(btnReplay), RectOf(btnRevivie)})
    if (r) r->anchoredPosition = startPos;
  if (btnReplay) btnReplay->SetActive(false);
  waitingForAd = false;
  if (panel)
    if (auto* clips = panel->GetComponent<vx::UIPanelClips>()) clips->Play(clips->showClip);
  StopCoroutine(countdown_);
  countdown_ = StartCoroutine(Countdown());
}

void TimeRewardsHS::OnDisable() {
  StopCoroutine(countdown_);
  countdown_ = 0;
}

void TimeRewardsHS::Open() {
  // The page is usually inactive, so the search has to include inactive objects. Activating it
  // runs OnEnable, which does the reset and starts the countdown.
  auto* page = vx::Engine::Current().FindObjectOfType<TimeRewardsHS>(true);
  if (!page) {
    vx::Log::Warning("TimeRewardsHS is nothing: no revive page in this scene");
    return;
  }
  page->gameObject().SetActive(true);
}

void TimeRewardsHS::Update() {
  if (vx::Engine::Current().input().GetButtonDown("Back")) NoReviveBtnClick();
}

bool TimeRewardsHS::IsOpen() {
  auto* page = vx::Engine::Current().FindObjectOfType<TimeRewardsHS>(true);
  return page && page->gameObject().activeInHierarchy();
}

void TimeRewardsHS::SetTime(int seconds) {
  if (!timeText) return;
  if (auto* t = timeText->GetComponent<vx::UIText>()) t->text = std::to_string(seconds);
}

vx::Routine TimeRewardsHS::Countdown() {
  // Real time: the level stands still behind the page.
  for (int s = 5; s >= 0; --s) {
    // Shows 5 at once, 3 after two seconds and 0 after five; there is no wait after 0, so the flag
    // below is cleared right away. Disabling the page earlier stops the routine, and the flag is
    // then left as it was.
    SetTime(s);
    // Two seconds in, the replay choice joins the revive button.
    if (s == 3) SlideButtons();
    if (s > 0) co_await vx::WaitForSecondsRealtime(1.f);
  }
  HomeFlags::Get().isWin = false;
}

void TimeRewardsHS::SlideButtons() {
  if (btnReplay) btnReplay->SetActive(true);
  replayTween_ = SlideX(RectOf(btnReplay), -slideX);
  reviveTween_ = SlideX(RectOf(btnRevivie), slideX);
}

vx::Tween TimeRewardsHS::SlideX(vx::UIRect* r, float toX) {
  if (!r) return {};
  vx::Ref<vx::UIRect> rect(r);
  float fromX = r->anchoredPosition.x;
  // Out-quart by hand over a linear progress; real time, so it moves while the game stands still.
  return vx::Tweens::To([] { return 0.f; },
                        [rect, fromX, toX](float t) {
                          if (auto* rr = rect.Get()) {
                            float u = 1.f - t;
                            // Most of the way is covered early: at t 0.5 the fourth power of u is
                            // 0.0625, so 93.75% is done, and a slide from 0 to 110 is already at
                            // 103.125.
                            rr->anchoredPosition.x = fromX + (toX - fromX) * (1.f - u * u * u * u);
                          }
                        },
                        1.f, slideDuration, this)
      .SetUpdate(true);
}

void TimeRewardsHS::Close() { gameObject().SetActive(false); }

void TimeRewardsHS::ReviveWithAdsBtnClick() {
  if (waitingForAd) return;
  ResetControl();
  AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::Revive);
  if (!API::Exists()) {
    AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::Revive);
    return;
  }
  waitingForAd = true;
  // The ad can outlast the page, so the callback holds a reference it can test. The page's own
  // steps are skipped if it is gone, but the hero is still revived.
  vx::Ref<TimeRewardsHS> self(this);
  API::Instance()->ShowReward([self](bool watched) {
    TimeRewardsHS* page = self.Get();
    if (page) page->waitingForAd = false;
    ResetControl();
    if (!watched) {
      AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::Revive);
      return;
    }
    AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::Revive);
    AnalyticsService::LogEvent("revive_ads", "level_name", std::to_string(GameConfig::CurrentLevel()));
    HideBanner();
    if (page) page->Close();
    // Back to the game page: the HUD's revive panel and its backdrop go too, or they would keep
    // the on-screen controls from every tap.
    HudPages::ShowPage("GamePage");
    GameManager::Instance()->Revive();
  });
}

void TimeRewardsHS::ReplayBtnClick() {
  if (GamePlayCanvasController::Exists()) {
    GamePlayCanvasController::Instance()->ReplayBtnClick();
    return;
  }
  // Without the HUD: play the same level again after the usual interstitial.
  vx::Time::timeScale = 1;
  // Captures nothing from the page, so it can run after the page is gone. The ad's result is
  // ignored and the level loads either way.
  auto again = [] { SceneMgr::LoadScene(GameConfig::CurrentLevel()); };
  if (API::Exists()) API::Instance()->ShowFull([again](bool) { again(); });
  else again();
}

void TimeRewardsHS::NoReviveBtnClick() {
  if (waitingForAd) return;
  vx::Time::timeScale = 1;
  auto home = [] {
    HideBanner();
    SceneMgr::LoadSceneHome();
    HomeFlags::Get().isWin = false;
  };
  if (API::Exists()) {
    // Not cleared again here, since the callback leaves for the home scene; a page enabled later
    // starts with it false.
    waitingForAd = true;
    API::Instance()->ShowFull([home](bool) { home(); });
  } else {
    home();
  }
}
