// An on/off laser: a deadly barrier its switch group fades in and out. Its hazard collider is
// tagged like black goo, so it kills either hero, and it is on exactly while the laser is.
#pragma once
#include <vector>

#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/tween.h"

namespace vx {
class Collider2D;
}

class OnOffLaserItemController : public vx::Component {
 public:
  VX_TYPE_NAME("OnOffLaserItemController")
  bool isLaserOn = true;
  vx::ObjectRef myCollider;                      // the object of the hazard collider
  vx::ObjectRef mainLaserSpriteRender;           // the beam's renderer
  std::vector<vx::ObjectRef> listColorDisplayRender;  // sprites tinted with the group colour
  float speedFade = 4;                           // alpha units per second
  vx::Ease easeFade = vx::Ease::Linear;

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;

  // Flips the laser; the beam fades to its new state and the collider follows at once.
  void LaserStatus();
  void SetColor(vx::Color color);
  void SetStartLaserStatus();
  bool colliderOn() const;

 private:
  void ApplyCollider();
  vx::Tween fade_;
};
