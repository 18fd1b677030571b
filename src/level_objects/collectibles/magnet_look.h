// Drawn stand-in for the magnet pick-up: a red horseshoe with silver tips and a gentle bob; an
// "AD" badge on the magnets paid for with a video.
#pragma once
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/render/renderer.h"

class MagnetLook : public vx::Renderer {
 public:
  VX_TYPE_NAME("MagnetLook")
  float size = 0.6f;
  std::string sprite;
  float age = 0;

  void Fields(vx::FieldVisitor& f) override;
  void Update() override;
  void Draw(vx::Canvas& canvas) override;

 private:
  std::vector<vx::Vec2> shoe_;  // reused every frame
};
