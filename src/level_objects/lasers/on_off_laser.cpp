#include "level_objects/lasers/on_off_laser.h"

#include <cmath>

#include "level_objects/switches/group_tint.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/renderer.h"

VX_REGISTER_COMPONENT(OnOffLaserItemController)

void OnOffLaserItemController::Fields(vx::FieldVisitor& f) {
  f("isLaserOn", isLaserOn);
  f("myCollider", myCollider);
  f("mainLaserSpriteRender", mainLaserSpriteRender);
  f("listColorDisplayRender", listColorDisplayRender);
  f("speedFade", speedFade);
  f.Enum("easeFade", easeFade, vx::EaseNames());
}

void OnOffLaserItemController::Start() {
  SetStartLaserStatus();
  ApplyCollider();
}

void OnOffLaserItemController::ApplyCollider() {
  if (!myCollider) return;
  for (auto& c : myCollider->components())
    if (auto* col = dynamic_cast<vx::Collider2D*>(c.get())) col->SetEnabled(isLaserOn);
}

bool OnOffLaserItemController::colliderOn() const {
  if (!myCollider) return false;
  auto* col = myCollider->GetComponent<vx::Collider2D>();
  return col && col->isActiveAndEnabled();
}

void OnOffLaserItemController::LaserStatus() {
  isLaserOn = !isLaserOn;
  fade_.Kill();
  if (mainLaserSpriteRender)
    if (auto* r = mainLaserSpriteRender->GetComponent<vx::Renderer>()) {
      float to = isLaserOn ? 1.f : 0.f;
      float duration = speedFade > 0 ? std::fabs(to - r->alpha) / speedFade : 0.f;
      fade_ = vx::Tweens::Fade(*r, to, duration).SetEase(easeFade);
    }
  ApplyCollider();
}

void OnOffLaserItemController::SetColor(vx::Color color) {
  for (auto& r : listColorDisplayRender) TintLook(r.Get(), color);
}

void OnOffLaserItemController::SetStartLaserStatus() {
  if (!mainLaserSpriteRender) return;
  if (auto* r = mainLaserSpriteRender->GetComponent<vx::Renderer>()) r->alpha = isLaserOn ? 1.f : 0.f;
}
