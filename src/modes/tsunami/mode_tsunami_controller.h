// The flood run: the heroes' shared power, the jump queue, the push drain, the time played,
// losing heroes, the game over with its best times, and the revive.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/fields.h"
#include "platform/per_engine.h"
#include "platform/registry.h"

class PlayerModeTsunami;
class AnimPlusPower;
class TsunamiCamera;

class ModeTsunamiController : public SingletonComponent<ModeTsunamiController> {
 public:
  VX_TYPE_NAME("ModeTsunamiController")

  // True while a run is live; the pause, revive and map probes read it.
  static inline vx::PerEngine<bool> isPlayGame{false};

  int numberPowerPlayer = 2;
  std::vector<vx::ObjectRef> playerTsunamis;  // hero 0 and hero 1
  std::vector<float> listPosXJump;
  PlayerModeTsunami* player = nullptr;
  bool checkJump = false;
  float timePlayGame = 0;
  float timeDelayChangeSpeed = 5;
  vx::ObjectRef animPlusPower;
  vx::ObjectRef txt_NumberPower;
  vx::ObjectRef txt_Time;  // our own: the time played, shown beside the power
  vx::ObjectRef cameraObject;
  float dis2Player = 0;
  float timePlayerPush = 1;
  int numberPlayerDie = 0;
  int numberPlayerPush = 0;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void StartPlayerRun();
  // The hero with the greatest x; on a tie the lower index.
  PlayerModeTsunami* GetPlayerFirst() const;
  float speedRatio() const;
  int valuePower() const { return numberPowerPlayer; }
  PlayerModeTsunami* Hero(int index) const;
  int HeroCount() const { return int(playerTsunamis.size()); }

  void SetDataPower(int value);
  void ReducingPower();
  void SetNumberPlayerPush(int numberPush);
  void CheckPlayerDie(PlayerModeTsunami* hero);
  // Game over.
  void PlayerDie();
  void SetRank();
  void ShowRevivePanel();
  void Revive();
  void ReplayGame();
  void SetCheckJump() { checkJump = false; }
  // The power in two digits ("02").
  static std::string FormatPower(int power);
  // The stored best times with t merged in: descending, at most eight.
  static std::string MergeRank(const std::string& stored, float t);
  // "RankTsunami" split into its times.
  static std::vector<float> ParseRank(const std::string& stored);
  // "Jump" went down this frame (the same answer for every caller of the frame).
  bool JumpPressed();

 private:
  void ShowPower();
  void ShowTime();
  TsunamiCamera* Camera() const;
  bool jumpHeld_ = false, jumpPressed_ = false;
  long jumpFrame_ = -1, startFrame_ = -1;
  int shownSeconds_ = -1;
};

// The pop-up beside the power that shows each change ("+1", "-3").
class AnimPlusPower : public vx::Component {
 public:
  VX_TYPE_NAME("AnimPlusPower")
  vx::ObjectRef txt_Value;
  bool hasShowAim = false;
  float showSeconds = 0.6f;
  // Raised when the pop-up ends; the controller writes the power then.
  std::vector<std::function<void()>> compledAnim;

  void Fields(vx::FieldVisitor& f) override {
    f("txt_Value", txt_Value);
    f("showSeconds", showSeconds);
  }
  void PlayAnimShow(int value);
  void CallBackCompletedAnim();
  static std::string ValueText(int value);
};
