/*
 * Supplies the fire hero's answers to the events that HeroController detects. The base class
 * filters contacts and triggers and passes on the tag; the handlers here decide about riding,
 * death, the key and draw order.
 */
#include "platformer/hero/fire_controller.h"

#include "core/tags.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platformer/hero/hero_fx.h"
#include "platformer/hero/hero_tags.h"

VX_REGISTER_COMPONENT(FireController)

void FireController::Awake() {
  // The fire hero runs the duplicate check first.
  if (!CheckInstance()) return;
  // A duplicate returns before this call, so its component pointers are not looked up.
  HeroController::Awake();
}

void FireController::OnSupportBegin(const vx::Collision2D& c, const std::string& tag) {
  m_Grounded = true;
  if (HeroTags::Rides(true, tag)) AttachTo(*c.gameObject);
}

// Update recomputes m_Grounded each frame, so a lasting contact has to set it again.
void FireController::OnSupportPersist(const vx::Collision2D&, const std::string&) {
  // A lasting contact only keeps the fire hero grounded; it never re-attaches it.
  m_Grounded = true;
}

bool FireController::PersistTagExcluded(const std::string& tag) const {
  return HeroTags::LastingHoldExcluded(true, tag);
}

void FireController::OnElementTriggerEnter(const std::string& tag) {
  if (tag == Tags::watter) DeadFire();
  else if (tag == Tags::Fire) SetSortingOrder(true);
  else if (tag == Tags::KeyFire) hasKey = true;
}

void FireController::OnElementTriggerExit(const std::string& tag) {
  if (tag == Tags::Fire) Invoke("SortBack", 0.5f, [this] { SetSortingOrder(false); });
}

void FireController::OnNhayCong() { HeroFx::PlaySound("DrainDown"); }

void FireController::PlaySFX() { HeroFx::PlaySound("Laugh"); }
