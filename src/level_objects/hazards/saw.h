// Saws: a blade rolling between two ends, a blade looping round a path, and the blade's own
// contact rule, the one hazard that kills by calling the hero's death directly.
#pragma once
#include <string>
#include <vector>

#include "core/event_dispatcher.h"
#include "platform/registry.h"

class Saw : public vx::Component {
 public:
  VX_TYPE_NAME("Saw")
  int speedRotate = 180, speedMove = 2;
  float pos1 = 0, pos2 = 0;  // the two ends on the travel axis, world units
  vx::ObjectRef saw;         // the blade (this object when empty)
  int move = 0, rotate = 0;
  bool moveY = false;
  // Templates place saws anywhere: the two ends then count from where the blade starts.
  bool endsRelative = false;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  vx::Transform& Blade() const;
};

class SawAttack : public vx::Component {
 public:
  VX_TYPE_NAME("SawAttack")
  // Element 0 the clean blade, element 1 the bloodied one.
  std::vector<std::string> spritesSawRedBlood, spritesSawGreenBlood;
  vx::ObjectRef spriteRenderer;  // the blade's picture (a SpriteRenderer, used once its file exists)
  vx::ObjectRef bloodLook;       // drawn stains shown while bloodied, in the blood colour
  bool isBlood = false;
  std::string currentSprite;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;

  void ChooseSprite();

 private:
  void OnChangeBloodMode(vx::Component*, const GameTool::EventParam&);
  void BloodSplash(vx::Vec2 heroPos);
};

class SawMoveItemController : public vx::Component {
 public:
  VX_TYPE_NAME("SawMoveItemController")
  float speedRotate = 180;
  int directionRotate = 1;
  float speedMove = 2;
  float timeStartDelayMove = 0;
  std::vector<vx::ObjectRef> listPosMove;
  vx::ObjectRef sawTransform;
  int indexTransformMove = 0;
  bool isMove = false;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void Update() override;

 private:
  void Advance();
};
