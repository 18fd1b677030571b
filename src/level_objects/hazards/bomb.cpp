/*
 * Swaps the bomb's picture for its explosion on the first contact that counts, then switches the
 * whole object off kGoneAfter seconds later.
 */
#include "level_objects/hazards/bomb.h"

#include "core/tags.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"

VX_REGISTER_COMPONENT(Bomb)

void Bomb::Awake() {
  collider2D = GetComponent<vx::Collider2D>();
  if (bombParticle) bombParticle->SetActive(false);
}

void Bomb::OnTriggerEnter2D(vx::Collider2D& other) {
  // isExploy stays set, so a later contact can't queue a second Gone.
  if (other.gameObject().CompareTag(Tags::Magnet) || isExploy) return;
  isExploy = true;
  if (bombParticle) bombParticle->SetActive(true);
  if (img) img->SetActive(false);
  if (collider2D) collider2D->SetEnabled(false);
  Invoke("Gone", kGoneAfter, [this] { gameObject().SetActive(false); });
}
