#include "level_objects/hazards/water_trigger.h"

#include "core/effects/blood_effects.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"

VX_REGISTER_COMPONENT(WaterTrigger)

void WaterTrigger::OnTriggerEnter2D(vx::Collider2D& other) {
  int layer = vx::Engine::Current().project().LayerIndex("EffDeath");
  // A project without an "EffDeath" layer still knows a body part by its component.
  bool part = layer >= 0 ? other.gameObject().layer == layer : other.GetComponent<EffDeath>() != nullptr;
  if (!part) return;
  if (auto* eff = other.gameObject().GetComponentInParent<EffDeath>()) eff->SetLayerInWater();
}
