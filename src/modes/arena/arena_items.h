// What an item room holds: damage potions, the boss weakener, coin chests, levers and the spike
// traps they open, and the sword a boss may leave.
#pragma once
#include <string>
#include <vector>

#include "modes/arena/arena_level_data.h"
#include "platform/fields.h"
#include "platform/registry.h"

// Common part of the room items. RoomOfTowerController creates one and calls Init;
// ArenaLevelController::ItemRoutine later switches on itemType to apply value.
class ItemBase : public vx::Component {
 public:
  arena::ItemType itemType = arena::ItemType::IncreasedDamage;
  vx::ObjectRef displayValueText;
  // Its unit depends on itemType: damage points, a factor for XDamage, a percentage for
  // ReducingPercentDamage or coins for ChestCoin.
  int value = 0;

  void Fields(vx::FieldVisitor& f) override;
  virtual void DestroyObject();  // the item is used up
  virtual void Init(arena::ItemType type, int value);
};

class DamageItemController : public ItemBase {
 public:
  VX_TYPE_NAME("DamageItemController")
  void Init(arena::ItemType type, int value) override;
  // The label: "+5", "-5", "X2", "BOSS\n-5" or "-50%".
  static std::string LabelOf(arena::ItemType type, int value);
};

class ChestItemController : public ItemBase {
 public:
  VX_TYPE_NAME("ChestItemController")
  std::string coinSprite = "sprites/ui/icon_coin.svg", heartSprite = "sprites/ui/icon_heart.svg",
              magnetSprite = "sprites/ui/icon_magnet.svg";
  std::string closedSprite = "sprites/arena/chest_closed.svg", openSprite = "sprites/arena/chest_open.svg";
  vx::ObjectRef rewardDisplaySpriterender, rewardValueText, rewardObject, chestSkeleton;
  std::string currentChestAnimState = "idle";

  void Fields(vx::FieldVisitor& f) override;
  void SetUpStart(arena::SpawnDirection direction);
  void Init(arena::ItemType type, int value) override;
  // An opened chest stays in its room, so being used up does not hide it.
  void DestroyObject() override {}
  void Open();
};

class LeverSpikeController : public ItemBase {
 public:
  VX_TYPE_NAME("LeverSpikeController")
  arena::ItemColor color = arena::ItemColor::None;
  std::vector<vx::ObjectRef> colorDisplaySpriteRender;
  vx::ObjectRef handleObject;
  // Set by TurnOff and not cleared again; a new level builds new levers.
  bool isOff = false;

  void Fields(vx::FieldVisitor& f) override;
  void SetColor(arena::ItemColor c);
  void TurnOff();
  void DestroyObject() override {}
};

// A trap that costs the pair value damage on entry unless a lever of the same colour was used
// first.
class SpikeMoveWithLeverController : public ItemBase {
 public:
  VX_TYPE_NAME("SpikeMoveWithLeverController")
  arena::ItemColor color = arena::ItemColor::None;
  std::vector<vx::ObjectRef> displayColorSpriteRender, spikeMoveObject;
  // Makes Retract a one-time step, whether the lever or the pair set it off.
  bool retracted = false;

  void Fields(vx::FieldVisitor& f) override;
  void Init(arena::ItemType type, int value) override;
  void SetColor(arena::ItemColor c);
  void Retract();
  void DestroyObject() override {}
};

// Not an ItemBase: it is put into a beaten boss's room for show, is not that room's itemSpawn and
// is not handled by ItemRoutine.
class WeaponItemController : public vx::Component {
 public:
  VX_TYPE_NAME("WeaponItemController")
  vx::ObjectRef displaySpriteRender;
  std::vector<std::string> listWeaponSprite;  // one per weapon id

  void Fields(vx::FieldVisitor& f) override;
  void Show(int weaponId);
};

// The colours of levers and spike traps.
vx::Color ArenaItemColor(arena::ItemColor c);
