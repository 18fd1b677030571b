// The duel's play screen: level and step, the info panels floating over the fighters, the progress
// dots, the fight button, the strength upgrades (coins or a video, the first one free), the health
// bars that play out a clash, the coin request popup and the way home.
#pragma once
#include <string>
#include <vector>

#include "core/event_dispatcher.h"
#include "core/singleton.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/tween.h"

class StickClashUIManager : public SingletonComponent<StickClashUIManager> {
 public:
  VX_TYPE_NAME("StickClashUIManager")

  vx::ObjectRef levelGameText, stepGameText, characterStrengthText, enemyStrengthText, enemyStrengthInfoText,
      characterStrengthInfoText, characterLevelText, enemyLevelText;
  vx::ObjectRef fightButton, upgradeButton, upgradeWithAdsButton, homeButton;
  vx::ObjectRef gamePlayPanel, upgradePanel, characterInfoObj, enemyInfoObj, upgradeValueText, upgradeDameNextValueText,
      healthBarObj, resultPanel, coinRequestPanel;
  // The coin request popup's video button, its "+" value and its close button.
  vx::ObjectRef coinRequestVideoButton, coinRequestValueText, coinRequestCloseButton;
  vx::ObjectRef playerHealthBarFillRect, enemyHealthBarFillRect;
  vx::Vec2 sizeHealthBarFill, startPosHealthBarFill;
  float percentFill = 0;
  int maxCountChangeHealthBar = 4, countChangePlayerHealthBar = 0, countChangeEnemyHealthBar = 0;
  float currentSizeDeltaPlayerHealthBar = 0, currentSizeDeltaEnemyHealthBar = 0;
  // The coin upgrade button's two looks: gray when the coins do not reach the price.
  vx::Color grayButtonSprite = vx::Color::Rgb(0x9A, 0xA0, 0xAA);
  vx::Color blueButtonSprite = vx::Color::Rgb(0x2D, 0x8C, 0xF0);
  std::vector<vx::ObjectRef> note;  // one progress dot per step; each has a "Fill" child
  vx::ObjectRef arrowNote;
  vx::ObjectRef handAttack, handUpgrade;
  // Portraits beside the health bars: objects with a SkeletonAnimation that wears the fighter's skin.
  vx::ObjectRef playerFireSke, playerIceSke, creepSke, bossSke;
  vx::ObjectRef coinText;  // the coin balance in the corner

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  void ChangeHealthBar();
  void ShowResult();
  void SetWithNextLevel();
  void ResetHealthBar();
  void UpdateLevelProgress();
  void UpdateUpgradeWithCoinButton();
  void CheckTutorial();
  void FightButtonClick();
  void UpgradeButtonClick(bool isAds);
  void HomeBtnClick();
  void CoinRequestVideoClick();
  void CloseCoinRequest();
  void UpdateGameLevelInfoText();
  void UpdateCharacterInfoText();
  void UpdatatEnemyInfoText();
  void UpdateUpgradeValueText();
  void UpdateDameUpgradeNextValueText();
  void UpdateCoinText();
  void UpdatePortraits();

  // The remote coin price of an upgrade.
  static float ArenaUpgradePrice();
  // The coins the coin request popup's video gives.
  static int RequestCoinCount();
  bool waitingForAd() const { return waitingForAd_; }
  // The routines each bar runs through a clash (true while the chunks still fall).
  bool barsRunning() const;

 private:
  vx::Routine PlayerBar(float seconds);
  vx::Routine EnemyBar(float seconds);
  void RegisterHandlers(bool on);
  void OnGameLevel(vx::Component*, const GameTool::EventParam&) { UpdateGameLevelInfoText(); }
  void OnCharacterLevel(vx::Component*, const GameTool::EventParam&) {
    UpdateCharacterInfoText();
    UpdateDameUpgradeNextValueText();
  }
  void OnEnemyLevel(vx::Component*, const GameTool::EventParam&) { UpdatatEnemyInfoText(); }
  void OnResultDue(vx::Component*, const GameTool::EventParam&);
  void OnNextLevel(vx::Component*, const GameTool::EventParam&) {
    SetWithNextLevel();
    UpdateLevelProgress();
  }
  void OnNextStep(vx::Component*, const GameTool::EventParam&) {
    ResetHealthBar();
    UpdateLevelProgress();
  }
  void OnReplay(vx::Component*, const GameTool::EventParam&) { SetWithNextLevel(); }
  void OnUpdateCoin(vx::Component*, const GameTool::EventParam&) {
    UpdateUpgradeWithCoinButton();
    UpdateCoinText();
  }
  void RefreshAllTexts();
  void AfterUpgrade();
  bool registered_ = false;
  bool waitingForAd_ = false;
  bool leaving_ = false;
  bool fightPressed_ = false;
  vx::RoutineId playerBar_ = 0, enemyBar_ = 0;
  vx::Tween arrowTween_, upgradePulse_, fightPulse_, dotPulse_;
};
