/*
 * Runs the start-up of the remote settings and fronts the ad operations. Awake fills the live
 * records from the scene's, Start asks for the dependency check, and its answer registers the
 * defaults and begins the fetch. The WaitFetch routine watches IsFetchCompleted, which an answer
 * or a passed deadline sets, and then applies the remote values and initialises the ads. Outside
 * completions arrive through the queue that Update drains, so the sequence moves only while frames
 * run. Rewarded videos share one stored callback, which also marks a video as under way.
 */
#include "services/api.h"

#include "platform/wall_clock.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/event_dispatcher.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/remote_config_service.h"
#include "platform/settings_store.h"
#include "core/game_config.h"
#include "platform/services/url_opener.h"
#include "services/analytics_service.h"
#include "services/dialog.h"
#include "services/loading_overlay.h"
#include "services/toast_mgr.h"

VX_REGISTER_COMPONENT(API)

namespace {

constexpr const char* kStoreDetails = "https://play.google.com/store/apps/details?id=";

void ApiDebug(const std::string& text) { vx::Log::Info("Tag Talvero log " + text); }

vx::SettingsStore& Store() { return vx::SettingsStore::Current(); }

std::time_t Now() { return vx::WallClock::Now(); }

std::string DateText(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// Reads back what DateText writes, in the same local time zone. Trailing text is refused, and
// tm_isdst of -1 makes mktime work out daylight saving for that date itself. The result is false
// when either step fails, and out is then not to be used.
bool ParseDate(const std::string& text, std::time_t& out) {
  std::tm tm{};
  const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
  if (!end || *end) return false;
  tm.tm_isdst = -1;
  out = std::mktime(&tm);
  return out != std::time_t(-1);
}

template <class R>
void ParseSceneRecord(const std::map<std::string, std::string>& texts, const char* name, R& out) {
  auto it = texts.find(name);
  // A record the scene leaves empty is no error: out keeps the values its type was built with, and
  // nothing is logged.
  if (it == texts.end() || it->second.empty()) return;
  std::string error;
  if (!RemoteJson::FromJson(it->second, out, name, error))
    vx::Log::Warning(std::string("API field '") + name + "': " + error + "; keeping its built-in defaults");
}

}  // namespace

API::API() {
  // Creates the keys up front, because Fields offers the visitor just the entries this map already
  // holds. A new scene record needs its name here and a parse call in Awake.
  for (const char* n : {"AndroidApiInfor", "bannerConfigDF", "gameRemoteDF", "skinShopRemoteDF", "levelRemoteDF",
                        "levelConfigDF"})
    sceneRecords_[n];
}

API::~API() = default;

void API::Fields(vx::FieldVisitor& f) {
  f("Prefix", Prefix);
  f("androidVersionCode", androidVersionCode);
  f("DisableAdsFake", DisableAdsFake);
  f("loadingObj", loadingObj);
  for (auto& [name, text] : sceneRecords_) f(name.c_str(), text);
}

void API::Awake() {
  // Every visit to the splash brings another API object that survives loads; the object goes
  // with its duplicate, or each visit would leave one more behind.
  if (!CheckInstance()) {
    vx::Engine::Current().Destroy(&gameObject());
    return;
  }
  ParseSceneRecord(sceneRecords_, "AndroidApiInfor", AndroidApiInfor);
  ParseSceneRecord(sceneRecords_, "bannerConfigDF", bannerConfigDF);
  ParseSceneRecord(sceneRecords_, "gameRemoteDF", gameRemoteDF);
  ParseSceneRecord(sceneRecords_, "skinShopRemoteDF", skinShopRemoteDF);
  ParseSceneRecord(sceneRecords_, "levelRemoteDF", levelRemoteDF);
  ParseSceneRecord(sceneRecords_, "levelConfigDF", levelConfigDF);
  // Until the first apply step the live records are the scene's.
  ApiInfor = AndroidApiInfor;
  bannerConfig = bannerConfigDF;
  gameRemote = gameRemoteDF;
  skinShopRemote = skinShopRemoteDF;
  levelRemote = levelRemoteDF;
  levelConfig = levelConfigDF;
  // The manager gets ShowLoading as a callback, so it can put the loading overlay up and continue
  // with its next step once the overlay is gone.
  mediationManager = std::make_unique<AdMediationManager>(this, [this](std::function<void()> next) {
    ShowLoading(std::move(next));
  });
  if (!loadingObj) {
    vx::GameObject* o = vx::Engine::Current().CreateObject("Loading", &transform());
    o->AddComponent<AdLoadingOverlay>();
    loadingObj.Set(o);
  }
}

void API::Start() {
  vx::Engine::Current().DontDestroyOnLoad(&gameObject());
  vx::Log::Info("---------------------" + std::string(IsRemoveAds() ? "True" : "False"));
  SetLoadingVisible(false);
  vx::RemoteConfigService::Instance().CheckAndFixDependenciesAsync(
      [life = vx::Ref<API>(this)](vx::DependencyStatus status) {
        if (API* api = life.Get()) api->OnDependencies(status == vx::DependencyStatus::Available);
      });
  StartCoroutine(WaitFetch());
}

void API::Update() {
  // The outside services' completions land here, on the main thread.
  vx::MainThreadQueue::Drain();
  // Checked after the drain, so an answer already waiting in the queue wins over the deadline in
  // the same frame. There is no deadline until Fetch has set one.
  if (fetchDeadline_ && !IsFetchCompleted && std::chrono::steady_clock::now() > *fetchDeadline_) GiveUpFetch();
}

void API::GiveUpFetch() {
  // The splash waits no longer: the game goes on on the defaults, and an answer that comes later
  // is not applied (the apply step runs once).
  vx::Log::Warning("remote config " + vx::RemoteConfigService::Instance().source() + ": no answer within " +
                   std::to_string(int(FetchWaitSeconds())) + " s; remote records keep their defaults");
  // Ends the waiting and nothing more: WaitFetch sees the flag and still runs the apply step, so
  // the ads are initialised after a timeout too.
  IsFetchCompleted = true;
}

// One second more than the HTTP timeout, which leaves the request time to report its own failure
// first. A timeout of 10 s gives a wait of 11 s.
float API::FetchWaitSeconds() const { return vx::RemoteConfigService::Instance().httpTimeoutSeconds + 1.f; }

// When the dependencies fail no fetch begins and WaitFetch does not get past its first wait, so
// the second flag is what tells callers to stop waiting. The live records then stay the scene's.
bool API::RemoteSettled() { return isApplied || dependenciesFailed_; }

void API::OnDependencies(bool available) {
  if (!available) {
    dependenciesFailed_ = true;
    vx::Log::Error("Could not resolve all remote-settings dependencies: UnavailableOther");
    return;
  }
  CohortBookkeeping();
  // Before the fetch, so that the service already has a value for each key when the answer fails
  // or never comes.
  RegisterDefaults();
  Fetch();
  // No push-messaging stand-in delivers tokens or messages; the callbacks stay for whoever wants them.
}

void API::CohortBookkeeping() {
  int level = Store().GetInt("CurrentLevel", 1);
  // The text "0" stands for a first launch, as no date has been stored yet. That launch records
  // the version and the date and reports d0; later launches compare against both.
  if (Store().GetString("StartDay", "0") == "0") {
    Store().SetInt("StartVersion", GetVersionNumber());
    AnalyticsService::LogEvent("cohort_day", "d0", std::to_string(level));
    Store().SetString("StartDay", DateText(Now()));
    Store().SetInt("PlayedDay", 0);
    return;
  }
  // Days are counted only for players still on the version they started with; after an update no
  // more cohort events are sent.
  if (Store().GetInt("StartVersion", 0) != GetVersionNumber()) return;
  std::time_t start;
  if (!ParseDate(Store().GetString("StartDay", "0"), start)) {
    vx::Log::Warning("settings key 'StartDay' is not a date: '" + Store().GetString("StartDay", "0") + "'");
    return;
  }
  // Full 24-hour periods since the first launch, not calendar days: 23 hours later gives 0 and 49
  // hours later gives 2. PlayedDay then lets each day count go out once, and days without a launch
  // are skipped, so a return after three days sends d3 alone.
  int days = int(std::difftime(Now(), start) / 86400.0);
  if (Store().GetInt("PlayedDay", 0) < days) {
    Store().SetInt("PlayedDay", days);
    AnalyticsService::LogEvent("cohort_day", "d" + std::to_string(days), std::to_string(level));
  }
}

void API::RegisterDefaults() {
  std::map<std::string, std::string> defaults;
  defaults[ApiInforKey()] = RemoteJson::ToJson(AndroidApiInfor);
  defaults["game_remote"] = RemoteJson::ToJson(gameRemoteDF);
  defaults["Using_Banner_Android"] = RemoteJson::ToJson(bannerConfigDF);
  defaults["new_shop_remote"] = RemoteJson::ToJson(skinShopRemoteDF);
  defaults["level_remote"] = RemoteJson::ToJson(levelRemoteDF);
  defaults["level_config_v117"] = RemoteJson::ToJson(levelConfigDF);
  // Run after the built-in records are in the map, so a callback can add its own keys or replace
  // one of these.
  for (auto& cb : OnSetDefault())
    if (cb) cb(defaults);
  vx::RemoteConfigService::Instance().SetDefaultsAsync(std::move(defaults));
}

void API::Fetch() {
  ApiDebug("Fetching data...");
  vx::RemoteConfigService::Instance().FetchAsync(0, [life = vx::Ref<API>(this)](vx::FetchTaskState state) {
    API* api = life.Get();
    if (!api) return;
    auto& service = vx::RemoteConfigService::Instance();
    if (state == vx::FetchTaskState::Canceled) ApiDebug("Fetch canceled.");
    else if (state == vx::FetchTaskState::Faulted) ApiDebug("Fetch encountered an error.");
    else ApiDebug("Fetch completed successfully!");
    vx::ConfigInfo info = service.Info();
    // The task state above is only logged; this status decides whether the fetched values are
    // activated. In all three cases the flag below is set, so IsFetchCompleted means that waiting
    // is over, not that the fetch succeeded.
    switch (info.lastFetchStatus) {
      case vx::LastFetchStatus::Success:
        service.ActivateAsync();
        ApiDebug("Remote data loaded and ready (last fetch time " + info.fetchTime + ").");
        break;
      case vx::LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == vx::FetchFailureReason::Throttled)
          ApiDebug("Fetch throttled until " + info.throttledEndTime);
        else
          ApiDebug("Fetch failed for unknown reason");
        break;
      case vx::LastFetchStatus::Pending: ApiDebug("Latest Fetch call still pending."); break;
    }
    if (api->IsFetchCompleted) return;  // given up on: the game went on without it
    api->IsFetchCompleted = true;
  });
  fetchDeadline_ = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(int(FetchWaitSeconds() * 1000));
  // Headless frames are simulated time, the fetch runs in wall time: wait for it here, so that a
  // document gives the same run from a file and over the network.
  if (vx::Engine::Current().options().headless &&
      !vx::RemoteConfigService::Instance().WaitForFetch(FetchWaitSeconds()))
    GiveUpFetch();
}

vx::Routine API::WaitFetch() {
  co_await vx::WaitUntil([this] { return IsFetchCompleted; });
  // Activation is delivered on the next drain; the apply step reads on the frame after.
  co_await vx::NextFrame{};
  // These run before the apply step, so a callback that reads the live records here still sees the
  // scene's values.
  for (auto& cb : OnFetchCompleted())
    if (cb) cb();
  ApplyRemote();
}

template <class R>
void API::ApplyRecord(const std::string& key, R& live, const R& fallback, bool first) {
  std::string text = vx::RemoteConfigService::Instance().GetValue(key);
  std::erase(text, '\r');
  if (first) ApiDebug("Get data...");
  ApiDebug(key + " : " + text);
  // Reported when the text is empty, since FromJson is not called in that case.
  std::string error = "empty value";
  // Parsed into a separate record, so a text that fails halfway leaves no partial values in the
  // live one.
  R parsed;
  if (!text.empty() && RemoteJson::FromJson(text, parsed, key, error)) {
    live = std::move(parsed);
    return;
  }
  vx::Log::Warning("remote config key '" + key + "': " + error + "; keeping its default");
  live = fallback;
}

// The keys must match those in RegisterDefaults. The records come first, because the steps below
// and whoever sees isApplied through RemoteSettled read the live values.
void API::ApplyRemote() {
  ApplyRecord(ApiInforKey(), ApiInfor, AndroidApiInfor, true);
  ApplyRecord("Using_Banner_Android", bannerConfig, bannerConfigDF, false);
  ApplyRecord("game_remote", gameRemote, gameRemoteDF, false);
  ApplyRecord("new_shop_remote", skinShopRemote, skinShopRemoteDF, false);
  ApplyRecord("level_remote", levelRemote, levelRemoteDF, false);
  ApplyRecord("level_config_v117", levelConfig, levelConfigDF, false);
  isApplied = true;

  // A list of fewer than five skins is ignored and the current rescue defaults stay; from five on
  // it replaces them whole.
  if (gameRemote.RescueSkinList.size() >= 5) {
    for (int id : gameRemote.RescueSkinList) vx::Log::Info("Add: " + std::to_string(id));
    GameConfig::skinRescueDefaults() = gameRemote.RescueSkinList;
  }
  if (!isEditor) vx::Log::SetEcho(ApiInfor.IsEnableDebug);

  // Strictly greater: with a build code of 117 a remote 117 asks nothing and 118 opens the dialog.
  // The answer may come much later, so the button holds a Ref and checks it.
  if (ApiInfor.versionCode > androidVersionCode) {
    vx::Ref<API> self(this);
    if (Dialog* d = Dialog::Instance())
      d->Open("UPDATE", ApiInfor.whatNewVersion, "NO", "YES", [self] {
        if (API* api = self.Get()) api->OpenStorePage();
      }, nullptr);
  }
  mediationManager->Init(ApiInfor);
}

std::string API::StoreUrl(const std::string& bundleId) {
  std::string id = bundleId;
  // Accepts a full store address as well as a bare id by cutting the known prefix. What remains
  // must be letters, digits, dots or underscores, so "com.example.game" passes and
  // "com.example.game&x=1" gives "".
  if (id.rfind(kStoreDetails, 0) == 0) id = id.substr(std::string(kStoreDetails).size());
  // Only a plain application id goes into the address: the remote text must not pick the page.
  if (id.empty() || !std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
      }))
    return "";
  return kStoreDetails + id;
}

void API::OpenStorePage() {
  std::string url = StoreUrl(ApiInfor.BundleId);
  if (url.empty()) {
    vx::Log::Warning("remote config ApiInfor.BundleId is not an application id: '" + ApiInfor.BundleId + "'");
    return;
  }
  vx::UrlOpener::Open(url);
}

// Weights the parts by powers of ten from the right: "1.1.7" gives 7 + 10 + 100 = 117. Versions
// map to distinct numbers only while the parts after the first are single digits. An empty or
// non-numeric part counts as 0.
int API::VersionNumberOf(const std::string& version) {
  std::vector<std::string> parts{""};
  for (char c : version) {
    if (c == '.') parts.emplace_back();
    else parts.back() += c;
  }
  int sum = 0, weight = 1;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it, weight *= 10) sum += std::atoi(it->c_str()) * weight;
  return sum;
}

int API::GetVersionNumber() {
  // Worked out once per engine, with -1 meaning not yet; a later change of appVersion is not
  // picked up.
  if (sVersionNumber < 0) sVersionNumber = VersionNumberOf(appVersion);
  return sVersionNumber;
}

// ---------------- stored keys ----------------

bool API::IsRemoveAds() { return Store().GetInt("IsRemoveAds", 0) == 1; }
int API::rewardCount() { return Store().GetInt("rewardCount", 0); }
void API::SetRewardCount(int v) { Store().SetInt("rewardCount", v); }

// ---------------- ads ----------------

void API::ShowBanner(BannerPosition position) {
  // Worked out before the fake-ads branch, so development runs log a banner under the same
  // conditions that would show a real one.
  bool allowed = bannerConfig.useBanner && !IsRemoveAds() && AdMediationManager::HasNetwork();
  if (AdsFake()) {
    if (allowed) vx::Log::Info("Show Banner: " + std::to_string(int(position)));
    return;
  }
  if (!allowed) return;
  if (position == BannerPosition::Top) {
    if (bannerConfig.inGameBanner) mediationManager->ShowAdsBanner(BannerPosition::Top);
    if (bannerConfig.inArenaBanner) mediationManager->ShowAdsBanner(BannerPosition::Top);
  } else if (position == BannerPosition::Bottom) {
    if (bannerConfig.inUIBanner) mediationManager->ShowAdsBanner(BannerPosition::Bottom);
  }
}

void API::HideBanner() { mediationManager->HideAdsBanner(); }

void API::ShowFull(vx::Callback<void(bool)> onClosed) {
  // Bought ad removal stops interstitials and banners, but ShowReward does not look at it. On this
  // path and the fake one the callback runs before ShowFull returns.
  if (IsRemoveAds() || !ApiInfor.IsUseInterstitial || !AdMediationManager::HasNetwork()) {
    if (onClosed) onClosed(false);
    return;
  }
  if (AdsFake()) {
    if (onClosed) onClosed(false);
    vx::Log::Info("Show Inter");
    return;
  }
  mediationManager->ShowAdsInterstitial(std::move(onClosed));
}

void API::ShowReward(std::function<void(bool)> callBack) {
  // A second request while a video is under way gets its own "no"; the first keeps its answer.
  if (_onRewardSuccess || (mediationManager && mediationManager->fullScreenBusy)) {
    if (callBack) callBack(false);
    return;
  }
  // Stored before any outcome is known, because each branch below ends in OnRewardResult, which
  // takes the callback from here. While it is set, it also turns away a second request; with an
  // empty callback only the manager's busy flag does that.
  _onRewardSuccess = std::move(callBack);
  if (AdsFake()) {
    OnRewardResult(true);
    return;
  }
  if (!IsRewardLoaded()) {
    ToastMgr::Instance()->Show("Video Ads are unavailable at the moment");
    OnRewardResult(false);
    return;
  }
  mediationManager->ShowAdsReward([life = vx::Ref<API>(this)](bool ok) {
    if (API* api = life.Get()) api->OnRewardResult(ok);
  });
}

void API::OnRewardResult(bool result) {
  SetLoadingVisible(false);
  // Taken out before the call: the callback may start the next video (two in a row).
  auto cb = std::move(_onRewardSuccess);
  _onRewardSuccess = nullptr;
  if (result) {
    // The count goes up before the callback and UpdateData is posted after it, so the callback
    // sees the new count and listeners see what the callback granted. A failed video changes
    // neither.
    SetRewardCount(rewardCount() + 1);
    if (cb) cb(true);
    GameTool::EventDispatcher::PostEvent(EventID::UpdateData, this);
  } else if (cb) {
    cb(false);
  }
}

bool API::IsRewardLoaded() {
  if (!AdMediationManager::HasNetwork()) return false;
  if (isEditor) return true;
  return mediationManager->IsRewardAdAvailable();
}

void API::SetLoadingVisible(bool visible) {
  if (vx::GameObject* o = loadingObj.Get()) o->SetActive(visible);
}

void API::ShowLoading(std::function<void()> onClosed) {
  SetLoadingVisible(true);
  // The overlay is hidden before onClosed runs, so whatever follows does not start underneath it.
  // The waiting time comes from the live ApiInfor record.
  Invoke("ShowLoading", ApiInfor.TimeLoading, [this, onClosed = std::move(onClosed)] {
    SetLoadingVisible(false);
    if (onClosed) onClosed();
  }, true);
}

namespace {
// Held by the engine and not by the API object, so components can append before that object
// exists. The lists are walked once per start-up sequence, and an entry added after that point is
// not called by it.
struct ApiCallbackLists {
  API::FetchCompletedList fetchCompleted;
  API::SetDefaultList setDefault;
};
}  // namespace

API::FetchCompletedList& API::OnFetchCompleted() { return vx::Engine::Current().State<ApiCallbackLists>().fetchCompleted; }
API::SetDefaultList& API::OnSetDefault() { return vx::Engine::Current().State<ApiCallbackLists>().setDefault; }

void API::LogEvent(const std::string& name) { AnalyticsService::LogEvent(name); }
