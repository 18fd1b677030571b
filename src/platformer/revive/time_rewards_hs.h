// The revive page of a campaign level: time stands still while a countdown runs and the player
// picks a video revive, a replay or going home.
#pragma once
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace vx {
class UIRect;
}

class TimeRewardsHS : public vx::Component {
 public:
  VX_TYPE_NAME("TimeRewardsHS")
  vx::ObjectRef timeText;    // a UIText
  vx::ObjectRef btnReplay, btnRevivie, btnNo;  // UIButtons
  vx::ObjectRef panel;       // the popup body; its UIPanelClips show clip plays on opening
  vx::Vec2 startPos;         // the replay and revive buttons' home anchored position
  float slideX = 110;        // how far either button slides out from home
  float slideDuration = 0.5f;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Back (the device back key, Backspace, pad B) is "No thanks".
  void Update() override;

  void ReviveWithAdsBtnClick();
  void ReplayBtnClick();
  void NoReviveBtnClick();

  // The page object is shown by activating it (the HUD may go through the page manager instead).
  static void Open();
  // The level's revive page is showing.
  static bool IsOpen();
  // Nothing is asked twice while an answer is still out.
  bool waitingForAd = false;

 private:
  vx::Routine Countdown();
  void SetTime(int seconds);
  void SlideButtons();
  vx::Tween SlideX(vx::UIRect* r, float toX);
  void Close();
  vx::RoutineId countdown_ = 0;
  vx::Tween replayTween_, reviveTween_;
};
