// The thin wrapper over the ad-mediation service: loads, retries, spaces and shows the ads and
// turns the service's events into one yes-or-no answer per show.
#pragma once
#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/lifetime.h"
#include "services/remote_records.h"
#include "services/reward_id.h"

namespace vx {
class AdNetwork;
}

class AdMediationManager {
 public:
  // host runs the timed load retries (game clock); showLoading covers the screen before a full-screen ad.
  AdMediationManager(vx::Component* host, std::function<void(std::function<void()>)> showLoading);
  ~AdMediationManager();
  AdMediationManager(const AdMediationManager&) = delete;

  std::string bannerID, interstitialID, rewardID;
  ApiInfor mApiInfor;
  vx::Callback<void(bool)> mInterstitialAdCallback;
  std::function<void(bool)> mRewardedAdCallback;
  BannerPosition mBannerPosition = BannerPosition::Bottom;
  std::string isAdaptiveBanner = "false";
  float _lastTimeShowInterstitial = 0;
  bool startAds = false;
  int retryAttempt = 0;
  bool mHaveRewarded = false;
  bool initialized = false;    // Init ran: events are wired and the service was started
  bool rewardShowing = false;  // a rewarded video was put on screen and has not closed yet
  bool fullScreenBusy = false; // a full-screen ad was accepted and has not answered yet

  void Init(const ApiInfor& infor);
  void LoadAds();
  void LoadInterstitial();
  void LoadRewardVideoAds();
  void SetBannerPosition(BannerPosition position);
  void ShowAdsBanner(BannerPosition position);
  void HideAdsBanner();
  bool CanShowFull();
  bool IsInterstitialAdAvailable();
  void ShowAdsInterstitial(vx::Callback<void(bool)> onClosed);
  bool IsRewardAdAvailable() const;
  void ShowAdsReward(std::function<void(bool)> onResult);

  // The service's events.
  void OnSdkInitialized();
  void OnBannerLoaded(const std::string& unit);
  void OnBannerLoadFailed(const std::string& unit, int errorCode);
  void OnBannerClicked(const std::string& unit);
  void OnInterstitialLoaded(const std::string& unit);
  void OnInterstitialLoadFailed(const std::string& unit, int errorCode);
  void OnInterstitialDisplayed(const std::string& unit);
  void OnInterstitialClicked(const std::string& unit);
  void OnInterstitialHidden(const std::string& unit);
  void OnInterstitialDisplayFailed(const std::string& unit, int errorCode);
  void OnRewardedLoaded(const std::string& unit);
  void OnRewardedLoadFailed(const std::string& unit, int errorCode);
  void OnRewardedDisplayed(const std::string& unit);
  void OnRewardedClicked(const std::string& unit);
  void OnRewardedHidden(const std::string& unit);
  void OnRewardedDisplayFailed(const std::string& unit, int errorCode);
  void OnRewardReceived(const std::string& unit);

  // "The device has network", as the service sees it.
  static bool HasNetwork();
  // The game's sound under a full-screen ad: the engine's listener volume (0 while the ad plays).
  static void SetGameVolume(float v);
  static float gameVolume();
  // Seconds before the next interstitial load after retryAttempt consecutive failures.
  static float RetryDelay(int retryAttempt);

 private:
  vx::AdNetwork& Net() const;
  void ReportReward(bool result);
  void ReportInterstitial(bool shown);
  vx::Ref<vx::Component> host_;
  std::function<void(std::function<void()>)> showLoading_;
};
