// One enemy of a campaign level: its idle scene (switchboard, fuel can, toilet or hostage), its
// fright when another enemy dies, its escape run and its death pose in the player's blood colour.
#pragma once
#include <functional>
#include <string>

#include "core/event_dispatcher.h"
#include "level_objects/enemies/type_enemy.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace vx {
class AudioSource;
class SkeletonAnimation;
class TrackEntry;
class Renderer;
class ShapeRenderer;
}  // namespace vx
class EnemyAudio;
class EnemyShowEmojiByColor;

class EnemyControl : public vx::Component, public EnemyTarget {
 public:
  VX_TYPE_NAME("EnemyControl")

  vx::AudioSource* audioSource = nullptr;  // fetched when enabled
  EnemyAudio* enemyAudio = nullptr;
  std::string currentNameAnim;
  vx::ObjectRef effBlood, emojiEnemy, emojiEnemyBongBong;
  EnemySelection enemySelection = EnemySelection::Fuel;
  TypeLevel typeLevel = TypeLevel::Normal;
  TypeEnemy type = TypeEnemy::Water;
  bool frightened = false;
  bool isRunOnFrighten = true;
  bool run = false;
  bool left = false;
  vx::ObjectRef ItemSkeleton, playerSkeleton, nutbam;
  vx::ObjectRef pos1, pos2;
  float speedRun = 1;
  vx::Vec2 theScale, theScale2;
  vx::Ref<vx::GameObject> playerTransform;
  vx::RoutineId trans = 0;

  bool hadDead() const { return hadDead_; }

  void Fields(vx::FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Called by the hero attack 0.15 s into its strike.
  void Die() override;
  // The lock button plays its press (rescue levels).
  void PressOpen() override;
  TypeEnemy EnemyType() const override { return type; }
  vx::GameObject* CageButton() const override { return nutbam.Get(); }
  void Frighten();
  void SetAnimation(const std::string& name, bool loop, float time, vx::Callback<void()> callBack = nullptr);
  void SetAnimDie();
  // The death pose at once, without replaying the fall (after a blood-mode change).
  void SetAnimDieWithTime();
  // Colours the death puddle with the player's blood setting.
  void TintBlood();
  void Remove();
  // The default completion handler of the body animation.
  virtual void Animation_Complete(vx::TrackEntry* trackEntry);

  // The one-shot action, its loop and its death animation for this enemy's scene.
  const std::string& ActionName() const;
  const std::string& LoopName() const;
  const std::string& DieName() const;
  // Where the escape run heads now.
  vx::Vec2 RunTarget() const { return left ? runPos1_ : runPos2_; }

 private:
  vx::Routine LoadOnStart();
  vx::Routine IdleTimer(float delay);
  void StartIdleTimer(float delay);
  void StopIdleTimer();
  vx::SkeletonAnimation* Body() const;
  vx::SkeletonAnimation* Item() const;
  EnemyShowEmojiByColor* Bubble() const;
  vx::ShapeRenderer* BloodShape() const;
  void PlayBoth(const std::string& body, const std::string& item, bool loop, float time,
                vx::Callback<void()> callBack);
  void OnSetSound(vx::Component*, const GameTool::EventParam& p);
  void OnChangeBloodMode(vx::Component*, const GameTool::EventParam&);
  bool hadDead_ = false;
  vx::Vec2 runPos1_, runPos2_;
  vx::Ref<EnemyShowEmojiByColor> bubble_;
  vx::Ref<vx::ShapeRenderer> bloodShape_;
};
