/*
 * Gives a reused block a fresh number and a whole look each time it is enabled, and breaks it in
 * two steps. DestroyItem marks the break at once, and SetActiveItem follows 0.15 s later to count
 * it and swap gameObjects for coinTsunamis. OnEnable has to undo whatever SetActiveItem changed.
 */
#include "modes/tsunami/item_mode_tsunami.h"

#include "core/game_config.h"
#include "modes/tsunami/mode_tsunami_controller.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"
#include "platform/render/text_renderer.h"

VX_REGISTER_COMPONENT(ItemModeTsunami)

void ItemModeTsunami::Awake() {
  coll2D = GetComponent<vx::Collider2D>();
  rb2 = GetComponent<vx::Rigidbody2D>();
}

void ItemModeTsunami::OnEnable() {
  int power = ModeTsunamiController::Exists() ? ModeTsunamiController::Instance()->valuePower() : 0;
  // With a power of 10 the number lands between 10 and 16, so a fresh block never starts below the
  // current power.
  numberPower = power + vx::Random::Range(0, 7);
  if (auto* t = label ? label->GetComponent<vx::TextRenderer>() : nullptr) t->text = std::to_string(numberPower);
  // A break still pending from the block's last life must not hit this one.
  CancelInvoke("SetActiveItem");
  hasTarget = broken = false;
  if (coll2D) coll2D->SetEnabled(true);
  if (rb2) {
    rb2->bodyType = vx::RigidbodyType2D::Dynamic;
    rb2->SetVelocity({0, 0});
    rb2->SetAngularVelocity(0);
  }
  for (auto& c : coinTsunamis)
    if (c) c->SetActive(false);
  for (auto& g : gameObjects)
    if (g) g->SetActive(true);
}

void ItemModeTsunami::DestroyItem() {
  // Further hits during the delay stop here, so one block adds one to TotalDestroy.
  if (broken) return;
  broken = true;
  Invoke("SetActiveItem", 0.15f, [this] { SetActiveItem(); });
}

void ItemModeTsunami::SetActiveItem() {
  GameConfig::SetTotalDestroy(GameConfig::TotalDestroy() + 1);
  if (coll2D) coll2D->SetEnabled(false);
  if (rb2) {
    rb2->SetVelocity({0, 0});
    rb2->bodyType = vx::RigidbodyType2D::Kinematic;
  }
  for (auto& c : coinTsunamis)
    if (c) c->SetActive(true);
  for (auto& g : gameObjects)
    if (g) g->SetActive(false);
}
