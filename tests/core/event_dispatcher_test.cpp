/*
 * Checks the event bus and the scene singletons, both reached through static functions, so their
 * state is shared by all callers. A callback is registered under an event id, and a post runs the
 * callbacks of that id in order before it returns, taking out those that throw or whose component
 * is dead. Listeners added to an event while it is being posted wait for its next post. The
 * singleton tests cover finding, creating, deduplicating and losing a manager as scenes come and
 * go.
 */
#include <gtest/gtest.h>

#include "core/event_dispatcher.h"
#include "core/singleton.h"
#include "platform/registry.h"
#include "support/test_world.h"

namespace {

using GameTool::EventCallback;
using GameTool::EventDispatcher;
using GameTool::EventParam;

// Records what reached it: a call count, the last bool payload and, when order is set, its
// object's name in a vector shared with other listeners.
class Listener : public vx::Component {
 public:
  VX_TYPE_NAME("TestListener")
  int calls = 0;
  bool lastParam = false;
  std::vector<std::string>* order = nullptr;
  void OnEvent(vx::Component*, const EventParam& p) {
    ++calls;
    // any_cast throws on a payload that is not a bool, and a post without a payload leaves
    // lastParam as it was.
    if (p.has_value()) lastParam = std::any_cast<bool>(p);
    if (order) order->push_back(name());
  }
  void Throws(vx::Component*, const EventParam&) {
    ++calls;
    throw std::runtime_error("boom");
  }
  // Builds a new callback each time; callbacks with the same target and method compare equal,
  // which is what lets RemoveListener find an entry from a freshly made one.
  EventCallback Cb() { return EventCallback::Bind(this, &Listener::OnEvent); }
};

class EventBusTest : public ::testing::Test {
 protected:
  vxtest::TestWorld world;
  // Comes after world, so capture starts once the world is built and stops before it is torn down.
  vx::LogCapture log;
  Listener* Make(const std::string& name) { return world.engine.CreateObject(name)->AddComponent<Listener>(); }
};

TEST_F(EventBusTest, PostWithoutListenersLogsOneWarningAndChangesNothing) {
  EventDispatcher::PostEvent(EventID::BannerShowing, nullptr, EventParam(true));
  EXPECT_EQ(log.Count(vx::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Has("PostEvent, event : BannerShowing, no listener for this event"));
  EXPECT_TRUE(EventDispatcher::Listeners().empty());
}

TEST_F(EventBusTest, SameCallbackTwiceRunsTwiceAndOneRemovalLeavesOne) {
  auto* a = Make("A");
  EventDispatcher::RegisterListener(EventID::UpdateCoin, a->Cb());
  EventDispatcher::RegisterListener(EventID::UpdateCoin, a->Cb());  // a second, equal callback object
  EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
  EXPECT_EQ(a->calls, 2);
  // One removal takes out one of the two equal entries, so the next post adds a single call: 2 + 1
  // = 3.
  EventDispatcher::RemoveListener(EventID::UpdateCoin, a->Cb());
  EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
  EXPECT_EQ(a->calls, 3);
}

TEST_F(EventBusTest, RemovingTheLastCallbackRemovesTheEntry) {
  auto* a = Make("A");
  auto* b = Make("B");
  EventDispatcher::RegisterListener(EventID::Victory, a->Cb());
  EventDispatcher::RemoveListener(EventID::Victory, b->Cb());  // not registered: silent
  EXPECT_EQ(log.Count(vx::LogLevel::Warning), 0);
  EventDispatcher::RemoveListener(EventID::Victory, a->Cb());
  EXPECT_EQ(EventDispatcher::Listeners().count(EventID::Victory), 0u);
  EventDispatcher::PostEvent(EventID::Victory, nullptr);
  EXPECT_TRUE(log.Has("PostEvent, event : Victory, no listener for this event"));
  // The entry is gone, so this removal warns, while removing an unknown callback from an existing
  // entry did not.
  EventDispatcher::RemoveListener(EventID::Victory, a->Cb());
  EXPECT_TRUE(log.Has("RemoveListener, event : Victory, no listener found"));
}

TEST_F(EventBusTest, FailingCallbackIsLoggedDroppedAndTheRestStillRun) {
  std::vector<std::string> order;
  auto* a = Make("A");
  auto* bad = Make("Bad");
  auto* c = Make("C");
  a->order = c->order = &order;
  EventDispatcher::RegisterListener(EventID::PlayerDead, a->Cb());
  EventDispatcher::RegisterListener(EventID::PlayerDead, EventCallback::Bind(bad, &Listener::Throws));
  EventDispatcher::RegisterListener(EventID::PlayerDead, c->Cb());
  EventDispatcher::PostEvent(EventID::PlayerDead, a);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "C"}));
  EXPECT_TRUE(log.Has("Error when PostEvent : PlayerDead, message : boom"));
  // The thrower was dropped after its first failure, so its count stays 1 while A and C run again
  // and bring order to 4 names.
  EventDispatcher::PostEvent(EventID::PlayerDead, a);
  EXPECT_EQ(bad->calls, 1);
  EXPECT_EQ(order.size(), 4u);
}

TEST_F(EventBusTest, CallbackOfADestroyedComponentLeavesTheTable) {
  auto* gone = Make("Gone");
  auto* stays = Make("Stays");
  EventDispatcher::RegisterListener(EventID::SetSound, gone->Cb());
  EventDispatcher::RegisterListener(EventID::SetSound, stays->Cb());
  world.engine.Destroy(&gone->gameObject());
  world.Frames(1);  // the memory is gone now; the bus must not touch it
  EventDispatcher::PostEvent(EventID::SetSound, nullptr, EventParam(false));
  EXPECT_EQ(stays->calls, 1);
  EXPECT_FALSE(stays->lastParam);
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "Error when PostEvent : SetSound"), 1);
  EXPECT_EQ(EventDispatcher::Listeners().at(EventID::SetSound).size(), 1u);
}

TEST_F(EventBusTest, CallbacksMayAddAndRemoveListenersDuringAPost) {
  auto* a = Make("A");
  auto* b = Make("B");
  int added = 0;
  // The first post runs the remover, which adds one late callback that must wait. The second post
  // runs that one and adds another, so added ends at 1, not 2. Whether b still runs in the first
  // post is left unchecked.
  EventDispatcher::RegisterListener(EventID::UpdateData, EventCallback::Make(a, "remover", [&](vx::Component*, const EventParam&) {
    EventDispatcher::RemoveListener(EventID::UpdateData, b->Cb());
    EventDispatcher::RegisterListener(EventID::UpdateData, EventCallback::Make(a, "late", [&](auto, auto&) { ++added; }));
  }));
  EventDispatcher::RegisterListener(EventID::UpdateData, b->Cb());
  EventDispatcher::PostEvent(EventID::UpdateData, nullptr);
  EXPECT_EQ(added, 0);  // joined after the post began
  EventDispatcher::PostEvent(EventID::UpdateData, nullptr);
  EXPECT_EQ(added, 1);
}

TEST_F(EventBusTest, AnEntryTakenBackAfterAClearOrItsLastRemovalHoldsOnlyItsNewListenersInOrder) {
  auto* a = Make("A");
  auto* b = Make("B");
  auto* c = Make("C");
  std::vector<std::string> order;
  for (auto* l : {a, b, c}) l->order = &order;
  EventDispatcher::RegisterListener(EventID::UpdateCoin, a->Cb());
  EventDispatcher::RegisterListener(EventID::UpdateCoin, b->Cb());
  // Refilling after a clear and after the last removal are tried in turn; a leftover callback from
  // an earlier fill would show up as an extra name in order.
  EventDispatcher::ClearAllListener();
  EXPECT_TRUE(EventDispatcher::Listeners().empty());
  EventDispatcher::RegisterListener(EventID::UpdateCoin, c->Cb());
  EventDispatcher::RegisterListener(EventID::UpdateCoin, a->Cb());
  EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
  EXPECT_EQ(order, (std::vector<std::string>{"C", "A"}));
  EventDispatcher::RemoveListener(EventID::UpdateCoin, c->Cb());
  EventDispatcher::RemoveListener(EventID::UpdateCoin, a->Cb());
  EventDispatcher::RegisterListener(EventID::UpdateCoin, b->Cb());
  order.clear();
  EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
  EXPECT_EQ(order, (std::vector<std::string>{"B"}));
}

TEST_F(EventBusTest, ListsOutgrowingTheirRoomDuringNestedPostsKeepEveryCall) {
  auto* a = Make("A");
  auto* b = Make("B");
  for (int i = 0; i < 20; ++i) EventDispatcher::RegisterListener(EventID::UpdateCoin, b->Cb());
  EventDispatcher::RegisterListener(EventID::UpdateData, EventCallback::Make(a, "grower", [&](vx::Component*, const EventParam&) {
    // Grows the list being walked and the one posted next, from inside the walk.
    for (int i = 0; i < 40; ++i) EventDispatcher::RegisterListener(EventID::UpdateData, b->Cb());
    for (int i = 0; i < 20; ++i) EventDispatcher::RegisterListener(EventID::UpdateCoin, b->Cb());
    EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
  }));
  EventDispatcher::PostEvent(EventID::UpdateData, nullptr);
  EXPECT_EQ(b->calls, 40);  // the nested post saw its list as grown; the new UpdateData ones wait
  // The second post nests a walk over 60 UpdateCoin entries, then reaches the 40 UpdateData
  // entries added last time; the 40 added now wait. With the earlier 40 this makes 140.
  EventDispatcher::PostEvent(EventID::UpdateData, nullptr);
  EXPECT_EQ(b->calls, 40 + 60 + 40);
}

TEST_F(EventBusTest, PostCountsFeedTheReport) {
  // Counts are static, so posts from earlier tests could still be in them. Posts without a
  // listener count too.
  EventDispatcher::ResetPostCounts();
  EventDispatcher::PostEvent(EventID::Victory, nullptr);
  EventDispatcher::PostEvent(EventID::Victory, nullptr);
  EXPECT_EQ(EventDispatcher::PostCounts()[size_t(EventID::Victory)], 2);
  EXPECT_STREQ(EventName(EventID::ChangeBloodMode), "ChangeBloodMode");
  EXPECT_EQ(int(EventID::ChangeBloodMode), 27);
}

// --- scene singletons ---

class Manager : public SingletonComponent<Manager> {
 public:
  // Spawned objects ask for the component by this name, and an instance made on demand names its
  // object after it.
  VX_TYPE_NAME("Test.Manager")
  int value = 0;
  void Fields(vx::FieldVisitor& f) override { f("value", value); }
};
// Spawn builds components from their type names, which needs this registration; Framework is only
// made in code here.
VX_REGISTER_COMPONENT(Manager)

class Framework : public Corvane::SingletonMono<Framework> {
 public:
  VX_TYPE_NAME("Test.Framework")
};

TEST(SceneSingletons, MissingManagerIsLoggedOnceAndMadeEmpty) {
  vxtest::TestWorld world;
  vx::LogCapture log;
  Manager* m = Manager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject().name, "Test.Manager");
  EXPECT_TRUE(log.Has("Test.Manageris nothing"));
  EXPECT_EQ(Manager::Instance(), m);
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 1);
}

TEST(SceneSingletons, DuplicateRemovesItsOwnComponentAndInstanceReturnsTheOther) {
  vxtest::TestWorld world;
  auto* a = world.Spawn({{"name", "A"}, {"components", {{{"type", "Test.Manager"}, {"value", 1}}}}});
  auto* b = world.Spawn({{"name", "B"}, {"components", {{{"type", "Test.Manager"}, {"value", 2}}}}});
  // By the end of this frame the later copy must have removed itself, and the value 1 below shows
  // which one won.
  world.Frames(1);
  EXPECT_EQ(Manager::Instance()->value, 1);
  EXPECT_NE(a->GetComponent<Manager>(), nullptr);
  EXPECT_EQ(b->GetComponent<Manager>(), nullptr);
  EXPECT_NE(world.engine.Find("B"), nullptr);  // the object itself stays
}

TEST(SceneSingletons, CacheGoesStaleWithItsSceneAndFindsTheNextOne) {
  vxtest::TestWorld world;
  ASSERT_TRUE(world.engine.LoadSceneNow("HeroSandbox"));
  world.Spawn({{"name", "First"}, {"components", {{{"type", "Test.Manager"}, {"value", 1}}}}});
  EXPECT_EQ(Manager::Instance()->value, 1);
  // Loading again takes First away with its scene, so a cached pointer to it must be dropped and
  // the search made anew.
  ASSERT_TRUE(world.engine.LoadSceneNow("HeroSandbox"));
  world.Spawn({{"name", "Second"}, {"components", {{{"type", "Test.Manager"}, {"value", 2}}}}});
  EXPECT_EQ(Manager::Instance()->value, 2);
}

TEST(SceneSingletons, FrameworkVariantIsQuietAndNamedInBrackets) {
  vxtest::TestWorld world;
  vx::LogCapture log;
  // Both accessors give one instance, created without the error that SingletonComponent logs.
  Framework* f = Framework::I();
  EXPECT_EQ(f, Framework::instance());
  EXPECT_EQ(f->gameObject().name, "[@Test.Framework]");
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 0);
}

TEST(SceneSingletons, SceneChangeClearsListeners) {
  vxtest::TestWorld world;
  auto* l = world.engine.CreateObject("L")->AddComponent<Listener>();
  EventDispatcher::RegisterListener(EventID::UpdateCoin, l->Cb());
  // The clearing comes from this hook, which runs as the scene changes, and drops callbacks bound
  // to components of the scene being left.
  world.engine.onSceneChanging = [](const std::string&, const std::string&) { EventDispatcher::ClearAllListener(); };
  ASSERT_TRUE(world.engine.LoadSceneNow("HeroSandbox"));
  EXPECT_EQ(EventDispatcher::Listeners().count(EventID::UpdateCoin), 0u);  // the new scene's own listeners may be there
}

}  // namespace
