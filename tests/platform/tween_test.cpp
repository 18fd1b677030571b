/*
 * Checks easing curves and the tweens that use them to move, scale or change a value over time.
 * The curves are evaluated directly at chosen times. The other tests start tweens on a fixture's
 * object and advance time by hand, so that positions can be worked out in advance. Step drives the
 * tween manager alone, while engine.Tick runs a whole frame where the time scale or object
 * destruction matters. Together they pin down delays, loops, killing, callbacks and the lifetime
 * of tween handles.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/object.h"

namespace {

struct EaseCase {
  const char* name;
  vx::Ease ease;
  float t;
  float expected;
};

TEST(TweenEase, ValuesAtTimes) {
  // The values can be worked out by hand: out quad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and in-out quad
  // at 0.25 is 2 * 0.25 * 0.25 = 0.125. The back cases mirror each other around the ends, as 1 -
  // (-0.0804) = 1.0804.
  const EaseCase cases[] = {
      {"linear half", vx::Ease::Linear, 0.5f, 0.5f},
      {"in quad half", vx::Ease::InQuad, 0.5f, 0.25f},
      {"out quad half", vx::Ease::OutQuad, 0.5f, 0.75f},
      {"in-out quad quarter", vx::Ease::InOutQuad, 0.25f, 0.125f},
      {"in-out quad three quarters", vx::Ease::InOutQuad, 0.75f, 0.875f},
      {"out cubic half", vx::Ease::OutCubic, 0.5f, 0.875f},
      {"in-out sine half", vx::Ease::InOutSine, 0.5f, 0.5f},
      {"in back dips below zero", vx::Ease::InBack, 0.3f, -0.0804f},
      {"out back overshoots", vx::Ease::OutBack, 0.7f, 1.0804f},
      {"out bounce first bounce", vx::Ease::OutBounce, 0.25f, 0.4727f},
      {"out elastic settles", vx::Ease::OutElastic, 1.f, 1.f},
      {"past the end clamps", vx::Ease::OutQuad, 1.5f, 1.f},
  };
  for (const auto& c : cases) EXPECT_NEAR(vx::Evaluate(c.ease, c.t), c.expected, 1e-3f) << c.name;
}

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (size_t i = 0; i < vx::EaseNames().size(); ++i) {
    // Index and enum value are taken as equal, so the names must be listed in the order of the
    // enum; an ease with a name is then covered without a change here.
    auto e = vx::Ease(i);
    EXPECT_NEAR(vx::Evaluate(e, 0), 0, 1e-4f) << vx::EaseNames()[i];
    EXPECT_NEAR(vx::Evaluate(e, 1), 1, 1e-4f) << vx::EaseNames()[i];
  }
}

class TweenTest : public ::testing::Test {
 protected:
  // The order of these three members matters: the object comes from the engine and the transform
  // reference from the object.
  vx::Engine engine;
  vx::GameObject* obj = engine.CreateObject("Box");
  vx::Transform& t = obj->transform();
  // Steps the manager by exact amounts, both clocks alike.
  void Step(float seconds) { engine.tweens().Update(seconds, seconds); }
};

TEST_F(TweenTest, MoveFollowsEaseAndCompletesOnce) {
  int completes = 0;
  vx::Tweens::Move(t, {10, 0}, 1).SetEase(vx::Ease::OutQuad).OnComplete([&] { ++completes; });
  Step(0.5f);
  // Out quad has covered 0.75 of the way at half time, so x is 7.5 of 10.
  EXPECT_NEAR(t.position().x, 7.5f, 1e-4f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(t.position().x, 10);
  // One step past the end, to show that the callback does not run a second time.
  Step(0.5f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, DelayWaitsAndReadsStartValueWhenItEnds) {
  auto tw = vx::Tweens::MoveX(t, 10, 1).SetEase(vx::Ease::Linear).SetDelay(0.5f);
  Step(0.4f);
  EXPECT_FLOAT_EQ(t.position().x, 0);
  t.SetPosition({2, 0});  // moved by something else before the tween starts
  Step(0.1f);
  EXPECT_FLOAT_EQ(t.position().x, 2);
  Step(0.5f);
  // Half way from 2 to 10. Had the start been read when the tween was created, x would be 5.
  EXPECT_NEAR(t.position().x, 6, 1e-4f);
  EXPECT_TRUE(tw.IsActive());
}

struct LoopCase {
  const char* name;
  int loops;
  vx::LoopType type;
  float at;
  float expectedX;
  bool active;
};

TEST_F(TweenTest, LoopsAtTimes) {
  const LoopCase cases[] = {
      {"yoyo forward half", 2, vx::LoopType::Yoyo, 0.5f, 5, true},
      {"yoyo on the way back", 2, vx::LoopType::Yoyo, 1.25f, 7.5f, true},
      {"yoyo ends where it began", 2, vx::LoopType::Yoyo, 2.5f, 0, false},
      {"yoyo of three ends at the target", 3, vx::LoopType::Yoyo, 3.5f, 10, false},
      {"restart jumps back", 3, vx::LoopType::Restart, 1.25f, 2.5f, true},
      {"restart ends at the target", 3, vx::LoopType::Restart, 3.5f, 10, false},
      {"forever keeps going", -1, vx::LoopType::Yoyo, 101.25f, 7.5f, true},
  };
  for (const auto& c : cases) {
    // The tween takes its start from the object, so each case has to begin at 0.
    t.SetPosition({0, 0});
    auto tw = vx::Tweens::MoveX(t, 10, 1).SetEase(vx::Ease::Linear).SetLoops(c.loops, c.type);
    // Quarter steps are exact in binary, so even 101.25 seconds add up without rounding error.
    // That time lies a quarter into the odd loop 101, which runs backwards: 10 - 2.5 = 7.5.
    for (float left = c.at; left > 0; left -= 0.25f) Step(std::min(left, 0.25f));
    EXPECT_NEAR(t.position().x, c.expectedX, 1e-3f) << c.name;
    EXPECT_EQ(tw.IsActive(), c.active) << c.name;
    // Without this the endless tween would go on moving the object after its case.
    tw.Kill();
  }
}

TEST_F(TweenTest, RealTimeTweenRunsWhileTimeIsStopped) {
  vx::GameObject* other = engine.CreateObject("Other");
  vx::Tweens::MoveX(t, 10, 0.5f).SetEase(vx::Ease::Linear).SetUpdate(true);
  vx::Tweens::MoveX(other->transform(), 10, 0.5f).SetEase(vx::Ease::Linear);
  vx::Time::timeScale = 0;
  // One second of real time, twice the tween's length, while scaled time stands still.
  for (int i = 0; i < 10; ++i) engine.Tick(0.1f);
  // The time scale is shared beyond this fixture, so it is put back before anything is checked.
  vx::Time::timeScale = 1;
  EXPECT_FLOAT_EQ(t.position().x, 10);
  EXPECT_FLOAT_EQ(other->transform().position().x, 0);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTarget) {
  vx::GameObject* other = engine.CreateObject("Other");
  int completes = 0;
  vx::Tweens::MoveX(t, 10, 1).SetEase(vx::Ease::Linear).OnComplete([&] { ++completes; });
  vx::Tweens::Scale(t, 2.f, 1).OnComplete([&] { ++completes; });
  vx::Tweens::MoveX(other->transform(), 10, 1).SetEase(vx::Ease::Linear);
  Step(0.5f);
  // Two tweens belong to this transform, the move and the scale. The move stays at its half-way
  // value 5, while the other object goes on to 10.
  EXPECT_EQ(vx::Tweens::Kill(t), 2);
  Step(0.5f);
  EXPECT_FLOAT_EQ(t.position().x, 5);
  EXPECT_FLOAT_EQ(other->transform().position().x, 10);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
  int completes = 0;
  // An endless yoyo has no natural end, so completing it by hand takes the target value 10, not
  // the start it would swing back to.
  auto tw = vx::Tweens::MoveX(t, 10, 1).SetLoops(-1, vx::LoopType::Yoyo).OnComplete([&] { ++completes; });
  Step(0.3f);
  tw.Kill(true);
  EXPECT_FLOAT_EQ(t.position().x, 10);
  EXPECT_EQ(completes, 1);
  tw.Kill(true);  // a dead handle does nothing
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
  int completes = 0, updates = 0;
  vx::Tweens::MoveX(t, 10, 1).OnComplete([&] { ++completes; }).OnUpdate([&] { ++updates; });
  engine.Tick(0.1f);
  int before = updates;
  engine.Destroy(obj);
  engine.Tick(0.1f);  // the object's memory goes at the end of this frame
  engine.Tick(0.1f);
  // Runs well past the tween's one second, so a completion still pending would show.
  engine.Tick(2.f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(updates, before);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, CompletionMayStartAndKillTweens) {
  vx::GameObject* b = engine.CreateObject("B");
  vx::GameObject* c = engine.CreateObject("C");
  vx::Tween chained;
  auto victim = vx::Tweens::MoveX(c->transform(), 10, 5).SetEase(vx::Ease::Linear);
  // The callback runs inside the manager's update, so starting and killing tweens here changes the
  // set being updated. chained is declared outside because the test needs the handle afterwards.
  vx::Tweens::MoveX(t, 1, 0.5f).OnComplete([&] {
    chained = vx::Tweens::MoveX(b->transform(), 4, 1).SetEase(vx::Ease::Linear);
    victim.Kill();
    vx::Tweens::Kill(t);  // killing yourself from your own callback is harmless
  });
  Step(0.5f);
  EXPECT_TRUE(chained.IsActive());
  EXPECT_FALSE(victim.IsActive());
  EXPECT_FLOAT_EQ(b->transform().position().x, 0);  // starts on the next update
  Step(0.5f);
  EXPECT_NEAR(b->transform().position().x, 2, 1e-4f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(b->transform().position().x, 4);
  // Half of a second out of five has moved the victim 0.5 / 5 * 10 = 1.
  EXPECT_NEAR(c->transform().position().x, 1, 1e-4f);  // stopped where the kill found it
}

TEST_F(TweenTest, GenericToAndDelayedCall) {
  float value = 1;
  int calls = 0;
  // The getter supplies the start, 1, so half way to 3 is 2. obj is only the owner by which both
  // tweens can be killed.
  vx::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 3, 1, obj).SetEase(vx::Ease::Linear);
  vx::Tweens::DelayedCall(0.75f, [&] { ++calls; }, obj);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 2);
  EXPECT_EQ(calls, 0);
  Step(0.5f);
  EXPECT_EQ(calls, 1);
  // Both have finished after one second, so nothing is left to kill for this owner.
  EXPECT_EQ(vx::Tweens::Kill(obj), 0);
}

TEST_F(TweenTest, SlotsAreReusedAndOldHandlesStayDead) {
  auto first = vx::Tweens::MoveX(t, 1, 0.1f);
  Step(0.2f);
  EXPECT_FALSE(first.IsActive());
  auto second = vx::Tweens::MoveX(t, 2, 1);
  // Both tweens have the same target, so only the handle can tell them apart.
  first.Kill();  // must not reach the tween that took its slot
  EXPECT_TRUE(second.IsActive());
}

}  // namespace
