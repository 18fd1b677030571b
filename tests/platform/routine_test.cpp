#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/clock.h"
#include "platform/registry.h"
#include "support/test_world.h"

namespace {

class Waiter : public vx::Component {
 public:
  VX_TYPE_NAME("TestWaiter")
  std::vector<std::string> marks;
  vx::Routine GameWait(float s) {
    co_await vx::WaitForSeconds(s);
    marks.push_back("game");
  }
  vx::Routine RealWait(float s) {
    co_await vx::WaitForSecondsRealtime(s);
    marks.push_back("real");
  }
  vx::Routine Frames() {
    marks.push_back("f0");
    co_await vx::NextFrame{};
    marks.push_back("f1");
  }
  bool ready = false;
  vx::Routine Until() {
    co_await vx::WaitUntil([this] { return ready; });
    marks.push_back("until");
  }
};

struct Case {
  const char* name;
  float timeScale;
  float seconds;
  std::vector<std::string> want;
};

class RoutineTest : public ::testing::Test {
 protected:
  vxtest::TestWorld world;
  Waiter* MakeWaiter() { return world.engine.CreateObject("W")->AddComponent<Waiter>(); }
};

TEST_F(RoutineTest, GameWaitsStopWithTimeRealWaitsDoNot) {
  const Case cases[] = {
      {"normal time", 1.f, 1.1f, {"real", "game"}},
      {"time stopped", 0.f, 1.1f, {"real"}},
      {"half speed", 0.5f, 1.1f, {"real"}},
      {"half speed long", 0.5f, 2.1f, {"real", "game"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* w = MakeWaiter();
    vx::Time::timeScale = c.timeScale;
    w->StartCoroutine(w->GameWait(1.f));
    w->StartCoroutine(w->RealWait(1.f));
    world.Seconds(c.seconds);
    vx::Time::timeScale = 1;
    auto got = w->marks;
    std::sort(got.begin(), got.end());
    auto want = c.want;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    world.engine.Destroy(&w->gameObject());
  }
}

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenNextFrame) {
  auto* w = MakeWaiter();
  w->StartCoroutine(w->Frames());
  EXPECT_EQ(w->marks, (std::vector<std::string>{"f0"}));
  world.Frames(1);
  EXPECT_EQ(w->marks, (std::vector<std::string>{"f0", "f1"}));
}

TEST_F(RoutineTest, WaitUntilAndStop) {
  auto* w = MakeWaiter();
  w->StartCoroutine(w->Until());
  auto id = w->StartCoroutine(w->GameWait(0.1f));
  w->StopCoroutine(id);
  world.Frames(5);
  EXPECT_TRUE(w->marks.empty());
  w->ready = true;
  world.Frames(1);
  EXPECT_EQ(w->marks, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutines) {
  auto* w = MakeWaiter();
  w->StartCoroutine(w->GameWait(0.2f));
  w->gameObject().SetActive(false);
  world.Seconds(0.5f);
  w->gameObject().SetActive(true);
  world.Seconds(0.5f);
  EXPECT_TRUE(w->marks.empty());
  w->StartCoroutine(w->GameWait(0.2f));
  world.engine.Destroy(&w->gameObject());
  world.Seconds(0.5f);  // ASan would catch a routine resumed on a freed component
}

TEST_F(RoutineTest, DelayedCallsByNameCanBeCancelledAndUseTheirClock) {
  auto* w = MakeWaiter();
  int game = 0, real = 0, cancelled = 0;
  w->Invoke("game", 0.5f, [&] { ++game; });
  w->Invoke("real", 0.5f, [&] { ++real; }, true);
  w->Invoke("cancel", 0.5f, [&] { ++cancelled; });
  EXPECT_TRUE(w->IsInvoking("cancel"));
  w->CancelInvoke("cancel");
  EXPECT_FALSE(w->IsInvoking("cancel"));
  vx::Time::timeScale = 0;
  world.Seconds(0.6f);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  vx::Time::timeScale = 1;
  world.Seconds(0.6f);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(cancelled, 0);
}

// The frame ticks only the components that have timers; one that gets its first timer during
// that pass must still be reached in the same frame when it comes later in object order, and in
// the next one when it comes earlier, as a walk over every component would.
TEST_F(RoutineTest, TimersStartedDuringThePassRunInObjectOrder) {
  auto* a = MakeWaiter();
  auto* b = MakeWaiter();
  auto* c = MakeWaiter();
  std::vector<std::string> log;
  world.Frames(3);  // the lists settle with no timers at all
  b->Invoke("b", 0.f, [&] {
    log.push_back("b");
    a->Invoke("a", 0.f, [&] { log.push_back("a"); });
    c->Invoke("c", 0.f, [&] { log.push_back("c"); });
  });
  world.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
  world.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a"}));
  // A component whose timers ran out and that starts again from its own call.
  int repeats = 0;
  std::function<void()> again = [&] {
    if (++repeats < 4) b->Invoke("again", 0.f, [&] { again(); });
  };
  b->Invoke("again", 0.f, [&] { again(); });
  world.Frames(6);
  EXPECT_EQ(repeats, 4);
}

}  // namespace
