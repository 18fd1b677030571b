// The home screen: on arrival it opens at most one popup, shows the outcome of the level just
// played with its coins and the doubling offer, offers the rewarded coin, heart, magnet and skip
// videos, counts down the special pack and starts the next level, a replay or a side mode.
#pragma once
#include <string>
#include <vector>

#include "core/event_dispatcher.h"
#include "core/singleton.h"
#include "services/rewarded_gate.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platformer/level_kinds/level_progress.h"

class MainMenuManager : public SingletonComponent<MainMenuManager> {
 public:
  VX_TYPE_NAME("MainMenuManager")

  vx::ObjectRef completedObjects, failedObject, playButton, tapToPlayButton, confetti, doubleReward, selectLevelBtn;
  vx::ObjectRef dailyRewardPopup, lotteryPopup, handParentNextTut, unlockNewSkin, wordCompletedPopup, openChestPopup,
      specialSkin;
  vx::ObjectRef doubleRewardText, timePackOfferText, timePackOfferTextOnPanel, levelText, coinAdsText, timeMagnetText;
  // Our own: the top bar, the coin result under the won banner, the offers and the side modes.
  vx::ObjectRef coinText, heartText, coinResultText;
  vx::ObjectRef coinAdsButton, heartAdsButton, magnetAdsButton, skipAdsButton, specialPackButton;
  vx::ObjectRef arenaButton, tsunamiButton, towerButton;
  std::string dataFile = "levels/progress.json";  // the level list with each level's kind
  LevelProgressData data;
  float timeRemaining = 0;  // special-pack offer, seconds

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // --- popups and data ---
  void SetElements();
  void SetHomeData();
  void ActiveTapToPlay();
  void Activeconfetti();
  void ShowHandNextLevel();
  void CheckTimePackOffer();
  // The level caption by the kind of CurrentLevel.
  void SetLevelText();
  void DisplayMagnetTime(float seconds);
  // The daily reward is due (the calendar date passed the last claim's).
  static bool DailyRewardDue();

  // --- buttons ---
  void PlayGame();
  void PlayStickClashMode();
  void PlayTsunamiMode();
  void PlayTowerMode();
  void GetCoinsAds();
  void GetHeartAds();
  void GetMagnetAds();
  void SkipLevelAds();
  void DoubleRewardAds();
  void OpenSpecialPack();
  void OpenURL(const std::string& url);

  // The campaign level number has a shipped scene.
  static bool LevelPlayable(int level);

 private:
  void CheckSpecialSkin();
  void PayWinGold();
  void RestartTween(const vx::ObjectRef& r);
  void RefreshTopBar();
  void ShowMode(const vx::ObjectRef& button, const std::string& scene);
  void GoMode(const std::string& scene);
  vx::Routine PackCountdown();
  void OnBuySpecial(vx::Component*, const GameTool::EventParam&);
  void OnUpdateCoin(vx::Component*, const GameTool::EventParam&) { RefreshTopBar(); }
  RewardedGate gate_;
  vx::RoutineId packRoutine_ = 0;
  bool listening_ = false;
  bool doubled_ = false;  // the doubling offer of this arrival was taken
  bool leaving_ = false;  // a scene change was asked for
  bool chestOffered_ = false;  // the chest room was opened on this arrival
  // The level's outcome as this arrival found it; paid once, shown once.
  bool won_ = false, paid_ = false, resultShown_ = false;
  int winGold_ = 0;
};
