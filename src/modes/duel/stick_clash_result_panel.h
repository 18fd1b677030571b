// The duel's result popup: after a won level it pays the coin pot and offers a video reward; after
// a lost step it offers the pot (or twice the pot for a video) and then the replay. A way on is
// always there: continue or replay, and home.
#pragma once
#include <string>

#include "platform/fields.h"
#include "platform/registry.h"

class StickClashResultPanel : public vx::Component {
 public:
  VX_TYPE_NAME("StickClashResultPanel")
  vx::ObjectRef resultTitleText, levelText;
  vx::ObjectRef winPopup, losePopup;
  vx::ObjectRef noThanksButton, replayButton, x2CoinRewardButton, getAdsRewardButton, homeButton;
  vx::ObjectRef coinAdsReward, coinAdsRewardValueText;
  int coinAdsRewardValue = 0;
  vx::ObjectRef currentCoinEarnStepValueText, xRewardCoinValueBtnText;
  vx::ObjectRef iconCoinXReward, iconCoinRewardNormal;
  vx::ObjectRef playerFireSke, playerIceSke;  // the heroes' portraits, in the worn skin

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void ShowResult();
  void SetRewardAdsWin();
  void ReplayButtonClick();
  void NoThankButtonClick();
  void x2RewardCoinButtonClick();
  void GetAdsRewardButtonClick();
  void HomeButtonClick();

  bool waitingForAd() const { return waitingForAd_; }

 private:
  // A lost step's pot is settled (paid once or doubled once): the replay is the way on.
  void SettleLoss(int coins);
  bool won_ = false;
  bool waitingForAd_ = false;
  bool leaving_ = false;          // a replay, next level or home is on its way
  bool lossSettled_ = false;
  bool adsRewardPaid_ = false;
};
