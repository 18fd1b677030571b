// The level flow: which hero is steered, the swap, coins of the level, the win, the victory and
// what is stored after it, and the stop of time for the revive page.
#pragma once
#include "platform/per_engine.h"
#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace vx {
class Camera;
class UIImage;
class SpriteRenderer;
}  // namespace vx

enum class LevelTheme : int { Theme1 = 0, Theme2, Theme3, Theme4 };

// What the camera follows for one hero (the 2D camera package's target).
struct CameraTarget {
  vx::Ref<vx::GameObject> target;
  float targetInfluenceH = 1, targetInfluenceV = 1;
};

class GameManager : public SingletonComponent<GameManager> {
 public:
  VX_TYPE_NAME("GameManager")

  // --- editor fields ---
  bool fire = true;
  CameraTarget malePlayer, femalePlayer;  // fire hero, ice hero
  vx::Camera* followCamera = nullptr;     // found when created
  std::vector<vx::ObjectRef> moveButtons; // objects with a UIImage, tinted with the steered hero
  vx::Color fireColorMove = vx::Color::Rgb(235, 92, 52);
  vx::Color iceColorMove = vx::Color::Rgb(64, 168, 240);
  vx::ObjectRef gameBG;                   // an object with a SpriteRenderer
  std::vector<std::string> gameBGSprite;  // one picture per theme
  bool justChangetime = false;

  // --- level state ---
  vx::Ref<vx::GameObject> Pfire, Pwater;
  int coinCollectOfLevel = 0;
  bool redWin = false, blueWin = false;
  bool win = false;
  bool wined = false, isCalWin = false;
  int enemycount = 0;
  bool EnemyNormal = true;
  LevelTheme levelTheme = LevelTheme::Theme1;
  static inline vx::PerEngine<int> waterCount{0};
  // The gold the last won level of this run collected, for the run's report (the home screen
  // may hold it back behind a popup before it pays).
  static inline vx::PerEngine<int> lastWonGold{-1};

  // The camera's follow smoothness (horizontal, vertical) as last set by the level flow.
  float followSmoothnessX = 0.25f, followSmoothnessY = 0.25f;
  // The hero the camera follows now (the steered one).
  vx::Ref<vx::GameObject> cameraFollowTarget;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  // A level left while its win waits to be stored (the window closed) stores it first.
  void OnDestroy() override;

  // --- operations ---
  void Swap();
  // Wins the level once both heroes have beaten their enemy; newSkinID is the cage's rescued skin.
  void CheckWin(int newSkinID);
  // A hero died without a free revive: time stops until the revive page resumes it.
  void Die();
  // The revive page's paid revive: every dead hero comes back without a heart taken.
  void Revive();
  void CollectCoin(int value) { coinCollectOfLevel += value; }
  // Ends the level as won (the win itself, or a skip): after 3 real seconds the progress is
  // stored and the next scene loads. Runs once per level however often it is asked.
  void Victory();
  // The level end has begun: the victory wait, the interstitial, the scene change. Pause, replay,
  // skip and swap are refused from then on.
  bool levelEnding() const { return levelEnding_; }
  // Whether swapping heroes is allowed now: not while time stands (pause, revive) nor after the win.
  bool CanSwap() const;
  void ResetSmoothTime();
  void SelectTypeEnemyNormal();
  void SetTheme();
  void SetGameBG();
  void FindKey(bool isFire) { (void)isFire; }

 private:
  void PointCameraAtSteered();
  void TintMoveButtons(const vx::Color& c);
  vx::Routine VictoryShow();
  vx::Routine DelayVictory();
  void EndLevelGoHome();
  void EndLevelNext();
  // Stores the won level (once): its unlock and its completion event.
  void StoreWin(int level);
  bool levelEnding_ = false;
  bool winStored_ = false;
  bool handedOver_ = false;  // the coins are paid, or handed to home with the scene change
};
