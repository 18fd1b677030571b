// The hero's magnet field while a magnet is on: a faint golden disc the size of the pull, its rim,
// and rings that run inward to show coins being drawn in.
#pragma once
#include "platform/registry.h"
#include "platform/render/renderer.h"

class MagnetFieldLook : public vx::Renderer {
 public:
  VX_TYPE_NAME("MagnetFieldLook")
  vx::Color color{0.96f, 0.77f, 0.26f, 1.f};
  float radius = 0;   // world units; 0 takes the radius of the field's circle collider
  float period = 1.2f;  // seconds a ring takes from the rim to the centre
  float age = 0;

  void Fields(vx::FieldVisitor& f) override {
    Renderer::Fields(f);
    f("color", color);
    f("radius", radius);
    f("period", period);
  }
  void OnEnable() override { age = 0; }
  void Update() override;
  void Draw(vx::Canvas& canvas) override;
};
