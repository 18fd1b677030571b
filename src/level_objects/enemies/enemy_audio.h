// The enemy's voice: trembling while scared, one scream the first time a running enemy is seen.
#pragma once
#include <string>

#include "platform/registry.h"

namespace vx {
class AudioSource;
}
class EnemyControl;

class EnemyAudio : public vx::Component {
 public:
  VX_TYPE_NAME("EnemyAudio")

  vx::AudioSource* source = nullptr;
  std::string EnemyScreaming = "EnemyScreaming", EnemyTrembling = "EnemyTrembling",
              EnemyTremblingNew = "EnemyTremblingNew";
  EnemyControl* enemyControl = nullptr;
  bool isScream = false;
  bool isHasPlaySound = false;

  void Fields(vx::FieldVisitor& f) override {
    f("EnemyScreaming", EnemyScreaming);
    f("EnemyTrembling", EnemyTrembling);
    f("EnemyTremblingNew", EnemyTremblingNew);
  }
  void Awake() override;
  void Update() override;
  // false: tremble in a loop; true: scream once when first seen.
  void Play(bool scream);
  void Stop();
  // The clip started last (tests and the report read it).
  std::string lastClip;
};
