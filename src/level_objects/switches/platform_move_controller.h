// A platform that travels along its waypoints leg by leg when its switch group tells it to, and
// the rider components that let heroes stand on moving things without sliding off.
#pragma once
#include <vector>

#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/tween.h"

namespace vx {
class BoxCollider2D;
class PlatformEffector2D;
class LineRenderer;
class SpriteRenderer;
}  // namespace vx

class SetParent;

enum class PlatformDirection : int { STRAIGHT = 0, ANGLE90 = 1, ANGLE270 = 2 };

class PlatformMoveController : public vx::Component {
 public:
  VX_TYPE_NAME("PlatformMoveController")
  std::vector<vx::ObjectRef> listTransMove;  // waypoints in order; 0 is the start
  PlatformDirection platformDirection = PlatformDirection::STRAIGHT;
  bool activePlatfomEffector = false;
  bool activeLine = true;
  float speedMove = 2;                       // units per second
  vx::Ease easeMove = vx::Ease::Linear;      // the easing of a run's last leg
  vx::Ease currentEaseMove = vx::Ease::Linear;
  int movePosCurrentIndex = 0;
  bool isPress = false;                      // travelling towards the last waypoint
  vx::ObjectRef colorDisplaySprite;          // the colour strip
  vx::ObjectRef ropeLinerender;              // the track's LineRenderer
  vx::ObjectRef mainSpriteRender;            // the platform's sprite
  vx::Vec2 sizeMainSprite{1.6f, 0.3f};

  vx::BoxCollider2D* platformCollider = nullptr;
  vx::PlatformEffector2D* effector = nullptr;
  SetParent* setParent = nullptr;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;

  // One leg towards the next waypoint in the direction of isPress.
  void Move();
  void Stop();
  void SetColor(vx::Color colorValue);
  // Level set-up, run when the level starts.
  void UpdateComponent();
  void SetupPos();
  void UpdateRopeLinerender();
  void UpdateSizeCollider();
  void UpdateSizeOfColorDisplay();
  void SetupDirection();
  void SetupPlatformEffector();
  void SetUpLine();
  void SetMove(bool pressValue);
  void SetMoveOpposite();

  bool moving() const { return leg_.IsActive(); }
  vx::Vec2 Waypoint(int i) const;

 private:
  vx::Tween leg_;
};

// On a platform: a hero that lands on it becomes its child and rides along.
class SetParent : public vx::Component {
 public:
  VX_TYPE_NAME("SetParent")
  bool isCanCheckCollision = true;
  void Fields(vx::FieldVisitor& f) override { f("isCanCheckCollision", isCanCheckCollision); }
  void OnCollisionEnter2D(const vx::Collision2D& c) override;
  void OnCollisionExit2D(const vx::Collision2D& c) override;
};
