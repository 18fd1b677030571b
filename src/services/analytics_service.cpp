/*
 * Turns game events into calls on the shared analytics sink, many of them echoed to the log. Enum
 * values become text through name tables and go out as an event name with one parameter.
 * Attribution takes a second path: a token's name is looked up in a table read from a JSON asset,
 * and TrackAttributionEvent drops an empty result. Rewarded-ad events share one stored placement,
 * so a request has to be reported before its impression.
 */
#include "services/analytics_service.h"

#include <fstream>
#include <map>

#include "platform/engine.h"
#include "platform/json_limits.h"
#include "platform/log.h"
#include "platform/services/analytics_sink.h"

namespace {
// Indexed by the value of ChannelID, so the order must follow the enum: PausePopup is 3 and picks
// the fourth entry. A value past the end of the table is reported as an empty string.
constexpr const char* kChannelNames[] = {"RevivePopup", "Home",        "Game",         "PausePopup", "SkinShop",
                                         "DailyReward", "RequestCoin", "ShopPopup",    "SpinPopup",  "PersonalShop",
                                         "LotteryPopup", "StickClash", "ChestPopup",   "SpecialSkin"};
// Ordered like ButtonID. With the size fixed by kButtonIDCount, one name too many does not
// compile, while one too few leaves a null pointer in the last slot, which NameOf would hand on.
constexpr const char* kButtonNames[kButtonIDCount] = {
    "SpecialPack", "GetSkinInNewSkin", "PlayGame", "TapToPlay", "SelectSkin", "ClosePopup", "RequestRandom",
    "StartRandom", "BuyPremium", "X2Bonus", "Revive", "SkipInGame", "SkipInHome", "LiveInHome", "CoinInHome",
    "CoinInRequest", "GetSkinInShop", "LiveInGame", "MagnetGame", "TrySkinInHome", "TrySkinInShop", "GetSkinInHome",
    "ClaimSkinDaily", "SkinButton", "ShopButton", "BuyRemoveAdsAndCoins", "BuyRemoveAdsAndHeart", "BuySubsciption",
    "BuyRemoveAds", "BuySpecial", "ClaimDaily", "ClaimDailyX2", "ClaimDailySkin", "DenyRate", "YesRate", "PauseGame",
    "GoHome", "Replay", "CloseNewSkinPopup", "MagnetInHome", "SpinIcon", "StartSpin", "X2SpinReward", "GetSkinSpin",
    "DenyRewardSpin", "GetSkinProgres", "IncreaseAds", "PersonalSkin", "OpenBoxLottery", "StickClash",
    "FightStickClash", "UpgradeWithCoin", "UpgradeWithAds", "GetRewardInWinPopup", "X2RewardInFailedPopup",
    "SelectLevel", "GetMoreKeyChest", "TrySkinPopup", "GetSwordInNewSword"};
constexpr const char* kSkinTypeNames[] = {"Try", "TrySkinPopup", "Get", "Use", "Buy", "GetProgress"};

// N is deduced from the table, so the bound follows its length. With the six skin type names,
// index 5 is the last valid one and 6 or -1 gives "".
template <size_t N>
const char* NameOf(const char* const (&names)[N], int i) {
  return i >= 0 && i < int(N) ? names[i] : "";
}
}  // namespace

const char* ChannelIDName(ChannelID id) { return NameOf(kChannelNames, int(id)); }
const char* ButtonIDName(ButtonID id) { return NameOf(kButtonNames, int(id)); }
const char* SkinTypeName(SkinType type) { return NameOf(kSkinTypeNames, int(type)); }

void AnalyticsService::MakeRoom(std::size_t events) { vx::AnalyticsSink::MakeRoom(events); }

void AnalyticsService::LogEvent(const std::string& eventName) {
  vx::Log::Info(eventName);
  vx::AnalyticsSink::LogEvent(eventName);
}

void AnalyticsService::LogEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& paramValue) {
  vx::Log::Info("Log Event: " + eventName + "- ParamName: " + paramName + "- ParamValue : " + paramValue);
  vx::AnalyticsSink::LogEvent(eventName, paramName, paramValue);
}

void AnalyticsService::RewardVideoAd(RewardType type, RewardID id) {
  // A request sends nothing. It only remembers the placement, because RewardVideoImpression gets
  // no id of its own; before the first request that placement is X2Bonus.
  if (type == RewardType::Request) {
    rewardIDIP = id;
    return;
  }
  vx::AnalyticsSink::LogEvent("RewardVideoAd", RewardTypeName(type), RewardIDName(id));
}

void AnalyticsService::RewardVideoImpression() {
  vx::AnalyticsSink::LogEvent("RewardVideoAd", "Impression", RewardIDName(rewardIDIP));
}

void AnalyticsService::ButtonClick(ChannelID channel, ButtonID button) {
  vx::Log::Info(std::string("ChanelFollow - ChannelID: ") + ChannelIDName(channel) + " - ButtonID: " +
                ButtonIDName(button));
  // The channel takes the place of the parameter name and the button that of the value: the
  // remove-ads button of the shop goes out as ChannelFollow, ShopPopup, BuyRemoveAds.
  vx::AnalyticsSink::LogEvent("ChannelFollow", ChannelIDName(channel), ButtonIDName(button));
}

void AnalyticsService::SkinTracking(SkinType type, int skinID) {
  vx::Log::Info(std::string("SkinTracking:   SkinType:") + SkinTypeName(type) + "   idSkin:" + std::to_string(skinID));
  vx::AnalyticsSink::LogEvent("SkinTracking", SkinTypeName(type), std::to_string(skinID));
}

void AnalyticsService::WeaponTracking(SkinType type, int weaponID) {
  vx::Log::Info(std::string("WeaponTracking:   WeaponType:") + SkinTypeName(type) + "   idWeapon:" +
                std::to_string(weaponID));
  vx::AnalyticsSink::LogEvent("WeaponTracking", SkinTypeName(type), std::to_string(weaponID));
}

namespace {
// The tokens of the running engine, read from the assets on first use.
struct AttributionTokens {
  bool loaded = false;
  std::string path;
  std::map<std::string, std::string> byName;
  std::map<std::string, bool> warned;
};

AttributionTokens& Tokens() {
  AttributionTokens& t = vx::Engine::Current().State<AttributionTokens>();
  if (t.loaded) return t;
  // Set before the read, so a missing or broken file is tried and warned about once per engine and
  // not at each lookup.
  t.loaded = true;
  t.path = vx::Engine::Current().AssetPath("analytics/attribution.json");
  std::ifstream in(t.path);
  nlohmann::json doc;
  std::string error;
  if (!in || !vx::ParseJson(in, doc, error) || !doc.is_object()) {
    vx::Log::Warning(t.path + ": no attribution tokens (" + (error.empty() ? "missing or not an object" : error) +
                     "); attribution events are not sent");
    return t;
  }
  for (auto& [name, value] : doc.items()) {
    if (name == "comment") continue;
    // The character loop runs only over a string of the right length. "abc123" is kept, "abc12"
    // and "Abc123" are refused, and a refused entry does not stop the ones after it.
    bool ok = value.is_string() && value.get<std::string>().size() == 6;
    for (char c : ok ? value.get<std::string>() : std::string())
      ok = ok && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    if (!ok) {
      vx::Log::Warning(t.path + ": token '" + name + "' is not six lower-case letters or digits; it is not sent");
      continue;
    }
    t.byName[name] = value.get<std::string>();
  }
  return t;
}
}  // namespace

std::string AttributionToken::value() const {
  AttributionTokens& t = Tokens();
  auto it = t.byName.find(name);
  if (it != t.byName.end()) return it->second;
  // The lookup creates a false entry for a new name, so each unknown name is logged once per
  // engine.
  if (!t.warned[name]) vx::Log::Warning(t.path + ": no token for attribution event '" + name + "'");
  t.warned[name] = true;
  return "";
}

void AnalyticsService::TrackAttributionEvent(const std::string& eventToken) {
  if (eventToken.empty()) return;  // not configured: already warned
  vx::Log::Info(eventToken);
  vx::AnalyticsSink::TrackAttribution(eventToken);
}

void AnalyticsService::AdsDisplay(RewardID, ChannelID) {}
