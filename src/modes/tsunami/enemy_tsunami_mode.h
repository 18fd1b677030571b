// An enemy standing on the track; striking it down raises the heroes' power by one.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace vx {
class SkeletonAnimation;
class Collider2D;
}  // namespace vx

class EnemyTsunamiMode : public vx::Component {
 public:
  VX_TYPE_NAME("EnemyTsunamiMode")
  vx::ObjectRef enemySkeleton;
  vx::ObjectRef effBlood;
  vx::ObjectRef hitBox;  // the object with the enemy's trigger
  bool isDead = false;
  bool hasTarget = false;
  bool dying = false;  // our own: struck, the death animation under way
  std::vector<std::string> animScarys{"toilet_scary", "scary", "scary2"};
  std::string currentNameAnim;
  std::string skinType;  // "Fire" or "Water", drawn when enabled
  vx::Collider2D* coll2D = nullptr;

  void Fields(vx::FieldVisitor& f) override {
    f("enemySkeleton", enemySkeleton);
    f("effBlood", effBlood);
    f("hitBox", hitBox);
    f("animScarys", animScarys);
  }
  void Awake() override;
  void OnEnable() override;

  void Die();
  void SetAnimation(const std::string& name, bool loop, float time, std::function<void()> callBack = nullptr);
  vx::SkeletonAnimation* Skeleton() const;

 private:
  vx::Routine WaitSkeleton();
};
