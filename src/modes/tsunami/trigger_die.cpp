/*
 * Kills a hero that enters the trigger and then tells the controller; the hero is looked up
 * through the parents, so its collider may sit on a child, and a dead hero is ignored.
 */
#include "modes/tsunami/trigger_die.h"

#include "modes/tsunami/mode_tsunami_controller.h"
#include "modes/tsunami/player_mode_tsunami.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"

VX_REGISTER_COMPONENT(TriggerDie)

void TriggerDie::OnTriggerEnter2D(vx::Collider2D& other) {
  vx::GameObject& o = other.gameObject();
  if (o.layer != vx::Engine::Current().project().LayerIndex("Player")) return;
  auto* hero = o.GetComponentInParent<PlayerModeTsunami>();
  if (!hero || hero->isDead) return;
  hero->PlayerDead();
  if (ModeTsunamiController::Exists()) ModeTsunamiController::Instance()->CheckPlayerDie(hero);
}
