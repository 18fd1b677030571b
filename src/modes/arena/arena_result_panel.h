// The result of a tower level: a won level pays its coins (doubled by a video above 1000) or
// offers the sword a boss left; a lost level offers a replay.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "services/reward_id.h"
#include "platform/fields.h"
#include "platform/per_engine.h"
#include "platform/registry.h"

class ArenaResultPanel : public SingletonComponent<ArenaResultPanel> {
 public:
  VX_TYPE_NAME("ArenaResultPanel")
  static inline vx::PerEngine<bool> isCompleted{false};  // the level was won (set by its end)
  bool isCollectedReward = false;          // this result's coins are paid
  std::vector<std::string> listWeaponSprite;
  vx::ObjectRef mainPopupAnimator;
  vx::ObjectRef completedPopup, rewardValueText, rewardValue2xBtnText, getX2RewardButton, getItRewardButton,
      nextLevelButton, closeCompletePopupButton, rewardCoinObject, rewardWeaponObject, weaponRewardDisplaySpriteRender;
  vx::ObjectRef failedPopup, replayButton, closeFailedPopupButton;
  float offerDelay = 3.f;  // seconds before the next button joins a video offer

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;

  void CheckShowPopup();
  void GetX2RewardButtonClick();
  void GetItRewardButtonClick();
  void NextLevelButtonClick();
  void CloseCompletePopupButtonClick();
  void ReplayButtonClick();
  void CloseFailedPopupButtonClick();
  void DelayTimeClosePanelAndNextLevel();
  void DelayTimeClosePanelAndBackMain();
  // The level's coins as this result shows them.
  int coins() const { return coins_; }

 private:
  void RunSequence(const vx::ObjectRef& offer);
  void ShowNextAlone();
  void PayOnce(int value);
  void Close(bool nextLevel);
  void AskReward(RewardID id, std::function<void(ArenaResultPanel&)> onWatched);
  bool Busy() const { return waitingForAd_ || closing_; }
  int coins_ = 0;
  bool waitingForAd_ = false;
  bool closing_ = false;
  unsigned request_ = 0;
};

// Hints for coins or for a video, over a running level.
class ArenaRequestHintPanel : public vx::Component {
 public:
  VX_TYPE_NAME("ArenaRequestHintPanel")
  vx::ObjectRef popupAnimator, closeButton, hintValueWithCoinDisplayText, displayPriceBuyHintWithCoinText,
      buyHintWithCoinButton, hintValueWithAdsDisplayText, getHintWithAdsButton;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;

  void UpdateValueHint();
  void BuyHintWithCoinButtonClick();
  void GetHintWithAdsButtonClick();
  void CloseButtonClick();
  static float Price();

 private:
  bool waitingForAd_ = false;
  bool closing_ = false;
  unsigned request_ = 0;
};
