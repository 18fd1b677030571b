// The small level panel: the level number, its cost in lives, and a play button.
#pragma once
#include "platform/fields.h"
#include "platform/registry.h"

// The lives system that livesManager points at: takes cost lives and answers whether it could.
class LivesSystem {
 public:
  virtual ~LivesSystem() = default;
  virtual bool TakeLives(int cost) = 0;
};

class LevelInfo : public vx::Component {
 public:
  VX_TYPE_NAME("LevelInfo")
  vx::ObjectRef livesManager;  // the lives system's object, when the scene has one
  vx::ObjectRef levelText, costText, coinCost;
  bool clicked = false;

  void Fields(vx::FieldVisitor& f) override {
    f("livesManager", livesManager);
    f("levelText", levelText);
    f("costText", costText);
    f("coinCost", coinCost);
  }
  void OnEnable() override;
  // The play button.
  void OnPlay();
};
