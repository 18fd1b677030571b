// The water surface: flying body parts that fall in are drawn behind it.
#pragma once
#include "platform/registry.h"

class WaterTrigger : public vx::Component {
 public:
  VX_TYPE_NAME("WaterTrigger")
  void OnTriggerEnter2D(vx::Collider2D& other) override;
};
