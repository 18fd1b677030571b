/*
 * Pops a gold piece when a collider with an AttackController enters it: a vibration, a pooled coin
 * slightly above, and the piece is switched off.
 */
#include "level_objects/enemies/enemy_gold.h"

#include "core/audio/vibration.h"
#include "core/pool/pooling_manager.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platformer/attack/attack_controller.h"

VX_REGISTER_COMPONENT(EnemyGoldControl)
VX_REGISTER_COMPONENT(EnemyGoldChild)

// Each piece drops one coin: the pool holds one per piece from the start.
void EnemyGoldChild::Start() {
  if (PoolingManager::Exists()) PoolingManager::Instance()->Reserve(NamePrefabPool::CoinEnemyGold);
}

void EnemyGoldChild::OnTriggerEnter2D(vx::Collider2D& other) {
  if (!other.GetComponent<AttackController>()) return;
  Vibration::Vibrate(HapticTypes::Success);
  // Without a pool manager the piece still vibrates and disappears, but no coin comes out.
  if (PoolingManager::Exists())
    PoolingManager::Instance()->GetObject(NamePrefabPool::CoinEnemyGold, transform().position() + vx::Vec2{0, 0.65f},
                                          nullptr);
  gameObject().SetActive(false);
}
