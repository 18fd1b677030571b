// The winter elements: a snowman that throws snowballs along the ground, the snowballs, and ice
// blocks that vanish under a hero and come back. Their timing comes from their own animations,
// which call them through animation events.
#pragma once
#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace vx {
class SkeletonAnimation;
class Collider2D;
}  // namespace vx

class snowBall;

// The snow thrower: its throwing animation's "pNemTuyet" event lets go of the snowball it holds.
class nemTuyet : public vx::Component {
 public:
  VX_TYPE_NAME("nemTuyet")
  vx::Ref<vx::GameObject> snowObj;  // the snowball held, ready to be thrown
  std::string snow = "Elements/SnowBall";  // the snowball template
  vx::ObjectRef snowBall1;          // where a new snowball is held
  vx::SkeletonAnimation* anim = nullptr;
  static constexpr float kReload = 5;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void pNemTuyet();
  int thrown() const { return thrown_; }

 private:
  void Hold();
  vx::Routine Reload();
  int thrown_ = 0;
  friend class snowBall;
  // Its snowballs that broke, asleep: the next one in hand is one of them when there is one.
  std::vector<vx::Ref<vx::GameObject>> spent_;
};

// A thrown snowball rolls along x until it touches something that is not ground.
class snowBall : public vx::Component {
 public:
  VX_TYPE_NAME("snowBall")
  float index = -3;  // units per second; the sign is the direction
  void Fields(vx::FieldVisitor& f) override { f("index", index); }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
  // The last snowball made in this level.
  static snowBall* SB();

 private:
  friend class nemTuyet;
  // Breaks after delay seconds: a thrower's snowball goes back to it asleep, any other goes.
  void Break(float delay);
  void Sleep();
  std::vector<vx::Collider2D*> touching_;  // kept across frames
  vx::Ref<nemTuyet> thrower_;
};

// An ice block that vanishes under a hero and returns 7 seconds after it has gone.
class iceBienMat : public vx::Component {
 public:
  VX_TYPE_NAME("iceBienMat")
  vx::SkeletonAnimation* anim = nullptr;
  vx::ObjectRef look;     // faded with the animations
  bool isBienMat = false;  // the animator's "isBienMat": vanishing
  static constexpr float kGone = 7;

  void Fields(vx::FieldVisitor& f) override { f("look", look); }
  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const vx::Collision2D& c) override { OnCollisionStay2D(c); }
  void OnCollisionStay2D(const vx::Collision2D& c) override;
  void SetBienMat(bool value);
  // Called by the vanishing animation when the block has gone.
  void pBienMat();
  bool solid() const;

 private:
  vx::Routine Return();
  bool gone_ = false;
};
