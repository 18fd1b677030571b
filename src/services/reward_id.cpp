/*
 * Maps the rewarded placements and request stages to their text names, giving an empty string for
 * values outside the enums.
 */
#include "services/reward_id.h"

namespace {
// The order must match RewardID, whose value is the index: Revive is 1 and reads the second entry.
// A new placement needs an entry here and a higher kRewardIDCount, since a short table would leave
// null pointers at its end.
constexpr const char* kRewardNames[kRewardIDCount] = {
    "X2Bonus", "Revive", "SkipInGame", "SkipInHome", "LiveInHome", "CoinInHome", "CoinInRequest",
    "GetSkinInShop", "GetSkinInNewSkin", "LiveInGame", "ClaimDailyX2", "MagnetGame", "TrySkinInHome",
    "TrySkinInGame", "TrySkinInShop", "GetSkinInHome", "ClaimSkinDaily", "MagnetInHome", "StartSpin",
    "X2SpinReward", "GetSkinSpin", "AddAdsCount", "OpenBoxLottery", "StickClashUpgrade", "X2CoinStickClashLose",
    "GetRewardStickClashWin", "TryWeaponInShop", "OpenBoxAdsWordCompleted", "X2RewardWordCompleted",
    "GetMoreKeyChest", "x2RewardArenaCompleted", "TrySkinPopup", "GetHintArena", "SkipLevelArena",
    "GetRewardArena", "GetSwordInNewSword",
};
}  // namespace

const char* RewardIDName(RewardID id) {
  int i = int(id);
  return i >= 0 && i < kRewardIDCount ? kRewardNames[i] : "";
}

const char* RewardTypeName(RewardType type) {
  switch (type) {
    case RewardType::Request: return "Request";
    case RewardType::Impression: return "Impression";
    case RewardType::Completed: return "Completed";
    case RewardType::Cancel: return "Cancel";
  }
  return "";
}
