// The reward presenter: a badge pops up with the amount, then small icons fly from it to the
// coin, heart or magnet counter of the top bar, and each icon credits its share as it lands.
// What a reward promises is always credited in full: the last icon carries the remainder of the
// split, and a presenter that goes away mid-flight (a scene change) credits what had not landed.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/registry.h"

enum class ItemType : int { Coin = 2, Heart = 3, Magnet = 4 };

class AddItemEffectManager : public SingletonComponent<AddItemEffectManager> {
 public:
  VX_TYPE_NAME("AddItemEffectManager")

  std::vector<std::string> itemSprites{"sprites/ui/icon_coin.svg", "sprites/ui/icon_heart.svg",
                                       "sprites/ui/icon_magnet.svg"};
  vx::ObjectRef coinBarTarget, heartBarTarget, magnetBarTarget;
  vx::ObjectRef coinBarObject, heartBarObject, magnetBarObject;
  vx::ObjectRef rewardItemPanel;   // full-screen layer the badge and the icons live on
  vx::ObjectRef itemRewardUIRect;  // where the badge pops up
  vx::ObjectRef canvasForUI;
  int maxItems = 10;
  float flightSeconds = 1.f;
  float iconSpacing = 0.1f;
  int countShowUI = 0;  // badges in flight

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  // Presents valueReward of the kind with amountItem flying icons (never more icons than the value)
  // and credits it as they land; callBack (may be empty) runs when the last one has landed.
  void ShowItemsUI(ItemType itemType, int amountItem, int valueReward, std::function<void()> callBack = nullptr);
  // Icons in flight whose shares are not yet credited, all rewards together.
  int pendingIcons() const;
  // What the rewards in flight still owe, by kind.
  int Owed(ItemType itemType) const;

 private:
  struct Flight {
    int id;
    ItemType kind;
    int value;             // promised
    int credited = 0;
    int icons = 0;
    int landed = 0;
    std::function<void()> callBack;
    vx::Ref<vx::GameObject> badge;
  };
  void StartIcons(int id);
  void Land(int id, vx::GameObject* icon);
  void Credit(ItemType kind, int amount);
  void Finish(int id);
  Flight* FlightOf(int id);
  vx::GameObject* TakeIcon();
  vx::GameObject* TakeBadge();
  vx::Vec2 TargetOf(ItemType kind) const;
  vx::Vec2 BadgePoint() const;
  vx::GameObject* Layer();
  const std::string& SpriteOf(ItemType kind) const;

  std::vector<Flight> flights_;
  std::vector<vx::Ref<vx::GameObject>> iconQueue_, badgeQueue_;
  int nextId_ = 1;
};
