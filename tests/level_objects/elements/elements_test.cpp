// The winter elements on the real physics world with the shipped templates and animation data:
// the snowman's throws paced by its animation and reload, snowballs stopped by the first body
// that is not ground, ice blocks that vanish under a hero and return.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "level_objects/doors/level_fixture.h"
#include "level_objects/elements/snow_ice.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/physics/collider2d.h"
#include "platform/render/renderer.h"

namespace {

using lvtest::LevelFixture;
using nlohmann::json;
using vx::Vec2;

// Its three-argument Spawn hides the fixture's version with extra fields, so the tests here build
// plain template instances.
class ElementTest : public LevelFixture {
 protected:
  vx::GameObject* Spawn(const std::string& name, const std::string& templ, Vec2 pos) {
    vx::GameObject* o = world.Spawn({{"name", name}, {"template", templ}, {"position", {pos.x, pos.y}}});
    EXPECT_NE(o, nullptr) << templ;
    return o;
  }
  int Snowballs() {
    int n = 0;
    world.engine.ForEachObject([&](vx::GameObject& o) { n += o.GetComponent<snowBall>() && !o.destroyRequested; });
    return n;
  }
};

TEST_F(ElementTest, TheSnowmanThrowsOncePerThrowAndNeverMoreThanOnceInFiveSeconds) {
  auto* o = Spawn("Snowman", "Elements/SnowThrower", {30, 0});
  auto* thrower = o->GetComponent<nemTuyet>();
  world.Frames(1);
  ASSERT_TRUE(thrower->snowObj);
  // The static SB() gives the snowball now in the thrower's hand.
  EXPECT_EQ(snowBall::SB(), thrower->snowObj->GetComponent<snowBall>());
  EXPECT_FALSE(snowBall::SB()->enabled()) << "a held snowball does not roll";
  std::vector<float> throws;
  int last = 0;
  // 1200 frames at 60 a second are 20 s. A throw is noted on the frame where the counter changes,
  // and frame i ends at (i + 1) / 60 s.
  for (int i = 0; i < 60 * 20; ++i) {
    world.Frames(1);
    if (thrower->thrown() != last) {
      last = thrower->thrown();
      throws.push_back(float(i + 1) / 60.f);
    }
  }
  // The throw's event comes 1.2 s into the 2 s throw; after each throw the snowman rests 5 s.
  ASSERT_EQ(throws.size(), 3u);
  // Throws come near 1.2, 8.2 and 15.2 s. The next would be at 22.2 s, after the loop has ended,
  // which is why exactly three are expected.
  EXPECT_NEAR(throws[0], 1.2f, 0.05);
  for (size_t i = 1; i < throws.size(); ++i) EXPECT_NEAR(throws[i] - throws[i - 1], 7.0f, 0.05);
  EXPECT_FALSE(thrower->snowObj) << "resting after the third throw";
  // The rest that followed the throw at 15.2 s ends near 20.2 s, so the hand is still empty at 20
  // s and full again at 20.3 s.
  world.Seconds(0.3f);
  ASSERT_TRUE(thrower->snowObj) << "a new snowball in hand after the rest";
}

// A thrower's snowball that broke is not made anew: it is the next one in hand, held still, and
// rolls and breaks again when thrown.
TEST_F(ElementTest, ASnowballThatBrokeIsTheThrowersNextOneAndRollsAgain) {
  // The wall is tagged "Untagged" because a snowball rolls on over anything tagged "Ground", which
  // is the default tag of Block.
  world.Spawn(lvtest::Block("Wall", {24, 1}, {0.4f, 2}, "Untagged"));
  auto* o = Spawn("Snowman", "Elements/SnowThrower", {30, 0});
  auto* thrower = o->GetComponent<nemTuyet>();
  world.Frames(1);
  // A Ref can still be tested after its object is destroyed, so the test can tell a ball put to
  // sleep from one that is gone.
  vx::Ref<vx::GameObject> first(thrower->snowObj.Get());
  ASSERT_TRUE(first);
  // Steps frame by frame until the condition holds or the time is up. The condition is asked once
  // more at the end, so one that comes true on the last frame still counts.
  auto waitFor = [&](auto done, float seconds) {
    for (int i = 0; i < int(seconds * 60) && !done(); ++i) world.Frames(1);
    return done();
  };
  ASSERT_TRUE(waitFor([&] { return thrower->thrown() == 1; }, 2));
  // Accepts a destroyed ball as well as a sleeping one. The check that it was kept follows after
  // the rest.
  ASSERT_TRUE(waitFor([&] { return !first || !first->activeSelf(); }, 4)) << "broken on the wall";
  ASSERT_TRUE(waitFor([&] { return bool(thrower->snowObj); }, 8)) << "a snowball in hand after the rest";
  ASSERT_TRUE(first) << "kept, asleep";
  EXPECT_EQ(thrower->snowObj.Get(), first.Get());
  EXPECT_TRUE(first->activeSelf());
  // Back in hand, the ball is again a child of the snowman.
  EXPECT_EQ(first->transform().parent(), &o->transform());
  EXPECT_EQ(snowBall::SB(), first->GetComponent<snowBall>());
  EXPECT_FALSE(first->GetComponent<snowBall>()->enabled()) << "held, it does not roll";
  float held = first->transform().position().x;
  world.Seconds(1);
  EXPECT_FLOAT_EQ(first->transform().position().x, held);
  ASSERT_TRUE(waitFor([&] { return thrower->thrown() == 2; }, 3));
  world.Seconds(0.5f);
  // The ball rolls to the left, so its x falls below the held position.
  EXPECT_LT(first->transform().position().x, held - 1) << "rolling again";
  EXPECT_TRUE(waitFor([&] { return !first->activeSelf(); }, 4)) << "and broken again";
}

TEST_F(ElementTest, ASnowballRollsOverGroundAndTriggersUntilItHitsABody) {
  // Ground tagged "Ground" under it, an enemy's reach (a trigger) on the way, then a wall.
  world.Spawn(lvtest::Block("Reach", {24, 0.3f}, {1, 1}, "Enemy", "Enemy", true));
  // The wall stands 12 units from the ball's start, about 4 s of rolling at 3 units a second.
  world.Spawn(lvtest::Block("Wall", {18, 1}, {0.4f, 2}, "Untagged"));
  vx::Ref<vx::GameObject> ball(world.engine.Instantiate("Elements/SnowBall", {30, 0.2f}));
  world.Frames(1);
  ASSERT_TRUE(ball->GetComponent<snowBall>()->enabled()) << "a snowball not in a hand rolls";
  world.Seconds(2);
  ASSERT_TRUE(ball);
  // 30 - 2 * 3 = 24, the middle of the enemy's reach, so the ball is inside the trigger and still
  // rolling.
  EXPECT_NEAR(ball->transform().position().x, 24, 0.1) << "three units a second";
  world.Seconds(3);
  // With no thrower to return to, a broken ball is destroyed and not kept asleep.
  EXPECT_FALSE(ball) << "the wall stopped it";
}

// One row per hero: dies is the expected outcome, while the ball must break in both.
struct HitCase {
  const char* name;
  bool fireHero;
  bool dies;
};

TEST_F(ElementTest, ASnowballKnocksOutTheFireHeroAndBreaksHarmlesslyOnTheIceHero) {
  const HitCase cases[] = {{"fire hero", true, true}, {"ice hero", false, false}};
  Entrance();
  float x = 20;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeroController* h = c.fireHero ? static_cast<HeroController*>(fire) : ice;
    Put(h, {x, 0.05f});
    // The ball starts 3 units to the right and rolls left, so it arrives after about 1 s of the
    // 1.5 s allowed.
    vx::Ref<vx::GameObject> ball(world.engine.Instantiate("Elements/SnowBall", {x + 3, 0.3f}));
    world.Seconds(1.5f);
    EXPECT_FALSE(ball);
    EXPECT_EQ(h->isDead, c.dies);
    world.Seconds(2.5f);
    // The next hero is tested 20 units further on, clear of the first one.
    x += 20;
  }
}

TEST_F(ElementTest, AnIceBlockVanishesUnderAHeroStaysGoneSevenSecondsAndComesBack) {
  // A block bridging a gap over a deep drop.
  world.Spawn(lvtest::Block("Pillar", {20, 3}, {1, 2}));
  // The pillar's top is at y = 4 and the block sits on it, centred at 4.5. A hero that falls
  // through therefore lands near 4, which the check below 4.1 relies on.
  auto* o = Spawn("Ice", "Elements/IceBlock", {20, 4.5f});
  auto* block = o->GetComponent<iceBienMat>();
  auto* look = o->transform().Find("Look")->gameObject().GetComponent<vx::Renderer>();
  Entrance();
  EXPECT_TRUE(block->solid());
  Put(fire, {20, 5.05f}, 0.1f);
  EXPECT_TRUE(block->isBienMat);
  // The fading starts with the touch, but the block still carries the hero until the animation
  // ends.
  EXPECT_LT(look->alpha, 1);
  world.Seconds(0.6f);
  EXPECT_FALSE(block->solid()) << "gone at the end of its vanishing animation";
  EXPECT_FLOAT_EQ(look->alpha, 0);
  world.Seconds(0.4f);
  EXPECT_LT(fire->transform().position().y, 4.1f) << "the hero dropped through";
  // The hero is taken away, so that nothing stands in the block's place when it returns.
  Put(fire, {10, 0.05f}, 0.1f);
  world.Seconds(6.0f);
  // About 7.2 s have passed since the touch, and the block is still gone because the seven seconds
  // begin only after it has vanished. Another 1.2 s covers the rest of the wait and the return
  // animation.
  EXPECT_FALSE(block->solid());
  world.Seconds(1.2f);
  EXPECT_FALSE(block->isBienMat);
  EXPECT_TRUE(block->solid()) << "back after seven seconds and its return";
  EXPECT_FLOAT_EQ(look->alpha, 1);
}

TEST(ElementAnimationData, AnEventOutsideItsAnimationIsLoggedAndTheGoodOnesKept) {
  vxtest::TestWorld world;
  vxtest::TempDir dir;
  std::string path = dir / "thrower.json";
  // The "throw" animation lasts 2 s, so the event at 1.2 s fits and the one at 3 s does not.
  // "walk" has events but no animation.
  std::ofstream(path) << R"({"animations": {"throw": 2}, "events": {"throw": [{"name": "let go", "time": 1.2},
    {"name": "late", "time": 3}], "walk": [{"name": "step", "time": 0.1}]}})";
  // The capture has to exist before the file is loaded, since the errors are logged during
  // loading.
  vx::LogCapture log;
  auto data = vx::SkeletonData::LoadFile(path, "thrower");
  ASSERT_EQ(data->events.at("throw").size(), 1u);
  EXPECT_EQ(data->events.at("throw")[0].name, "let go");
  // The message names the file and the position of the bad entry: [1] is the second event of
  // "throw". For "walk" the whole list is reported once.
  EXPECT_EQ(log.Count(vx::LogLevel::Error, path + ": events.throw[1]"), 1);
  EXPECT_EQ(log.Count(vx::LogLevel::Error, path + ": events.walk"), 1);
}

}  // namespace
