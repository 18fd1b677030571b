// The level's HUD: on-screen controls, pause, replay and skip, the level title, the top bar of
// coins and hearts, the magnet countdown, pickups flying into the bar, the kill markers and the
// way into the revive panel.
#pragma once
#include "platform/per_engine.h"
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/event_dispatcher.h"
#include "core/singleton.h"
#include "platform/callback.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"

class GamePlayCanvasController : public SingletonComponent<GamePlayCanvasController> {
 public:
  VX_TYPE_NAME("GamePlayCanvasController")

  // Magnet seconds left in this level; above 0 the magnet is on. Mirrored into MagnetClock.
  static inline vx::PerEngine<float> useMagnet{0.f};

  vx::ObjectRef controlinkings;
  vx::ObjectRef controlUIGameplayObject;
  vx::ObjectRef gamePanel;
  vx::ObjectRef heartRect, heartMinusRect, magnetRect, keyCheckParent, keyFireRect, keyIceRect;
  std::vector<vx::ObjectRef> keyChestRect;
  vx::ObjectRef killRedEnemy, killBlueEnemy;
  std::vector<vx::ObjectRef> listObjFake;
  vx::RoutineId magnetCountdown = 0;
  bool justActive = false;
  vx::ObjectRef pauseButton;
  vx::ObjectRef revivePanelObject;
  vx::ObjectRef textlv;
  vx::ObjectRef timeMagnet;
  vx::ObjectRef objWarning;
  // Our own: the top bar's numbers, the other buttons and the panels switched without a page manager.
  vx::ObjectRef coinText, heartText;
  int shownCoins_ = -1;
  vx::ObjectRef replayButton, skipButton, swapButton;
  vx::ObjectRef pausePanelObject;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetLevelText();
  void ShowRevivePanel();
  void ResetControl();
  void ActiveMagnet(bool isNew);
  void DisplayTime(float seconds);
  void PauseBtnClick();
  void ReplayBtnClick();
  void SkipLevelCoinBtnClick();
  // Too few coins to skip: asks whether to go to the store.
  void OfferStore();
  void SetActiveControlUIGameplay(bool active);
  // startPos is where the pickup lies in the world.
  void SetPosHeart(vx::Vec2 startPos, int value);
  void SetPosMagnet(vx::Vec2 startPos);
  void SetPosKeyChest(vx::Vec2 startPos, int index);
  void DisableKeyChest();
  void ShowHeartMinus(bool isMinus, int value);
  void KillRedEnemy();
  void KillBlueEnemy();
  vx::GameObject* GetFakeObj(const std::string& name);
  // One more copy of a flying picture ("HeartFake", "MagnetFake", "KeyChestFake"), made now:
  // an item of the level asks for its own as it starts, so none is built in play.
  void ReserveFake(const std::string& name);

  // The swap button's press.
  void SwapBtnClick();
  // Refreshes the coin and heart numbers of the top bar.
  void RefreshTopBar();
  // The coin count follows the coins picked up in the level, before the win pays them.
  void Update() override;
  // Page switching when the scene has no page manager: the HUD's own panels.
  void ShowOwnPage(const std::string& page);
  // Where a world point sits on the reference screen.
  static vx::Vec2 WorldToHud(vx::Vec2 world);
  bool killedRed() const { return killedRed_; }
  bool killedBlue() const { return killedBlue_; }

 private:
  static void SetUseMagnet(float v);
  vx::Routine MagnetCountdown();
  vx::Routine MagnetLookAfterFade();
  void Fly(const std::string& fakeName, vx::Vec2 startPos, vx::GameObject* target, float seconds, std::string_view vfx,
           vx::Callback<void()> arrived);
  vx::GameObject* MakeFake(const std::string& name);
  std::map<std::string, int> reservedFakes_;
  void ShowControls(vx::Component*, const GameTool::EventParam&) { SetActiveControlUIGameplay(true); }
  void HideControls(vx::Component*, const GameTool::EventParam&) { SetActiveControlUIGameplay(false); }
  void OnUpdateCoin(vx::Component*, const GameTool::EventParam&) { RefreshTopBar(); }
  void HandleKeys();
  void KillMarker(const vx::ObjectRef& marker);
  bool replaying_ = false;
  bool registered_ = false;
  bool killedRed_ = false, killedBlue_ = false;
  vx::RoutineId lookRoutine_ = 0;
};
