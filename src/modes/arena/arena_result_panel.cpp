/*
 * Runs the win and fail popups at the end of a level, and the popup that sells hints for coins or
 * a video. Enabling the result panel calls CheckShowPopup, which reads isCompleted, so that flag
 * must be set before the panel is shown. The buttons then lead through PayOnce, which hands the
 * coins to the main panel, and Close, which shrinks the popup before the next level or the start
 * view. Both panels number their ad requests in request_ and raise it on enable, so an answer
 * meant for an earlier showing is ignored.
 */
#include "modes/arena/arena_text_renderer.h"
#include "modes/arena/arena_result_panel.h"

#include <algorithm>

#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "modes/arena/arena_game_manager.h"
#include "modes/arena/arena_level_controller.h"
#include "modes/arena/arena_main_panel.h"
#include "modes/arena/drag_object.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/tween.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "services/analytics_service.h"
#include "services/api.h"

VX_REGISTER_COMPONENT(ArenaResultPanel)
VX_REGISTER_COMPONENT(ArenaRequestHintPanel)

namespace {
void Bind(const vx::ObjectRef& ref, std::function<void()> fn) {
  if (auto* b = ref ? ref->GetComponent<vx::UIButton>() : nullptr) b->AddListener(std::move(fn));
}
void SetText(const vx::ObjectRef& ref, const std::string& text) {
  if (auto* t = ref ? ref->GetComponent<vx::UIText>() : nullptr) t->text = text;
}
void Active(const vx::ObjectRef& ref, bool on) {
  if (ref) ref->SetActive(on);
}
vx::UIRect* Rect(const vx::ObjectRef& ref) { return ref ? ref->GetComponent<vx::UIRect>() : nullptr; }
// Stops a slide still running before recentring; otherwise the tween would go on moving the button
// away from the centre.
void Home(const vx::ObjectRef& ref) {
  if (auto* r = Rect(ref)) {
    vx::Tweens::Kill(r);
    r->anchoredPosition = {0, 0};
  }
}
// Moves along x only; the current y is kept as the target's y.
void SlideX(const vx::ObjectRef& ref, float x) {
  if (auto* r = Rect(ref)) vx::Tweens::AnchorPos(*r, {x, r->anchoredPosition.y}, 0.2f).SetEase(vx::Ease::Linear);
}
// The popup's "close": it shrinks away in the quarter second before what follows.
void PlayClose(vx::GameObject* popup) {
  if (!popup) return;
  vx::Tweens::Kill(popup->transform());
  vx::Tweens::Scale(popup->transform(), 0.f, 0.25f).SetEase(vx::Ease::InBack);
}
void PlayOpen(vx::GameObject* popup) {
  if (!popup) return;
  vx::Tweens::Kill(popup->transform());
  // PlayClose leaves the popup at scale 0, so the scale is set again here before it grows from 0.6
  // to full size.
  popup->transform().SetLocalScale({0.6f, 0.6f});
  vx::Tweens::Scale(popup->transform(), 1.f, 0.3f).SetEase(vx::Ease::OutBack);
}
// Without an object to start from, a fixed point stands in so the coins still have an origin.
vx::Vec2 CenterOf(const vx::ObjectRef& ref) {
  return ref ? vx::UIRect::AreaOf(*ref.Get()).Center() : vx::Vec2{640, 360};
}
}  // namespace

// ---------------------------------------------------------------- result

void ArenaResultPanel::Fields(vx::FieldVisitor& f) {
  f("listWeaponSprite", listWeaponSprite);
  f("mainPopupAnimator", mainPopupAnimator);
  f("completedPopup", completedPopup);
  f("rewardValueText", rewardValueText);
  f("rewardValue2xBtnText", rewardValue2xBtnText);
  f("getX2RewardButton", getX2RewardButton);
  f("getItRewardButton", getItRewardButton);
  f("nextLevelButton", nextLevelButton);
  f("closeCompletePopupButton", closeCompletePopupButton);
  f("rewardCoinObject", rewardCoinObject);
  f("rewardWeaponObject", rewardWeaponObject);
  f("weaponRewardDisplaySpriteRender", weaponRewardDisplaySpriteRender);
  f("failedPopup", failedPopup);
  f("replayButton", replayButton);
  f("closeFailedPopupButton", closeFailedPopupButton);
  f("offerDelay", offerDelay);
}

void ArenaResultPanel::Awake() {
  if (!CheckInstance()) return;
  Bind(getX2RewardButton, [this] { GetX2RewardButtonClick(); });
  Bind(getItRewardButton, [this] { GetItRewardButtonClick(); });
  Bind(nextLevelButton, [this] { NextLevelButtonClick(); });
  Bind(closeCompletePopupButton, [this] { CloseCompletePopupButtonClick(); });
  Bind(replayButton, [this] { ReplayButtonClick(); });
  Bind(closeFailedPopupButton, [this] { CloseFailedPopupButtonClick(); });
}

void ArenaResultPanel::OnEnable() { CheckShowPopup(); }

void ArenaResultPanel::CheckShowPopup() {
  // Drops a "Sequence" or "Close" left over from the previous showing, which would otherwise move
  // buttons or shut the panel during this one.
  CancelInvoke();
  isCollectedReward = false;
  waitingForAd_ = closing_ = false;
  // Makes ad answers still pending from the last showing fail their number check.
  ++request_;
  Active(completedPopup, false);
  Active(failedPopup, false);
  // A lost level stops here: nothing is read from the level controller and no reward is offered.
  if (!isCompleted) {
    Active(failedPopup, true);
    PlayOpen(failedPopup.Get());
    return;
  }
  ArenaLevelController* level = ArenaLevelController::Instance();
  // An earlier sequence may have left these buttons 120 to the side, so they go back to the centre
  // first.
  for (auto* b : {&nextLevelButton, &getX2RewardButton, &getItRewardButton}) Home(*b);
  coins_ = level->coinEarnOfLevel;
  SetText(rewardValueText, std::to_string(coins_));
  SetText(rewardValue2xBtnText, std::to_string(coins_ * 2));
  // Three outcomes for a win. A collected weapon offers "get it" by video, with the coins shown
  // beside it if there are some. Without a weapon, 1000 coins or more offer the doubling video.
  // With 999 or fewer, the next button appears at once.
  if (level->weaponCollected) {
    int id = level->idWeaponCollected;
    // An id outside the sprite list leaves the picture as it was instead of reading past the end.
    if (auto* img = weaponRewardDisplaySpriteRender ? weaponRewardDisplaySpriteRender->GetComponent<vx::UIImage>() : nullptr)
      if (id >= 0 && id < int(listWeaponSprite.size())) img->sprite = listWeaponSprite[size_t(id)];
    Active(rewardWeaponObject, true);
    Active(rewardCoinObject, coins_ > 0);
    Active(getX2RewardButton, false);
    RunSequence(getItRewardButton);
  } else {
    Active(rewardCoinObject, true);
    Active(rewardWeaponObject, false);
    Active(getItRewardButton, false);
    if (coins_ >= 1000) {
      RunSequence(getX2RewardButton);
    } else {
      Active(getX2RewardButton, false);
      Active(nextLevelButton, true);
    }
  }
  Active(completedPopup, true);
  PlayOpen(completedPopup.Get());
}

// The offer stands alone in the centre for offerDelay seconds; then the next button appears and
// the two slide apart, the offer to -120 and next to 120.
void ArenaResultPanel::RunSequence(const vx::ObjectRef& offer) {
  Active(nextLevelButton, false);
  Active(offer, true);
  vx::ObjectRef o = offer;
  Invoke("Sequence", offerDelay, [this, o] {
    Active(nextLevelButton, true);
    SlideX(o, -120);
    SlideX(nextLevelButton, 120);
  });
}

void ArenaResultPanel::ShowNextAlone() {
  // A video may end before offerDelay has passed. Without the cancel, the pending step would still
  // push the next button to the side with no offer next to it.
  CancelInvoke("Sequence");
  Active(getX2RewardButton, false);
  Active(getItRewardButton, false);
  Home(nextLevelButton);
  Active(nextLevelButton, true);
}

// Guards the level's coins: the first call pays and later ones return, so whichever button comes
// first decides the amount. The coins start at the coin picture if it is visible, else at the
// popup's centre.
void ArenaResultPanel::PayOnce(int value) {
  if (isCollectedReward) return;
  isCollectedReward = true;
  vx::Vec2 from = CenterOf(rewardCoinObject && rewardCoinObject->activeInHierarchy() ? rewardCoinObject : completedPopup);
  ArenaMainPanel::Instance()->FlyCoins(value, from);
}

// The result's rewarded videos: log the request, and grant once, only for a watched video that
// answers the request still waiting.
void ArenaResultPanel::AskReward(RewardID id, std::function<void(ArenaResultPanel&)> onWatched) {
  // Refuses while the panel is busy or once the reward has been taken, so a second video cannot be
  // asked for the same reward.
  if (Busy() || isCollectedReward) return;
  AnalyticsService::RewardVideoAd(RewardType::Request, id);
  if (!API::Exists()) {
    AnalyticsService::RewardVideoAd(RewardType::Cancel, id);
    return;
  }
  waitingForAd_ = true;
  unsigned request = ++request_;
  vx::Ref<ArenaResultPanel> self(this);
  API::Instance()->ShowReward([self, request, id, onWatched = std::move(onWatched)](bool watched) {
    ArenaResultPanel* p = self.Get();
    // Three ways an answer is dropped: the panel is gone, no request is waiting, or a newer
    // request has taken its number.
    if (!p || !p->waitingForAd_ || p->request_ != request) return;
    p->waitingForAd_ = false;
    if (!watched) {
      AnalyticsService::RewardVideoAd(RewardType::Cancel, id);
      return;
    }
    AnalyticsService::RewardVideoAd(RewardType::Completed, id);
    onWatched(*p);
  });
}

void ArenaResultPanel::GetX2RewardButtonClick() {
  AskReward(RewardID::x2RewardArenaCompleted, [](ArenaResultPanel& p) {
    // The doubled sum replaces the plain one. With 1200 coins this pays 2400, and the next
    // button's later PayOnce(1200) does nothing.
    p.PayOnce(p.coins_ * 2);
    p.ShowNextAlone();
  });
}

void ArenaResultPanel::GetItRewardButtonClick() {
  AskReward(RewardID::GetRewardArena, [](ArenaResultPanel& p) {
    p.CancelInvoke("Sequence");
    if (p.coins_ > 0) p.PayOnce(p.coins_);
    // PayOnce is skipped when there are no coins, so the flag is set here as well; it keeps a
    // weapon without coins from being claimed twice.
    p.isCollectedReward = true;
    int id = ArenaLevelController::Instance()->idWeaponCollected;
    const auto& swords = GameConfig::skinWeaponDefaults;
    // Only ids in skinWeaponDefaults are unlocked and selected; with another id the coins are
    // still paid and the offer still closes.
    if (std::find(swords.begin(), swords.end(), id) != swords.end()) {
      // The sword the video was watched for is the player's to keep, and worn.
      GameConfig::UnlockWeapon(id);
      GameConfig::SetSelectedWeapon(id);
      GameTool::EventDispatcherExtension::PostEvent(&p, EventID::UpdateShopSkin);
    }
    p.ShowNextAlone();
  });
}

void ArenaResultPanel::Close(bool nextLevel) {
  PlayClose(completedPopup && completedPopup->activeSelf() ? completedPopup.Get() : failedPopup.Get());
  // The wait equals PlayClose's 0.25 seconds, so the panel is switched off just as the shrinking
  // ends. Change both together.
  Invoke("Close", 0.25f, [this, nextLevel] {
    if (nextLevel) DelayTimeClosePanelAndNextLevel();
    else DelayTimeClosePanelAndBackMain();
  });
}

void ArenaResultPanel::NextLevelButtonClick() {
  if (Busy()) return;
  // Set before the ad is asked for, so that other buttons checking Busy() do nothing while it is
  // up.
  closing_ = true;
  unsigned request = ++request_;
  vx::Ref<ArenaResultPanel> self(this);
  auto go = [self, request](bool) {
    ArenaResultPanel* p = self.Get();
    if (!p || p->request_ != request) return;
    // Pays the plain coins after the ad, whatever its result. If a video has already paid, PayOnce
    // returns at once.
    if (p->coins_ > 0) p->PayOnce(p->coins_);
    p->Close(true);
  };
  if (API::Exists()) API::Instance()->ShowFull(go);
  else go(false);
}

void ArenaResultPanel::CloseCompletePopupButtonClick() {
  if (Busy()) return;
  closing_ = true;
  // Closing the win popup does not forfeit the coins: they are paid as for the next button, but
  // without an ad and with the start view to follow.
  if (coins_ > 0) PayOnce(coins_);
  Close(false);
}

void ArenaResultPanel::ReplayButtonClick() {
  if (Busy()) return;
  closing_ = true;
  unsigned request = ++request_;
  vx::Ref<ArenaResultPanel> self(this);
  auto go = [self, request](bool) {
    ArenaResultPanel* p = self.Get();
    if (!p || p->request_ != request) return;
    // Takes the same way out as the next button but pays nothing; which level comes is left to the
    // game manager, as PlayGame gets no argument.
    p->Close(true);
  };
  if (API::Exists()) API::Instance()->ShowFull(go);
  else go(false);
}

void ArenaResultPanel::CloseFailedPopupButtonClick() {
  if (Busy()) return;
  closing_ = true;
  Close(false);
}

void ArenaResultPanel::DelayTimeClosePanelAndNextLevel() {
  ArenaMainPanel::Instance()->ShowPlayView();
  ArenaGameManager::Instance()->PlayGame();
  // Switched off last, after the view and the game have been changed. Enabling it again starts a
  // fresh CheckShowPopup.
  gameObject().SetActive(false);
}

void ArenaResultPanel::DelayTimeClosePanelAndBackMain() {
  ArenaMainPanel::Instance()->ShowStartView();
  ArenaGameManager::Instance()->SetEnd();
  gameObject().SetActive(false);
}

// ---------------------------------------------------------------- hints

void ArenaRequestHintPanel::Fields(vx::FieldVisitor& f) {
  f("popupAnimator", popupAnimator);
  f("closeButton", closeButton);
  f("hintValueWithCoinDisplayText", hintValueWithCoinDisplayText);
  f("displayPriceBuyHintWithCoinText", displayPriceBuyHintWithCoinText);
  f("buyHintWithCoinButton", buyHintWithCoinButton);
  f("hintValueWithAdsDisplayText", hintValueWithAdsDisplayText);
  f("getHintWithAdsButton", getHintWithAdsButton);
}

// Uses the remote price when the API exists, otherwise the default of a GameRemote that is built
// once.
float ArenaRequestHintPanel::Price() {
  static const GameRemote builtIn;
  return API::Exists() ? API::Instance()->gameRemote.ArenaHintWithCoinPrice : builtIn.ArenaHintWithCoinPrice;
}

void ArenaRequestHintPanel::Awake() {
  Bind(closeButton, [this] { CloseButtonClick(); });
  Bind(buyHintWithCoinButton, [this] { BuyHintWithCoinButtonClick(); });
  Bind(getHintWithAdsButton, [this] { GetHintWithAdsButtonClick(); });
}

void ArenaRequestHintPanel::OnEnable() {
  // The towers cannot be dragged through the popup.
  if (DragObject::Exists()) DragObject::Instance()->SetEnabled(false);
  waitingForAd_ = closing_ = false;
  // A video answer from before the popup was reopened no longer matches and grants no hints.
  ++request_;
  UpdateValueHint();
  PlayOpen(popupAnimator ? popupAnimator.Get() : &gameObject());
}

void ArenaRequestHintPanel::UpdateValueHint() {
  SetText(hintValueWithAdsDisplayText, Numbered("x", GameConfig::ValueHintBuyWithAds));
  SetText(hintValueWithCoinDisplayText, Numbered("x", GameConfig::ValueHintBuyWithCoin));
  SetText(displayPriceBuyHintWithCoinText, std::to_string(int(Price())));
}

void ArenaRequestHintPanel::BuyHintWithCoinButtonClick() {
  if (waitingForAd_ || closing_) return;
  // Read once, so the check and the deduction use the same price. With 250 gold and a price of
  // 200, 50 remain; gold equal to the price is enough.
  float price = Price();
  if (GameConfig::Gold() >= price) {
    GameConfig::SetGold(GameConfig::Gold() - price);
    GameConfig::SetHintArena(GameConfig::HintArena() + GameConfig::ValueHintBuyWithCoin);
    // The main panel does not poll the hint count, so it has to be told after a change. The popup
    // stays open and more can be bought.
    ArenaMainPanel::Instance()->UpdateHintCount();
    GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateCoin);
  } else {
    ArenaMainPanel::Instance()->ShowRequestCoinPopup();
  }
}

void ArenaRequestHintPanel::GetHintWithAdsButtonClick() {
  if (waitingForAd_ || closing_) return;
  AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::GetHintArena);
  if (!API::Exists()) {
    AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::GetHintArena);
    return;
  }
  // While this is set, buying and closing are refused, so the popup stays until the video has
  // answered. The flag is cleared on both outcomes, and hints are added only for a watched video.
  waitingForAd_ = true;
  unsigned request = ++request_;
  vx::Ref<ArenaRequestHintPanel> self(this);
  API::Instance()->ShowReward([self, request](bool watched) {
    ArenaRequestHintPanel* p = self.Get();
    if (!p || !p->waitingForAd_ || p->request_ != request) return;
    p->waitingForAd_ = false;
    if (!watched) {
      AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::GetHintArena);
      return;
    }
    AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::GetHintArena);
    GameConfig::SetHintArena(GameConfig::HintArena() + GameConfig::ValueHintBuyWithAds);
    ArenaMainPanel::Instance()->UpdateHintCount();
  });
}

void ArenaRequestHintPanel::CloseButtonClick() {
  if (waitingForAd_ || closing_) return;
  closing_ = true;
  PlayClose(popupAnimator ? popupAnimator.Get() : &gameObject());
  // Dragging comes back only after the popup has shrunk and been switched off, undoing what
  // OnEnable did. closing_ stays set until the next OnEnable, so a second click cannot queue
  // another close.
  Invoke("Close", 0.25f, [this] {
    gameObject().SetActive(false);
    if (DragObject::Exists()) DragObject::Instance()->SetEnabled(true);
  });
}
