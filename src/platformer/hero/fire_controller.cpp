#include "platformer/hero/fire_controller.h"

#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platformer/hero/hero_fx.h"

VX_REGISTER_COMPONENT(FireController)

void FireController::Awake() {
  // The fire hero runs the duplicate check first.
  if (!CheckInstance()) return;
  HeroController::Awake();
}

void FireController::OnSupportBegin(const vx::Collision2D& c, const std::string& tag) {
  m_Grounded = true;
  if (tag != "snow" && tag != "Finish" && tag != "Fire" && tag != "Hand") AttachTo(*c.gameObject);
}

void FireController::OnSupportPersist(const vx::Collision2D&, const std::string&) {
  // A lasting contact only keeps the fire hero grounded; it never re-attaches it.
  m_Grounded = true;
}

bool FireController::PersistTagExcluded(const std::string& tag) const {
  return tag == "box" || tag == "watter" || tag == "black" || tag == "Gif";
}

void FireController::OnElementTriggerEnter(const std::string& tag) {
  if (tag == "watter") DeadFire();
  else if (tag == "Fire") SetSortingOrder(true);
  else if (tag == "KeyFire") hasKey = true;
}

void FireController::OnElementTriggerExit(const std::string& tag) {
  if (tag == "Fire") Invoke("SortBack", 0.5f, [this] { SetSortingOrder(false); });
}

void FireController::OnNhayCong() { HeroFx::PlaySound("DrainDown"); }

void FireController::PlaySFX() { HeroFx::PlaySound("Laugh"); }
