// A death zone of the flood run (the flood itself, pits): a hero that enters dies.
#pragma once
#include "platform/registry.h"

class TriggerDie : public vx::Component {
 public:
  VX_TYPE_NAME("TriggerDie")
  void OnTriggerEnter2D(vx::Collider2D& other) override;
};
