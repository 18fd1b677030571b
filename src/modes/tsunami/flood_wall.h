// The flood behind the heroes: a wall of water that keeps to the left of the screen while they
// run and rolls in on them when they stall. It kills what it touches.
#pragma once
#include "platform/fields.h"
#include "platform/registry.h"

class FloodWall : public vx::Component {
 public:
  VX_TYPE_NAME("FloodWall")
  float speedFactor = 0.8f;   // of the heroes' base run speed
  float screenLead = 1.4f;    // world units of water always on screen at the left
  float riseSeconds = 1.5f;   // the wall rises from the ground when the run starts
  float startHeight = 0.25f;  // of its full height, before the run
  vx::ObjectRef wave;         // the drawn wall, scaled as it rises
  float frontX = 0;           // the wall's right edge

  void Fields(vx::FieldVisitor& f) override {
    f("speedFactor", speedFactor);
    f("screenLead", screenLead);
    f("riseSeconds", riseSeconds);
    f("startHeight", startHeight);
    f("wave", wave);
  }
  void Start() override;
  void Update() override;
  // Back at the screen's left edge, low again (after a revive).
  void ResetFlood();

 private:
  void Place();
  float rise_ = 0;
  float bob_ = 0;
};
