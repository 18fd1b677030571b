/*
 * Credits a coin once, either at a hero's touch or after a flight to the hero whose magnet caught
 * it. The trigger handler collects straight away or stores a target and sets isMove; Update then
 * flies the coin and calls Collect on arrival. The collected flag closes both paths.
 */
#include "level_objects/collectibles/coin_item.h"

#include "core/audio/audio_manager.h"
#include "core/audio/vibration.h"
#include "core/effects/blood_effects.h"
#include "core/game_config.h"
#include "core/tags.h"
#include "level_objects/doors/object_animator.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platformer/level/game_manager.h"

VX_REGISTER_COMPONENT(CoinItem)

void CoinItem::Awake() { animator = GetComponent<ObjectAnimator>(); }

void CoinItem::Start() {
  // In the dark the coin shows only inside the light around the heroes.
  if (DarkLevelQuery::IsLevelDarkLight()) {
    maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    for (auto* look : gameObject().GetComponentsInChildren<vx::Renderer>(true))
      look->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  }
}

void CoinItem::OnTriggerEnter2D(vx::Collider2D& other) {
  const auto& tag = other.gameObject().tag;
  // A hero's touch is ignored during a flight, because the arrival in Update does the collecting.
  if ((tag == Tags::PlayerIce || tag == Tags::Player) && !isMove) {
    Collect();
  } else if (tag == Tags::Magnet && !targetMove && !collected) {
    isMove = true;
    // The magnet collider's parent is the target; a magnet without a parent is followed itself.
    vx::Transform* hero = other.transform().parent() ? other.transform().parent() : &other.transform();
    targetMove.Reset(&hero->gameObject());
  }
}

void CoinItem::Update() {
  if (!isMove) return;
  vx::GameObject* target = targetMove.Get();
  if (!target) {
    isMove = false;  // the hero went away; the coin stays where it is
    return;
  }
  vx::Vec2 aim = target->transform().position() + offset;
  vx::Vec2 p = transform().position();
  vx::Vec2 d = aim - p;
  float len = d.Length();
  // Within one step the coin snaps to the aim, which prevents overshoot and a division by zero.
  // From 0.5 away the distance goes 0.35, 0.2, 0.05, and the third frame collects.
  transform().SetPosition(len <= kStep ? aim : p + d * (kStep / len));
  if ((aim - transform().position()).Length() <= kArrive) {
    isMove = false;
    Collect();
  }
}

void CoinItem::Collect() {
  // Two touches in one step (both heroes, or a touch on arrival) pay once.
  if (collected) return;
  collected = true;
  GameTool::AudioManager::Instance()->Shot("Diamon");
  if (animator) animator->Play("coinCollect");
  Vibration::Vibrate(HapticTypes::MediumImpact);
  GameManager::Instance()->CollectCoin(GameConfig::coinValue);
}
