// The chest room the home screen opens for a player holding three or more chest keys: nine closed
// chests, one key each. Two best prizes are shown up front, an unowned sword and an unowned coin
// skin, and come out of the fourth and the seventh chest opened; every other chest gives coins,
// hearts or magnet time. Out of keys, a video gives three more.
#pragma once
#include <vector>

#include "core/singleton.h"
#include "meta/rewards/rewarded_placement.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"

class ChestItem;

class ChestCompleted : public SingletonComponent<ChestCompleted> {
 public:
  VX_TYPE_NAME("ChestCompleted")
  // Reward kinds a chest can hold.
  enum Kind { kCoin = 0, kHeart = 1, kMagnet = 2, kSkin = 3, kSword = 4 };

  std::vector<vx::ObjectRef> keysImage;  // three key icons
  vx::ObjectRef closeButton, getKeyButtonAds, chooseObject;
  vx::ObjectRef bestPrizeFrameSkin, noneSkin, bestPrizeFrameSkill, noneSkill, skillImage;
  vx::ObjectRef playerFire, playerIce;
  std::vector<vx::ObjectRef> chests;  // the nine ChestItem objects
  int skinIndex = -1;   // the best-prize skin, -1 for none
  int skillIndex = -1;  // the best-prize sword, -1 for none
  int openedCount = 0;
  std::vector<int> coinRewardValues{1000, 2000, 3000, 4000};
  std::vector<int> heartRewardValues{1, 2};
  std::vector<int> magnetRewardValues{5, 10, 15};

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;

  void OpenChestItem(ChestItem* chest);
  void GetKeyChest();
  void ClosePopup();
  // The kind the next opening gives, by how many were opened before it.
  int KindFor(int opened) const;
  std::vector<ChestItem*> items() const;

 private:
  void SetUp();
  void RefreshKeys();
  void ShowBestPrizes();
  int Pick(const std::vector<int>& values) const;
  RewardedGate gate_;
  bool setUp_ = false;
};

class ChestItem : public vx::Component {
 public:
  VX_TYPE_NAME("ChestItem")
  bool isOpened = false;
  vx::ObjectRef rewardObject;  // children 0 to 4: the coin, heart, magnet, skin and sword rewards
  vx::ObjectRef chestSkeleton;  // SkeletonAnimation "close" / "open" (with its PrizeBoxView)
  vx::ObjectRef swordImage, playerFire, playerIce;
  vx::ObjectRef button;  // what the player taps; the chest's own object when empty
  int kind = 0, value = 0;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Spends a key and opens the chest on the given reward; paid a second later (or when the room
  // goes first).
  void Open(int kind, int value);
  bool pending() const { return pending_; }

 private:
  vx::Routine Reveal();
  void Grant();
  vx::GameObject* Layer(int k) const;
  bool pending_ = false;
};
