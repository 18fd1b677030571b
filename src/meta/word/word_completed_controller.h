// The home screen's word-completed popup: the word just spelled, a treasure box to open for a
// weighted random reward (coins, hearts, magnet time, a skin or a sword), the offer to double it
// for a video and, after a sword, a second box for a video.
#pragma once
#include <string>
#include <vector>

#include "meta/rewards/rewarded_placement.h"
#include "platform/fields.h"
#include "platform/registry.h"

enum class TypeItem : int { COIN = 0, HEART = 1, MAGNET = 2, SKIN = 3, SKILL = 4, COINPACKCHEST = 5 };

struct ItemRewardConfig {
  float rate = 0;  // weight of the draw
  TypeItem typeItem = TypeItem::COIN;
  std::vector<int> valueReward;  // the possible amounts, or skin ids for SKIN
};

class WordCompletedController : public vx::Component {
 public:
  VX_TYPE_NAME("WordCompletedController")

  ItemRewardConfig typeItemReward;
  std::vector<ItemRewardConfig> listItemConfigs;
  std::string rewardsFile = "word/rewards.json";  // where listItemConfigs are read from
  vx::ObjectRef wordDisplayText;
  vx::ObjectRef adsRewardValueText, adsRewardItemImage;
  std::string iconHeart = "sprites/ui/icon_heart.svg";
  std::string iconCoin = "sprites/ui/icon_coin.svg";
  std::string iconMagnet = "sprites/ui/icon_magnet.svg";
  std::vector<int> listIdSkillAvailable;
  int valueReward = 0;
  int countShow = 0;
  vx::ObjectRef rewardCoin, rewardMagnet, rewardHeart, rewardSkill, rewardSkin;
  vx::ObjectRef rewardCoinText, rewardMagnetText, rewardHeartText;
  vx::ObjectRef openButton, openWithAdsButton, getWithAdsButton, noThanksButton;
  vx::ObjectRef boxSkeleton;  // SkeletonAnimation ("close" looped, "open" once) on a UIImage
  std::string boxClosedSprite = "sprites/word/box_closed.svg";
  std::string boxOpenSprite = "sprites/word/box_open.svg";

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Init();
  void GetReward();
  // The index of the drawn config (0 when the draw falls outside every weight).
  int RandomRateReward();
  void CheckButtonAfterRewardNormal();
  void OpenClick();
  void OpenWithAdsClick();
  void GetWithAdsClick();
  void NoThanksClick();

  // Reads a reward table; bad entries are one warning each, naming the file and the entry.
  static std::vector<ItemRewardConfig> LoadConfigs(const std::string& relativePath);
  // The kind the open box paid (COIN when a sword draw fell back to coins).
  TypeItem paidType() const { return paidType_; }

 private:
  void OpenBox();
  void ShowDisplay(const vx::ObjectRef& display, float y);
  void Close();
  RewardedGate gate_;
  bool opening_ = false;   // this box is opening or open
  bool rewarded_ = false;  // this box has paid
  bool doubled_ = false;   // this box's doubling was paid
  TypeItem paidType_ = TypeItem::COIN;
};
