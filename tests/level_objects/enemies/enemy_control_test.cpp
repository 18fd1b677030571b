// Enemies acting out their scenes on the real engine: the idle cycle of each scene, fright and
// escape runs when another enemy dies, the death pose and its blood colour, and the small movers.
#include <gtest/gtest.h>

#include "platform/animation/recording_canvas.h"
#include "platform/render/renderer.h"

#include "core/effects/blood_effects.h"
#include "level_objects/enemies/enemy_audio.h"
#include "level_objects/enemies/enemy_world.h"
#include "level_objects/enemies/enemy_show_emoji_by_color.h"
#include "level_objects/enemies/small_creatures.h"
#include "platform/audio/audio_source.h"

using vxtest::EnemyWorld;

namespace {

// One scene and the two animations of its idle cycle. The flags are the level settings that choose
// the scene.
struct SceneCase {
  const char* name;
  bool enemyNormal;
  bool dark;
  const char* action;
  const char* loop;
};
class EnemyScene : public ::testing::TestWithParam<SceneCase> {};

TEST_P(EnemyScene, IdleCyclePlaysTheActionThenTheLoopThenTheActionAgain) {
  const SceneCase c = GetParam();
  EnemyWorld w;
  // The scene settings are made before the enemy exists, so that it starts in the right scene.
  w.gm->EnemyNormal = c.enemyNormal;
  if (c.dark) w.DarkLevel();
  EnemyControl* e = w.Enemy(true, 0);
  w.Frames(2);
  EXPECT_EQ(EnemyWorld::BodyAnim(e), c.action);
  // Body and held item are separate skeletons that play the same animation name together.
  EXPECT_EQ(EnemyWorld::ItemAnim(e), c.action);
  EXPECT_EQ(e->playerSkeleton->GetComponent<vx::SkeletonAnimation>()->skin().name, "Enemies/B0");
  // The action (1.6 s) ends in the loop; the next action comes 2.0 to 5.4 s later.
  w.Seconds(1.5f);
  EXPECT_EQ(EnemyWorld::BodyAnim(e), c.action);
  // 1.7 s in total, just past the 1.6 s action.
  w.Seconds(0.2f);
  EXPECT_EQ(EnemyWorld::BodyAnim(e), c.loop);
  // 3.6 s in total, the earliest moment for the next action (1.6 + 2.0), and the loop must still
  // be playing.
  w.Seconds(1.9f);
  EXPECT_EQ(EnemyWorld::BodyAnim(e), c.loop);
  // The latest start is 1.6 + 5.4 = 7.0 s. Waiting 3.6 s more reaches 7.2 s, so each possible draw
  // falls inside the limit.
  EXPECT_TRUE(w.RunUntil([&] { return EnemyWorld::BodyAnim(e) == c.action; }, 3.6f));
}

INSTANTIATE_TEST_SUITE_P(Scenes, EnemyScene,
                         ::testing::Values(SceneCase{"FuelWhenEnemyNormalIs0", false, false, "fuel2", "fuel1"},
                                           SceneCase{"ToiletOtherwise", true, false, "toilet2", "toilet1"},
                                           SceneCase{"ElectricInTheDark", false, true, "electric2", "electric1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyControl, ElectricEnemyFrightenedTremblesInPlace) {
  EnemyWorld w;
  w.DarkLevel();
  EnemyControl* a = w.Enemy(true, 0);
  EnemyControl* b = w.Enemy(false, 3);
  w.Frames(2);
  a->Die();
  // No frame runs between Die() and these checks: the death pose and the other enemy's fright both
  // come within the call.
  EXPECT_EQ(EnemyWorld::BodyAnim(a), "electric_die_blood");
  EXPECT_TRUE(b->frightened);
  EXPECT_FALSE(b->run);
  EXPECT_EQ(EnemyWorld::ItemAnim(b), "electric_run");
  // There are several scared poses, so only the start of the name is fixed.
  EXPECT_TRUE(EnemyWorld::BodyAnim(b).starts_with("scary"));
  EXPECT_EQ(b->enemyAudio->lastClip, "EnemyTremblingNew");
  // A frightened enemy's idle cycle is over: it keeps trembling.
  w.Seconds(6);
  // Six seconds are longer than the 5.4 s that can lie between two idle actions, so a cycle still
  // running would have changed the animation by now.
  EXPECT_EQ(EnemyWorld::ItemAnim(b), "electric_run");
  EXPECT_EQ(b->transform().position().x, 3.f);
}

TEST(EnemyControl, FuelEnemiesRunInThreeCasesOutOfFive) {
  EnemyWorld w;
  // A fixed seed gives the same draws on every run, so the share measured below does not vary by
  // chance.
  vx::Random::Seed(99);
  int runs = 0;
  const int n = 200;
  for (int i = 0; i < n; ++i) {
    EnemyControl* e = w.Enemy(i % 2 == 0, float(i) * 3.f);
    w.Frames(1);
    e->Frighten();
    if (e->run) {
      ++runs;
      EXPECT_EQ(EnemyWorld::ItemAnim(e), "fuel_run");
    } else {
      EXPECT_EQ(EnemyWorld::ItemAnim(e), "fuel_run");  // the can shakes either way
      EXPECT_TRUE(EnemyWorld::BodyAnim(e).starts_with("scary"));
    }
    // Each enemy is removed after its draw, so the next one starts without the earlier ones around
    // it.
    w.engine.Destroy(&e->gameObject());
  }
  // The expected share is 120 runs out of 200, and the tolerance accepts from 100 to 140.
  EXPECT_NEAR(double(runs) / n, 0.6, 0.1);
}

// Switching off isRunOnFrighten rules out the run, and ten frights in a row must not bring it
// back.
TEST(EnemyControl, EnemyThatMayNotRunStandsScared) {
  EnemyWorld w;
  EnemyControl* e = w.Enemy(true, 0, {{"type", "EnemyControl"}, {"isRunOnFrighten", false}});
  w.Frames(1);
  for (int i = 0; i < 10; ++i) {
    e->Frighten();
    EXPECT_FALSE(e->run);
  }
}

TEST(EnemyControl, RunningEnemyPacesBetweenItsPointsFacingItsWay) {
  EnemyWorld w;
  w.gm->EnemyNormal = true;
  EnemyControl* e = w.Enemy(false, 0, {{"type", "EnemyControl"}, {"speedRun", 2.0}});
  w.Frames(1);
  // Force the running branch without depending on the draw.
  for (int tries = 0; tries < 50 && !e->run; ++tries) {
    // An enemy already frightened would not draw again, so its flag and current animation are
    // cleared before each try. With three runs in five draws, 50 tries without a run are next to
    // impossible.
    e->frightened = false;
    e->currentNameAnim.clear();
    e->Frighten();
  }
  ASSERT_TRUE(e->run);
  EXPECT_EQ(EnemyWorld::ItemAnim(e), "toilet_run");
  // The scale is kept from before the run, because facing is shown by flipping the sign of the
  // skeleton's x scale.
  const float scaleX = e->playerSkeleton->transform().localScale().x;
  // left starts false: first to pos2 (x 2) at 2 units a second, as placed.
  w.Seconds(0.5f);
  // Half a second at 2 units a second from x 0 gives x 1.
  EXPECT_NEAR(e->transform().position().x, 1.0f, 0.1f);
  EXPECT_EQ(e->playerSkeleton->transform().localScale().x, scaleX);
  // After 1.1 s the enemy would have covered 2.2 units, so it has reached pos2 at x 2 and turned
  // back.
  w.Seconds(0.6f);
  EXPECT_TRUE(e->left);
  w.Seconds(0.5f);
  EXPECT_LT(e->transform().position().x, 2.f);
  EXPECT_EQ(e->playerSkeleton->transform().localScale().x, -scaleX);
  // From 2 to -2 are 4 units, or 2 s at this speed. The flag flips back on arrival at the left
  // point.
  ASSERT_TRUE(w.RunUntil([&] { return !e->left; }, 2.5f));
  EXPECT_NEAR(e->transform().position().x, -2.f, 0.05f);
}

TEST(EnemyControl, BloodModeChangeShowsTheOtherFinalPoseAtOnce) {
  EnemyWorld w;
  GameConfig::SetModeBlood(false);
  EnemyControl* e = w.Enemy(true, 0);
  w.Frames(2);
  e->Die();
  EXPECT_EQ(EnemyWorld::BodyAnim(e), "fuel_die_blood");
  EXPECT_TRUE(e->effBlood->activeSelf());
  // The puddle is drawn in the blood colour of the setting.
  auto puddle = [&] {
    // The puddle is drawn into a recording canvas and the colour of the last call is read. If
    // nothing was drawn, a default colour comes back.
    RecordingCanvas canvas;
    e->effBlood->GetComponent<vx::Renderer>()->Draw(canvas);
    return canvas.calls.empty() ? vx::Color{} : canvas.calls.back().color;
  };
  EXPECT_NEAR(puddle().r, GameConfig::redBloodColor.r, 0.02);
  EXPECT_NEAR(puddle().g, GameConfig::redBloodColor.g, 0.02);
  w.Seconds(0.2f);
  GameConfig::SetModeBlood(true);
  // Changing the setting alone does not reach an enemy that is already dead. The event makes it
  // show the other pose.
  GameTool::EventDispatcher::PostEvent(EventID::ChangeBloodMode, nullptr);
  EXPECT_NEAR(puddle().g, GameConfig::greenBloodColor.g, 0.02);
  EXPECT_NEAR(puddle().r, GameConfig::greenBloodColor.r, 0.02);
  auto* body = e->playerSkeleton->GetComponent<vx::SkeletonAnimation>();
  EXPECT_EQ(body->CurrentAnimation(), "fuel_die_blood_green");
  vx::TrackEntry* entry = body->state().GetCurrent(0);
  // The green animation stands at its end from the start, so the enemy does not fall a second
  // time.
  EXPECT_FLOAT_EQ(entry->trackTime, entry->duration);
  // A dead enemy ignores further requests, fright included.
  e->SetAnimation("scary", true, 1);
  e->Frighten();
  EXPECT_EQ(body->CurrentAnimation(), "fuel_die_blood_green");
  // The setting is static and outlives this test, so it is put back to red.
  GameConfig::SetModeBlood(false);
}

TEST(EnemyControl, SoundSettingSwitchesTheEnemyVoice) {
  EnemyWorld w;
  EnemyControl* e = w.Enemy(true, 0);
  w.Frames(1);
  // The event carries the new value as its argument, and the enemy passes it on to its audio
  // source.
  GameTool::EventDispatcher::PostEvent(EventID::SetSound, nullptr, false);
  EXPECT_FALSE(e->audioSource->enabled());
  GameTool::EventDispatcher::PostEvent(EventID::SetSound, nullptr, true);
  EXPECT_TRUE(e->audioSource->enabled());
  // Disabled enemies stop listening.
  e->SetEnabled(false);
  GameTool::EventDispatcher::PostEvent(EventID::SetSound, nullptr, false);
  // The source stays on although the event said off, because a disabled enemy no longer receives
  // it.
  EXPECT_TRUE(e->audioSource->enabled());
}

TEST(EnemyControl, BubbleHidesHalfASecondAfterTheWrongHeroLeaves) {
  EnemyWorld w;
  HeroController* ice = w.Hero(false, 0);
  EnemyControl* e = w.Enemy(true, 1.0f);
  auto* bubble = e->emojiEnemyBongBong->GetComponent<EnemyShowEmojiByColor>();
  w.Seconds(0.5f);
  // Ice stands 1 unit from an enemy that is not its own to strike, which brings up the bubble.
  EXPECT_TRUE(bubble->show);
  // Take the hero far away.
  ice->transform().SetPosition({-12, 0.02f});
  w.Seconds(0.3f);
  // 0.3 s after the hero left, the bubble is still up and only marked as switching. At 0.65 s the
  // half second is over and it has closed.
  EXPECT_TRUE(bubble->show);
  EXPECT_TRUE(bubble->switching);
  w.Seconds(0.35f);
  EXPECT_FALSE(bubble->show);
  EXPECT_EQ(bubble->GetComponent<vx::SkeletonAnimation>()->CurrentAnimation(), "red_off");
}

TEST(SmallCreatures, CritterTurnsAboutAtEachEnd) {
  EnemyWorld w(false);
  auto* o = w.Spawn({{"template", "Enemies/Critter"}, {"position", {0, 0}}});
  auto* m = o->GetComponent<enemeMove>();
  w.Frames(1);
  // Goal pos1 (x -1.5) first, at 1 unit a second.
  ASSERT_TRUE(w.RunUntil([&] { return m->pos.x > 0; }, 2.f));
  // pos is the current goal, so its x turning positive means that pos1 was reached. That takes 1.5
  // s, within the limit of 2 s.
  EXPECT_NEAR(o->transform().position().x, -1.5f, 1e-4f);
  EXPECT_FALSE(m->faceRight);
  EXPECT_LT(o->transform().localScale().x, 0);
  // The way back is 3 units, or 3 s at 1 unit a second, with half a second to spare.
  ASSERT_TRUE(w.RunUntil([&] { return m->pos.x < 0; }, 3.5f));
  EXPECT_NEAR(o->transform().position().x, 1.5f, 1e-4f);
  EXPECT_TRUE(m->faceRight);
}

TEST(SmallCreatures, SpiderRestsItsAnimatorAtTheTop) {
  EnemyWorld w(false);
  auto* o = w.Spawn({{"template", "Enemies/Spider"}, {"position", {0, 0}},
                     {"components", {{{"type", "SkeletonAnimation"}}, {{"type", "SpiderMove"}, {"anim", "."}}}}});
  auto* s = o->GetComponent<SpiderMove>();
  auto* anim = o->GetComponent<vx::SkeletonAnimation>();
  w.Frames(1);
  // The goal turning negative in y marks the arrival at the top. There the animator is switched
  // off and the spider is flipped by its y scale.
  ASSERT_TRUE(w.RunUntil([&] { return s->pos.y < 0; }, 2.f));
  EXPECT_FALSE(anim->enabled());
  EXPECT_LT(o->transform().localScale().y, 0);
  // At the lower end the goal turns upward again and the animator comes back on.
  ASSERT_TRUE(w.RunUntil([&] { return s->pos.y > 0; }, 3.f));
  EXPECT_TRUE(anim->enabled());
}

TEST(SmallCreatures, CreatureDropsWhenAHeroWalksUnderAndGoesOnLanding) {
  EnemyWorld w;
  auto* root = w.Spawn({{"template", "Enemies/FallingCreature"}, {"position", {0, 0}}});
  vx::GameObject* creature = root->transform().Find("Creature")->gameObject().IsAlive()
                                 ? &root->transform().Find("Creature")->gameObject()
                                 : nullptr;
  ASSERT_NE(creature, nullptr);
  // The creature destroys itself later, and the Ref lets the loop below notice that without
  // touching a dead object.
  vx::Ref<vx::GameObject> ref(creature);
  w.Seconds(0.5f);
  // With no hero near, it must still hang at its starting height of 4.
  EXPECT_NEAR(creature->transform().position().y, 4.f, 1e-4f);
  w.Hero(true, 1.2f);  // under the drop zone, beside the landing strip
  // Drops at 2 units a second from 4 to the landing strip, then goes 0.2 s later.
  float lowest = 4;
  // The height is noted on every frame while the creature lives, since it cannot be read
  // afterwards. The fall takes about 2 s and the wait 0.2 s, well inside the 6 s limit.
  ASSERT_TRUE(w.RunUntil([&] {
    if (ref) lowest = ref->transform().position().y;
    return !ref;
  }, 6.f));
  // Shows that it came down to the strip before it went, and did not vanish in mid-air.
  EXPECT_LT(lowest, 0.5f);
}

}  // namespace
