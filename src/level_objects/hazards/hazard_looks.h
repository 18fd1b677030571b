// Drawn stand-ins for the hazard art until the pictures exist: saws and spikes in grey metal with
// a red edge, the rock, the bomb, the spring, the box, and the three deadly surfaces: water blue
// and wavy, fire orange and flickering, black goo near-black with a moving sheen.
#pragma once
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/render/renderer.h"

enum class HazardKind : int { Saw = 0, Spikes, Rock, Bomb, Spring, Box, Water, Fire, Black };

class HazardLook : public vx::Renderer {
 public:
  VX_TYPE_NAME("HazardLook")
  HazardKind kind = HazardKind::Saw;
  vx::Vec2 size{1, 1};  // world units before the object's scale (a saw uses size.x as its diameter)
  int count = 3;        // spikes in a row, teeth of a saw
  std::string sprite;
  float age = 0;

  void Fields(vx::FieldVisitor& f) override;
  void Update() override { age += dt(); }
  void Draw(vx::Canvas& canvas) override;

 private:
  static float dt();
  std::vector<vx::Vec2> pts_, rim_;  // reused every frame
};
