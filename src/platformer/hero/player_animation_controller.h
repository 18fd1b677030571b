// Picks and plays the hero's skeletal animations, with the magnet suffix and run smoke.
#pragma once
#include <functional>
#include <string>

#include "core/event_dispatcher.h"
#include "platform/callback.h"
#include "platform/registry.h"

namespace vx {
class SkeletonAnimation;
}

class PlayerAnimationController : public vx::Component {
 public:
  VX_TYPE_NAME("PlayerAnimationController")

  bool isBoy = true;
  vx::SkeletonAnimation* playerSkeleton = nullptr;
  std::string currentAnimationState;
  float jumpDownAnimDuration = 0, offAirAnimDuration = 0;
  vx::ObjectRef transformSpawSmoke, transformPlayer;
  float timeDelaySpawSmoke = 0;

  void Fields(vx::FieldVisitor& f) override {
    f("isBoy", isBoy);
    f("transformSpawSmoke", transformSpawSmoke);
    f("transformPlayer", transformPlayer);
  }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void SetAnimation(const std::string& name, bool loop, float timeScale, bool forMagnetActive,
                    vx::Callback<void()> onComplete = nullptr);
  void SetAnimationWithLoop(const std::string& name, bool loop, float timeScale);
  float GetTimeDurationAnimation(const std::string& name) const;
  void SetSkinPlayer();
  void PushFromWall();
  // The animation on track 0 as the skeleton plays it (with a suffix, if any).
  std::string PlayingAnimation() const;

 private:
  void OnUpdateShopSkin(vx::Component*, const GameTool::EventParam&);
  void SpawnRunSmoke();
  bool MagnetRunning() const;
  GameTool::EventCallback skinListener_;
  std::string effective_;  // the name played, with the magnet suffix when it applies
};
