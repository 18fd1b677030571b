// A platform that glides back and forth between its start and start + offset, forever.
// Heroes standing on it become its children and ride along.
#pragma once
#include "platform/registry.h"

class PlatformMove : public vx::Component {
 public:
  VX_TYPE_NAME("PlatformMove")
  vx::Vec2 offset{3, 0};
  float duration = 2.5f;  // seconds for one way
  float delay = 0;

  void Fields(vx::FieldVisitor& f) override {
    f("offset", offset);
    f("duration", duration);
    f("delay", delay);
  }
  void Start() override;
};
