// Mechanisms hung on ropes and chains: counterweighted elevator pairs over a pulley wheel, press
// plates that lift or lower gates while something stands on them (one kind keeps its gate open
// for a while, with a countdown bar), chains that lengthen or shorten to their stop, and a
// swinging bridge whose creak follows its speed.
#pragma once
#include <vector>

#include "platform/fields.h"
#include "platform/physics/physics_types.h"
#include "platform/registry.h"

namespace vx {
class AudioSource;
class BoxCollider2D;
class Collider2D;
class LineRenderer;
class Rigidbody2D;
}  // namespace vx

class FixedWheelController;

// One platform of a pulley pair: the heavier side sinks and pulls its sibling up.
class RopeElevator : public vx::Component {
 public:
  VX_TYPE_NAME("RopeElevator")
  vx::ObjectRef fixedWheel;
  FixedWheelController* fixedWheelController = nullptr;
  vx::ObjectRef siblingRopeElevator;
  float speed = 0.03f;  // units per frame at 60 frames a second
  float skinWidth = 0.04f;
  vx::LayerMask collisionMask{vx::kAllLayers};
  vx::BoxCollider2D* collider = nullptr;
  vx::Rigidbody2D* rigi = nullptr;
  vx::ObjectRef parentTrans;  // what moves as a whole (the platform's parent when empty)
  std::vector<vx::ObjectRef> chains;
  float sumWeight = 0;
  static constexpr int kBarrierRays = 100;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const vx::Collision2D& c) override;
  void OnCollisionExit2D(const vx::Collision2D& c) override;

  float SumWeight() const { return sumWeight; }
  RopeElevator* Sibling() const;
  bool CanMoveDownwards();
  bool CanMoveUpwards();
  bool ExistBarrier(vx::Vec2 dir, float yPos);
  void Moving(vx::Vec2 dir);
  void UpdateChain();

 private:
  std::vector<vx::Ref<vx::GameObject>> riders_;  // what the weight counts, once each
  std::vector<vx::RaycastHit2D> hits_;            // reused by the barrier rays
  std::vector<vx::Collider2D*> near_;             // what lies in the strip the rays sweep
  bool InTheWay(const vx::Collider2D& c, bool up) const;
};

// The wheel a pulley pair hangs from: it runs the rope links over itself as the pair moves.
class FixedWheelController : public vx::Component {
 public:
  VX_TYPE_NAME("FixedWheelController")
  std::vector<vx::ObjectRef> chains;  // links over the wheel
  vx::ObjectRef fixedWheelRight;
  vx::ObjectRef ropeLeft;
  bool isLeft = true;
  float movingSpeed = 0.03f;

  void Fields(vx::FieldVisitor& f) override;
  void OnEnable() override { UpdateChain(); }
  // The event a platform of the pair raises when it moves (up or down).
  void OnElevatorMovement(vx::Vec2 dir) { OnElevatorMoving(dir); }
  void OnElevatorMoving(vx::Vec2 dir);
  void UpdateChainsPosition(float speed);
  void UpdateChain();
};

// Press plates whose pressed state is shared by every plate of their kind in the level.
class RopePlateBase : public vx::Component {
 public:
  vx::ObjectRef Rope, pos1, pos2;
  vx::ObjectRef Rope2, pos1_2, pos2_2;
  vx::ObjectRef nutbam, pos1nut, pos2nut;
  float speed = 2;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
  void OnTriggerStay2D(vx::Collider2D& other) override;
  void OnTriggerExit2D(vx::Collider2D& other) override;

  struct Shared {
    bool down = false, down1 = false, down2 = false, down3 = false;
  };
  virtual Shared& state() = 0;

 protected:
  virtual bool sounds() const { return false; }
  bool canSound = true;
};

class controllerRope : public RopePlateBase {
 public:
  VX_TYPE_NAME("controllerRope")
  Shared& state() override;
  void Fields(vx::FieldVisitor& f) override;

 protected:
  bool sounds() const override { return true; }
};

class ControllRope3 : public RopePlateBase {
 public:
  VX_TYPE_NAME("ControllRope3")
  float t = 0;
  Shared& state() override;
};

// A press plate with its own state; with deNut it is timed: its gate stays open for timeOpen
// seconds after the last body left, with the countdown on its bar.
class controllerRope2 : public vx::Component {
 public:
  VX_TYPE_NAME("controllerRope2")
  vx::ObjectRef Rope, pos1, pos2;
  vx::ObjectRef Rope_2, pos1_2, pos2_2;
  vx::ObjectRef nutbam, pos1nut, pos2nut;
  float speed = 2;
  bool down = false, down1 = false, down2 = false, down3 = false;
  bool canSound = true;
  vx::ObjectRef deNut;       // present: a timed plate
  vx::ObjectRef timeSlider;  // the bar's fill, scaled along x by the time left
  float timeOpen = 3;
  float t = 0;
  float sliderMaxValue = 0, sliderValue = 0;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
  void OnTriggerStay2D(vx::Collider2D& other) override;
  void OnTriggerExit2D(vx::Collider2D& other) override;

 private:
  void ShowBar();
};

// A chain that lengthens or shortens while the level's chains move, until a limit length.
class xich : public vx::Component {
 public:
  VX_TYPE_NAME("xich")
  vx::ObjectRef sr;   // the chain's look (its length is the "sprite height")
  vx::ObjectRef col;  // the object of the chain's collider
  vx::ObjectRef dau;  // the chain's end piece, kept at its lower end
  bool xichlen = false;  // shortens; otherwise lengthens
  float height = 1;      // the look's length
  float colliderHeight = 1;
  static constexpr float kShortest = 0.35f, kShortestCollider = 1.f;
  static constexpr float kLongest = 5.f, kLongestCollider = 8.2f;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
  // Whether the level's chains are moving (one flag for all of them).
  static bool& len();

 private:
  void Apply();
};

// The end of a chain: touching a stop ("pos") halts every chain, leaving it sets them going.
class dauxich : public vx::Component {
 public:
  VX_TYPE_NAME("dauxich")
  void OnCollisionEnter2D(const vx::Collision2D& c) override;
  void OnCollisionExit2D(const vx::Collision2D& c) override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
  void OnTriggerExit2D(vx::Collider2D& other) override;
};

// A chain texture that seems to run while the chains move.
class movexich : public vx::Component {
 public:
  VX_TYPE_NAME("movexich")
  float scrollSpeed = 1;
  float offset = 0;
  vx::LineRenderer* rend = nullptr;
  void Fields(vx::FieldVisitor& f) override { f("scrollSpeed", scrollSpeed); }
  void Start() override;
  void Update() override;
};

// A swinging bridge plank: its creak is as loud as it moves fast.
class BridgeChain : public vx::Component {
 public:
  VX_TYPE_NAME("BridgeChain")
  vx::AudioSource* audioSource = nullptr;
  vx::Rigidbody2D* rigidbody = nullptr;
  void Awake() override;
  void Update() override;
};

// A rope platform turned off the level, solid from every side.
class RopeMoveCheckPlatform : public vx::Component {
 public:
  VX_TYPE_NAME("RopeMoveCheckPlatform")
  vx::BoxCollider2D* boxCollider = nullptr;
  void Awake() override;
};
