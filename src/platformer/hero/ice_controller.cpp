#include "platformer/hero/ice_controller.h"

#include <cmath>

#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

VX_REGISTER_COMPONENT(IceController)

bool IceController::IsStandingStill(float tx) const { return std::fabs(tx) < 0.01f; }

void IceController::OnSupportBegin(const vx::Collision2D& c, const std::string& tag) {
  if (tag != "snow" && tag != "watter" && tag != "Finish" && tag != "Hand") AttachTo(*c.gameObject);
}

void IceController::OnSupportPersist(const vx::Collision2D& c, const std::string& tag) { OnSupportBegin(c, tag); }

bool IceController::PersistTagExcluded(const std::string& tag) const {
  return tag == "box" || tag == "Fire" || tag == "black" || tag == "Gif" || tag == "Hand";
}

void IceController::OnElementTriggerEnter(const std::string& tag) {
  if (tag == "Fire") DeadIce();
  else if (tag == "watter") {
    SetSortingOrder(true);
    canJump = true;
    runSpeed = normalSpeed;
  } else if (tag == "KeyIce") hasKey = true;
}

void IceController::OnElementTriggerExit(const std::string& tag) {
  if (tag == "watter") Invoke("SortBack", 0.5f, [this] { SetSortingOrder(false); });
}
