/*
 * Shows a duel's outcome and moves its coins into the player's gold. OnEnable calls ShowResult,
 * which clears the previous result's flags, reads the outcome from GameStickClashManager and fills
 * in the win or the loss popup. A win pays the pot at once, while a lost pot stays in GameConfig
 * until SettleLoss takes it. The click handlers check the shared flags first, so one result can't
 * be paid twice or left twice. Ad callbacks reach the panel through a vx::Ref, as it may be gone
 * when the ad ends.
 */
#include "modes/duel/stick_clash_result_panel.h"

#include "core/game_config.h"
#include "core/scene_flow/scene_mgr.h"
#include "modes/duel/duel_ui.h"
#include "modes/duel/game_stick_clash_manager.h"
#include "modes/duel/stick_clash_fighters.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/clock.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/ui/ui_panel_clips.h"
#include "services/analytics_service.h"
#include "services/api.h"

VX_REGISTER_COMPONENT(StickClashResultPanel)

using namespace duelui;

namespace {
void PostCoin(vx::Component* sender) { GameTool::EventDispatcherExtension::PostEvent(sender, EventID::UpdateCoin); }
// Ignores zero and negative amounts. It doesn't announce the change, so callers whose panel is
// still there post UpdateCoin themselves.
void Credit(int coins) {
  if (coins > 0) GameConfig::SetGold(GameConfig::Gold() + float(coins));
}
// An interstitial when there is an ad service; then whatever comes next, shown or not.
void AfterInterstitial(std::function<void()> next) {
  // Without an ad service the callback runs before this function returns, so callers must set
  // their flags before calling it.
  if (API::Exists()) API::Instance()->ShowFull([next](bool) { next(); });
  else next();
}
}  // namespace

void StickClashResultPanel::Fields(vx::FieldVisitor& f) {
  f("resultTitleText", resultTitleText);
  f("levelText", levelText);
  f("winPopup", winPopup);
  f("losePopup", losePopup);
  f("noThanksButton", noThanksButton);
  f("replayButton", replayButton);
  f("x2CoinRewardButton", x2CoinRewardButton);
  f("getAdsRewardButton", getAdsRewardButton);
  f("homeButton", homeButton);
  f("coinAdsReward", coinAdsReward);
  f("coinAdsRewardValueText", coinAdsRewardValueText);
  f("coinAdsRewardValue", coinAdsRewardValue);
  f("currentCoinEarnStepValueText", currentCoinEarnStepValueText);
  f("xRewardCoinValueBtnText", xRewardCoinValueBtnText);
  f("iconCoinXReward", iconCoinXReward);
  f("iconCoinRewardNormal", iconCoinRewardNormal);
  f("playerFireSke", playerFireSke);
  f("playerIceSke", playerIceSke);
}

void StickClashResultPanel::Awake() {
  OnClick(replayButton, [this] { ReplayButtonClick(); });
  OnClick(noThanksButton, [this] { NoThankButtonClick(); });
  OnClick(x2CoinRewardButton, [this] { x2RewardCoinButtonClick(); });
  OnClick(getAdsRewardButton, [this] { GetAdsRewardButtonClick(); });
  OnClick(homeButton, [this] { HomeButtonClick(); });
}

// Runs each time the popup is activated. The show clip is optional, and the result is built with
// or without it.
void StickClashResultPanel::OnEnable() {
  if (auto* clips = gameObject().GetComponentInChildren<vx::UIPanelClips>()) clips->Play(clips->showClip);
  ShowResult();
}

// Drops a pending ShowNoThanks, which would otherwise switch a button on after the popup has
// closed.
void StickClashResultPanel::OnDisable() { CancelInvoke(); }

// Rebuilds the whole popup for the current outcome. The old timers go first, so a button delayed
// by an earlier result can't appear in this one.
void StickClashResultPanel::ShowResult() {
  StopAllCoroutines();
  CancelInvoke();
  leaving_ = false;
  lossSettled_ = false;
  adsRewardPaid_ = false;
  auto* m = GameStickClashManager::Instance();
  // Dresses a portrait like its fighter: the fighter's own prefix plus the selected number, so
  // "Char/B" and 3 give "Char/B3". If the portrait, the hero or one of their components is
  // missing, the portrait is left as it is.
  auto wear = [](const vx::ObjectRef& portrait, vx::Component* hero) {
    auto* s = portrait ? portrait->GetComponent<vx::SkeletonAnimation>() : nullptr;
    auto* a = hero ? hero->GetComponent<StickClashAnimationBase>() : nullptr;
    if (!s || !a) return;
    std::string skin = a->skinPrefix + std::to_string(GameConfig::SelectedSkin());
    s->SetCombinedSkin(skin, {skin});
  };
  wear(playerFireSke, m->characterBoyController());
  wear(playerIceSke, m->characterGirlController());
  // Read once before the win branch zeroes the stored value, so the texts and the payment use the
  // same amount. A pot of 40 puts 40 in the first text and 80 in the second.
  int pot = GameConfig::CurrentGoldEarnStep();
  SetText(currentCoinEarnStepValueText, PlusText(pot));
  SetText(xRewardCoinValueBtnText, PlusText(2 * pot));
  // A loss flag outweighs a win flag. The answer is kept in won_ because the click handlers need
  // it later.
  won_ = m->isWin && !m->isLose;
  if (won_) {
    // One less than the stored level, whereas a defeat shows the stored level itself: with 8
    // stored, a win reads "Lv.7" and a loss "Lv.8".
    SetText(levelText, "Lv." + std::to_string(GameConfig::StickClashCurrentLevel() - 1));
    SetText(resultTitleText, "VICTORY");
    // The pot is paid before any video is offered, so leaving without one keeps the coins.
    Credit(pot);
    // Emptied right after the payment, or showing the result again would pay the same pot twice.
    GameConfig::SetCurrentGoldEarnStep(0);
    SetRewardAdsWin();
    SetActive(winPopup, true);
    SetActive(losePopup, false);
    SetActive(replayButton, false);
    SetActive(x2CoinRewardButton, false);
    SetActive(noThanksButton, false);
    // The way on appears after three seconds, or sooner if the reward video is watched to the end.
    Invoke("ShowNoThanks", 3.f, [this] { SetActive(noThanksButton, true); });
    PostCoin(this);
    return;
  }
  SetText(levelText, "Lv." + std::to_string(GameConfig::StickClashCurrentLevel()));
  SetText(resultTitleText, "DEFEAT");
  SetActive(winPopup, false);
  SetActive(losePopup, true);
  SetActive(getAdsRewardButton, false);
  SetActive(coinAdsReward, false);
  // With an empty pot there is nothing to take or double, so the loss counts as settled from the
  // start and the replay shows at once.
  if (pot <= 0) {
    lossSettled_ = true;
    SetActive(replayButton, true);
    SetActive(x2CoinRewardButton, false);
    SetActive(noThanksButton, false);
    return;
  }
  SetActive(replayButton, false);
  SetActive(x2CoinRewardButton, true);
  SetActive(noThanksButton, false);
  Invoke("ShowNoThanks", 3.f, [this] {
    if (!lossSettled_) SetActive(noThanksButton, true);
  });
}

// Draws one entry of the reward table and keeps it in coinAdsRewardValue, so the amount on the
// button is the one the video later pays.
void StickClashResultPanel::SetRewardAdsWin() {
  coinAdsRewardValue = GameConfig::CoinAdsRewardWinClashMode[size_t(
      vx::Random::Range(0, int(GameConfig::CoinAdsRewardWinClashMode.size())))];
  SetText(coinAdsRewardValueText, PlusText(coinAdsRewardValue));
  SetActive(coinAdsReward, true);
  SetActive(getAdsRewardButton, true);
}

// Both ways of taking a lost pot end here, and the flag lets only the first one pay. The caller
// passes the final amount: a pot of 30 comes in as 30 without a video and as 60 with one. The
// caller must read the pot before this call, which zeroes it.
void StickClashResultPanel::SettleLoss(int coins) {
  if (lossSettled_) return;
  lossSettled_ = true;
  Credit(coins);
  GameConfig::SetCurrentGoldEarnStep(0);
  CancelInvoke("ShowNoThanks");
  SetActive(noThanksButton, false);
  SetActive(x2CoinRewardButton, false);
  SetActive(replayButton, true);
  PostCoin(this);
}

void StickClashResultPanel::ReplayButtonClick() {
  if (leaving_ || waitingForAd_) return;
  // Stays set until the next ShowResult, so a second tap during the interstitial can't post the
  // event again.
  leaving_ = true;
  AnalyticsService::ButtonClick(ChannelID::StickClash, ButtonID::Replay);
  vx::Ref<StickClashResultPanel> self(this);
  AfterInterstitial([self] {
    if (auto* p = self.Get()) GameTool::EventDispatcherExtension::PostEvent(p, EventID::StickClashModeReplayLevel);
  });
}

void StickClashResultPanel::NoThankButtonClick() {
  if (leaving_ || waitingForAd_) return;
  vx::Ref<StickClashResultPanel> self(this);
  // After a win the pot is already paid, so this button only moves on to the next level. After a
  // loss it takes the pot and stays on the popup, where SettleLoss brings up the replay.
  if (won_) {
    leaving_ = true;
    AfterInterstitial([self] {
      if (auto* p = self.Get()) GameTool::EventDispatcherExtension::PostEvent(p, EventID::StickClashModeNextLevel);
    });
    return;
  }
  if (lossSettled_) return;
  // The pot the popup shows is what the player takes home from a lost step.
  waitingForAd_ = true;
  // The waiting flag is raised before this call because the callback may run at once. Raised
  // afterwards, it would never come down and the buttons would stay locked.
  AfterInterstitial([self] {
    if (auto* p = self.Get()) {
      p->waitingForAd_ = false;
      p->SettleLoss(GameConfig::CurrentGoldEarnStep());
    }
  });
}

void StickClashResultPanel::x2RewardCoinButtonClick() {
  if (leaving_ || waitingForAd_ || lossSettled_ || won_) return;
  AnalyticsService::ButtonClick(ChannelID::StickClash, ButtonID::X2RewardInFailedPopup);
  AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::X2CoinStickClashLose);
  if (!API::Exists()) {
    // Closes the request logged just above, so each request still gets an outcome. The popup stays
    // as it was and the plain pot can still be taken.
    AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::X2CoinStickClashLose);
    return;
  }
  waitingForAd_ = true;
  vx::Ref<StickClashResultPanel> self(this);
  API::Instance()->ShowReward([self](bool watched) {
    StickClashResultPanel* p = self.Get();
    // Lowered whether or not the video was watched, so a cancelled one leaves the buttons usable.
    if (p) p->waitingForAd_ = false;
    if (!watched) {
      AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::X2CoinStickClashLose);
      return;
    }
    AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::X2CoinStickClashLose);
    int doubled = 2 * GameConfig::CurrentGoldEarnStep();
    if (p) {
      p->SettleLoss(doubled);
    } else {
      // The panel is gone but the video was watched, so the doubled pot is paid straight into
      // GameConfig and the stored pot is emptied.
      Credit(doubled);
      GameConfig::SetCurrentGoldEarnStep(0);
    }
  });
}

void StickClashResultPanel::GetAdsRewardButtonClick() {
  if (leaving_ || waitingForAd_ || adsRewardPaid_ || !won_) return;
  AnalyticsService::ButtonClick(ChannelID::StickClash, ButtonID::GetRewardInWinPopup);
  AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::GetRewardStickClashWin);
  if (!API::Exists()) {
    AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::GetRewardStickClashWin);
    return;
  }
  waitingForAd_ = true;
  // Copied into the callback, which must know the amount even when the panel no longer exists.
  int value = coinAdsRewardValue;
  vx::Ref<StickClashResultPanel> self(this);
  API::Instance()->ShowReward([self, value](bool watched) {
    StickClashResultPanel* p = self.Get();
    if (p) p->waitingForAd_ = false;
    if (!watched) {
      AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::GetRewardStickClashWin);
      return;
    }
    AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::GetRewardStickClashWin);
    if (p && p->adsRewardPaid_) return;
    Credit(value);
    if (!p) return;
    p->adsRewardPaid_ = true;
    SetActive(p->getAdsRewardButton, false);
    SetActive(p->coinAdsReward, false);
    // The reward is in: the way on shows at once.
    p->CancelInvoke("ShowNoThanks");
    SetActive(p->noThanksButton, true);
    PostCoin(p);
  });
}

void StickClashResultPanel::HomeButtonClick() {
  if (leaving_ || waitingForAd_ || SceneMgr::isLoading) return;
  leaving_ = true;
  if (GameStickClashManager::Exists()) GameStickClashManager::Instance()->StopAll();
  CancelInvoke();
  // The time scale is global and would carry over into the next scene.
  vx::Time::timeScale = 1;
  AnalyticsService::ButtonClick(ChannelID::StickClash, ButtonID::GoHome);
  GoHome();
}
