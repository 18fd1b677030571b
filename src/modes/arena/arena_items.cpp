/*
 * Shows the items of the tower rooms and plays their reactions: labels, tints, the opening chest,
 * the lever's turn and the sinking spikes. An item gets its type and value through Init, and a
 * lever or spike also its colour through SetColor. The effect on damage and coins is not applied
 * here; the level controller reads value and then calls DestroyObject, Open, TurnOff or Retract to
 * match.
 */
#include "modes/arena/arena_items.h"

#include "modes/arena/arena_text_renderer.h"
#include "platform/object.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween.h"

VX_REGISTER_COMPONENT(DamageItemController)
VX_REGISTER_COMPONENT(ChestItemController)
VX_REGISTER_COMPONENT(LeverSpikeController)
VX_REGISTER_COMPONENT(SpikeMoveWithLeverController)
VX_REGISTER_COMPONENT(WeaponItemController)

using arena::ItemColor;
using arena::ItemType;

namespace {
void SetText(const vx::ObjectRef& r, const std::string& text) {
  if (auto* t = r ? r->GetComponent<ArenaTextRenderer>() : nullptr) t->text = text;
}
// Works for sprite and shape art alike; an empty reference or an object with neither renderer is
// passed over.
void Tint(const vx::ObjectRef& r, vx::Color c) {
  if (!r) return;
  if (auto* s = r->GetComponent<vx::SpriteRenderer>()) s->color = c;
  if (auto* sh = r->GetComponent<vx::ShapeRenderer>()) sh->fillColor = c;
}
const std::vector<const char*> kItemTypes = {"IncreasedDamage", "ReducingDamage", "Coin", "Heart",
                                             "Magnet", "ChestCoin", "XDamage", "ReducingDameOfBoss",
                                             "ReducingPercentDamage", "LeverSpike", "SpikeMoveWithLever"};
}  // namespace

vx::Color ArenaItemColor(ItemColor c) {
  switch (c) {
    case ItemColor::Red: return vx::Color::Rgb(232, 65, 44);
    case ItemColor::Blue: return vx::Color::Rgb(45, 140, 240);
    // None and other values give white, the same tint TurnOff and Retract use for a spent
    // mechanism.
    default: return vx::Color::Rgb(255, 255, 255);
  }
}

void ItemBase::Fields(vx::FieldVisitor& f) {
  f.Enum("itemType", itemType, kItemTypes);
  f("displayValueText", displayValueText);
  f("value", value);
}

// Only hides the item. Its room keeps a raw itemSpawn pointer, and a lever used later looks
// through the itemSpawn of the level's rooms, so the object has to stay alive until the tower
// goes.
void ItemBase::DestroyObject() { gameObject().SetActive(false); }

void ItemBase::Init(ItemType type, int v) {
  itemType = type;
  value = v;
}

std::string DamageItemController::LabelOf(ItemType type, int v) {
  switch (type) {
    case ItemType::IncreasedDamage: return Numbered("+", v);
    case ItemType::ReducingDamage: return Numbered("-", v);
    case ItemType::XDamage: return Numbered("X", v);
    case ItemType::ReducingDameOfBoss: return Numbered("BOSS\n-", v);
    case ItemType::ReducingPercentDamage: return Numbered("-", v, "%");
    default: return Numbered("", v);
  }
}

void DamageItemController::Init(ItemType type, int v) {
  ItemBase::Init(type, v);
  SetText(displayValueText, LabelOf(type, v));
  // Only the boss label has two lines, and the negative spacing draws them together; the other
  // labels are reset to 0.
  if (auto* t = displayValueText ? displayValueText->GetComponent<ArenaTextRenderer>() : nullptr)
    t->lineSpacing = type == ItemType::ReducingDameOfBoss ? -50.f : 0.f;
}

// ---------------------------------------------------------------- chest

void ChestItemController::Fields(vx::FieldVisitor& f) {
  ItemBase::Fields(f);
  f("coinSprite", coinSprite);
  f("heartSprite", heartSprite);
  f("magnetSprite", magnetSprite);
  f("closedSprite", closedSprite);
  f("openSprite", openSprite);
  f("rewardDisplaySpriterender", rewardDisplaySpriterender);
  f("rewardValueText", rewardValueText);
  f("rewardObject", rewardObject);
  f("chestSkeleton", chestSkeleton);
}

void ChestItemController::SetUpStart(arena::SpawnDirection direction) {
  if (chestSkeleton) chestSkeleton->transform().SetLocalScale({direction == arena::SpawnDirection::Left ? -0.5f : 0.5f, 0.5f});
}

// The amount goes on the hidden reward, while the chest itself shows a question mark until Open.
// Only ChestCoin fills in the reward's picture and text.
void ChestItemController::Init(ItemType type, int v) {
  ItemBase::Init(type, v);
  if (rewardObject) rewardObject->SetActive(false);
  if (type == ItemType::ChestCoin) {
    if (auto* s = rewardDisplaySpriterender ? rewardDisplaySpriterender->GetComponent<vx::SpriteRenderer>() : nullptr)
      s->sprite = coinSprite;
    SetText(rewardValueText, std::to_string(v));
  }
  SetText(displayValueText, "?");
}

// Purely the show: the coins are added to the level's earnings by ItemRoutine.
void ChestItemController::Open() {
  currentChestAnimState = "open";
  if (auto* s = chestSkeleton ? chestSkeleton->GetComponent<vx::SpriteRenderer>() : nullptr) s->sprite = openSprite;
  if (displayValueText) displayValueText->SetActive(false);
  vx::GameObject* reward = rewardObject.Get();
  if (!reward) return;
  reward->SetActive(true);
  // Starts from nothing so the reward pops out; OutBack overshoots full size before settling.
  reward->transform().SetLocalScale({0, 0});
  vx::Tweens::Scale(reward->transform(), 1.f, 0.3f).SetEase(vx::Ease::OutBack);
}

// ---------------------------------------------------------------- lever and spikes

void LeverSpikeController::Fields(vx::FieldVisitor& f) {
  ItemBase::Fields(f);
  f("colorDisplaySpriteRender", colorDisplaySpriteRender);
  f("handleObject", handleObject);
}

void LeverSpikeController::SetColor(ItemColor c) {
  color = c;
  // The colour is stored even when it is None, since levers and spikes are matched by it; only the
  // tinting is skipped and the art keeps its own colours.
  if (c == ItemColor::None) return;
  for (auto& r : colorDisplaySpriteRender) Tint(r, ArenaItemColor(c));
}

void LeverSpikeController::TurnOff() {
  isOff = true;
  // Just the handle moves; the spikes are retracted by the level controller, which looks for those
  // of the same colour.
  if (handleObject) vx::Tweens::RotateLocal(handleObject->transform(), 30.f, 0.5f).SetEase(vx::Ease::Linear);
  for (auto& r : colorDisplaySpriteRender) Tint(r, vx::Color::Rgb(255, 255, 255));
}

void SpikeMoveWithLeverController::Fields(vx::FieldVisitor& f) {
  ItemBase::Fields(f);
  f("displayColorSpriteRender", displayColorSpriteRender);
  f("spikeMoveObject", spikeMoveObject);
}

void SpikeMoveWithLeverController::Init(ItemType type, int v) {
  ItemBase::Init(type, v);
  SetText(displayValueText, Numbered("-", v));
}

void SpikeMoveWithLeverController::SetColor(ItemColor c) {
  color = c;
  if (c == ItemColor::None) return;
  for (auto& r : displayColorSpriteRender) Tint(r, ArenaItemColor(c));
}

void SpikeMoveWithLeverController::Retract() {
  // Reached from a matching lever or after the trap has hurt the pair; the guard keeps the tweens
  // from starting twice.
  if (retracted) return;
  retracted = true;
  for (auto& s : spikeMoveObject) {
    if (!s) continue;
    vx::Tweens::MoveLocalY(s->transform(), -0.5f, 0.5f).SetEase(vx::Ease::Linear);
    // Down through the floor they go out of sight rather than poke out under the room.
    if (auto* r = s->GetComponent<vx::SpriteRenderer>()) vx::Tweens::Fade(*r, 0.f, 0.5f);
  }
  for (auto& r : displayColorSpriteRender) Tint(r, vx::Color::Rgb(255, 255, 255));
  // The label names the damage the trap would do, so it goes along with the spikes.
  if (displayValueText) displayValueText->SetActive(false);
}

// ---------------------------------------------------------------- sword

void WeaponItemController::Fields(vx::FieldVisitor& f) {
  f("displaySpriteRender", displaySpriteRender);
  f("listWeaponSprite", listWeaponSprite);
}

void WeaponItemController::Show(int weaponId) {
  auto* s = displaySpriteRender ? displaySpriteRender->GetComponent<vx::SpriteRenderer>() : nullptr;
  // An id outside the list leaves the sprite as it was, and the sword is still shown.
  if (s && weaponId >= 0 && weaponId < int(listWeaponSprite.size())) s->sprite = listWeaponSprite[size_t(weaponId)];
  gameObject().SetActive(true);
  // The zero scale is set before the tween so the sword grows in from nothing over 0.3 s.
  transform().SetLocalScale({0, 0});
  vx::Tweens::Scale(transform(), 1.f, 0.3f).SetEase(vx::Ease::OutBack);
}
