// A patrolling police officer: waits, walks between two points, and may carry the level's chest
// key (drawn in hand) until the player has taken it.
#pragma once
#include <string>

#include "core/event_dispatcher.h"
#include "platformer/attack/attack_targets.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace vx {
class SkeletonAnimation;
}

class PoliceControl : public vx::Component, public OfficerTarget {
 public:
  VX_TYPE_NAME("PoliceControl")

  std::string currentNameAnim;
  vx::ObjectRef effBlood;
  bool isDead = false;
  bool left = false;
  std::string nameAnimIdle = "idle_key", nameAnimWalk = "walk_key";
  vx::ObjectRef playerSkeleton;
  vx::Ref<vx::GameObject> playerTransform;
  vx::ObjectRef pos1, pos2;
  bool run = false;
  float speed = 1;
  vx::Vec2 theScale, theScale2;
  bool seePlayer = false;
  vx::ObjectRef cone2D;

  void Fields(vx::FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Called by the hero attack.
  void Die() override;
  // Waves the key, then walks on.
  void Shot();
  void SetAnimation(const std::string& name, bool loop, float time = 1, std::function<void()> callBack = nullptr);
  void SetAnimDie();
  void SetAnimDieWithTime();
  std::string DieName() const;

 private:
  vx::Routine Waiting(float delay);
  void StartWaiting(float delay);
  vx::SkeletonAnimation* Body() const;
  void OnChangeBloodMode(vx::Component*, const GameTool::EventParam&);
  vx::RoutineId waiting_ = 0;
  vx::Vec2 walkPos1_, walkPos2_;
};
