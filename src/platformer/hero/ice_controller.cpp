/*
 * Applies the ice hero's side of the HeroTags rules (isRed false) to supports and lasting
 * contacts, and answers element triggers: fire kills, water restores the jump and normal run
 * speed, and the ice key is collected.
 */
#include "platformer/hero/ice_controller.h"

#include <cmath>

#include "core/tags.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platformer/hero/hero_tags.h"

VX_REGISTER_COMPONENT(IceController)

bool IceController::IsStandingStill(float tx) const { return std::fabs(tx) < 0.01f; }

void IceController::OnSupportBegin(const vx::Collision2D& c, const std::string& tag) {
  // Snow, for example, has noRide set for this hero, so it carries the hero without becoming its
  // parent.
  if (HeroTags::Rides(false, tag)) AttachTo(*c.gameObject);
}

void IceController::OnSupportPersist(const vx::Collision2D& c, const std::string& tag) { OnSupportBegin(c, tag); }

bool IceController::PersistTagExcluded(const std::string& tag) const {
  return HeroTags::LastingHoldExcluded(false, tag);
}

void IceController::OnElementTriggerEnter(const std::string& tag) {
  if (tag == Tags::Fire) DeadIce();
  else if (tag == Tags::watter) {
    SetSortingOrder(true);
    canJump = true;
    runSpeed = normalSpeed;
  } else if (tag == Tags::KeyIce) hasKey = true;
}

void IceController::OnElementTriggerExit(const std::string& tag) {
  // The sorting order changes back only half a second after the hero leaves the water.
  if (tag == Tags::watter) Invoke("SortBack", 0.5f, [this] { SetSortingOrder(false); });
}
