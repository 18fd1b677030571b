// The runtime state behind Time, Random, Log, SettingsStore, the event bus and the service
// stand-ins belongs to one engine: a game (or a test) that starts a second engine after the
// first finds nothing of the first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/event_dispatcher.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics_sink.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/remote_config_service.h"
#include "platform/settings_store.h"
#include "platform/wall_clock.h"
#include "support/test_world.h"

namespace {

// A listener owner that outlives both engines, so only the table's own reset can drop it.
struct Listener : vx::Lifetime {
  int calls = 0;
};

// Puts itself back on the queue each time it runs, so the queue is never found empty.
void Repost() { vx::MainThreadQueue::Post(Repost); }

// One piece of engine state. The test uses clean both ways: it must hold on a fresh engine and
// must fail once change has run.
struct StateCase {
  const char* name;
  std::function<void(vxtest::TempDir&)> change;  // leaves its mark on the running engine
  std::function<bool()> clean;                   // the mark is not there
};

// The lambdas keep references to both arguments, so these must outlive the returned table.
// firstDraw is still 0 when the table is built; the test fills it in before the first check reads
// it.
std::vector<StateCase> Cases(Listener& listener, float& firstDraw) {
  return {
      {"time scale and game time",
       [](vxtest::TempDir&) {
         vx::Time::timeScale = 0.25f;
         // The tick moves time and frameCount as well, so the check covers all three values.
         vx::Engine::Current().Tick(0.1f);
       },
       [] { return vx::Time::timeScale == 1.f && vx::Time::time == 0.f && vx::Time::frameCount == 0; }},
      {"random seed",
       [](vxtest::TempDir&) { vx::Random::Seed(99); },
       // A fresh engine's generator is seeded 1: its first draw is always the same.
       [&firstDraw] {
         // Drawing from a copy leaves the engine's own generator where it was, so the check can be
         // repeated without changing what it checks.
         std::mt19937_64 copy = vx::Random::Generator();
         return std::uniform_real_distribution<float>(0.f, 1.f)(copy) == firstDraw;
       }},
      {"log counts and echo",
       [](vxtest::TempDir&) {
         vx::Log::Warning("first engine's warning");
         vx::Log::Error("first engine's error");
         vx::Log::SetEcho(false);
       },
       [] { return vx::Log::WarningCount() == 0 && vx::Log::ErrorCount() == 0 && vx::Engine::Current().log()->echo; }},
      {"bus listeners and post counts",
       [&listener](vxtest::TempDir&) {
         GameTool::EventDispatcher::RegisterListener(
             EventID::Victory, GameTool::EventCallback::Make(&listener, "count", [&listener](auto*, auto&) { ++listener.calls; }));
         // Posted after registering, so the listener is called once and the post count rises too.
         // That single call is the 1 the test expects from here on.
         GameTool::EventDispatcher::PostEvent(EventID::Victory, nullptr);
       },
       [] {
         auto& posts = GameTool::EventDispatcher::PostCounts();
         return GameTool::EventDispatcher::Listeners().empty() &&
                std::all_of(posts.begin(), posts.end(), [](long n) { return n == 0; });
       }},
      {"stored key",
       [](vxtest::TempDir&) { vx::SettingsStore::Current().SetInt("LevelUnlock", 7); },
       [] { return vx::SettingsStore::Current().All().empty(); }},
      {"main-thread queue",
       [](vxtest::TempDir&) { vx::MainThreadQueue::Post(Repost); },
       [] { return vx::MainThreadQueue::Drain() == 0; }},
      {"remote settings",
       [](vxtest::TempDir&) {
         vx::RemoteConfigService::Instance().SetSource("remote.json");
         vx::RemoteConfigService::Instance().SetDefaultsAsync({{"MagnetTime", "30"}});
       },
       [] {
         auto& s = vx::RemoteConfigService::Instance();
         return s.source().empty() && s.GetValue("MagnetTime").empty();
       }},
      {"ad stand-in",
       [](vxtest::TempDir&) {
         vx::AdNetwork::hasNetwork = false;
         vx::AdNetwork::script().displayFails = true;
         vx::AdNetwork::Get();
       },
       [] { return vx::AdNetwork::hasNetwork && !vx::AdNetwork::script().displayFails && !vx::AdNetwork::Exists(); }},
      {"analytics folder and session",
       [](vxtest::TempDir& dir) {
         vx::AnalyticsSink::SetDataDir(dir.path.string());
         // Logged after the folder is set. The folder belongs to the test and outlives both
         // engines, so an empty path later means the setting was dropped, not that the directory
         // went away.
         vx::AnalyticsSink::LogEvent("first_engine");
       },
       [] { return vx::AnalyticsSink::FilePath().empty() && vx::AnalyticsSink::SessionEvents().empty(); }},
      {"pinned date",
       [](vxtest::TempDir&) { vx::WallClock::Pin(1798761600); },
       [] { return !vx::WallClock::Current().pinned(); }},
  };
}

// The inner block ends the first engine before the second one starts. The listener and the folder
// are declared outside it, so they live through both.
TEST(EngineState, ASecondEngineFindsNothingOfTheFirst) {
  vxtest::TempDir dir;
  Listener listener;
  float firstDraw = 0;
  std::vector<StateCase> cases = Cases(listener, firstDraw);
  {
    vxtest::TestWorld first;
    // Taken before anything else in the test draws. Seeding with 1 afterwards puts the generator
    // back at its start, which the random seed row needs to find it clean.
    firstDraw = vx::Random::Value();
    vx::Random::Seed(1);
    // The rows share one running engine and their changes pile up, so a new row must not disturb
    // what a later row checks.
    for (auto& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_TRUE(c.clean()) << "a fresh engine starts clean";
      c.change(dir);
      EXPECT_FALSE(c.clean()) << "the check sees the change";
    }
    EXPECT_EQ(listener.calls, 1);
  }
  vxtest::TestWorld second;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing has been changed on this engine yet, so a failure here is state carried over from
    // the first.
    EXPECT_TRUE(c.clean());
  }
  // Has to follow the loop, because this post raises a count that the bus row expects to be 0.
  GameTool::EventDispatcher::PostEvent(EventID::Victory, nullptr);
  EXPECT_EQ(listener.calls, 1) << "the first engine's listener is not called";
  second.Frames(2);
  EXPECT_EQ(vx::Time::frameCount, 2);
}

// A world is made and dropped first, so this covers the time after an engine has gone, not only a
// process that never had one.
TEST(EngineState, WithoutAnEngineTheClockStandsStillAndNothingIsKept) {
  { vxtest::TestWorld world; }
  vx::Time::timeScale = 0.f;  // dropped: nothing runs to be paused
  EXPECT_EQ(vx::Time::timeScale, 1.f);
  EXPECT_EQ(vx::Time::deltaTime, 0.f);
  testing::internal::CaptureStderr();
  vx::Log::Error("said with no engine");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[error] said with no engine\n") << "stderr is where it goes";
  // The line was printed but not counted, as there is no engine to hold the count.
  EXPECT_EQ(vx::Log::ErrorCount(), 0);
  EXPECT_TRUE(GameTool::EventDispatcher::Listeners().empty());
  EXPECT_EQ(vx::MainThreadQueue::Drain(), 0);
  EXPECT_TRUE(vx::AnalyticsSink::FilePath().empty());
  vxtest::TestWorld next;
  // Neither the scale of 0 nor the error given between the engines may turn up in the next one.
  EXPECT_EQ(vx::Time::timeScale, 1.f);
  EXPECT_EQ(vx::Log::ErrorCount(), 0);
}

}  // namespace
