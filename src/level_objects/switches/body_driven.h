// The smaller mechanisms the heroes work with their bodies: a pull lever swinging on a hinge that
// slides a gate or turns a mirror, a press plate that turns a wheel, a wheel of platforms, a
// lift vent, a light switch and a back-and-forth mover.
#pragma once
#include <vector>

#include "core/event_dispatcher.h"
#include "platform/fields.h"
#include "platform/registry.h"

namespace vx {
class Rigidbody2D;
class Collider2D;
}  // namespace vx

// A lever that swings freely on its hinge; which way it leans picks one end for its gate.
class gatCan : public vx::Component {
 public:
  VX_TYPE_NAME("gatCan")
  vx::Rigidbody2D* rigidbody2D = nullptr;
  bool canSound = false;
  bool canSet = true;
  vx::ObjectRef Rope;  // the gate it slides (optional)
  vx::ObjectRef pos1, pos2;
  vx::ObjectRef guong;  // the mirror it turns when it has no gate

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const vx::Collision2D& c) override;
  // The lever's lean: true for the pos2 side (tilted anticlockwise).
  bool LeansToPos2() const;
};

// A press plate that turns a wheel while a hero or a box stands on it.
class RotateItem : public vx::Component {
 public:
  VX_TYPE_NAME("RotateItem")
  bool canSound = true;
  vx::ObjectRef mainObj;  // what turns
  vx::ObjectRef pos1nut, pos2nut;  // the plate's up and down points
  vx::ObjectRef nutbam;   // the plate
  bool down = false, down1 = false, down2 = false, down3 = false;
  float speed = 0;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
  void OnTriggerStay2D(vx::Collider2D& other) override;
  void OnTriggerExit2D(vx::Collider2D& other) override;
};

// A hub turning at a steady pace with platforms riding its rim points without turning.
class Rotate4ItemController : public vx::Component {
 public:
  VX_TYPE_NAME("Rotate4ItemController")
  std::vector<vx::ObjectRef> point;   // rim points
  std::vector<vx::ObjectRef> ground;  // platforms, index-aligned with point
  vx::ObjectRef centerPointObject;    // the hub
  float speedRotate = 10;
  int direction = -1;

  void Fields(vx::FieldVisitor& f) override;
  void Update() override;
};

// A lift vent: whatever body is in it goes straight up at 3 units per second.
class phanLuc : public vx::Component {
 public:
  VX_TYPE_NAME("phanLuc")
  static constexpr float kLiftSpeed = 3;
  void OnTriggerEnter2D(vx::Collider2D& other) override { Lift(other); }
  void OnTriggerStay2D(vx::Collider2D& other) override { Lift(other); }

 private:
  void Lift(vx::Collider2D& other);
};

// A light switch: the first hero to touch it switches the dark level's light on.
class Congtacden : public vx::Component {
 public:
  VX_TYPE_NAME("Congtacden")
  bool ison = false;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
};

// Moves between two points forever, or spins when it has none; jumps to pos2 when a hero revives.
class aroundMe : public vx::Component {
 public:
  VX_TYPE_NAME("aroundMe")
  int z = 0;  // degrees per frame when it only spins
  vx::ObjectRef pos1, pos2;
  vx::Vec2 pos;  // the current goal
  float speed = 1;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnRevive(vx::Component*, const GameTool::EventParam&);
  bool listening_ = false;
};
