// The spin wheel: eight segments drawn by weight, a free spin every TimeResetSpin hours by the
// wall clock, a spin for a video at any other time, and the payout doubled for a second video.
#pragma once
#include <string>
#include <vector>

#include "core/singleton.h"
#include "services/rewarded_gate.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/ui/ui_graphic.h"

class SpinManager : public SingletonComponent<SpinManager> {
 public:
  VX_TYPE_NAME("SpinManager")
  bool isStarted = false;
  int fullCircles = 5;
  float finalAngle = 0, startAngle = 0, currentLerpRotationTime = 0;
  vx::ObjectRef Circle, timeObject, timePackOfferText;
  vx::ObjectRef btnSpin, btnSpinAds, closeButton, heartButton, coinButton;
  std::vector<int> sectorsAngles{45, 90, 135, 180, 225, 270, 315, 360};
  std::vector<std::string> imgIcons{"sprites/ui/icon_coin.svg", "sprites/ui/icon_heart.svg", "sprites/ui/close.svg",
                                    "sprites/ui/icon_skin.svg", "sprites/ui/icon_skin.svg"};
  vx::ObjectRef RewardPanel, x2Btn, nothanksBtn, getSkinBtn, imgReward, txtReward;
  vx::ObjectRef coinXRewardObj, heartXRewardObj, valueCoinXRewardText, valueHeartXRewardText;
  vx::ObjectRef playerFire, playerIce;
  std::vector<int> listValue, listType, listPercentage;
  float timeRemaining = 0;
  bool justFreeSpin = false;
  int index = 0;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void StartSpin(bool ads);
  void ClickBtnGetReward();
  void ClickBtnX2Reward();
  void Close();
  void CheckTimeSpin();
  void RestartTimeSpin();
  void SetTime(float seconds);
  // The drawn segment for a whole number r from 0 to 99.
  int SegmentFor(int r) const;
  // A landing angle inside segment i, 2 degrees or more from its edges.
  int LandingAngle(int i) const;
  bool freeSpinAvailable() const;

 private:
  void SetDataSpin();
  void Spin();
  void ShowReward();
  void CheckViewObjSpin();
  void SetButtons(bool interactable);
  void Pay(bool doubled);
  vx::Routine TimeCountDownSpin();
  RewardedGate gate_;
  vx::RoutineId countdown_ = 0;
  bool rewardOpen_ = false, rewardTaken_ = false;
};

// The wheel itself: eight coloured segments with their icons and amounts, turned by angle.
class WheelView : public vx::UIGraphic {
 public:
  VX_TYPE_NAME("WheelView")
  WheelView() { raycastTarget = false; }
  float angle = 0;  // degrees, counter-clockwise
  std::vector<std::string> icons, labels;
  void Draw(vx::Canvas& canvas) override;
};

// The pointer over the top of the wheel.
class WheelPointer : public vx::UIGraphic {
 public:
  VX_TYPE_NAME("WheelPointer")
  WheelPointer() { raycastTarget = false; }
  void Draw(vx::Canvas& canvas) override;
};
