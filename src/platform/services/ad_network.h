// The local stand-in for the ad-mediation service: banner, interstitial and rewarded units with
// the service's operations and events. Events are delivered from Update, on the main thread.
//
// It draws what a player would see (a banner strip, a full-screen interstitial whose close button
// appears after a few seconds, a rewarded video with a countdown that grants only when it runs
// out) on the overlay layer, and holds every pointer and key while a full-screen ad shows: its
// close button, Escape, Back or the controller's b close it. Headless, a show also ends by itself
// as AdNetwork::script() says.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/lifetime.h"
#include "platform/render/renderer.h"
#include "platform/registry.h"

namespace vx {

enum class AdViewPosition { TopCenter, BottomCenter, TopLeft, TopRight, BottomLeft, BottomRight };

// What the headless stand-in does; tests set it before they play.
struct AdScript {
  bool bannerLoadFails = false;
  bool interstitialLoadFails = false;
  bool rewardedLoadFails = false;
  bool displayFails = false;  // the next shows fail to display
  bool clickAd = false;       // the player taps the ad during the show
  bool closeRewardedEarly = false;
  float loadSeconds = 0.5f;   // real seconds from a load request to its answer
  float showSeconds = 1.f;    // real seconds a headless show lasts; 0: until the player closes it
};

struct AdUnitEvents {
  std::function<void(const std::string& unit)> loaded;
  std::function<void(const std::string& unit, int errorCode)> loadFailed;
  std::function<void(const std::string& unit)> displayed;
  std::function<void(const std::string& unit)> clicked;
  std::function<void(const std::string& unit)> hidden;
  std::function<void(const std::string& unit, int errorCode)> displayFailed;
  std::function<void(const std::string& unit)> rewardReceived;  // rewarded unit only
};

class AdNetwork : public Renderer {
 public:
  VX_TYPE_NAME("vx.AdNetwork")

  // The one stand-in of the running engine, made on first use on an object that survives scene changes.
  static AdNetwork& Get();
  static bool Exists();
  // "The device has network": without it every load fails. Read and set like a plain flag; it
  // belongs to the running engine (there must be one) and starts on.
  struct NetworkSwitch {
    operator bool() const;
    const NetworkSwitch& operator=(bool on) const;
  };
  static constexpr NetworkSwitch hasNetwork{};
  AdNetwork();
  // The running engine's script (there must be one); every engine starts on the default one.
  static AdScript& script();
  // Error codes of the stand-in.
  static constexpr int kNoNetwork = -1009, kNoFill = 204, kDisplayFailed = -23, kNotReady = -24;
  // Seconds before the interstitial's close button shows, and the rewarded countdown (headless
  // the countdown is the script's showSeconds when set).
  static constexpr float kInterstitialCloseDelay = 3.f, kRewardedSeconds = 5.f;

  // --- SDK ---
  void SetSdkKey(const std::string& key) { sdkKey_ = key; }
  std::function<void()> onSdkInitialized;
  void InitializeSdk();
  bool isInitialized() const { return initialized_; }
  void SetMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

  // --- banner ---
  AdUnitEvents bannerEvents;
  void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
  void CreateBanner(const std::string& unit, AdViewPosition position);
  void UpdateBannerPosition(const std::string& unit, AdViewPosition position);
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);
  // On screen: created, loaded, asked to show, and the device online.
  bool bannerVisible() const;
  AdViewPosition bannerPosition() const { return banner_.position; }
  int bannerCreateCount() const { return banner_.creates; }
  std::string bannerParameter(const std::string& key) const;

  // --- interstitial and rewarded ---
  AdUnitEvents interstitialEvents, rewardedEvents;
  void LoadInterstitial(const std::string& unit) { Load(inter_, unit); }
  bool IsInterstitialReady(const std::string& unit) const { return Ready(inter_, unit); }
  void ShowInterstitial(const std::string& unit) { Show(inter_, unit); }
  void LoadRewardedAd(const std::string& unit) { Load(reward_, unit); }
  bool IsRewardedAdReady(const std::string& unit) const { return Ready(reward_, unit); }
  void ShowRewardedAd(const std::string& unit) { Show(reward_, unit); }
  int interstitialLoadRequests() const { return inter_.loadRequests; }
  int rewardedLoadRequests() const { return reward_.loadRequests; }
  bool showingFullScreen() const { return inter_.showing || reward_.showing; }

  // The player's hand (also callable from tests): tap the close button (or press Back) or the ad.
  // An interstitial's close button answers only once it shows; a rewarded video closed before its
  // countdown ends grants nothing.
  void PressClose();
  void PressAd();
  // Where the close button sits, in reference pixels.
  static Vec2 ClosePosition();

  void Awake() override;
  void Update() override;
  void Draw(Canvas& canvas) override;
  void DrawBanner(Canvas& canvas);
  void OnDestroy() override;

 private:
  struct FullUnit {
    bool rewarded = false;
    std::string unit;
    bool loading = false, ready = false, showing = false, granted = false;
    float shownAt = 0;
    int loadRequests = 0;
    AdUnitEvents* events = nullptr;
  };
  struct Banner {
    std::string unit;
    bool created = false, loaded = false, loading = false, wanted = false;
    AdViewPosition position = AdViewPosition::BottomCenter;
    std::vector<std::pair<std::string, std::string>> params;
    int creates = 0;
  };
  struct Pending {
    float at;
    std::function<void()> fn;
  };

  void Load(FullUnit& u, const std::string& unit);
  bool Ready(const FullUnit& u, const std::string& unit) const;
  void Show(FullUnit& u, const std::string& unit);
  void Close(FullUnit& u);
  void Finish(FullUnit& u, bool watched);
  float RewardSeconds() const;
  void Later(float seconds, std::function<void()> fn);
  float Now() const;
  bool Headless() const;
  FullUnit* Showing();
  // Screen rectangles (reference pixels) of the banner, the close button and the ad body.
  void BannerRect(float& x, float& y, float& w, float& h) const;

  std::string sdkKey_;
  bool initialized_ = false, muted_ = false;
  Banner banner_;
  FullUnit inter_{false}, reward_{true};
  std::vector<Pending> pending_;
};

// The banner strip, drawn over the game's interface and under the loading cover and dialogs.
class AdBannerView : public Renderer {
 public:
  VX_TYPE_NAME("vx.AdBannerView")
  AdBannerView() { screenSpace = true; }
  void Draw(Canvas& canvas) override;
};

}  // namespace vx
