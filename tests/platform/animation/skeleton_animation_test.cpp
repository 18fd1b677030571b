/*
 * Advances a skeleton animation component by counted time and checks when its tracks report
 * completion, along with how data files and skins are read. One test loads a broken data file
 * directly; the others share a fixture whose object uses the "hero" data. SetAnimation returns the
 * entry playing on a track, the test hangs listeners on that entry, and Frames or Update then
 * moves time on and makes them fire. The frame counts rest on durations in the hero data, such as
 * 0.5 s for attack and 1 s for dance_1 and win_2, so changing those breaks the tests.
 */
#include "platform/animation/skeleton_animation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {

class SkeletonAnimationTest : public ::testing::Test {
 protected:
  // Must stay declared above hero, whose initializer already calls it; members are initialized in
  // declaration order.
  vx::Engine engine;
  vx::GameObject* hero = engine.CreateObject("Hero");
  vx::SkeletonAnimation* anim = nullptr;

  void SetUp() override {
    vx::Log::SetQuiet(true);
    anim = hero->AddComponent<vx::SkeletonAnimation>();
    // Set only after the component exists, and one test swaps it again before first use, so the
    // tests rely on the data being looked up when it is needed.
    anim->skeletonDataName = "hero";
  }
  // Game frames of exactly representable length, so completions land on known frames.
  void Frames(int n, float dt = 0.125f) {
    for (int i = 0; i < n; ++i) engine.Tick(dt);
  }
};

TEST(SkeletonDataFile, BadEntriesAreLoggedByFieldAndTheRestKept) {
  // The process id keeps test processes running at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("vx_anim_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto path = (dir / "broken.json").string();
  // Three entries are bad: run is not a number, die is negative and skins[1] is not a string. The
  // temporary stream closes at the end of this statement, so the file is fully written before it
  // is loaded.
  std::ofstream(path) << R"({"animations": {"idle": 1.5, "run": "fast", "die": -1}, "skins": ["Char/B0", 7]})";
  vx::Engine engine;  // the log belongs to an engine
  vx::Log::SetQuiet(true);
  vx::LogCapture log;
  auto data = vx::SkeletonData::LoadFile(path, "broken");
  EXPECT_FLOAT_EQ(data->Duration("idle"), 1.5f);
  EXPECT_FALSE(data->HasAnimation("run"));
  EXPECT_FALSE(data->HasAnimation("die"));
  EXPECT_TRUE(data->HasSkin("Char/B0"));
  // The total matches the three per-field counts below, so no error is logged for the good
  // entries.
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 3);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, path + ": animations.run:"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, path + ": animations.die:"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, path + ": skins[1]:"), 1);

  log.Clear();
  // An absent file gives an empty data object rather than null, so callers can query it without a
  // check.
  auto missing = vx::SkeletonData::LoadFile((dir / "nobody.json").string(), "nobody");
  EXPECT_TRUE(missing->animations.empty());
  EXPECT_EQ(log.Count(vx::LogLevel::Error), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "nobody.json"), 1);
  std::filesystem::remove_all(dir);
}

// Two lookups and two frames all need the absent data, yet only one error may appear; logging on
// each use would flood the log every frame.
TEST_F(SkeletonAnimationTest, MissingDataFileLogsOnceAndPlaysNothing) {
  vx::LogCapture log;
  anim->skeletonDataName = "no_such_character";
  EXPECT_FALSE(anim->HasAnimation("idle"));
  EXPECT_EQ(anim->state().SetAnimation(0, "idle", true), nullptr);
  Frames(2);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, "animation/no_such_character.json"), 1);
}

// The three scales multiply, so framesToComplete is the duration divided by their product and by
// 0.125. At half game speed attack takes 0.5 / 0.5 = 1 s, or 8 frames; dance_1 with entry and
// skeleton both doubled takes 1 / 4 = 0.25 s, or 2 frames.
struct CompletionCase {
  const char* name;
  const char* animation;  // attack: 0.5 s, dance_1: 1 s
  bool loop;
  float entryScale, skeletonScale, gameScale;
  int framesToComplete;  // frames of 0.125 s real time
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Completion : public SkeletonAnimationTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(Completion, FiresAtTheEndScaledBySpeed) {
  const auto& c = GetParam();
  vx::Time::timeScale = c.gameScale;
  anim->timeScale = c.skeletonScale;
  int fired = 0;
  vx::TrackEntry* entry = anim->state().SetAnimation(0, c.animation, c.loop);
  ASSERT_NE(entry, nullptr);
  // Setting the speed after the start is exact because no time has passed on the entry yet.
  entry->timeScale = c.entryScale;
  entry->Complete += [&](vx::TrackEntry* e) {
    EXPECT_EQ(e, entry);
    ++fired;
  };
  // Stopping one frame short pins completion to a single frame: firing early fails here, firing
  // late fails after the next frame.
  Frames(c.framesToComplete - 1);
  EXPECT_EQ(fired, 0) << "too early";
  Frames(1);
  EXPECT_EQ(fired, 1);
  Frames(c.framesToComplete);
  // A loop completes again at the end of each pass; a one-shot only once.
  EXPECT_EQ(fired, c.loop ? 2 : 1);
  // A finished one-shot stays current on its track until something replaces it.
  EXPECT_EQ(anim->CurrentAnimation(0), c.animation);
}

// The function at the end turns each name into a test name suffix, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    SkeletonAnimation, Completion,
    ::testing::Values(CompletionCase{"OnceAtNormalSpeed", "attack", false, 1, 1, 1, 4},
                      CompletionCase{"OnceEntryAtDoubleSpeed", "attack", false, 2, 1, 1, 2},
                      CompletionCase{"OnceSkeletonAtDoubleSpeed", "attack", false, 1, 2, 1, 2},
                      CompletionCase{"OnceGameAtHalfSpeed", "attack", false, 1, 1, 0.5f, 8},
                      CompletionCase{"LoopAtNormalSpeed", "dance_1", true, 1, 1, 1, 8},
                      CompletionCase{"LoopAtDoubleSpeed", "dance_1", true, 2, 1, 1, 4},
                      CompletionCase{"LoopBothDoubled", "dance_1", true, 2, 2, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The single onComplete slot runs before the Complete listeners, whichever was assigned first.
TEST_F(SkeletonAnimationTest, OnCompleteAndListenersBothFire) {
  std::vector<std::string> order;
  vx::TrackEntry* e = anim->state().SetAnimation(0, "attack", false);
  e->onComplete = [&](vx::TrackEntry*) { order.push_back("single"); };
  e->Complete += [&](vx::TrackEntry*) { order.push_back("listener"); };
  anim->Update(0.5f);
  EXPECT_EQ(order, (std::vector<std::string>{"single", "listener"}));
}

TEST_F(SkeletonAnimationTest, ReplacedEntryNeverCompletes) {
  int oldFired = 0, newFired = 0;
  vx::TrackEntry* first = anim->state().SetAnimation(0, "attack", false);
  first->Complete += [&](vx::TrackEntry*) { ++oldFired; };
  // 0.25 s is half of attack, so the first entry is replaced before it could complete.
  Frames(2);
  vx::TrackEntry* second = anim->state().SetAnimation(0, "dance_1", true);
  // The replaced entry is still read here, so the state must not free it at the moment of
  // replacement.
  EXPECT_FALSE(first->IsCurrent());
  second->Complete += [&](vx::TrackEntry*) { ++newFired; };
  // 16 frames are 2 s, two passes of dance_1.
  Frames(16);
  EXPECT_EQ(oldFired, 0);
  EXPECT_EQ(newFired, 2);
  // Replacing by the same name is still a new entry: the old one stays silent.
  int sameFired = 0;
  vx::TrackEntry* again = anim->state().SetAnimation(0, "dance_1", true);
  EXPECT_NE(again, second);
  again->Complete += [&](vx::TrackEntry*) { ++sameFired; };
  Frames(8);
  EXPECT_EQ(newFired, 2);
  EXPECT_EQ(sameFired, 1);
}

TEST_F(SkeletonAnimationTest, CallbackMayStartTheNextAnimation) {
  std::vector<std::string> played;
  vx::TrackEntry* entrance = anim->state().SetAnimation(0, "win_2", false);
  entrance->Complete += [&](vx::TrackEntry* e) {
    played.push_back(e->animationName);
    // Replaces the entry whose listeners are being walked, so that entry has to outlive the pass:
    // the next listener still reads its name.
    vx::TrackEntry* next = anim->state().SetAnimation(0, "attack", false);
    next->Complete += [&](vx::TrackEntry* n) {
      played.push_back(n->animationName);
      anim->state().SetAnimation(0, "idle", true);
    };
  };
  // The old entry keeps its own listeners running even after it was replaced inside them.
  entrance->Complete += [&](vx::TrackEntry* e) { played.push_back("after:" + e->animationName); };
  Frames(8);   // 1 s: win_2 ends, attack starts
  EXPECT_EQ(anim->CurrentAnimation(0), "attack");
  // Attack began at time zero in the frame that ended win_2, so exactly 4 frames of 0.125 s finish
  // it.
  Frames(4);   // attack ends, idle loops
  EXPECT_EQ(anim->CurrentAnimation(0), "idle");
  EXPECT_EQ(played, (std::vector<std::string>{"win_2", "after:win_2", "attack"}));
}

// The list is walked as it stood when the pass began: a listener added inside runs from the next
// pass on, and a Clear inside leaves only what was added after it.
TEST_F(SkeletonAnimationTest, ListenersAddedOrClearedWhileFiringTakeEffectFromTheNextPass) {
  int a = 0, b = 0, c = 0, d = 0;
  vx::TrackEntry* e = anim->state().SetAnimation(0, "dance_1", true);
  e->Complete += [&](vx::TrackEntry* t) {
    // The guard adds the inner listener once. Adding one on every pass would make b 3 instead of 2
    // after the third pass.
    if (++a == 1) t->Complete += [&](vx::TrackEntry*) { ++b; };
  };
  Frames(8);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  Frames(8);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  e->Complete += [&](vx::TrackEntry* t) {
    ++c;
    // This listener removes itself while running and uses its captures afterwards, so the walk has
    // to keep it alive apart from the list.
    t->Complete.Clear();
    t->Complete += [&](vx::TrackEntry*) { ++d; };
  };
  Frames(8);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 1);
  // Added during the third pass, after the clear, so its first run is in the fourth.
  EXPECT_EQ(d, 0);
  Frames(8);
  EXPECT_EQ(a, 3) << "cleared";
  EXPECT_EQ(c, 1) << "cleared";
  EXPECT_EQ(d, 1);
}

TEST_F(SkeletonAnimationTest, LoopReplacedInsideItsCallbackStopsCountingPasses) {
  int passes = 0;
  vx::TrackEntry* loop = anim->state().SetAnimation(0, "dance_1", true);
  loop->Complete += [&](vx::TrackEntry*) {
    ++passes;
    anim->state().SetAnimation(0, "attack", false);
  };
  // Without the replacement this step would report three passes. The first callback ends the loop,
  // and the time left over is not handed to attack, whose track time stays 0.
  anim->Update(3.5f);  // three and a half passes in one step
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(anim->CurrentAnimation(0), "attack");
  EXPECT_FLOAT_EQ(anim->state().GetCurrent(0)->trackTime, 0.f);
}

TEST_F(SkeletonAnimationTest, UnknownAnimationWarnsAndKeepsThePlayingOne) {
  anim->state().SetAnimation(0, "idle", true);
  vx::LogCapture log;
  // An unknown name returns null, so callers must check the entry before adding listeners.
  EXPECT_EQ(anim->state().SetAnimation(0, "push_magnet", true), nullptr);
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "push_magnet"), 1);
  EXPECT_EQ(anim->CurrentAnimation(0), "idle");
  // A track that never played anything reports an empty name.
  EXPECT_EQ(anim->CurrentAnimation(1), "");
}

TEST_F(SkeletonAnimationTest, TrackTimeIsSettableAndWrapsForLoops) {
  vx::TrackEntry* run = anim->state().SetAnimation(0, "run", true);
  run->trackTime = 0.5f;
  anim->Update(0.25f);
  EXPECT_NEAR(run->AnimationTime(), 0.15f, 1e-5f);  // 0.75 into a 0.6 s cycle
  vx::TrackEntry* once = anim->state().SetAnimation(0, "press", false);
  // No update is needed: the animation time is worked out from trackTime when asked, and a
  // one-shot is capped at its duration.
  once->trackTime = 5.f;
  EXPECT_FLOAT_EQ(once->AnimationTime(), 0.6f);  // holds the last frame
}

TEST_F(SkeletonAnimationTest, SkinsCombineFromTheDataNames) {
  anim->SetCombinedSkin("worn", {"Char/B3", "Sword/S2"});
  EXPECT_EQ(anim->skin().name, "worn");
  EXPECT_EQ(anim->skin().parts, (std::vector<std::string>{"Char/B3", "Sword/S2"}));

  // The mixer's way: a new skin with the data's skins added one by one.
  vx::Skin mixed = vx::SkeletonAnimation::MakeSkin("Char/G5");
  vx::Skin part;
  // Stops the test if the name is not in the data, since part would then hold nothing worth
  // mixing.
  ASSERT_TRUE(anim->FindSkin("Char/G5", part));
  mixed.AddSkin(part);
  anim->SetSkin(mixed);
  anim->SetToSetupPose();
  EXPECT_TRUE(anim->inSetupPose());
  // A zero step applies the pose without moving time, which is enough to leave the setup pose.
  anim->Update(0);
  EXPECT_FALSE(anim->inSetupPose());
  EXPECT_TRUE(anim->skin().Has("Char/G5"));
  // Setting a skin replaces the earlier one whole, so the sword from "worn" is gone.
  EXPECT_FALSE(anim->skin().Has("Sword/S2"));

  vx::LogCapture log;
  // An unknown part is dropped with a warning and the others are kept, whereas an unknown single
  // skin, below, is refused and the current one stays.
  anim->SetCombinedSkin("odd", {"Char/B1", "Sword/S9"});
  EXPECT_EQ(anim->skin().parts, (std::vector<std::string>{"Char/B1"}));
  EXPECT_EQ(log.Count(vx::LogLevel::Warning, "Sword/S9"), 1);
  EXPECT_FALSE(anim->SetSkin("Char/X1"));
  EXPECT_EQ(anim->skin().name, "odd");
}

TEST_F(SkeletonAnimationTest, StartingAnimationFromTheSceneFields) {
  vx::GameObject* other = engine.CreateObject("Enemy");
  // Deactivated before the component is added, because Awake would otherwise run while the fields
  // are still empty.
  other->SetActive(false);
  auto* a = other->AddComponent<vx::SkeletonAnimation>();
  a->skeletonDataName = "hero";
  a->startingAnimation = "idle_sword";
  a->initialSkinName = "Sword/S1";
  other->SetActive(true);  // Awake runs now, with the fields in place
  // No frame has run yet: activation alone starts the animation and puts on the skin.
  EXPECT_EQ(a->CurrentAnimation(0), "idle_sword");
  EXPECT_TRUE(a->skin().Has("Sword/S1"));
}

}  // namespace
