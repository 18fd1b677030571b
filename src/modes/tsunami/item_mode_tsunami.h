// A numbered block on the track: smashed when the heroes' power reaches its number, pushed
// against (at a cost in power) otherwise. Coins hidden inside show when it breaks.
#pragma once
#include <vector>

#include "platform/fields.h"
#include "platform/registry.h"

namespace vx {
class Collider2D;
class Rigidbody2D;
}  // namespace vx

class ItemModeTsunami : public vx::Component {
 public:
  VX_TYPE_NAME("ItemModeTsunami")
  int numberPower = 0;
  vx::ObjectRef label;
  bool hasTarget = false;
  std::vector<vx::ObjectRef> coinTsunamis;
  std::vector<vx::ObjectRef> gameObjects;
  vx::Collider2D* coll2D = nullptr;
  vx::Rigidbody2D* rb2 = nullptr;
  bool broken = false;  // our own: the break is under way or done

  void Fields(vx::FieldVisitor& f) override {
    f("label", label);
    f("coinTsunamis", coinTsunamis);
    f("gameObjects", gameObjects);
  }
  void Awake() override;
  void OnEnable() override;

  void DestroyItem();
  void SetActiveItem();
};
