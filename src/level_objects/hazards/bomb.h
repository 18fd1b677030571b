// A bomb that goes off at the first touch of anything but a hero's magnet field.
#pragma once
#include "platform/registry.h"

class Bomb : public vx::Component {
 public:
  VX_TYPE_NAME("Bomb")
  vx::ObjectRef bombParticle;  // the explosion, whose parts carry the deadly tags
  vx::ObjectRef img;           // the bomb's picture
  vx::Collider2D* collider2D = nullptr;
  bool isExploy = false;
  static constexpr float kGoneAfter = 1.f;

  void Fields(vx::FieldVisitor& f) override {
    f("bombParticle", bombParticle);
    f("img", img);
  }
  void Awake() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;
};
