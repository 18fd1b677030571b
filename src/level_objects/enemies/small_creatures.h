// The small creatures that decorate levels: a critter pacing back and forth, a spider on its
// thread, and a creature that drops from above when a hero walks under it.
#pragma once
#include "platform/math.h"
#include "platform/registry.h"

namespace vx {
class Collider2D;
}

// Walks between pos1 and pos2, turning round at each end.
class enemeMove : public vx::Component {
 public:
  VX_TYPE_NAME("enemeMove")
  vx::ObjectRef pos1, pos2;
  vx::Vec2 pos;
  float speed = 1;
  bool faceRight = true;
  void Fields(vx::FieldVisitor& f) override {
    f("pos1", pos1);
    f("pos2", pos2);
    f("speed", speed);
    f("faceRight", faceRight);
  }
  void Start() override;
  void Update() override;

 private:
  vx::Vec2 p1_, p2_;
};

// Goes up and down its thread at 1 unit per second; the animator rests at the top.
class SpiderMove : public vx::Component {
 public:
  VX_TYPE_NAME("SpiderMove")
  vx::ObjectRef pos1, pos2, anim;
  vx::Vec2 pos;
  void Fields(vx::FieldVisitor& f) override {
    f("pos1", pos1);
    f("pos2", pos2);
    f("anim", anim);
  }
  void Start() override;
  void Update() override;

 private:
  vx::Vec2 p1_, p2_;
};

// A hero entering starts the drop of enemyFall1.
class TriggerEF : public vx::Component {
 public:
  VX_TYPE_NAME("TriggerEF")
  bool fall = false;
  vx::ObjectRef enemyFall1;
  static inline vx::Ref<TriggerEF> TEF;  // the last one made
  void Fields(vx::FieldVisitor& f) override { f("enemyFall1", enemyFall1); }
  void Awake() override { TEF.Reset(this); }
  void Update() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
};

// The landing zone of a dropping creature: the creature goes soon after it lands on anything.
class enemyFall : public vx::Component {
 public:
  VX_TYPE_NAME("enemyFall")
  vx::ObjectRef enemy;
  vx::ObjectRef trigger;  // its TriggerEF; the last one made when not set
  void Fields(vx::FieldVisitor& f) override {
    f("enemy", enemy);
    f("trigger", trigger);
  }
  void OnTriggerEnter2D(vx::Collider2D& other) override;
};
