// The one door to analytics and attribution: every screen sends its events through here.
#pragma once
#include "platform/per_engine.h"
#include <string>

#include "services/reward_id.h"

enum class ChannelID : int {
  RevivePopup = 0,
  Home,
  Game,
  PausePopup,
  SkinShop,
  DailyReward,
  RequestCoin,
  ShopPopup,
  SpinPopup,
  PersonalShop,
  LotteryPopup,
  StickClash,
  ChestPopup,
  SpecialSkin,
};
const char* ChannelIDName(ChannelID id);

enum class ButtonID : int {
  SpecialPack = 0, GetSkinInNewSkin, PlayGame, TapToPlay, SelectSkin, ClosePopup, RequestRandom, StartRandom,
  BuyPremium, X2Bonus, Revive, SkipInGame, SkipInHome, LiveInHome, CoinInHome, CoinInRequest, GetSkinInShop,
  LiveInGame, MagnetGame, TrySkinInHome, TrySkinInShop, GetSkinInHome, ClaimSkinDaily, SkinButton, ShopButton,
  BuyRemoveAdsAndCoins, BuyRemoveAdsAndHeart, BuySubsciption, BuyRemoveAds, BuySpecial, ClaimDaily, ClaimDailyX2,
  ClaimDailySkin, DenyRate, YesRate, PauseGame, GoHome, Replay, CloseNewSkinPopup, MagnetInHome, SpinIcon,
  StartSpin, X2SpinReward, GetSkinSpin, DenyRewardSpin, GetSkinProgres, IncreaseAds, PersonalSkin, OpenBoxLottery,
  StickClash, FightStickClash, UpgradeWithCoin, UpgradeWithAds, GetRewardInWinPopup, X2RewardInFailedPopup,
  SelectLevel, GetMoreKeyChest, TrySkinPopup, GetSwordInNewSword,
};
constexpr int kButtonIDCount = 59;
const char* ButtonIDName(ButtonID id);

enum class SkinType : int { Try = 0, TrySkinPopup = 1, Get = 2, Use = 3, Buy = 4, GetProgress = 5 };
const char* SkinTypeName(SkinType type);

// The attribution service's tokens for this app (configuration issued by that service).
struct AttributionEventToken {
  static inline const std::string inter_click = "k3v9qa";
  static inline const std::string inter_impression = "p7d2xm";
  static inline const std::string reward_click = "h4n8tc";
  static inline const std::string reward_completed = "w2r6zb";
  static inline const std::string reward_impression = "m9f1ke";
  static inline const std::string lv5_completed = "c5s3ud";
  static inline const std::string lv10_completed = "j8y4ow";
  static inline const std::string lv15_completed = "t1g7hn";
  static inline const std::string lv20_completed = "b6q2lv";
  static inline const std::string lv25_completed = "x3e9ra";
  static inline const std::string lv30_completed = "f7u5pi";
  static inline const std::string lv1_completed = "n2w8cy";
  static inline const std::string lv1_start = "r4k6dj";
  static inline const std::string first_open = "z9a1mt";
};

class AnalyticsService {
 public:
  // The placement of the last rewarded request, for its impression event.
  static inline vx::PerEngine<RewardID> rewardIDIP{RewardID::X2Bonus};

  static void LogEvent(const std::string& eventName);
  static void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
  static void RewardVideoAd(RewardType type, RewardID id);
  static void RewardVideoImpression();
  static void ButtonClick(ChannelID channel, ButtonID button);
  static void SkinTracking(SkinType type, int skinID);
  static void WeaponTracking(SkinType type, int weaponID);
  static void TrackAttributionEvent(const std::string& eventToken);
  static void AdsDisplay(RewardID id, ChannelID channel);
};
