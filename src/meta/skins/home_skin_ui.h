// The hero pair on the home screen: browse skins 0 to numberSkin, wear, try or get one, the shop,
// spin and gift buttons with their notification dots, and the heroes' win dance after a level.
#pragma once
#include "core/event_dispatcher.h"
#include "core/singleton.h"
#include "services/rewarded_gate.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"

class HomeSkinUI : public SingletonComponent<HomeSkinUI> {
 public:
  VX_TYPE_NAME("HomeSkinUI")
  int index_ = 0;
  vx::ObjectRef BuyButton, TryButton, GetButton, SelectButton, previousButton, nextButton;
  vx::ObjectRef playerFire, playerIce;  // the heroes (SkeletonAnimation)
  vx::ObjectRef skinShopButton, skinShopNotif, spinButton, spinNotif, giftButton, selectLevelButton;
  int skinShopTabIndex = -1;  // the tab the shop opens on, -1 the default
  float timeRemaining = 0;    // until the free spin, seconds

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void NextClick();
  void PreviousClick();
  void BuyClick();
  void TryClick();
  void GetClick();
  void SelectSkinClick();
  void SpinButtonClick();
  void GiftButtonClick();
  void ShopButtonClick();
  void LevelSelectClick();
  void PlayAnimTutorial(int which);
  // The heroes' dance after a won level (or their idle).
  void DelaySetWin(bool won);
  // Refreshes the shop and spin dots.
  void StartCheckNotif();
  void ShowSkin();
  // Seconds until the next free spin (0 when one is due).
  static float SpinSecondsLeft();

 private:
  vx::Routine SpinCountdown();
  void Dress(const vx::ObjectRef& hero, bool isBoy, int skin);
  void Dance(const vx::ObjectRef& hero, const char* first);
  void OnChanged(vx::Component*, const GameTool::EventParam&) { ShowSkin(), StartCheckNotif(); }
  RewardedGate gate_;
  bool listening_ = false;
  vx::RoutineId spinRoutine_ = 0;
};
