/*
 * Drives the ad service through a scripted ad network and checks when ads show, what each caller
 * is told and what is logged, counted or published. StartAds builds a service with its ads loaded;
 * Full and Reward then make a request and play frames until the callback answers. Failures, early
 * closes and lost network are set on the network's static script and flags, before the step they
 * should affect. Tests that loop over cases rebuild the whole fixture for each one.
 */
#include <optional>

#include "platform/audio/audio_system.h"
#include "services/analytics_service.h"
#include "services/check_panel_banner_ads.h"
#include "services/toast_mgr.h"
#include "services_fixture.h"

namespace {

// Listens to one event on the bus and keeps what it carried.
struct BusProbe : vx::Lifetime {
  // One entry for each event, in order of arrival. Events raised before the probe was made are not
  // here, so it is created just before the step under test.
  std::vector<std::any> params;
  explicit BusProbe(EventID id) {
    GameTool::EventDispatcher::RegisterListener(
        id, GameTool::EventCallback::Make(this, "probe", [this](vx::Component*, const std::any& p) { params.push_back(p); }));
  }
};

}  // namespace

class Ads : public ServicesFixture {
 protected:
  // API started with every ad kind switched on, and its ads ready.
  API* StartAds(bool banners = true) {
    // The settings are in place before the service applies them, and the extra 0.1 s lets the
    // first loads arrive. TimeLoading sets the half second of loading cover that the other tests
    // time their waits by.
    API* api = MakeApi([&](API& a) {
      auto& i = a.AndroidApiInfor;
      i.IsUseBanner = i.IsUseInterstitial = i.IsUseReward = true;
      i.BannerId = "banner-1";
      i.InterstitialId = "inter-1";
      i.RewardId = "reward-1";
      i.TimeLoading = 0.5f;
      a.bannerConfigDF.useBanner = banners;
      a.bannerConfigDF.inUIBanner = true;
    });
    RunUntilApplied(api);
    Run(0.1f);
    return api;
  }
  // Asks for an interstitial and plays frames until it answers.
  std::optional<bool> Full(API* api, float seconds = 3.f) {
    // Empty means that no answer came within the given time, which differs from an answer of
    // false. With 0 seconds no frame is played, so only an answer given inside the call counts.
    std::optional<bool> answer;
    api->ShowFull([&](bool shown) { answer = shown; });
    for (int i = 0; i < int(seconds * 60) && !answer; ++i) engine->Tick(1.f / 60);
    return answer;
  }
  std::optional<bool> Reward(API* api, float seconds = 4.f) {
    std::optional<bool> answer;
    api->ShowReward([&](bool ok) { answer = ok; });
    for (int i = 0; i < int(seconds * 60) && !answer; ++i) engine->Tick(1.f / 60);
    return answer;
  }
};

// The first request comes 30 s after the last show and is refused at once, though it still asks
// for a load. Another 30.2 s brings the gap past 60 s, and the next request shows.
TEST_F(Ads, InterstitialsAreSpacedByTheIntervalOfGameClock) {
  API* api = StartAds();
  EXPECT_EQ(Full(api), std::optional<bool>(true));
  float shownAt = api->mediationManager->_lastTimeShowInterstitial;
  EXPECT_GT(shownAt, 0.f);
  // Game time already spent since the show is taken off, so the refused request falls 30 s after
  // it.
  Run(30.f - (vx::Time::time - shownAt));
  int loads = vx::AdNetwork::Get().interstitialLoadRequests();
  EXPECT_EQ(Full(api, 0.f), std::optional<bool>(false));
  EXPECT_EQ(vx::AdNetwork::Get().interstitialLoadRequests(), loads + 1);
  Run(30.2f);
  EXPECT_EQ(Full(api), std::optional<bool>(true));
}

// Seventy seconds of frames would be more than enough spacing, but the game clock stands still, so
// the second request is refused.
TEST_F(Ads, PausedGameClockHoldsTheSpacing) {
  API* api = StartAds();
  ASSERT_EQ(Full(api), std::optional<bool>(true));
  vx::Time::timeScale = 0.f;
  Run(70.f);
  // The loading overlay waits on real time, so a paused game can still answer.
  EXPECT_EQ(Full(api, 0.1f), std::optional<bool>(false));
  // The time scale is static, so it is put back for whatever runs next.
  vx::Time::timeScale = 1.f;
}

// The wait doubles with each failure up to 64 s. The first load fails during StartAds, so the
// first recorded time is already a retry, and the gaps between eight retries start at 4. They add
// up to 252 s, well inside the 400 s limit of the loop.
TEST_F(Ads, InterstitialLoadFailuresBackOffUpTo64Seconds) {
  vx::AdNetwork::script().interstitialLoadFails = true;
  API* api = StartAds();
  auto& net = vx::AdNetwork::Get();
  // Times of the retried loads; each failure arrives one frame after its load.
  std::vector<float> at;
  int seen = net.interstitialLoadRequests();
  for (int i = 0; i < 60 * 400 && at.size() < 8; ++i) {
    engine->Tick(1.f / 60);
    if (net.interstitialLoadRequests() != seen) {
      seen = net.interstitialLoadRequests();
      at.push_back(vx::Time::time);
    }
  }
  std::vector<float> gaps;
  // The frame that a failure takes to arrive is subtracted, leaving only the wait.
  for (size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1] - 1.f / 60);
  std::vector<float> expected{4, 8, 16, 32, 64, 64, 64};
  ASSERT_EQ(gaps.size(), expected.size());
  for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.05f) << i;
  // The loop stops as the eighth retry is requested; its own failure is still a frame away, so the
  // count is 8 and not 9.
  EXPECT_EQ(api->mediationManager->retryAttempt, 8);
  vx::AdNetwork::script().interstitialLoadFails = false;
  // Just longer than the longest wait, so one more retry runs, now succeeds and resets the count.
  Run(65.f);
  EXPECT_EQ(api->mediationManager->retryAttempt, 0);
}

// The same request is made twice with only the early close changed. The reward count and the
// UpdateData event must move together, and only for the video watched to its end.
TEST_F(Ads, RewardedVideoGrantsOnlyWhenWatchedToTheEnd) {
  API* api = StartAds();
  BusProbe updates(EventID::UpdateData);
  vx::AdNetwork::script().closeRewardedEarly = true;
  EXPECT_EQ(Reward(api), std::optional<bool>(false));
  EXPECT_EQ(API::rewardCount(), 0);
  EXPECT_TRUE(updates.params.empty());
  vx::AdNetwork::script().closeRewardedEarly = false;
  EXPECT_EQ(Reward(api), std::optional<bool>(true));
  EXPECT_EQ(API::rewardCount(), 1);
  EXPECT_EQ(updates.params.size(), 1u);
  EXPECT_EQ(AdMediationManager::gameVolume(), 1.f);
}

// The answers go into a list because a second, late answer would overwrite a single value
// unnoticed. The failure is switched on once the first video is loaded, so it hits only the
// reload.
TEST_F(Ads, AWatchedVideoIsNotTakenBackByALaterLoadFailure) {
  API* api = StartAds();
  std::vector<bool> answers;
  vx::AdNetwork::script().rewardedLoadFails = true;  // the reload after the show fails
  api->ShowReward([&](bool ok) { answers.push_back(ok); });
  Run(4.f);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

// The test logs the request and the completion itself, as a caller would; the impression has to
// come from the show.
TEST_F(Ads, RewardedPlacementLogsRequestImpressionAndOutcome) {
  API* api = StartAds();
  AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::CoinInHome);
  std::optional<bool> r = Reward(api);
  ASSERT_EQ(r, std::optional<bool>(true));
  AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::CoinInHome);
  EXPECT_EQ(CountLines("\"event\":\"RewardVideoAd\",\"param\":\"Impression\""), 1);
  EXPECT_EQ(CountLines("\"value\":\"CoinInHome\""), 2);
  EXPECT_EQ(CountLines("Reward_Completed"), 1);
  EXPECT_EQ(CountLines("\"attribution\""), 2);  // impression and completion
}

// The second video is asked for inside the first one's callback, so the service must already be
// free for a new request when it answers. The three cases are both watched, the first cancelled
// and the second cancelled.
TEST_F(Ads, HomeMagnetNeedsTwoWatchedVideosInARow) {
  struct Case {
    bool cancelFirst, cancelSecond, granted;
  };
  for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
    TearDown();
    SetUp();
    API* api = StartAds();
    bool granted = false, done = false;
    vx::AdNetwork::script().closeRewardedEarly = c.cancelFirst;
    api->ShowReward([&](bool first) {
      if (!first) {
        done = true;
        return;
      }
      // Changed only here, after the first video has ended, so it decides the second one alone.
      vx::AdNetwork::script().closeRewardedEarly = c.cancelSecond;
      api->ShowReward([&](bool second) {
        granted = second;
        done = true;
      });
    });
    // Ten seconds of frames at most, so a callback that never comes fails the test instead of
    // hanging it.
    for (int i = 0; i < 600 && !done; ++i) engine->Tick(1.f / 60);
    EXPECT_TRUE(done);
    EXPECT_EQ(granted, c.granted) << c.cancelFirst << c.cancelSecond;
  }
}

// The purchase flag is stored before the service starts. No BannerShowing event may be raised for
// a banner that was held back.
TEST_F(Ads, RemoveAdsStopsBannersAndInterstitialsButNotRewardedVideos) {
  vx::SettingsStore::Current().SetInt("IsRemoveAds", 1);
  API* api = StartAds();
  BusProbe banner(EventID::BannerShowing);
  api->ShowBanner(BannerPosition::Bottom);
  Run(0.2f);
  EXPECT_FALSE(vx::AdNetwork::Get().bannerVisible());
  EXPECT_TRUE(banner.params.empty());
  EXPECT_EQ(Full(api), std::optional<bool>(false));
  EXPECT_EQ(Reward(api), std::optional<bool>(true));
}

// With inUIBanner set, the bottom position is allowed and the top one is not. A refused request
// publishes nothing, while showing and hiding publish true and false, so listeners can follow the
// banner from the events alone.
TEST_F(Ads, BannerShowsOnlyWhereItsConfigAllows) {
  API* api = StartAds();
  BusProbe banner(EventID::BannerShowing);
  api->ShowBanner(BannerPosition::Top);
  Run(0.1f);
  EXPECT_FALSE(vx::AdNetwork::Get().bannerVisible());
  EXPECT_TRUE(banner.params.empty());
  api->ShowBanner(BannerPosition::Bottom);
  Run(0.1f);
  EXPECT_TRUE(vx::AdNetwork::Get().bannerVisible());
  EXPECT_EQ(vx::AdNetwork::Get().bannerPosition(), vx::AdViewPosition::BottomCenter);
  EXPECT_EQ(vx::AdNetwork::Get().bannerParameter("adaptive_banner"), "false");
  ASSERT_EQ(banner.params.size(), 1u);
  EXPECT_TRUE(std::any_cast<bool>(banner.params[0]));
  api->HideBanner();
  EXPECT_FALSE(vx::AdNetwork::Get().bannerVisible());
  EXPECT_FALSE(std::any_cast<bool>(banner.params.back()));
}

// Since loads keep failing, creations must keep rising during these twelve frames.
TEST_F(Ads, BannerLoadFailureCreatesItAgain) {
  vx::AdNetwork::script().bannerLoadFails = true;
  StartAds();
  int creates = vx::AdNetwork::Get().bannerCreateCount();
  Run(0.2f);
  EXPECT_GT(vx::AdNetwork::Get().bannerCreateCount(), creates);
}

// The network goes away after the ads have loaded, so a ready ad alone is not enough to show one.
TEST_F(Ads, WithoutNetworkNothingShowsAndTheNoticeSaysSo) {
  API* api = StartAds();
  vx::AdNetwork::hasNetwork = false;
  api->ShowBanner(BannerPosition::Bottom);
  EXPECT_FALSE(vx::AdNetwork::Get().bannerVisible());
  EXPECT_EQ(Full(api), std::optional<bool>(false));
  EXPECT_EQ(Reward(api), std::optional<bool>(false));
  EXPECT_EQ(ToastMgr::Instance()->message(), "Video Ads are unavailable at the moment");
}

// A failed display must still answer the caller and undo what was prepared for the ad, such as the
// lowered volume.
TEST_F(Ads, DisplayFailureAnswersFalseAndRestoresTheVolume) {
  API* api = StartAds();
  vx::AdNetwork::script().displayFails = true;
  EXPECT_EQ(Full(api), std::optional<bool>(false));
  EXPECT_EQ(AdMediationManager::gameVolume(), 1.f);
  EXPECT_EQ(Reward(api), std::optional<bool>(false));
  EXPECT_EQ(API::rewardCount(), 0);
}

// The volume is sampled after each frame and the lowest value kept, because the ad ends before the
// test could look at a chosen moment. It must reach 0 and be back at 1 when the answer comes.
TEST_F(Ads, VolumeIsDownWhileAnInterstitialPlays) {
  API* api = StartAds();
  // The engine's listener volume is what every game sound plays through.
  auto& audio = engine->audio();
  std::optional<bool> answer;
  float quietest = 1.f;
  api->ShowFull([&](bool shown) { answer = shown; });
  for (int i = 0; i < 180 && !answer; ++i) {
    engine->Tick(1.f / 60);
    quietest = std::min(quietest, audio.listenerVolume());
  }
  EXPECT_EQ(answer, std::optional<bool>(true));
  EXPECT_EQ(quietest, 0.f);
  EXPECT_EQ(audio.listenerVolume(), 1.f);
}

// Both callbacks must run inside the call even though the service has never been ticked, or a
// caller waiting for its answer would be stuck.
TEST_F(Ads, BeforeTheServiceStartsNoAdShows) {
  vx::GameObject* o = engine->CreateObject("API");
  API* api = o->AddComponent<API>();  // never ticked: no apply step yet
  std::optional<bool> full, reward;
  api->ShowFull([&](bool b) { full = b; });
  api->ShowReward([&](bool b) { reward = b; });
  EXPECT_EQ(full, std::optional<bool>(false));
  EXPECT_EQ(reward, std::optional<bool>(false));
}

// No frame is played between the requests and the checks. The fakes differ on purpose in the
// answer: an interstitial reports false, a rewarded video reports true, and a banner is only
// logged.
TEST_F(Ads, DevelopmentFakesAnswerAtOnce) {
  API::isEditor = true;
  API* api = StartAds();
  vx::LogCapture log;
  std::optional<bool> full, reward;
  api->ShowFull([&](bool b) { full = b; });
  api->ShowReward([&](bool b) { reward = b; });
  api->ShowBanner(BannerPosition::Bottom);
  EXPECT_EQ(full, std::optional<bool>(false));
  EXPECT_EQ(reward, std::optional<bool>(true));
  EXPECT_TRUE(log.Has("Show Inter"));
  EXPECT_EQ(log.Count(vx::LogLevel::Info, "Show Banner: "), 1);
  EXPECT_TRUE(api->IsRewardLoaded());
  EXPECT_FALSE(vx::AdNetwork::Get().bannerVisible());
}

// The cover is up from the call itself and lasts the configured 0.5 s. At 0.6 s it has given way
// to the ad, and the answer comes only after the ad has closed.
TEST_F(Ads, LoadingOverlayCoversTheScreenBeforeTheAd) {
  API* api = StartAds();
  bool answered = false;
  api->ShowFull([&](bool) { answered = true; });
  EXPECT_TRUE(api->loadingObj->activeSelf());
  EXPECT_FALSE(vx::AdNetwork::Get().showingFullScreen());
  Run(0.6f);
  EXPECT_FALSE(api->loadingObj->activeSelf());
  EXPECT_TRUE(vx::AdNetwork::Get().showingFullScreen());
  Run(1.5f);
  EXPECT_TRUE(answered);
}

// No frame runs between these steps: adding the component to an active panel hides the banner at
// once, and deactivating the panel brings it back.
TEST_F(Ads, PanelHidesTheBannerAndShowsItAgainWhenClosed) {
  API* api = StartAds();
  api->ShowBanner(BannerPosition::Bottom);
  Run(0.1f);
  vx::GameObject* panel = engine->CreateObject("Popup");
  panel->AddComponent<CheckPanelBannerAds>();
  EXPECT_FALSE(vx::AdNetwork::Get().bannerVisible());
  panel->SetActive(false);
  EXPECT_TRUE(vx::AdNetwork::Get().bannerVisible());
}

// Two requests in flight must not share or swap their callbacks. Each of the four pairs checks who
// is answered, what is logged and that a reward is counted only if the first request was for one.
TEST_F(Ads, OverlappingRequestsAnswerEachCallerOnceAndOnlyTheFirstShows) {
  enum Kind { Inter, Reward };
  struct Pair {
    const char* name;
    Kind first, second;
  };
  const Pair pairs[] = {{"interstitial then interstitial", Inter, Inter},
                        {"reward then reward", Reward, Reward},
                        {"interstitial then reward", Inter, Reward},
                        {"reward then interstitial", Reward, Inter}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.name);
    TearDown();
    SetUp();
    API* api = StartAds(false);
    std::vector<bool> firstAnswers, secondAnswers;
    // Each caller has its own list, so a missing, repeated or misdirected answer shows up as a
    // wrong length or value.
    auto ask = [&](Kind k, std::vector<bool>& into) {
      if (k == Inter) api->ShowFull([&into](bool b) { into.push_back(b); });
      else api->ShowReward([&into](bool b) { into.push_back(b); });
    };
    ask(p.first, firstAnswers);
    Run(0.1f);  // the second comes under the loading cover of the first
    ask(p.second, secondAnswers);
    Run(4.f);
    // The second caller hears its own "no" at once; the first hears how its ad went, once.
    EXPECT_EQ(secondAnswers, std::vector<bool>{false});
    EXPECT_EQ(firstAnswers, std::vector<bool>{true});
    EXPECT_EQ(API::rewardCount(), p.first == Reward ? 1 : 0);
    EXPECT_EQ(CountLines("\"Inter_Impression\""), p.first == Inter ? 1 : 0);
    EXPECT_EQ(CountLines("\"Reward_Impression\""), p.first == Reward ? 1 : 0);
    // Once the first has answered, the next request is served again.
    Run(60.f);
    // The minute just played also carries the interstitial pair past its spacing, which would
    // otherwise refuse this request.
    std::vector<bool> later;
    ask(p.second, later);
    Run(4.f);
    EXPECT_EQ(later, std::vector<bool>{true});
  }
}

// The same sampling as for interstitials, with up to 240 frames for the answer instead of 180.
TEST_F(Ads, VolumeIsDownWhileARewardedVideoPlays) {
  API* api = StartAds();
  auto& audio = engine->audio();
  std::optional<bool> answer;
  float quietest = 1.f;
  api->ShowReward([&](bool watched) { answer = watched; });
  for (int i = 0; i < 240 && !answer; ++i) {
    engine->Tick(1.f / 60);
    quietest = std::min(quietest, audio.listenerVolume());
  }
  EXPECT_EQ(answer, std::optional<bool>(true));
  EXPECT_EQ(quietest, 0.f);
  EXPECT_EQ(audio.listenerVolume(), 1.f);
}
