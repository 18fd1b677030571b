// The rewarded placements, the stages of a rewarded request and the banner positions.
#pragma once

enum class RewardID : int {
  X2Bonus = 0,
  Revive,
  SkipInGame,
  SkipInHome,
  LiveInHome,
  CoinInHome,
  CoinInRequest,
  GetSkinInShop,
  GetSkinInNewSkin,
  LiveInGame,
  ClaimDailyX2,
  MagnetGame,
  TrySkinInHome,
  TrySkinInGame,
  TrySkinInShop,
  GetSkinInHome,
  ClaimSkinDaily,
  MagnetInHome,
  StartSpin,
  X2SpinReward,
  GetSkinSpin,
  AddAdsCount,
  OpenBoxLottery,
  StickClashUpgrade,
  X2CoinStickClashLose,
  GetRewardStickClashWin,
  TryWeaponInShop,
  OpenBoxAdsWordCompleted,
  X2RewardWordCompleted,
  GetMoreKeyChest,
  x2RewardArenaCompleted,
  TrySkinPopup,
  GetHintArena,
  SkipLevelArena,
  GetRewardArena,
  GetSwordInNewSword,
};
constexpr int kRewardIDCount = 36;
// The placement's name as sent to analytics ("X2Bonus"); "" for a value outside the list.
const char* RewardIDName(RewardID id);

enum class RewardType : int { Request = 0, Impression = 1, Completed = 2, Cancel = 3 };
const char* RewardTypeName(RewardType type);

enum class BannerPosition : int { Top = 0, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
