#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/registry.h"
#include "support/test_world.h"

namespace {

std::vector<std::string>* g_calls = nullptr;

// Records its hooks as "name:Hook".
class Recorder : public vx::Component {
 public:
  VX_TYPE_NAME("TestRecorder")
  std::string label = "r";
  int number = 0;
  float speed = 1;
  bool flag = false;
  std::string text;
  vx::Vec2 point;
  vx::ObjectRef target;
  void Fields(vx::FieldVisitor& f) override {
    f("label", label);
    f("number", number);
    f("speed", speed);
    f("flag", flag);
    f("text", text);
    f("point", point);
    f("target", target);
  }
  void Log(const char* hook) {
    if (g_calls) g_calls->push_back(label + ":" + hook);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override {
    if (logUpdates) Log("Update");
  }
  void LateUpdate() override {
    if (logUpdates) Log("LateUpdate");
  }
  void FixedUpdate() override {
    if (logUpdates) Log("FixedUpdate");
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  bool logUpdates = false;
};
VX_REGISTER_COMPONENT(Recorder)

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> calls;
  vxtest::TestWorld world;
};

TEST_F(EngineTest, HooksRunInEngineOrder) {
  auto* o = world.Spawn({{"name", "A"}, {"components", {{{"type", "TestRecorder"}, {"label", "a"}}}}});
  auto* r = o->GetComponent<Recorder>();
  r->logUpdates = true;
  world.Frames(2);  // 1/60 s frames: the first has no physics step, the second has one
  world.engine.Destroy(o);
  world.Frames(1);
  std::vector<std::string> want = {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                   "a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"};
  EXPECT_EQ(calls, want);
}

TEST_F(EngineTest, DeactivatingAParentSilencesEverythingBelow) {
  auto* parent = world.Spawn({{"name", "P"},
                              {"components", {{{"type", "TestRecorder"}, {"label", "p"}}}},
                              {"children", {{{"name", "C"}, {"components", {{{"type", "TestRecorder"}, {"label", "c"}}}}}}}});
  auto* child = parent->transform().GetChild(0)->gameObject().GetComponent<Recorder>();
  child->logUpdates = true;
  world.Frames(1);
  calls.clear();
  parent->SetActive(false);
  world.Frames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  EXPECT_TRUE(child->gameObject().activeSelf());
  calls.clear();
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(EngineTest, InactiveObjectWakesOnlyWhenActivated) {
  auto* o = world.Spawn({{"name", "A"}, {"active", false}, {"components", {{{"type", "TestRecorder"}}}}});
  world.Frames(2);
  EXPECT_TRUE(calls.empty());
  o->SetActive(true);
  world.Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start"}));
}

TEST_F(EngineTest, SceneFileFieldsAndReferencesLoad) {
  auto* root = world.Spawn({{"name", "Root"},
                            {"components", {{{"type", "TestRecorder"}, {"number", 7}, {"speed", 2.5}, {"flag", true},
                                             {"text", "hi"}, {"point", {1, 2}}, {"target", "Kid"}}}},
                            {"children", {{{"name", "Kid"}, {"position", {3, 4}}}}}});
  auto* r = root->GetComponent<Recorder>();
  EXPECT_EQ(r->number, 7);
  EXPECT_FLOAT_EQ(r->speed, 2.5f);
  EXPECT_TRUE(r->flag);
  EXPECT_EQ(r->text, "hi");
  EXPECT_EQ(r->point, (vx::Vec2{1, 2}));
  ASSERT_TRUE(r->target);
  EXPECT_EQ(r->target->name, "Kid");
  EXPECT_EQ(r->target->transform().position(), (vx::Vec2{3, 4}));
}

TEST_F(EngineTest, CopyOfALiveObjectKeepsFieldsAndInnerReferences) {
  auto* root = world.Spawn({{"name", "Root"},
                            {"components", {{{"type", "TestRecorder"}, {"number", 3}, {"target", "Kid"}}}},
                            {"children", {{{"name", "Kid"}}}}});
  auto* copy = world.engine.Instantiate(*root, {5, 0});
  ASSERT_NE(copy, nullptr);
  auto* r = copy->GetComponent<Recorder>();
  EXPECT_EQ(r->number, 3);
  ASSERT_TRUE(r->target);
  EXPECT_EQ(&r->target->transform(), copy->transform().GetChild(0));  // the copy's own child, not the original's
  EXPECT_EQ(copy->transform().position(), (vx::Vec2{5, 0}));
}

TEST_F(EngineTest, TransformHierarchyComposesPositionRotationAndScale) {
  auto* p = world.engine.CreateObject("P");
  auto* c = world.engine.CreateObject("C", &p->transform());
  p->transform().SetLocalPosition({10, 0});
  p->transform().SetLocalRotation(90);
  p->transform().SetLocalScale({2, 2});
  c->transform().SetLocalPosition({1, 0});
  vx::Vec2 w = c->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  // Re-parenting keeps the world position.
  c->transform().SetParent(nullptr);
  EXPECT_NEAR(c->transform().position().y, 2, 1e-4);
  EXPECT_NEAR(c->transform().lossyScale().x, 2, 1e-4);
}

TEST_F(EngineTest, DestroyedObjectIsDeadAtOnceAndRefsNotice) {
  auto* o = world.Spawn({{"name", "A"}, {"components", {{{"type", "TestRecorder"}}}}});
  vx::Ref<vx::GameObject> ref(o);
  vx::Ref<Recorder> cref(o->GetComponent<Recorder>());
  world.engine.Destroy(o);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(world.engine.Find("A"), nullptr);
  world.Frames(1);
  EXPECT_FALSE(ref);
}

// Runs fn from its OnDestroy (an object that takes another down with it).
class OnDestroyCall : public Recorder {
 public:
  VX_TYPE_NAME("TestOnDestroyCall")
  std::function<void()> fn;
  void OnDestroy() override {
    Recorder::OnDestroy();
    if (fn) fn();
  }
};
VX_REGISTER_COMPONENT(OnDestroyCall)

// Destroy walks a tree on a stack it keeps between calls; one started from a hook of the walk
// takes its own tree and leaves the rest of the first walk as it was.
TEST_F(EngineTest, DestroyStartedFromAnOnDestroyTakesBothTreesWhole) {
  auto tree = [&](const std::string& name) {
    return world.Spawn({{"name", name},
                        {"components", {{{"type", "TestOnDestroyCall"}, {"label", name}}}},
                        {"children",
                         {{{"name", name + "1"}, {"components", {{{"type", "TestRecorder"}, {"label", name + "1"}}}}},
                          {{"name", name + "2"},
                           {"components", {{{"type", "TestRecorder"}, {"label", name + "2"}}}},
                           {"children", {{{"name", name + "3"}, {"components", {{{"type", "TestRecorder"}, {"label", name + "3"}}}}}}}}}}});
  };
  auto* a = tree("a");
  auto* b = tree("b");
  auto* c = tree("c");
  a->GetComponent<OnDestroyCall>()->fn = [&] { world.engine.Destroy(b); };
  b->GetComponent<OnDestroyCall>()->fn = [&] { world.engine.Destroy(a); };  // already going: nothing
  c->GetComponent<OnDestroyCall>()->fn = [&] { world.engine.Destroy(c); };
  std::vector<vx::Ref<vx::GameObject>> all;
  for (auto* root : {a, b, c}) {
    all.emplace_back(root);
    for (auto* ch : root->transform().children()) {
      all.emplace_back(&ch->gameObject());
      for (auto* g : ch->children()) all.emplace_back(&g->gameObject());
    }
  }
  ASSERT_EQ(all.size(), 12u);
  world.Frames(1);
  calls.clear();
  world.engine.Destroy(a);
  world.engine.Destroy(c);
  std::vector<std::string> want;
  for (std::string t : {"a", "b"}) {
    want.insert(want.end(), {t + ":OnDisable", t + ":OnDestroy"});
    if (t == "a") continue;  // b goes whole inside a's OnDestroy, before a's children
    want.insert(want.end(), {"b2:OnDisable", "b2:OnDestroy", "b3:OnDisable", "b3:OnDestroy", "b1:OnDisable", "b1:OnDestroy"});
  }
  want.insert(want.end(), {"a2:OnDisable", "a2:OnDestroy", "a3:OnDisable", "a3:OnDestroy", "a1:OnDisable", "a1:OnDestroy"});
  want.insert(want.end(), {"c:OnDisable", "c:OnDestroy", "c2:OnDisable", "c2:OnDestroy", "c3:OnDisable", "c3:OnDestroy",
                           "c1:OnDisable", "c1:OnDestroy"});
  EXPECT_EQ(calls, want);
  for (auto& r : all) EXPECT_FALSE(r);
  world.Frames(1);
  EXPECT_EQ(world.engine.Find("a"), nullptr);
}

TEST_F(EngineTest, DelayedDestroyWaitsForGameTime) {
  auto* o = world.engine.CreateObject("Later");
  vx::Ref<vx::GameObject> ref(o);
  world.engine.Destroy(o, 0.5f);
  world.Seconds(0.4f);
  EXPECT_TRUE(ref);
  world.Seconds(0.2f);
  EXPECT_FALSE(ref);
}

// A second kind, and a component that leaves Update as it is but uses the other two hooks.
class OtherRecorder : public Recorder {
 public:
  VX_TYPE_NAME("TestOtherRecorder")
};
VX_REGISTER_COMPONENT(OtherRecorder)

class LateOnly : public vx::Component {
 public:
  VX_TYPE_NAME("TestLateOnly")
  int fixed = 0, late = 0;
  void FixedUpdate() override { ++fixed; }
  void LateUpdate() override { ++late; }
};
VX_REGISTER_COMPONENT(LateOnly)

// Kinds of their own, to look up more kinds on one object than it keeps answers for in itself.
template <int N>
class Numbered : public vx::Component {
 public:
  std::string_view TypeName() const override { return "TestNumbered"; }
};

template <int... N>
void ExpectNumbered(vx::GameObject& o, vx::Component* found, std::integer_sequence<int, N...>) {
  auto check = [&](vx::Component* got, int n) { EXPECT_EQ(got, n == 7 ? found : nullptr) << "kind " << n; };
  (check(o.GetComponent<Numbered<N>>(), N), ...);
}

// GetComponent remembers its answers per object; each row changes the object and checks the
// next lookup sees the change (and, under the sanitizers, never a freed component).
TEST_F(EngineTest, ComponentLookupFollowsAddsAndDestroys) {
  auto* o = world.Spawn({{"name", "A"}});
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);  // remembered as missing
  auto* first = o->AddComponent<OtherRecorder>();
  EXPECT_EQ(o->GetComponent<Recorder>(), first) << "a component added later is found through its base";
  EXPECT_EQ(o->GetComponent<OtherRecorder>(), first);
  auto* second = o->AddComponent<Recorder>();
  EXPECT_EQ(o->GetComponent<Recorder>(), first) << "the first of its kind wins";
  world.engine.Destroy(first);
  EXPECT_EQ(o->GetComponent<Recorder>(), second) << "a destroyed one gives way at once";
  EXPECT_EQ(o->GetComponent<OtherRecorder>(), nullptr);
  world.Frames(1);  // the destroyed component's memory goes
  EXPECT_EQ(o->GetComponent<Recorder>(), second);
  EXPECT_EQ(o->GetComponent<OtherRecorder>(), nullptr);
  world.engine.Destroy(second);
  world.Frames(1);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(o->GetComponent<vx::Component>(), nullptr);
  // Eight kinds more: the answers past the object's own few spill over and follow the same changes.
  auto kinds = std::make_integer_sequence<int, 8>();
  ExpectNumbered(*o, nullptr, kinds);
  auto* last = o->AddComponent<Numbered<7>>();
  ExpectNumbered(*o, last, kinds);
  EXPECT_EQ(o->GetComponent<vx::Component>(), last);
  world.engine.Destroy(last);
  ExpectNumbered(*o, nullptr, kinds);
  world.Frames(1);
  ExpectNumbered(*o, nullptr, kinds);
  auto* again = o->AddComponent<Numbered<7>>();
  ExpectNumbered(*o, again, kinds);
}

// activeInHierarchy is remembered; every way the answer can change is a row.
TEST_F(EngineTest, ActivityFollowsEveryChangeAbove) {
  auto* root = world.Spawn({{"name", "Root"}, {"children", {{{"name", "Mid"}, {"children", {{{"name", "Leaf"}}}}}}}});
  auto* other = world.Spawn({{"name", "Other"}});
  vx::GameObject& mid = root->transform().GetChild(0)->gameObject();
  vx::GameObject& leaf = mid.transform().GetChild(0)->gameObject();
  struct Row {
    const char* change;
    std::function<void()> apply;
    bool leafActive;
  };
  const Row rows[] = {
      {"all active", [] {}, true},
      {"root off", [&] { root->SetActive(false); }, false},
      {"mid moved under an active object", [&] { mid.transform().SetParent(&other->transform()); }, true},
      {"new parent off", [&] { other->SetActive(false); }, false},
      {"leaf moved to the top", [&] { leaf.transform().SetParent(nullptr); }, true},
      {"leaf back under the inactive mid chain", [&] { leaf.transform().SetParent(&mid.transform()); }, false},
      {"new parent on again", [&] { other->SetActive(true); }, true},
      {"leaf off itself", [&] { leaf.SetActive(false); }, false},
      {"leaf on", [&] { leaf.SetActive(true); }, true},
  };
  for (const Row& r : rows) {
    r.apply();
    EXPECT_EQ(leaf.activeInHierarchy(), r.leafActive) << r.change;
    world.Frames(1);
    EXPECT_EQ(leaf.activeInHierarchy(), r.leafActive) << r.change << ", a frame later";
  }
}

// A component taken out of play (its object or one above switched off, itself disabled, moved
// under an inactive parent) gets no frame hooks, and one brought back gets them again the very
// next frame, in object order, however it came back; one destroyed while out of play is gone.
TEST_F(EngineTest, ComponentsGoOutOfPlayAndComeBackInTheirPlace) {
  nlohmann::json leafJson = {{"name", "Leaf"}, {"components", {{{"type", "TestRecorder"}, {"label", "leaf"}}}}};
  nlohmann::json midJson = {{"name", "Mid"}, {"children", {leafJson}}};
  auto* root = world.Spawn({{"name", "Root"}, {"children", {midJson}}});
  auto* other = world.Spawn({{"name", "Other"}});
  auto* last = world.Spawn({{"name", "Last"}, {"components", {{{"type", "TestRecorder"}, {"label", "last"}}}}});
  vx::GameObject& mid = root->transform().GetChild(0)->gameObject();
  vx::GameObject& leaf = mid.transform().GetChild(0)->gameObject();
  auto* rec = leaf.GetComponent<Recorder>();
  rec->logUpdates = true;
  last->GetComponent<Recorder>()->logUpdates = true;
  struct Row {
    const char* change;
    std::function<void()> apply;
    bool plays;
  };
  const Row rows[] = {
      {"all active", [] {}, true},
      {"root off", [&] { root->SetActive(false); }, false},
      {"mid moved under an active object", [&] { mid.transform().SetParent(&other->transform()); }, true},
      {"moved again, still active", [&] { mid.transform().SetParent(&last->transform()); }, true},
      {"new parent off", [&] { last->SetActive(false); }, false},
      {"leaf moved to the top", [&] { leaf.transform().SetParent(nullptr); }, true},
      {"leaf back under the inactive chain", [&] { leaf.transform().SetParent(&mid.transform()); }, false},
      {"parent on again", [&] { last->SetActive(true); }, true},
      {"leaf off itself", [&] { leaf.SetActive(false); }, false},
      {"leaf on", [&] { leaf.SetActive(true); }, true},
      {"recorder disabled", [&] { rec->SetEnabled(false); }, false},
      {"recorder enabled", [&] { rec->SetEnabled(true); }, true},
      {"off and on again at once", [&] { leaf.SetActive(false), leaf.SetActive(true); }, true},
  };
  for (const Row& r : rows) {
    r.apply();
    calls.clear();
    world.Frames(1);
    auto at = [&](const char* c) { return std::find(calls.begin(), calls.end(), c) - calls.begin(); };
    bool played = at("leaf:Update") < long(calls.size());
    EXPECT_EQ(played, r.plays) << r.change;
    if (last->activeInHierarchy() && played) {
      EXPECT_LT(at("leaf:Update"), at("last:Update")) << r.change << ": object order holds";
      EXPECT_LT(at("leaf:LateUpdate"), at("last:LateUpdate")) << r.change;
    }
    // Something new in the scene makes the next frames gather its components afresh (once more
    // after it starts) while the leaf is wherever this row put it.
    world.Spawn({{"name", "Filler"}, {"components", {{{"type", "TestLateOnly"}}}}});
    world.Frames(2);
  }
  // Destroyed while out of play: the frames go on without it.
  leaf.SetActive(false);
  world.Frames(1);
  world.engine.Destroy(&leaf);
  world.Frames(2);
  calls.clear();
  world.Frames(1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "last:Update"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "leaf:Update"), 0);
}

// A manager lookup answers what a walk of the scene would find now, however it changed since the
// last question: the first live component of the kind on an active object (enabled, unless
// inactive ones are asked for too), in scene order.
TEST_F(EngineTest, FindingAComponentOfAKindFollowsEveryChange) {
  auto& e = world.engine;
  EXPECT_EQ(e.FindObjectOfType<Recorder>(), nullptr);
  auto* a = world.Spawn({{"name", "A"}, {"active", false}, {"components", {{{"type", "TestRecorder"}, {"label", "a"}}}}});
  auto* b = world.Spawn({{"name", "B"}, {"components", {{{"type", "TestRecorder"}, {"label", "b"}}}}});
  auto* ra = a->GetComponent<Recorder>();
  auto* rb = b->GetComponent<Recorder>();
  struct Row {
    const char* change;
    std::function<void()> apply;
    Recorder *active, *any;
  };
  const Row rows[] = {
      {"A off, B on", [] {}, rb, ra},
      {"A on", [&] { a->SetActive(true); }, ra, ra},
      {"A's recorder disabled", [&] { ra->SetEnabled(false); }, rb, ra},
      {"B's recorder disabled too", [&] { rb->SetEnabled(false); }, nullptr, ra},
      {"A's enabled again", [&] { ra->SetEnabled(true); }, ra, ra},
      {"A destroyed", [&] { e.Destroy(a); }, nullptr, rb},
      {"B's recorder on again", [&] { rb->SetEnabled(true); }, rb, rb},
      {"B switched off", [&] { b->SetActive(false); }, nullptr, rb},
  };
  for (const Row& r : rows) {
    r.apply();
    EXPECT_EQ(e.FindObjectOfType<Recorder>(), r.active) << r.change;
    EXPECT_EQ(e.FindObjectOfType<Recorder>(true), r.any) << r.change;
    world.Frames(1);
    EXPECT_EQ(e.FindObjectOfType<Recorder>(), r.active) << r.change << ", a frame later";
  }
  vx::GameObject* c = e.CreateObject("C");
  auto* rc = c->AddComponent<Recorder>();
  EXPECT_EQ(e.FindObjectOfType<Recorder>(), rc) << "a component added to a new object";
}

// The engine stops calling a hook a component's class leaves empty, and keeps calling the rest,
// in object order, frame after frame; a component added later joins in its place.
TEST_F(EngineTest, HooksAComponentLeavesEmptyAreSkippedOthersKeepTheirOrder) {
  auto* a = world.Spawn({{"name", "A"}, {"components", {{{"type", "TestLateOnly"}}, {{"type", "TestRecorder"}, {"label", "a"}}}}});
  auto* late = a->GetComponent<LateOnly>();
  auto* ra = a->GetComponent<Recorder>();
  ra->logUpdates = true;
  world.Frames(6);  // five physics steps
  EXPECT_EQ(late->fixed, 5);
  EXPECT_EQ(late->late, 6);
  EXPECT_TRUE(late->unusedPhases & vx::Component::kUpdatePhase);
  EXPECT_FALSE(late->unusedPhases & vx::Component::kLateUpdatePhase);
  auto* b = world.Spawn({{"name", "B"}, {"components", {{{"type", "TestRecorder"}, {"label", "b"}}}}});
  b->GetComponent<Recorder>()->logUpdates = true;
  world.Frames(1);
  calls.clear();
  world.Frames(6);
  int updates = 0;
  for (size_t i = 0; i + 1 < calls.size(); ++i)
    if (calls[i] == "a:Update") {
      ++updates;
      EXPECT_EQ(calls[i + 1], "b:Update") << "object order holds";
    }
  EXPECT_EQ(updates, 6);
  EXPECT_EQ(late->late, 13);
}

TEST(EngineScenes, SceneChangeKeepsOnlyObjectsMarkedToSurvive) {
  vxtest::TestWorld world;
  ASSERT_TRUE(world.engine.LoadSceneNow("HeroSandbox"));
  auto* keep = world.engine.CreateObject("Keeper");
  world.engine.DontDestroyOnLoad(keep);
  auto* gone = world.engine.CreateObject("Gone");
  vx::Ref<vx::GameObject> keepRef(keep), goneRef(gone);
  world.engine.LoadScene("HeroSandbox");
  EXPECT_TRUE(goneRef);  // the change happens at the end of the frame
  world.Frames(1);
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(goneRef);
  EXPECT_EQ(world.engine.activeSceneName(), "HeroSandbox");
}

TEST(EngineScenes, UnknownSceneIsReportedAndTheOldSceneStays) {
  vxtest::TestWorld world;
  vx::LogCapture log;
  ASSERT_TRUE(world.engine.LoadSceneNow("HeroSandbox"));
  EXPECT_FALSE(world.engine.LoadSceneNow("NoSuchScene"));
  EXPECT_EQ(world.engine.activeSceneName(), "HeroSandbox");
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "NoSuchScene"), 1);
}

}  // namespace
