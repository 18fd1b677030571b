// Bomb-level drones: once the first enemy of a bomb level falls, a drone carrying a bomb comes
// over each hero with a countdown; at zero it blows its hero up. Felling the next enemy in time
// sends both away.
#pragma once
#include <functional>
#include <string>

#include "core/event_dispatcher.h"
#include "core/singleton.h"
#include "platform/callback.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platformer/attack/attack_targets.h"

namespace vx {
class SkeletonAnimation;
class TrackEntry;
}  // namespace vx

class HeroController;

class BoomActiveManager : public SingletonComponent<BoomActiveManager>, public BombCountdown {
 public:
  VX_TYPE_NAME("BoomActiveManager")
  std::string fireDrone = "Drones/FireDrone", iceireDrone = "Drones/IceDrone";
  vx::Ref<vx::GameObject> red, blue;
  bool inited = false;
  bool hasKillEnemy = false;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void OnDestroy() override;

  // The countdown of the loaded level when it is a bomb level and bomb levels are on.
  static BombCountdown* OfLevel();
  void StartCoundown() override;
  void RestartCoundown() override;
  bool HasKillEnemy() const override { return hasKillEnemy; }
  void InitDrone();
  void SpawnDrone();
  void RemoveDroneAnim();
  void DestroyDrone();
  // The HUD's warning banner, shown or hidden.
  static void ShowWarning(bool show);
  int warningsPlayed() const { return warnings_; }

 private:
  vx::Routine StartWarningSound();
  void OnPlayerDead(vx::Component*, const GameTool::EventParam&);
  // The first pair is built with the level, asleep, and woken when the countdown starts.
  void PrepareDrones();
  vx::GameObject* TakeDrone(vx::Ref<vx::GameObject>& spare, const std::string& tmpl, vx::Vec2 at);
  vx::Ref<vx::GameObject> spareHolder_, spareRed_, spareBlue_;
  vx::RoutineId warning_ = 0;
  bool listening_ = false;
  int warnings_ = 0;
};

class DroneController : public vx::Component {
 public:
  VX_TYPE_NAME("DroneController")
  vx::SkeletonAnimation* drone = nullptr;
  int type = 1;  // 1: the fire hero's drone; anything else: the ice hero's
  float speed = 3;
  vx::ObjectRef effAttack;  // the blast
  vx::ObjectRef txttime;    // the countdown label
  vx::ObjectRef body;       // the drone's picture, faded and grown with its animations
  float curentTime = 0;
  float totalTime = 20;
  vx::ObjectRef fire1, fire2;
  bool started = false;
  vx::Ref<vx::GameObject> target;
  std::string currentNameAnim;
  bool canCoundown = false;
  float t = 1;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  void Spawn();
  void Attack();
  void SetTarget(vx::GameObject* t) { target.Reset(t); }
  void HidenText();
  void StopTime();
  void DestroyAll();
  void SetAnimation(const std::string& name, bool loop, float time, vx::Callback<void()> callBack = nullptr);
  // Hooks the skeleton's events; the manager calls it for its sleeping drones when the level
  // loads, so a drone that wakes in play has nothing left to add (Start calls it otherwise).
  void ListenToSkeleton();
  // What the label shows: whole minutes and seconds left.
  std::string Label() const;
  HeroController* Hero() const;

 private:
  vx::Routine CownDown();
  void OnEvent(const std::string& name);
  void UpdateLook();
  vx::RoutineId ticking_ = 0;
  bool listeningSkeleton_ = false;
};
