/*
 * Sits between the game and the ad service: starts it, keeps ads loading and answers a full-screen
 * request with a single true or false. Init wires the service's events to this object before
 * starting it, and the service's ready event then loads the enabled formats. A show request is
 * refused at once, or takes fullScreenBusy, goes through the loading cover to the service and is
 * answered when the ad is hidden or fails to display. Interstitials and rewarded videos share that
 * flag, so only one of them runs at a time. Game sound is off from display to close.
 */
#include "services/ad_mediation_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "core/event_dispatcher.h"
#include "platform/services/ad_network.h"
#include "services/analytics_service.h"

namespace {
vx::AdViewPosition Map(BannerPosition p) {
  switch (p) {
    case BannerPosition::Top: return vx::AdViewPosition::TopCenter;
    case BannerPosition::Bottom: return vx::AdViewPosition::BottomCenter;
    case BannerPosition::TopLeft: return vx::AdViewPosition::TopLeft;
    case BannerPosition::TopRight: return vx::AdViewPosition::TopRight;
    case BannerPosition::BottomLeft: return vx::AdViewPosition::BottomLeft;
    case BannerPosition::BottomRight: return vx::AdViewPosition::BottomRight;
    default: return vx::AdViewPosition::BottomCenter;
  }
}
}  // namespace

// showLoading is handed the step that shows the ad and has to run it: until then fullScreenBusy
// stays set and further full-screen requests get false.
AdMediationManager::AdMediationManager(vx::Component* host, std::function<void(std::function<void()>)> showLoading)
    : host_(host), showLoading_(std::move(showLoading)) {}

AdMediationManager::~AdMediationManager() {
  // Before Init none of the service's callbacks point here, so there is nothing to undo.
  if (!initialized || !vx::AdNetwork::Exists()) return;
  // The service outlives us: it must not call into a dead manager.
  vx::AdNetwork& n = vx::AdNetwork::Get();
  n.onSdkInitialized = nullptr;
  n.bannerEvents = {};
  n.interstitialEvents = {};
  n.rewardedEvents = {};
}

vx::AdNetwork& AdMediationManager::Net() const { return vx::AdNetwork::Get(); }
bool AdMediationManager::HasNetwork() { return vx::AdNetwork::hasNetwork; }

void AdMediationManager::SetGameVolume(float v) {
  if (vx::Engine::HasCurrent()) vx::Engine::Current().audio().SetListenerVolume(v);
}

float AdMediationManager::gameVolume() {
  return vx::Engine::HasCurrent() ? vx::Engine::Current().audio().listenerVolume() : 1.f;
}

// Doubles with each failure and stops growing at the sixth: 1 gives 2 s, 3 gives 8 s, 6 and above
// give 64 s.
float AdMediationManager::RetryDelay(int attempt) { return std::pow(2.f, float(std::min(6, attempt))); }

void AdMediationManager::Init(const ApiInfor& infor) {
  mApiInfor = infor;
  bannerID = infor.BannerId;
  interstitialID = infor.InterstitialId;
  rewardID = infor.RewardId;
  vx::AdNetwork& n = Net();
  n.bannerEvents.loaded = [this](const std::string& u) { OnBannerLoaded(u); };
  n.bannerEvents.loadFailed = [this](const std::string& u, int c) { OnBannerLoadFailed(u, c); };
  n.bannerEvents.clicked = [this](const std::string& u) { OnBannerClicked(u); };
  auto& i = n.interstitialEvents;
  i.loaded = [this](const std::string& u) { OnInterstitialLoaded(u); };
  i.loadFailed = [this](const std::string& u, int c) { OnInterstitialLoadFailed(u, c); };
  i.displayed = [this](const std::string& u) { OnInterstitialDisplayed(u); };
  i.clicked = [this](const std::string& u) { OnInterstitialClicked(u); };
  i.hidden = [this](const std::string& u) { OnInterstitialHidden(u); };
  i.displayFailed = [this](const std::string& u, int c) { OnInterstitialDisplayFailed(u, c); };
  auto& r = n.rewardedEvents;
  r.loaded = [this](const std::string& u) { OnRewardedLoaded(u); };
  r.loadFailed = [this](const std::string& u, int c) { OnRewardedLoadFailed(u, c); };
  r.displayed = [this](const std::string& u) { OnRewardedDisplayed(u); };
  r.clicked = [this](const std::string& u) { OnRewardedClicked(u); };
  r.hidden = [this](const std::string& u) { OnRewardedHidden(u); };
  r.displayFailed = [this](const std::string& u, int c) { OnRewardedDisplayFailed(u, c); };
  r.rewardReceived = [this](const std::string& u) { OnRewardReceived(u); };
  n.onSdkInitialized = [this] { OnSdkInitialized(); };
  // Set before the service starts, so a ready event fired from inside InitializeSdk already finds
  // the manager usable. It means wired and started, not that the service is ready or an ad has
  // loaded.
  initialized = true;
  n.SetSdkKey(infor.MediationSdkKey);
  n.InitializeSdk();
}

void AdMediationManager::OnSdkInitialized() {
  if (mApiInfor.isMuted) Net().SetMuted(true);
  LoadAds();
}

void AdMediationManager::LoadAds() {
  if (mApiInfor.IsUseBanner) {
    Net().SetBannerExtraParameter(bannerID, "adaptive_banner", isAdaptiveBanner);
    Net().CreateBanner(bannerID, Map(mBannerPosition));
    vx::Log::Info("Load banner " + bannerID);
  }
  if (mApiInfor.IsUseInterstitial) LoadInterstitial();
  if (mApiInfor.IsUseReward) LoadRewardVideoAds();
}

void AdMediationManager::LoadInterstitial() {
  vx::Log::Info("Load interstitial " + interstitialID);
  Net().LoadInterstitial(interstitialID);
}

void AdMediationManager::LoadRewardVideoAds() {
  vx::Log::Info("Load reward video " + rewardID);
  Net().LoadRewardedAd(rewardID);
}

// ---------------- banner ----------------

void AdMediationManager::SetBannerPosition(BannerPosition position) {
  // Kept even before Init, so that the banner is later created at the last position asked for.
  mBannerPosition = position;
  if (initialized) Net().UpdateBannerPosition(bannerID, Map(position));
}

void AdMediationManager::ShowAdsBanner(BannerPosition position) {
  SetBannerPosition(position);
  if (initialized) {
    Net().SetBannerExtraParameter(bannerID, "adaptive_banner", isAdaptiveBanner);
    Net().ShowBanner(bannerID);
  }
  // Posted even when the service was not started: it says that a banner was asked for, not that
  // one is on screen.
  GameTool::EventDispatcher::PostEvent(EventID::BannerShowing, host_.Get(), std::any(true));
  vx::Log::Info("ShowAdsBanner" + bannerID);
}

void AdMediationManager::HideAdsBanner() {
  GameTool::EventDispatcher::PostEvent(EventID::BannerShowing, host_.Get(), std::any(false));
  if (initialized) Net().HideBanner(bannerID);
  vx::Log::Info("HideAdsBanner" + bannerID);
}

void AdMediationManager::OnBannerLoaded(const std::string&) {}

void AdMediationManager::OnBannerLoadFailed(const std::string&, int) {
  Net().SetBannerExtraParameter(bannerID, "adaptive_banner", isAdaptiveBanner);
  Net().CreateBanner(bannerID, Map(mBannerPosition));
}

void AdMediationManager::OnBannerClicked(const std::string&) {}

// ---------------- interstitial ----------------

bool AdMediationManager::CanShowFull() {
  // The first call passes whatever the interval and uses that pass up, so merely asking can change
  // the answer to the next call.
  if (!startAds) {
    startAds = true;
    return true;
  }
  // Counts game time from the last display: with an interval of 30 and an ad displayed at 100, a
  // request at 120 is refused and one at 130 allowed.
  return vx::Time::time - _lastTimeShowInterstitial >= float(mApiInfor.InterstitialInterval);
}

bool AdMediationManager::IsInterstitialAdAvailable() {
  if (!initialized || interstitialID.empty()) return false;
  if (!Net().IsInterstitialReady(interstitialID)) return false;
  // Asked last, so that the one free pass is not spent while no interstitial is ready.
  return CanShowFull();
}

void AdMediationManager::ShowAdsInterstitial(vx::Callback<void(bool)> onClosed) {
  // One full-screen ad at a time: a request while one loads or shows gets its own "no" and
  // leaves the one under way to answer its own caller.
  if (fullScreenBusy) {
    if (onClosed) onClosed(false);
    return;
  }
  if (!IsInterstitialAdAvailable()) {
    if (onClosed) onClosed(false);
    // Also reached when only the interval refused. The load prepares for a later request, since
    // this caller already has its answer.
    if (initialized) LoadInterstitial();
    return;
  }
  // Taken before the loading cover runs, so a second request made during the cover is refused and
  // cannot replace this caller's handler.
  fullScreenBusy = true;
  mInterstitialAdCallback = std::move(onClosed);
  showLoading_([this] {
    LoadInterstitial();
    Net().ShowInterstitial(interstitialID);
  });
}

void AdMediationManager::ReportInterstitial(bool shown) {
  // The flag and the stored handler are cleared before the call, since the caller may ask for
  // another ad from inside it; clearing them afterwards would wipe the new request's state.
  fullScreenBusy = false;
  auto cb = std::move(mInterstitialAdCallback);
  mInterstitialAdCallback = nullptr;
  if (cb) cb(shown);
}

void AdMediationManager::OnInterstitialLoaded(const std::string&) { retryAttempt = 0; }

void AdMediationManager::OnInterstitialLoadFailed(const std::string&, int errorCode) {
  // Counted up before the delay is worked out, so the first failure waits 2 s and the second 4 s;
  // a successful load starts the count again.
  ++retryAttempt;
  float delay = RetryDelay(retryAttempt);
  vx::Log::Info("Interstitial load failed (" + std::to_string(errorCode) + "), retry in " +
                std::to_string(int(delay)) + " s");
  if (vx::Component* h = host_.Get()) h->Invoke("LoadInterstitial", delay, [this] { LoadInterstitial(); });
}

void AdMediationManager::OnInterstitialDisplayed(const std::string&) {
  // Spacing runs from the moment the ad appears; one that fails to display leaves the time
  // unchanged.
  _lastTimeShowInterstitial = vx::Time::time;
  AnalyticsService::LogEvent("Inter_Impression");
  AnalyticsService::LogEvent("Ads_Impression");
  AnalyticsService::TrackAttributionEvent(AttributionEventToken::inter_impression);
  SetGameVolume(0);
}

void AdMediationManager::OnInterstitialClicked(const std::string&) {
  AnalyticsService::LogEvent("Inter_Click");
  AnalyticsService::LogEvent("Ads_Click");
  AnalyticsService::TrackAttributionEvent(AttributionEventToken::inter_click);
}

void AdMediationManager::OnInterstitialHidden(const std::string&) {
  SetGameVolume(1);
  // Forgotten as it answers: the next hidden event must not answer this caller a second time.
  ReportInterstitial(true);
  LoadInterstitial();
}

void AdMediationManager::OnInterstitialDisplayFailed(const std::string&, int) {
  LoadInterstitial();
  SetGameVolume(1);
  ReportInterstitial(false);
}

// ---------------- rewarded ----------------

bool AdMediationManager::IsRewardAdAvailable() const {
  return initialized && !rewardID.empty() && Net().IsRewardedAdReady(rewardID);
}

void AdMediationManager::ReportReward(bool result) {
  // Each show answers once: the handler is forgotten as it reports, so a later load failure
  // cannot take back a reward that was already granted.
  fullScreenBusy = false;
  auto cb = std::move(mRewardedAdCallback);
  // A moved-from std::function holds an unspecified value, so it is emptied explicitly.
  mRewardedAdCallback = nullptr;
  if (cb) cb(result);
}

void AdMediationManager::ShowAdsReward(std::function<void(bool)> onResult) {
  if (fullScreenBusy) {
    if (onResult) onResult(false);
    return;
  }
  if (!IsRewardAdAvailable()) {
    if (onResult) onResult(false);
    return;
  }
  // Cleared for each show, or a reward earned in an earlier video would count for this one.
  mHaveRewarded = false;
  fullScreenBusy = true;
  mRewardedAdCallback = std::move(onResult);
  showLoading_([this] {
    LoadRewardVideoAds();
    // Set before the call, so that a display failure reported from inside ShowRewardedAd can clear
    // it and have the last word.
    rewardShowing = true;
    Net().ShowRewardedAd(rewardID);
  });
}

void AdMediationManager::OnRewardedLoaded(const std::string&) {}

void AdMediationManager::OnRewardedLoadFailed(const std::string&, int) {
  // A handler is only held while a video is under way, and a failed reload asked for then is about
  // the next video, never the one being shown: it answers nobody.
  LoadRewardVideoAds();
}

void AdMediationManager::OnRewardedDisplayed(const std::string&) {
  AnalyticsService::TrackAttributionEvent(AttributionEventToken::reward_impression);
  AnalyticsService::LogEvent("Reward_Impression");
  AnalyticsService::LogEvent("Ads_Impression");
  AnalyticsService::RewardVideoImpression();
  SetGameVolume(0);
  LoadRewardVideoAds();
}

void AdMediationManager::OnRewardedClicked(const std::string&) {
  AnalyticsService::TrackAttributionEvent(AttributionEventToken::reward_click);
  AnalyticsService::LogEvent("Reward_Click");
  AnalyticsService::LogEvent("Ads_Click");
}

void AdMediationManager::OnRewardedHidden(const std::string&) {
  LoadRewardVideoAds();
  SetGameVolume(1);
  rewardShowing = false;
  // The answer is read here, so the reward event has to arrive before the hidden one; a video
  // closed before its reward answers false.
  ReportReward(mHaveRewarded);
}

void AdMediationManager::OnRewardedDisplayFailed(const std::string&, int) {
  rewardShowing = false;
  LoadRewardVideoAds();
  SetGameVolume(1);
  ReportReward(false);
}

void AdMediationManager::OnRewardReceived(const std::string&) {
  AnalyticsService::TrackAttributionEvent(AttributionEventToken::reward_completed);
  AnalyticsService::LogEvent("Reward_Completed");
  // Only noted here; the caller hears of it when the video closes, with the sound back on.
  mHaveRewarded = true;
}
