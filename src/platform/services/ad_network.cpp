/*
 * Simulates an ad network inside the engine: a banner, an interstitial and a rewarded video whose
 * loads, failures and clicks follow a script rather than a real service. Requests change state at
 * once, but their outcomes are queued with Later and reported from Update, so a game's handlers
 * for them run after the request has returned. A full-screen unit goes from Load to Ready to Show,
 * then through Finish and Close, which send the reward and the hidden event. Update also turns
 * taps and keys into PressAd or PressClose, and the Draw methods paint from the same state and
 * coordinates. The script, network switch and current instance are held per engine, outside the
 * component.
 */
#include "platform/services/ad_network.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui/ui_canvas.h"

namespace vx {

VX_REGISTER_COMPONENT(AdNetwork)
VX_REGISTER_COMPONENT(AdBannerView)

namespace {
// Layout, drawing and hit tests share these reference units. Pointer positions must go through
// UICanvas::WindowToReference before they are compared with them.
constexpr float kW = 1280, kH = 720;
constexpr float kBannerW = 728, kBannerH = 90;
constexpr Vec2 kClosePos{1200, 40};
constexpr float kCloseRadius = 26;
const Color kDim{0, 0, 0, 0.85f};
const Color kCard{0.96f, 0.95f, 0.9f, 1};
const Color kInk{0.15f, 0.15f, 0.2f, 1};
const Color kAccent{0.95f, 0.6f, 0.1f, 1};
}  // namespace

// Both full-screen units run through the same Load, Show and Finish code; this pointer decides
// whose handlers hear about it. It points into this object, so a copied AdNetwork would still
// report to the original's handlers.
AdNetwork::AdNetwork() {
  screenSpace = true;
  inter_.events = &interstitialEvents;
  reward_.events = &rewardedEvents;
}

void AdNetwork::Awake() {
  // Over every interface, the scene-change cover and the loading overlay.
  sortingLayerName = Engine::Current().project().OverlayLayer();
  sortingOrder = 50000000;
  // The banner sits over the game's interface but under the loading cover and dialogs.
  GameObject* banner = Engine::Current().CreateObject("[AdBanner]", &transform());
  auto* view = banner->AddComponent<AdBannerView>();
  // Takes the layer set above, so that within one layer the order numbers alone put the banner
  // (10000000) below the full-screen ad (50000000).
  view->sortingLayerName = sortingLayerName;
  view->sortingOrder = 10000000;
}

Vec2 AdNetwork::ClosePosition() { return kClosePos; }

namespace {
// What the stand-in keeps for its engine.
struct AdState {
  // Destroying the component clears only the instance; the script and the network switch keep
  // their values for the next one.
  AdScript script;
  bool hasNetwork = true;
  Ref<AdNetwork> instance;
};
AdState& Ads() { return Engine::Current().State<AdState>(); }
}  // namespace

AdNetwork::NetworkSwitch::operator bool() const { return Ads().hasNetwork; }
// Const because the switch holds no value itself: reads and writes go to the engine's state, so
// const methods can use it like a plain bool.
const AdNetwork::NetworkSwitch& AdNetwork::NetworkSwitch::operator=(bool on) const {
  Ads().hasNetwork = on;
  return *this;
}

AdScript& AdNetwork::script() { return Ads().script; }

// Creates the network on first use and again after the old one is destroyed. Use Exists to ask
// without creating.
AdNetwork& AdNetwork::Get() {
  AdState& s = Ads();
  if (AdNetwork* n = s.instance.Get()) return *n;
  Engine& e = Engine::Current();
  GameObject* o = e.CreateObject("[AdNetwork]");
  e.DontDestroyOnLoad(o);
  s.instance.Reset(o->AddComponent<AdNetwork>());
  return *s.instance.Get();
}

bool AdNetwork::Exists() { return Engine::HasCurrent() && Ads().instance.Get() != nullptr; }

// Destroyed in the middle of an ad, the component would otherwise stay on the modal stack and keep
// input from the game. The instance is cleared only if it is this one, so a stray second component
// can't unregister the real one.
void AdNetwork::OnDestroy() {
  Engine::Current().input().PopModal(this);
  if (Ads().instance.Get() == this) Ads().instance.Reset();
}

float AdNetwork::Now() const { return Time::realtimeSinceStartup; }
bool AdNetwork::Headless() const { return Engine::Current().options().headless; }

// Even a delay of 0 waits for an Update, so fn never runs inside the caller. The queue is a
// member, so callbacks capturing this or a member unit do not outlive them.
void AdNetwork::Later(float seconds, std::function<void()> fn) { pending_.push_back({Now() + seconds, std::move(fn)}); }

void AdNetwork::InitializeSdk() {
  Later(0, [this] {
    initialized_ = true;
    if (onSdkInitialized) onSdkInitialized();
  });
}

// ---------------- banner ----------------

void AdNetwork::SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
  // Before CreateBanner has named a unit, parameters for any unit are accepted; afterwards only
  // those for the current one.
  if (unit != banner_.unit && !banner_.unit.empty()) return;
  for (auto& [k, v] : banner_.params)
    if (k == key) {
      v = value;
      return;
    }
  banner_.params.emplace_back(key, value);
}

// An unset key and a key set to an empty value both give "".
std::string AdNetwork::bannerParameter(const std::string& key) const {
  for (auto& [k, v] : banner_.params)
    if (k == key) return v;
  return "";
}

void AdNetwork::CreateBanner(const std::string& unit, AdViewPosition position) {
  banner_.unit = unit;
  banner_.created = true;
  banner_.loaded = false;
  banner_.position = position;
  ++banner_.creates;
  // A call during a load updates the unit and position but starts no second request.
  if (banner_.loading) return;
  banner_.loading = true;
  Later(script().loadSeconds, [this, unit] {
    banner_.loading = false;
    // The banner's outcome is settled when the answer is due: with loadSeconds 2, a network
    // switched off after 1 s still fails this load.
    if (!hasNetwork || script().bannerLoadFails || unit.empty()) {
      if (bannerEvents.loadFailed) bannerEvents.loadFailed(unit, hasNetwork ? kNoFill : kNoNetwork);
      return;
    }
    banner_.loaded = true;
    if (bannerEvents.loaded) bannerEvents.loaded(unit);
  });
}

void AdNetwork::UpdateBannerPosition(const std::string& unit, AdViewPosition position) {
  if (unit == banner_.unit) banner_.position = position;
}
void AdNetwork::ShowBanner(const std::string& unit) {
  // May come before the load finishes; the banner then appears as soon as it has loaded.
  if (unit == banner_.unit) banner_.wanted = true;
}
void AdNetwork::HideBanner(const std::string& unit) {
  if (unit == banner_.unit) banner_.wanted = false;
}
// The network is part of the test, so a loaded banner vanishes while it is off and returns without
// a new load.
bool AdNetwork::bannerVisible() const { return banner_.created && banner_.loaded && banner_.wanted && hasNetwork; }

void AdNetwork::BannerRect(float& x, float& y, float& w, float& h) const {
  w = kBannerW;
  h = kBannerH;
  bool top = banner_.position == AdViewPosition::TopCenter || banner_.position == AdViewPosition::TopLeft ||
             banner_.position == AdViewPosition::TopRight;
  // y grows downwards. BottomRight gives x = 1280 - 728 = 552 and y = 720 - 90 = 630; a centred
  // banner has x = 276.
  y = top ? 0 : kH - h;
  switch (banner_.position) {
    case AdViewPosition::TopLeft:
    case AdViewPosition::BottomLeft: x = 0; break;
    case AdViewPosition::TopRight:
    case AdViewPosition::BottomRight: x = kW - w; break;
    default: x = (kW - w) / 2;
  }
}

// ---------------- full-screen units ----------------

void AdNetwork::Load(FullUnit& u, const std::string& unit) {
  // Counts calls, including those that start nothing because an ad is loading or ready.
  ++u.loadRequests;
  u.unit = unit;
  if (u.loading || u.ready) return;
  u.loading = true;
  // Unlike the banner, whether this load fails is settled at the request, not when the answer is
  // due.
  bool fails = !hasNetwork || unit.empty() || (u.rewarded ? script().rewardedLoadFails : script().interstitialLoadFails);
  Later(script().loadSeconds, [this, &u, unit, fails] {
    u.loading = false;
    if (fails) {
      if (u.events->loadFailed) u.events->loadFailed(unit, hasNetwork ? kNoFill : kNoNetwork);
      return;
    }
    u.ready = true;
    if (u.events->loaded) u.events->loaded(unit);
  });
}

bool AdNetwork::Ready(const FullUnit& u, const std::string& unit) const {
  return u.ready && !u.showing && unit == u.unit;
}

void AdNetwork::Show(FullUnit& u, const std::string& unit) {
  if (!Ready(u, unit) || showingFullScreen() || script().displayFails) {
    int code = script().displayFails ? kDisplayFailed : kNotReady;
    // A scripted display failure uses up the loaded ad, so another Load is needed. A plain
    // refusal, such as another ad being open, leaves it ready.
    if (script().displayFails) u.ready = false;
    Later(0, [this, &u, unit, code] {
      if (u.events->displayFailed) u.events->displayFailed(unit, code);
    });
    return;
  }
  // Set at once rather than with the queued displayed event, so a second Show in the same frame is
  // refused.
  u.ready = false;
  u.showing = true;
  u.granted = false;
  u.shownAt = Now();
  // Nothing below the ad answers a tap or a key while it shows.
  Engine::Current().input().PushModal(this);
  Later(0, [&u, unit] {
    if (u.events->displayed) u.events->displayed(unit);
  });
  // Headless runs close the ad by timer. With showSeconds 4, a scripted click comes at 2 s and the
  // close at 4 s, or at 2 s without a reward for closeRewardedEarly. With showSeconds 0 the ad
  // stays open until PressClose.
  if (!Headless()) return;
  float show = script().showSeconds;
  if (show <= 0) return;
  if (script().clickAd) Later(show / 2, [this] { PressAd(); });
  bool early = u.rewarded && script().closeRewardedEarly;
  Later(early ? show / 2 : show, [this, &u, early] {
    // Does nothing if PressClose has already ended the ad.
    if (u.showing) Finish(u, !early);
  });
}

AdNetwork::FullUnit* AdNetwork::Showing() {
  if (inter_.showing) return &inter_;
  if (reward_.showing) return &reward_;
  return nullptr;
}

void AdNetwork::PressAd() {
  // An open full-screen ad takes the click before the banner, which lies under it.
  if (FullUnit* u = Showing()) {
    if (u->events->clicked) u->events->clicked(u->unit);
  } else if (bannerVisible() && bannerEvents.clicked) {
    bannerEvents.clicked(banner_.unit);
  }
}

// In a headless run the scripted length replaces the normal countdown, so the reward falls due
// when the scripted close does.
float AdNetwork::RewardSeconds() const {
  return Headless() && script().showSeconds > 0 ? script().showSeconds : kRewardedSeconds;
}

void AdNetwork::PressClose() {
  FullUnit* u = Showing();
  if (!u) return;
  float watched = Now() - u->shownAt;
  if (!u->rewarded && watched < kInterstitialCloseDelay) return;  // no button yet
  // A rewarded video can be closed at any time, but pays only if watched to the end. The small
  // tolerance absorbs float rounding: 4.99995 s of a 5 s countdown counts as watched.
  Finish(*u, u->rewarded && watched + 1e-4f >= RewardSeconds());
}

void AdNetwork::Finish(FullUnit& u, bool watched) {
  // The rewarded video grants only once its countdown ran out.
  if (u.rewarded && !u.granted && watched) {
    u.granted = true;
    if (u.events->rewardReceived) u.events->rewardReceived(u.unit);
  }
  Close(u);
}

void AdNetwork::Close(FullUnit& u) {
  // The state and the modal entry are cleared before the event, so a hidden handler can call Show
  // for the next ad. Popping afterwards would take away that new ad's hold on input.
  u.showing = false;
  Engine::Current().input().PopModal(this);
  if (u.events->hidden) u.events->hidden(u.unit);
}

void AdNetwork::Update() {
  // Grant the rewarded video the moment its countdown ends, as a player would see it.
  if (reward_.showing && !reward_.granted && Now() - reward_.shownAt >= RewardSeconds()) {
    reward_.granted = true;
    if (rewardedEvents.rewardReceived) rewardedEvents.rewardReceived(reward_.unit);
  }
  if (!pending_.empty()) {
    float now = Now();
    // Due entries are moved out before any runs, because a callback may call Later and grow
    // pending_, which would invalidate the iterator. Whatever it adds waits for the next Update.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->at <= now + 1e-5f) {
        due.push_back(std::move(*it));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& p : due) p.fn();
  }
  if (!Engine::HasCurrent()) return;
  Input& in = Engine::Current().input();
  if (Showing()) {
    // Both keys act as the close button and obey the same interstitial delay.
    if (in.GetButtonDownFor(this, "Back") || in.GetButtonDownFor(this, "Pause")) {
      PressClose();
      return;
    }
    for (const Input::Pointer& p : in.PointersFor(this)) {
      if (!p.pressed) continue;
      Vec2 at = UICanvas::WindowToReference(p.position);
      // A press at (1210, 60) is about 22.4 from the centre and closes; one at (1225, 50) is about
      // 26.9 away and counts as a click on the ad.
      if ((at - kClosePos).Length() <= kCloseRadius) PressClose();
      else PressAd();
      // One new press is handled per frame, so two fingers landing together can't both click and
      // close.
      break;
    }
    return;
  }
  const Input::Pointer& p = in.pointer();
  if (p.pressed && bannerVisible()) {
    Vec2 at = UICanvas::WindowToReference(p.position);
    float x, y, w, h;
    BannerRect(x, y, w, h);
    if (at.x >= x && at.x <= x + w && at.y >= y && at.y <= y + h) PressAd();
  }
}

void AdNetwork::DrawBanner(Canvas& c) {
  if (!bannerVisible() || Showing()) return;
  float x, y, w, h;
  BannerRect(x, y, w, h);
  c.ScreenFillRect({x, y}, {w, h}, Color{0.2f, 0.22f, 0.3f, 1});
  c.ScreenFillRect({x + 4, y + 4}, {w - 8, h - 8}, kCard);
  c.ScreenFillRoundedRect({x + 12, y + 14}, {62, 62}, 10, kAccent);
  c.ScreenDrawText("Ad", {x + 43, y + 45}, 26, kCard);
  c.ScreenDrawText("Banner ad - tap to visit the sponsor", {x + w / 2 + 30, y + h / 2}, 26, kInk);
}

void AdBannerView::Draw(Canvas& c) {
  // Get would create a network, so Exists keeps drawing from doing that.
  if (AdNetwork::Exists()) AdNetwork::Get().DrawBanner(c);
}

void AdNetwork::Draw(Canvas& c) {
  FullUnit* u = Showing();
  if (!u) return;
  float t = Now() - u->shownAt;
  c.ScreenFillRect({0, 0}, {kW, kH}, kDim);
  // The card: a darker lower edge and outline, a coloured band, a little bouncing "sponsor game".
  c.ScreenFillRoundedRect({236, 116}, {808, 496}, 28, Color{0.35f, 0.3f, 0.25f, 1});
  c.ScreenFillRoundedRect({240, 120}, {800, 480}, 24, kCard);
  c.ScreenFillRoundedRect({240, 120}, {800, 36}, 24, u->rewarded ? Color{0.18f, 0.55f, 0.94f, 1} : kAccent);
  // Covers the lower 16 of the band's 36 units, leaving a 20-unit strip with rounded top corners
  // and a straight lower edge.
  c.ScreenFillRect({240, 140}, {800, 16}, kCard);
  c.ScreenDrawText(u->rewarded ? "Rewarded video" : "Interstitial ad", {kW / 2, 215}, 56, kInk);
  c.ScreenDrawText(muted_ ? "(sound off)" : "Sponsored", {kW / 2, 270}, 28, kInk);
  const Color balls[] = {{0.91f, 0.25f, 0.17f, 1}, {0.18f, 0.55f, 0.94f, 1}, {0.3f, 0.75f, 0.34f, 1}, kAccent};
  for (int i = 0; i < 4; ++i) {
    // The absolute sine keeps each ball between y 370 and 330, and the 0.8 phase step makes them
    // bounce one after another.
    float bounce = std::fabs(std::sin(t * 4.f + float(i) * 0.8f));
    c.ScreenFillCircle({520.f + 80.f * float(i), 370.f - 40.f * bounce}, 20, balls[i]);
  }
  bool closable = true;
  if (u->rewarded) {
    float f = std::clamp(t / RewardSeconds(), 0.f, 1.f);
    c.ScreenFillRoundedRect({340, 400}, {600, 32}, 16, Color{0.8f, 0.8f, 0.8f, 1});
    // Never narrower than its height of 32, so the rounded ends keep their shape: at 5% the bar
    // would be 30 wide and is drawn at 32.
    c.ScreenFillRoundedRect({340, 400}, {std::max(32.f, 600 * f), 32}, 16, kAccent);
    // Rounds up, so 4.2 s left reads as 5 and the count doesn't show 0 while time remains.
    int left = int(std::ceil(RewardSeconds() - t));
    c.ScreenDrawText(u->granted ? "Reward granted - close the video" : "Reward in " + std::to_string(left) + " s",
                     {kW / 2, 490}, 34, kInk);
    if (!u->granted) c.ScreenDrawText("Closing now gives no reward", {kW / 2, 545}, 24, Color{0.45f, 0.42f, 0.4f, 1});
  } else {
    c.ScreenFillRoundedRect({540, 506}, {200, 56}, 28, Color{0.2f, 0.55f, 0.24f, 1});
    c.ScreenFillRoundedRect({540, 500}, {200, 56}, 28, Color{0.3f, 0.75f, 0.34f, 1});
    c.ScreenDrawText("PLAY NOW", {kW / 2, 528}, 28, kCard);
    // Uses the same limit as PressClose, so the button appears just when a press on it starts to
    // work.
    if (t < kInterstitialCloseDelay) {
      closable = false;
      int left = int(std::ceil(kInterstitialCloseDelay - t));
      c.ScreenDrawText("Close in " + std::to_string(left), {kClosePos.x - 60, kClosePos.y}, 24, kCard, 2);
    }
  }
  if (closable) {
    c.ScreenFillCircle(kClosePos, kCloseRadius, kCard);
    c.ScreenDrawLine(kClosePos + Vec2{-10, -10}, kClosePos + Vec2{10, 10}, 5, kInk);
    c.ScreenDrawLine(kClosePos + Vec2{-10, 10}, kClosePos + Vec2{10, -10}, 5, kInk);
  }
}

}  // namespace vx
