// The one door to analytics and attribution: every screen sends its events through here.
#pragma once
#include "platform/per_engine.h"
#include <cstddef>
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

// One attribution event. Its token is issued by the attribution service for this app and is
// configuration: assets/analytics/attribution.json, name to token.
struct AttributionToken {
  const char* name;
  // The configured token; "" (with one warning naming the file and the name) when there is none.
  std::string value() const;
  operator std::string() const { return value(); }
};

struct AttributionEventToken {
  static constexpr AttributionToken inter_click{"inter_click"};
  static constexpr AttributionToken inter_impression{"inter_impression"};
  static constexpr AttributionToken reward_click{"reward_click"};
  static constexpr AttributionToken reward_completed{"reward_completed"};
  static constexpr AttributionToken reward_impression{"reward_impression"};
  static constexpr AttributionToken lv5_completed{"lv5_completed"};
  static constexpr AttributionToken lv10_completed{"lv10_completed"};
  static constexpr AttributionToken lv15_completed{"lv15_completed"};
  static constexpr AttributionToken lv20_completed{"lv20_completed"};
  static constexpr AttributionToken lv25_completed{"lv25_completed"};
  static constexpr AttributionToken lv30_completed{"lv30_completed"};
  static constexpr AttributionToken lv1_completed{"lv1_completed"};
  static constexpr AttributionToken lv1_start{"lv1_start"};
  static constexpr AttributionToken first_open{"first_open"};
};

class AnalyticsService {
 public:
  // The placement of the last rewarded request, for its impression event.
  static inline vx::PerEngine<RewardID> rewardIDIP{RewardID::X2Bonus};

  // Room for that many more events in the session's lists (see the sink).
  static void MakeRoom(std::size_t events);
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
