// The hero's box sensor: true while its trigger touches something on the movable-box layer.
#pragma once
#include "platform/registry.h"

class TargetBoxDetech : public vx::Component {
 public:
  VX_TYPE_NAME("TargetBoxDetech")
  static constexpr int kBoxLayer = 10;
  bool _isCollisionBox = false;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
  void OnTriggerStay2D(vx::Collider2D& other) override;
  void OnTriggerExit2D(vx::Collider2D& other) override;
};
