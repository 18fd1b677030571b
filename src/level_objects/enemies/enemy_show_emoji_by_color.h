// The colour bubble over an enemy: it pops up when the hero that cannot beat this enemy comes
// near, so the player sees at once that the other hero is needed.
#pragma once
#include <string>

#include "platform/registry.h"

namespace vx {
class SkeletonAnimation;
class Collider2D;
}  // namespace vx
class EnemyControl;

class EnemyShowEmojiByColor : public vx::Component {
 public:
  VX_TYPE_NAME("EnemyShowEmojiByColor")

  vx::SkeletonAnimation* bongBong = nullptr;
  std::string currentNameAnim;
  EnemyControl* parent = nullptr;
  bool show = false, started = false, switching = false;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
  void OnTriggerExit2D(vx::Collider2D& other) override;
  // Death and fright: no more bubble.
  void EndShow();

 private:
  bool IsWrongHero(vx::Collider2D& other) const;
  void Play(const std::string& name, bool loop);
  std::string Prefix() const;
};
