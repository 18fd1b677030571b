// The lottery of the home screen: a row of closed boxes, one opened for free (or, once the first
// free box ever is taken and the remote switch says so, none), every further one for a video.
// A box holds coins, lives, magnet seconds or a skin drawn by weight from the prize table; some
// video openings hold the best prize instead, an unowned skin shown in the frame above the boxes.
#pragma once
#include <string>
#include <vector>

#include "core/singleton.h"
#include "meta/rewards/rewarded_placement.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"

enum class TypeItemLottery : int { COIN = 0, HEART = 1, MAGNET = 2, SKIN = 3 };

// One entry of the prize table.
struct ItemLotteryConfig {
  float rate = 0;  // the chance of this entry; the rates add up to at most 1
  TypeItemLottery typeItemLottery = TypeItemLottery::COIN;
  std::vector<int> valueReward;  // the amounts, one drawn uniformly; skin numbers for SKIN
};

// An entry of the prize table as the scene writes it: one object per entry, listed in order.
class ItemLotteryEntry : public vx::Component {
 public:
  VX_TYPE_NAME("ItemLotteryEntry")
  ItemLotteryConfig config;
  void Fields(vx::FieldVisitor& f) override {
    f("rate", config.rate);
    f.Enum("typeItemLottery", config.typeItemLottery, {"COIN", "HEART", "MAGNET", "SKIN"});
    f("valueReward", config.valueReward);
  }
};

class LotterySlotController;

class LotteryController : public SingletonComponent<LotteryController> {
 public:
  VX_TYPE_NAME("LotteryController")
  std::vector<vx::ObjectRef> listLottery;             // the boxes (LotterySlotController)
  std::vector<vx::ObjectRef> listItemLotteryConfigs;  // the prize table (ItemLotteryEntry), entry 3 the skins
  int maxOpenRewardTurn = 4;
  int currentOpenRewardTurn = 0;  // boxes opened since the panel was last set up
  vx::ObjectRef bestPrizeFrame, bestPrizeFrameMaskCharacter, bestPrizeFrameQuestionMark;
  vx::ObjectRef playerFire, playerIce;
  std::vector<int> listIdSkinBestPrize{10, 11, 6, 15, 8, 7};
  std::vector<int> listIdSkinBestPrizeAvailable;
  int idSkinBestPrize = -1;
  vx::ObjectRef closeButton;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // --- buttons ---
  void OpenBoxClick(LotterySlotController* slot);        // a box's video button
  void OpenBoxNormalClick(LotterySlotController* slot);  // a box's free button
  void CloseButtonClick();

  void Init();
  void SetOpenBoxReward(LotterySlotController* slot, bool isAds);
  // The index of the prize-table entry drawn for r in [0, 1).
  int RandomRateReward(float r) const;
  int RandomRateReward() const;
  bool CheckRewardSkin();
  void CheckListIDSkinBestPrizeAvailable();
  void CheckBestPrizeFrame();
  void SetUpWithAnotherBoxOpen();

  // Reads the prize table from its entries (a bad entry is one warning and never wins).
  void LoadPrizes();
  const std::vector<ItemLotteryConfig>& prizes() const { return prizes_; }
  std::vector<LotterySlotController*> slots() const;
  // Boxes may be opened (the panel is set up and no video is out).
  bool ready() const { return ready_ && !gate_.busy(); }
  // The free button is offered on this showing.
  bool FreeOffered() const;

 private:
  void SetSkin(int skinId);
  vx::Routine ShowBox();
  vx::Routine ShowBtn();
  void DelayActiveCloseButton();
  std::vector<ItemLotteryConfig> prizes_;
  RewardedGate gate_;
  bool ready_ = false;     // Init ran on this showing
  bool freeTaken_ = false;  // a free box was opened on this showing
  int showing_ = 0;        // counts showings, so a late answer cannot open a box of an earlier one
};

class LotterySlotController : public vx::Component {
 public:
  VX_TYPE_NAME("LotterySlotController")
  bool isOpen = false;
  TypeItemLottery typeItemLottery = TypeItemLottery::COIN;
  int valueItemLottery = 0;
  vx::ObjectRef textQuestionMark, openWithAdsButton, openNormalButton;
  vx::ObjectRef rewardCoin, rewardCoinValueText, rewardMagnet, rewardMagnetValueText, rewardHeart,
      rewardHeartValueText, rewardSkin, playerFire, playerIce;
  vx::ObjectRef boxSkeleton;  // SkeletonAnimation "close" / "open" (with its PrizeBoxView)
  std::string currentBoxAnimState;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OpenBox(TypeItemLottery type, int value);
  void CloseBox();
  void EnableAnimation();
  void SetBoxAnimation(const std::string& name, bool loop, float time = 0);
  void ShowNomal();     // the free and the video button
  void ShowAds();       // the video button, after the free one was taken
  void ShowOnlyAds();   // the video button only, for the whole showing
  void HideButtons();
  // Box, buttons and "?" out of sight until the box appears.
  void Conceal();
  void CheckWithAnotherBoxOpen(int turn);
  float GetTimeDurationBoxAnimation(const std::string& name);
  // The prize is drawn but not yet paid (the lid is still lifting).
  bool pending() const { return pending_; }

 private:
  vx::Routine WaitRewardToMove(int value);
  void SetSkinRewardAnimation(int skinId);
  void Grant();
  void ShowButtons(bool normal, bool ads);
  bool pending_ = false;
  vx::RoutineId reveal_ = 0;
};
