// The tower mode's screen: the start view (play, home), the play view (hint, skip by video,
// back), the top bar, the popups over them and the coins that fly to the top bar.
#pragma once
#include <string>

#include "core/event_dispatcher.h"
#include "core/singleton.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/registry.h"

class ArenaMainPanel : public SingletonComponent<ArenaMainPanel> {
 public:
  VX_TYPE_NAME("ArenaMainPanel")
  vx::ObjectRef startButton, homeButton, hintButton, skipButton, backButton;
  vx::ObjectRef hintCountText, hintPlusIcon;
  vx::ObjectRef startView, playView;
  vx::ObjectRef resultPanel, requestHintPopup, requestCoinPopup, requestCoinCloseButton;
  vx::ObjectRef levelText, coinText, coinTarget, flyLayer;
  std::string coinIconSprite = "sprites/ui/icon_coin.svg";

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void ShowStartView();
  void ShowPlayView();
  void ShowResult();
  void UpdateHintCount();
  void ShowRequestCoinPopup();

  void StartBtnClick();
  void HintBtnClick();
  void SkipLevelBtnClick();
  void BackBtnClick();
  void HomeBtnClick();
  // The Back press: closes the popup on top.
  void BackPressed();

  // The flying reward: 10 coins fly from a screen point to the top bar, each paying a tenth as it
  // lands (the last one the rest). Coins still in the air when the screen goes are paid at once.
  void FlyCoins(int value, vx::Vec2 fromReference);
  int coinsInFlight() const { return inFlight_; }
  bool waitingForAd() const { return waitingForAd_; }

 private:
  void Land(int coins);
  void OnUpdateCoin(vx::Component*, const GameTool::EventParam&) { shownGold_ = -1; }
  bool waitingForAd_ = false;
  bool leaving_ = false;
  bool registered_ = false;
  int inFlight_ = 0;
  int shownGold_ = -1;
  unsigned skipRequest_ = 0;
};
