// The splash start-up and the covered scene changes on a real engine, with the real splash and
// home scenes. Campaign level scenes are small stand-ins written into a temporary asset folder
// (the rest of the folder links to the real assets), so the flow is tested before the levels exist.
#include <functional>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "core/scene_flow/scene_change_components.h"
#include "core/scene_flow/scene_mgr.h"
#include "core/scene_flow/home_flags.h"
#include "core/scene_flow/transition_fx.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics_sink.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/remote_config_service.h"
#include "platform/settings_store.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "services/api.h"
#include "support/shipped_levels.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using GameTool::EventDispatcher;

// Drives the splash, home and level changes on a live engine and checks which scene ends up
// active, what was logged and which events were written. Tests fill the settings store and remote
// records after Make and before Start. Start loads the first scene and hooks the engine, so later
// changes are recorded with the listener count and overlay position of that moment. Frames,
// Seconds and RunUntil then move the game on in steps of 1/60 second. The scene manager, overlay,
// API and clock flags are static, so the fixture resets them around each test.
vx::SettingsStore& Store() { return vx::SettingsStore::Current(); }

class SceneFlowTest : public ::testing::Test {
 protected:
  // Prepares only the flags and the asset folder. The engine is left to Make, because some tests
  // need it before the first scene and others go straight to Start.
  void SetUp() override {
    API::isEditor = false;
    SceneMgr::isLoading = false;
    SceneMgr::nameLevel.clear();
    TransitionFX::fadeDone = false;

    // The real assets, with stand-in level scenes beside the real splash and home.
    fs::path real = VEXLOR_SOURCE_ASSETS;
    // The scenes folder is skipped here and made as a real directory below. If it were one link,
    // replacing a level file in it would change the source assets.
    for (auto& e : fs::directory_iterator(real)) {
      auto name = e.path().filename();
      if (name == "scenes") continue;
      fs::create_symlink(e.path(), assets.path / name);
    }
    fs::create_directories(assets.path / "scenes");
    for (auto& e : fs::directory_iterator(real / "scenes"))
      fs::create_symlink(e.path(), assets.path / "scenes" / e.path().filename());
    for (int i = 1; i <= 10; ++i) WriteLevel(i);
  }
  // The engine goes first, while the temporary folders it was given still exist. The time scale is
  // put back because several tests leave it at 0, which would freeze scaled time in the next test.
  void TearDown() override {
    engine.reset();
    SceneMgr::isLoading = false;
    API::isEditor = false;
    vx::Time::timeScale = 1;
  }

  void WriteLevel(int n) {
    // Replace the link to the real level, never write through it.
    fs::path file = assets.path / "scenes" / ("Level_" + std::to_string(n) + ".json");
    fs::remove(file);
    std::ofstream(file)
        << json{{"objects", {{{"name", "Level " + std::to_string(n)}}}}}.dump();
  }
  // Call this before Start, so the splash finds the source already set. The stream is a temporary
  // that closes at the end of its statement, so the file is complete before the service learns its
  // path.
  void WriteRemote(const json& doc) {
    Make();
    std::string path = data / "remote.json";
    std::ofstream(path) << doc.dump();
    vx::RemoteConfigService::Instance().SetSource(path);
  }
  // The engine without a scene yet, so a test can fill its store, remote source or log capture
  // first; Start makes it when the test did not.
  vx::Engine& Make() {
    // Repeated calls return the same engine, so a test may call Make or WriteRemote and then Start
    // without losing what it has stored.
    if (engine) return *engine;
    vx::EngineOptions o;
    o.assetsDir = assets.path.string();
    engine = std::make_unique<vx::Engine>(o);
    vx::Log::SetQuiet(true);
    // Analytics go into this test's own folder, so Events reads no lines left by another test.
    vx::AnalyticsSink::SetDataDir(data.path.string());
    return *engine;
  }
  // beforeLoad runs once the engine exists, before the first scene comes in.
  vx::Engine& Start(const std::string& scene, const std::function<void()>& beforeLoad = {}) {
    Make();
    if (beforeLoad) beforeLoad();
    // The three lists grow together, so the same index in each describes the same change. An
    // overlay that does not exist is recorded as -1, which cannot be mistaken for a progress value
    // such as the closed 1.
    engine->onSceneChanging = [this](const std::string&, const std::string& to) {
      changes.push_back(to);
      listenersAtChange.push_back(EventDispatcher::Listeners().size());
      overlayAtChange.push_back(TransitionFX::Exists() ? TransitionFX::Instance()->overlay()->progress() : -1.f);
    };
    EXPECT_TRUE(engine->LoadSceneNow(scene));
    // Drops whatever the first load recorded, so index 0 is the first change the test itself
    // causes.
    changes.clear();
    listenersAtChange.clear();
    overlayAtChange.clear();
    return *engine;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(1.f / 60);
  }
  // Adding 0.5 rounds to the nearest frame instead of cutting down when the float product falls
  // just short: 2.9 seconds gives 174 frames.
  void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }
  // Ticks until the condition holds (bounded); the remote file is read on a worker thread.
  template <class F>
  bool RunUntil(F done, int maxFrames = 1200) {
    // The condition is checked before each tick and once more after the last. One that already
    // holds costs no frame, and one met on the final tick still counts. The default bound of 1200
    // frames is 20 seconds of game time.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine->Tick(1.f / 60);
    }
    return done();
  }
  // The splash's API has applied the remote records. The file is read on a worker thread, so
  // wait for it in wall-clock time with the game clock standing still.
  void WaitApplied() {
    // The splash must already be loaded, since this uses its API object. The loop sleeps at most
    // 2000 times for 2 ms, about four seconds, and drains the queue itself because no engine tick
    // runs meanwhile.
    API* api = API::Instance();
    for (int i = 0; i < 2000 && !api->IsFetchCompleted; ++i) {
      vx::MainThreadQueue::Drain();
      if (!api->IsFetchCompleted) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Frames(3);  // the apply step runs on the frame after the fetch
    ASSERT_TRUE(api->isApplied);
  }
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    std::ifstream in(vx::AnalyticsSink::FilePath());
    for (std::string line; std::getline(in, line);) {
      // With exceptions turned off, a line that is not valid JSON becomes a discarded value. It
      // contains no "event" and is skipped. A file that does not exist yet gives an empty list.
      json j = json::parse(line, nullptr, false);
      if (j.contains("event")) out.push_back(j["event"].get<std::string>());
    }
    return out;
  }
  // Keeps file order, so tests can compare the exact sequence. rfind at position 0 is a prefix
  // test, so "StartSPL" also lets "StartSPL_Only" through.
  std::vector<std::string> SplashEvents() {
    std::vector<std::string> out;
    for (auto& e : Events())
      if (e.rfind("StartSPL", 0) == 0 || e.rfind("EndSPL", 0) == 0) out.push_back(e);
    return out;
  }
  vx::ScreenTransition* Overlay() { return TransitionFX::Instance()->overlay(); }

  // Members are destroyed in reverse order, so the engine, declared after the folders, never
  // outlives them.
  vxtest::TempDir assets, data;
  std::unique_ptr<vx::Engine> engine;
  std::vector<std::string> changes;
  std::vector<size_t> listenersAtChange;
  std::vector<float> overlayAtChange;

};

// LoadedGame starts unset, reads 1 while the splash runs and 2 once the level is in. That value
// separates a first start from later ones.
TEST_F(SceneFlowTest, FirstStartSendsBothPairsOfEventsAndLandsInLevelOne) {
  Start("spl");
  Frames(1);
  EXPECT_EQ(GameConfig::CurrentLevel(), 1);
  EXPECT_EQ(Store().GetInt("LoadedGame"), 1);
  EXPECT_EQ(SplashEvents(), (std::vector<std::string>{"StartSPL", "StartSPL_Only"}));
  // About 175 frames have now run, just under three seconds. The splash must still be waiting: no
  // end events and no overlay yet.
  Seconds(2.9f);
  EXPECT_EQ(SplashEvents().size(), 2u);
  EXPECT_FALSE(Overlay()->isCovering());
  ASSERT_TRUE(RunUntil([&] { return engine->activeSceneName() == "Level_1"; }, 120));
  EXPECT_EQ(SplashEvents(), (std::vector<std::string>{"StartSPL", "StartSPL_Only", "EndSPL_Only", "EndSPL"}));
  EXPECT_EQ(Store().GetInt("LoadedGame"), 2);
  EXPECT_EQ(SceneMgr::nameLevel, "Level_1");
  EXPECT_TRUE(TransitionFX::fadeDone);
  EXPECT_FLOAT_EQ(overlayAtChange.at(0), 1);  // the change happened under a closed overlay
  // API and the overlay live on; the overlay opens on the level.
  ASSERT_TRUE(API::Exists());
  EXPECT_EQ(API::Instance()->gameObject().scene(), &engine->persistentScene());
  EXPECT_EQ(TransitionFX::Instance()->gameObject().scene(), &engine->persistentScene());
  Seconds(1);
  EXPECT_FALSE(Overlay()->isCovering());
  EXPECT_TRUE(TransitionFX::fadeDone);  // stays set through the new scene
}

// LoadedGame at 2 marks a player who has started before, so the "_Only" pair must be absent. Four
// levels won means level 5 is next.
TEST_F(SceneFlowTest, LaterStartsSendOnlyTheEveryTimeEvents) {
  Make();
  Store().SetInt("LoadedGame", 2);
  Store().SetInt("LevelUnlock", 4);
  Start("spl");
  ASSERT_TRUE(RunUntil([&] { return engine->activeSceneName() != "spl"; }, 400));
  EXPECT_EQ(SplashEvents(), (std::vector<std::string>{"StartSPL", "EndSPL"}));
  EXPECT_EQ(Store().GetInt("LoadedGame"), 2);
  EXPECT_EQ(engine->activeSceneName(), "Level_5");
}

TEST_F(SceneFlowTest, TheSplashTimesItsWaitInRealTime) {
  Start("spl");
  // A wait counted in scaled time would never end at scale 0, so reaching the level within 400
  // frames shows that the splash does not depend on it.
  vx::Time::timeScale = 0;
  ASSERT_TRUE(RunUntil([&] { return engine->activeSceneName() == "Level_1"; }, 400));
}

// levelsWon goes into LevelUnlock, so the level to play is one higher: 2 won leads to Level_3.
// interstitial says whether one request or none is expected in the log.
struct InterCase {
  const char* name;
  int levelsWon;
  bool interstitial;
  std::string scene;
};

class SplashInterstitialTest : public SceneFlowTest, public ::testing::WithParamInterface<InterCase> {};

TEST_P(SplashInterstitialTest, AsksForAnInterstitialOnlyWhenTheRemoteGateMatches) {
  const InterCase& c = GetParam();
  // Interstitials on, ads as development fakes: a request leaves "Show Inter" in the log.
  WriteRemote({{"vexlorapiInfor_android", R"({"IsUseInterstitial": true})"}});
  Store().SetInt("LevelUnlock", c.levelsWon);
  Store().SetInt("LoadedGame", 2);
  vx::LogCapture log;
  // The flag is set before the scene loads, so it is already on when the splash's objects first
  // run.
  Start("spl", [] { API::isEditor = true; });
  Frames(1);
  WaitApplied();
  EXPECT_EQ(GameConfig::CurrentLevel(), c.levelsWon + 1);
  ASSERT_TRUE(RunUntil([&] { return engine->activeSceneName() != "spl"; }, 400));
  EXPECT_EQ(engine->activeSceneName(), c.scene);
  EXPECT_EQ(log.Count(vx::LogLevel::Info, "Show Inter"), c.interstitial ? 1 : 0);
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 0);
  // Home is told the player came home without a level; a level scene clears that itself.
  if (c.scene == "Home") {
    EXPECT_TRUE(HomeFlags::Get().isHome);
  }
}

// Two and three levels won sit on either side of the gate: only the first asks for an ad. With 50
// won the current level is 51, and the player goes home without an error.
INSTANTIATE_TEST_SUITE_P(
    Gate, SplashInterstitialTest,
    ::testing::Values(InterCase{"FirstLevelNoAd", 0, false, "Level_1"},
                      InterCase{"TwoWonAdBeforeLevelThree", 2, true, "Level_3"},
                      InterCase{"ThreeWonNoAd", 3, false, "Level_4"},
                      InterCase{"EveryShippedLevelWonGoesHome", vxtest::LastShippedLevel(), false, "Home"},
                      InterCase{"AllWonGoesHome", 50, false, "Home"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFlowTest, TheRemoteLevelListPicksTheLevelScene) {
  // The list is 5, 1, 3, 4 and so on up to 50. Positions count from one, so a new player's level 1
  // opens Level_5, and position 2 gives 1.
  std::vector<int> list{5, 1};
  for (int i = 3; i <= 50; ++i) list.push_back(i);
  // The record's value is JSON text held in a string, so the inner document is dumped first and
  // WriteRemote dumps the outer one around it.
  WriteRemote({{"level_config_v117", json{{"ListLevel", list}}.dump()}});
  Start("spl");
  Frames(1);
  WaitApplied();
  ASSERT_TRUE(RunUntil([&] { return engine->activeSceneName() != "spl"; }, 400));
  EXPECT_EQ(engine->activeSceneName(), "Level_5");
  EXPECT_EQ(SceneMgr::GetIndexLevel(2), 1);
}

TEST_F(SceneFlowTest, AShortRemoteLevelListSendsTheLevelsBeyondItHome) {
  WriteRemote({{"level_config_v117", R"({"ListLevel": [1, 2, 3]})"}});
  // Three levels won makes level 4 current, one past the end of the three-entry list.
  Store().SetInt("LevelUnlock", 3);
  Start("spl");
  Frames(1);
  WaitApplied();
  // The capture starts after the remote records are applied, so only errors from leaving the
  // splash are counted.
  vx::LogCapture log;
  ASSERT_TRUE(RunUntil([&] { return engine->activeSceneName() != "spl"; }, 400));
  EXPECT_EQ(engine->activeSceneName(), "Home");
  EXPECT_TRUE(HomeFlags::Get().isHome);
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 0);
}

// level is passed to LoadSceneLevel unchanged, including values no player can reach. error says
// whether exactly one error line is expected or none.
struct LevelCase {
  const char* name;
  int level;
  std::string scene;
  bool error;
};

class LoadSceneLevelTest : public SceneFlowTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LoadSceneLevelTest, LevelsOutsideTheListOrWithoutASceneGoHome) {
  const LevelCase& c = GetParam();
  // Level 9 stays in the level list but loses its scene file, which sets up the SceneMissing case.
  fs::remove(assets.path / "scenes" / "Level_9.json");
  Start("Home");
  vx::LogCapture log;
  SceneMgr::LoadSceneLevel(c.level);
  // One frame is enough because LoadSceneLevel does not wait for the overlay to close.
  Frames(1);
  EXPECT_EQ(engine->activeSceneName(), c.scene);
  EXPECT_EQ(log.Count(vx::LogLevel::Error), c.error ? 1 : 0);
}

// Going past the last level is a normal end of the game, so 51 leads home silently. Zero, negative
// numbers and a missing scene file also lead home, but each logs an error.
INSTANTIATE_TEST_SUITE_P(Levels, LoadSceneLevelTest,
                         ::testing::Values(LevelCase{"First", 1, "Level_1", false},
                                           LevelCase{"Zero", 0, "Home", true},
                                           LevelCase{"Negative", -3, "Home", true},
                                           LevelCase{"PastTheLastLevel", 51, "Home", false},
                                           LevelCase{"SceneMissing", 9, "Home", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFlowTest, ACoveredChangeClosesClearsTheBusLoadsAndOpens) {
  Start("Level_1");
  int calls = 0;
  // A listener on an object that survives, so only the clearing can remove it.
  vx::GameObject* keeper = engine->CreateObject("Keeper");
  engine->DontDestroyOnLoad(keeper);
  EventDispatcher::RegisterListener(EventID::Victory, GameTool::EventCallback::Make(keeper, "count", [&](auto*, auto&) {
                                      ++calls;
                                    }));
  SceneMgr::LoadSceneHome();
  EXPECT_TRUE(SceneMgr::isLoading);
  EXPECT_FALSE(TransitionFX::fadeDone);
  Frames(2);
  // Covering: nothing else has happened yet.
  EXPECT_EQ(EventDispatcher::Listeners().size(), 1u);
  EXPECT_EQ(engine->activeSceneName(), "Level_1");
  EXPECT_TRUE(Overlay()->isCovering());
  ASSERT_TRUE(RunUntil([&] { return engine->activeSceneName() == "Home"; }, 120));
  EXPECT_FALSE(SceneMgr::isLoading);
  ASSERT_EQ(changes, std::vector<std::string>{"Home"});
  // Counted inside the scene-changing hook, so 0 shows that the bus was emptied before the load
  // and not as a side effect of it.
  EXPECT_EQ(listenersAtChange.at(0), 0u);
  EXPECT_FLOAT_EQ(overlayAtChange.at(0), 1);
  EventDispatcher::PostEvent(EventID::Victory, nullptr);
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(RunUntil([&] { return !Overlay()->isCovering(); }, 120));
}

// Requests made while a change is running are dropped, not queued. isLoading must therefore fall
// back to false afterwards, or no later change could start.
TEST_F(SceneFlowTest, TappingHomeTwiceDuringACoveredChangeStartsOneChange) {
  Start("Level_2");
  SceneMgr::LoadSceneHome();
  Frames(5);
  SceneMgr::LoadSceneHome();  // the second tap, under the closing overlay
  SceneMgr::LoadScene(3);
  ASSERT_TRUE(RunUntil([&] { return engine->activeSceneName() == "Home"; }, 120));
  // Two more seconds give a wrongly queued change time to show up in the list.
  Seconds(2);
  EXPECT_EQ(changes, std::vector<std::string>{"Home"});
  EXPECT_FALSE(SceneMgr::isLoading);
  // Once that change is done, the next one goes through.
  SceneMgr::LoadScene(3);
  ASSERT_TRUE(RunUntil([&] { return engine->activeSceneName() == "Level_3"; }, 120));
  EXPECT_EQ(changes, (std::vector<std::string>{"Home", "Level_3"}));
}

TEST_F(SceneFlowTest, ACoveredChangeRunsWhileTheGameIsPaused) {
  Start("Level_1");
  vx::Time::timeScale = 0;
  SceneMgr::LoadScene(2);
  ASSERT_TRUE(RunUntil([&] { return engine->activeSceneName() == "Level_2"; }, 120));
}

TEST_F(SceneFlowTest, TheHomePlayButtonStartsTheCurrentLevelOnce) {
  Make();
  GameConfig::SetLevelUnLock(3);  // home offers the first level not yet won
  GameConfig::SetGold(1234);
  GameConfig::SetHeart(3);
  Start("Home");
  Seconds(0.5f);
  auto text = [&](const char* path) { return engine->Find(path)->GetComponent<vx::UIText>()->text; };
  EXPECT_EQ(text("Canvas/HomePanel/PlayButton/Label"), "Lv.4");
  EXPECT_EQ(text("Canvas/TopBar/Coins/Count"), "1234");
  EXPECT_EQ(text("Canvas/TopBar/Hearts/Count"), "3");
  auto* play = engine->Find("Canvas/HomePanel/PlayButton")->GetComponent<vx::UIButton>();
  // Set to true first, so the check at the end proves that starting a level cleared it.
  HomeFlags::Get().isHome = true;
  play->Click();
  Frames(3);
  play->Click();  // a double tap
  ASSERT_TRUE(RunUntil([&] { return engine->activeSceneName() == "Level_4"; }, 120));
  Seconds(1);
  EXPECT_EQ(changes, std::vector<std::string>{"Level_4"});
  EXPECT_FALSE(HomeFlags::Get().isHome);
}

TEST_F(SceneFlowTest, TheHomeSceneShowsItsPageAndLoadsCleanly) {
  Make();
  // The capture opens before Start, so errors logged during the load itself are counted too.
  vx::LogCapture log;
  Start("Home");
  Frames(2);
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 0);
  EXPECT_TRUE(engine->Find("Canvas/HomePanel")->activeSelf());
}

TEST_F(SceneFlowTest, LoadNextSceneFollowsTheBuildOrder) {
  Start("Level_2");
  vx::GameObject* o = engine->CreateObject("Loader");
  o->AddComponent<LoadNextScene>()->withDelay = 1;
  // 54 frames fall short of the one-second delay. The next 12 bring the total to 66 and pass it.
  Seconds(0.9f);
  EXPECT_EQ(engine->activeSceneName(), "Level_2");
  Seconds(0.2f);
  EXPECT_EQ(engine->activeSceneName(), "Level_3");
}

TEST_F(SceneFlowTest, LoadingScenesControllFiresOnceAfterFiveUnscaledSeconds) {
  Start("Level_1");
  vx::GameObject* o = engine->CreateObject("Loader");
  // The loader must survive its own scene change, so the test can read it afterwards and see
  // whether it fires again.
  engine->DontDestroyOnLoad(o);
  o->AddComponent<LoadingScenesControll>()->NextScenes = "Level_6";
  vx::Time::timeScale = 0;
  Seconds(4.9f);
  EXPECT_EQ(engine->activeSceneName(), "Level_1");
  Seconds(0.2f);
  EXPECT_EQ(engine->activeSceneName(), "Level_6");
  EXPECT_GT(o->GetComponent<LoadingScenesControll>()->countTime, 140);
  // A further full waiting period passes. The component is still alive, so a second change would
  // appear here if it fired more than once.
  Seconds(5);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(SceneFlowTest, SceneButtonsLoadAtOnce) {
  Start("Level_1");
  vx::GameObject* b = engine->CreateObject("Goto");
  // The object stays inactive until both components and the scene name are in place, so nothing on
  // it starts half set up.
  b->SetActive(false);
  b->AddComponent<vx::UIButton>();
  b->AddComponent<GotoSceneButtonController>()->GotoSceneName = "Level_7";
  b->SetActive(true);
  b->GetComponent<vx::UIButton>()->Click();
  Frames(1);
  EXPECT_EQ(engine->activeSceneName(), "Level_7");
  engine->CreateObject("Splash")->AddComponent<SplashController>()->DoJoinGame();
  Frames(1);
  EXPECT_EQ(engine->activeSceneName(), "Home");  // build position 1
}

TEST_F(SceneFlowTest, KeepAliveComponentsSurviveAndTheLoadingPanelGivesUp) {
  Start("Level_1");
  vx::GameObject* a = engine->CreateObject("KeepA");
  a->AddComponent<DontDestroy>();
  vx::GameObject* b = engine->CreateObject("KeepB");
  b->AddComponent<DontDestroyOnce>();
  vx::GameObject* panel = engine->CreateObject("Loading");
  // The engine call keeps the panel alive, as LoadingPanel is being tested for its timeout. The
  // other two objects rely on their own components.
  engine->DontDestroyOnLoad(panel);
  panel->AddComponent<LoadingPanel>();
  SceneMgr::LoadSceneImmediate("Level_2");
  Frames(1);
  // These checks stop the test before the old pointers a and b are used, which are valid only if
  // their objects survived. DontDestroy stays attached, while DontDestroyOnce removes itself and
  // leaves its object.
  ASSERT_NE(engine->Find("KeepA"), nullptr);
  ASSERT_NE(engine->Find("KeepB"), nullptr);
  EXPECT_NE(a->GetComponent<DontDestroy>(), nullptr);
  EXPECT_EQ(b->GetComponent<DontDestroyOnce>(), nullptr);
  // The panel has run for about 19.5 seconds and is still showing. One more second takes it past
  // 20, and it must have hidden itself.
  Seconds(19.5f);
  EXPECT_TRUE(panel->activeSelf());
  Seconds(1);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace

TEST_F(SceneFlowTest, HomePaysTheCoinsOfTheWonLevelOnce) {
  Make();
  GameConfig::SetGold(100);
  GameConfig::SetLevelUnLock(1);
  // The win is set before home loads, so the scene finds it at start: 100 gold plus 300 collected
  // makes 400, and the current level moves from 1 to 2.
  Start("Home", [] {
    HomeFlags::Get().isWin = true;
    HomeFlags::Get().collectedWinGold = 300;
  });
  // The coins fly into the bar a moment after the won banner shows.
  Seconds(5);
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 400);
  EXPECT_EQ(GameConfig::CurrentLevel(), 2);
  SceneMgr::LoadSceneHome();
  // Home is loaded over home, so the active scene name cannot show when the change is done.
  // isLoading can.
  ASSERT_TRUE(RunUntil([&] { return SceneMgr::isLoading == false; }, 120));
  Seconds(5);
  EXPECT_FLOAT_EQ(GameConfig::Gold(), 400);
}
