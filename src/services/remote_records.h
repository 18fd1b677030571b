// The records that the remote settings deliver as JSON text, with the built-in default of each
// member. Each record lists its members once in Visit; the JSON reading and writing use that list.
// A number comes with the range a designer would accept (for a list, the range of each entry):
// level numbers within the 50-level campaign, prices and amounts not negative, the loading cover
// at most a few seconds, so a stray value in the remote document cannot stall or break the game.
#pragma once
#include <string>
#include <vector>

struct GameRemote {
  std::vector<int> RescueSkinList{3, 1, 4, 6, 8};
  float MagnetTime = 90;
  float LevelShowInter = 2;
  float RandomCost = 10000;
  std::vector<int> RandomCostList{20000, 30000, 40000, 50000, 60000, 70000, 80000};
  float RequestCoinCount = 1500;
  float ArenaUpgradePrice = 3000;
  bool UseFreeSpin = true;
  bool UseAdsInGameMessage = true;
  bool FreeLotteryFirstTime = true;
  float ArenaHintWithCoinPrice = 10000;

  template <class V>
  void Visit(V& v) {
    v("RescueSkinList", RescueSkinList, 0, 99);
    v("MagnetTime", MagnetTime, 0, 3600);
    v("LevelShowInter", LevelShowInter, 0, 50);
    v("RandomCost", RandomCost, 0, 10000000);
    v("RandomCostList", RandomCostList, 0, 10000000);
    v("RequestCoinCount", RequestCoinCount, 0, 1000000);
    v("ArenaUpgradePrice", ArenaUpgradePrice, 0, 10000000);
    v("UseFreeSpin", UseFreeSpin);
    v("UseAdsInGameMessage", UseAdsInGameMessage);
    v("FreeLotteryFirstTime", FreeLotteryFirstTime);
    v("ArenaHintWithCoinPrice", ArenaHintWithCoinPrice, 0, 10000000);
  }
};

struct SkinShopRemote {
  bool isUsePersonalShop = true;
  bool isUseLevelShop = true;
  std::vector<int> skinIndex{6, 7, 8, 9, 10, 11, 15, 3, 13};
  std::vector<int> skinPercent{4, 3, 3, 5, 4, 4, 5, 6, 6};

  template <class V>
  void Visit(V& v) {
    v("isUsePersonalShop", isUsePersonalShop);
    v("isUseLevelShop", isUseLevelShop);
    v("skinIndex", skinIndex, 0, 99);
    v("skinPercent", skinPercent, 1, 100);
  }
};

struct LevelRemote {
  int MergeLevelMax = 0;
  int MinCoinShowDouble = 1000;
  bool AlwaysRevivePopup = false;

  template <class V>
  void Visit(V& v) {
    v("MergeLevelMax", MergeLevelMax, 0, 50);
    v("MinCoinShowDouble", MinCoinShowDouble, 0, 10000000);
    v("AlwaysRevivePopup", AlwaysRevivePopup);
  }
};

struct LevelConfigRemote {
  std::vector<int> ListLevel = DefaultList();

  static std::vector<int> DefaultList() {
    std::vector<int> v;
    for (int i = 1; i <= 50; ++i) v.push_back(i);
    return v;
  }
  template <class V>
  void Visit(V& v) {
    v("ListLevel", ListLevel, 1, 50);
  }
};

struct BannerConfig {
  bool inGameBanner = false;
  bool inUIBanner = false;
  bool inArenaBanner = false;
  bool useBanner = false;

  template <class V>
  void Visit(V& v) {
    v("inGameBanner", inGameBanner);
    v("inUIBanner", inUIBanner);
    v("inArenaBanner", inArenaBanner);
    v("useBanner", useBanner);
  }
};

struct ApiInfor {
  bool IsEnableDebug = false;
  int versionCode = 0;
  std::string whatNewVersion;
  std::string BundleId;
  std::string StoreLink;
  bool IsUseBanner = false;
  bool IsUseInterstitial = false;
  bool IsUseReward = false;
  std::string AppName;
  std::string AppId;
  std::string MediationSdkKey;
  bool isMuted = false;
  std::string BannerId;
  std::string InterstitialId;
  std::string RewardId;
  int InterstitialInterval = 60;
  float TimeLoading = 2;
  std::vector<int> listPercentageSpin{24, 23, 1, 20, 10, 1, 14, 7};
  std::vector<int> listValueSpin{1, 2000, 10000, 2, 5000, 10000, 4000, 4};
  std::vector<int> listTypeSpin{1, 0, 4, 1, 0, 3, 0, 1};
  int NumTryLoad = 0;
  std::vector<std::string> TestDevices;
  std::vector<std::string> KeyWords;
  int AdContentRating = 0;

  template <class V>
  void Visit(V& v) {
    v("IsEnableDebug", IsEnableDebug);
    v("versionCode", versionCode);
    v("whatNewVersion", whatNewVersion);
    v("BundleId", BundleId);
    v("StoreLink", StoreLink);
    v("IsUseBanner", IsUseBanner);
    v("IsUseInterstitial", IsUseInterstitial);
    v("IsUseReward", IsUseReward);
    v("AppName", AppName);
    v("AppId", AppId);
    v("MediationSdkKey", MediationSdkKey);
    v("isMuted", isMuted);
    v("BannerId", BannerId);
    v("InterstitialId", InterstitialId);
    v("RewardId", RewardId);
    v("InterstitialInterval", InterstitialInterval, 0, 3600);
    v("TimeLoading", TimeLoading, 0, 5);
    v("listPercentageSpin", listPercentageSpin, 0, 1000);
    v("listValueSpin", listValueSpin, 0, 10000000);
    v("listTypeSpin", listTypeSpin, 0, 20);
    v("NumTryLoad", NumTryLoad, 0, 100);
    v("TestDevices", TestDevices);
    v("KeyWords", KeyWords);
    v("AdContentRating", AdContentRating, 0, 10);
  }
};

namespace RemoteJson {

// One JSON object, one member per field, in the order the record lists them.
template <class R>
std::string ToJson(const R& record);

// Parses text into a fresh record. False (with the reason in error) when the text is not a JSON
// object; then out is left untouched. A member of the wrong type keeps its built-in default and
// gets one warning naming key and member; unknown members are accepted and ignored.
template <class R>
bool FromJson(const std::string& text, R& out, const std::string& key, std::string& error);

}  // namespace RemoteJson
