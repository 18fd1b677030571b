// The camera package: follows its target inside the level's bounds, stays put in a level that
// fits the view, and shakes back to where it stood.
#include <gtest/gtest.h>

#include "platform/object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_follow.h"
#include "platform/render/render_system.h"
#include "support/test_world.h"

namespace {

struct FollowCase {
  const char* name;
  bool bounds;
  vx::Vec2 boundsMin, boundsMax;
  vx::Vec2 target;
  vx::Vec2 expected;  // where the camera settles
};

TEST(CameraFollow, SettlesOnTheTargetInsideTheBounds) {
  // The view is about 19.9 x 11.2 world units (1280x720 at orthographic size 5.6).
  const FollowCase cases[] = {
      {"no bounds: the first view is the bound", false, {}, {}, {30, 0}, {0, 0}},
      {"a wide level follows", true, {-10, -5.6f}, {60, 5.6f}, {30, 0}, {30, 0}},
      {"clamped at the level's right edge", true, {-10, -5.6f}, {40, 5.6f}, {39, 0}, {40 - 9.956f, 0}},
      {"a level narrower than the view stays centred", true, {-4, -3}, {8, 3}, {7, 0}, {2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vxtest::TestWorld world;
    vx::GameObject* cam = world.engine.CreateObject("Main Camera");
    cam->AddComponent<vx::Camera>();
    auto* follow = cam->AddComponent<vx::CameraFollow>();
    follow->useBounds = c.bounds;
    follow->boundsMin = c.boundsMin;
    follow->boundsMax = c.boundsMax;
    vx::GameObject* hero = world.engine.CreateObject("Hero");
    hero->transform().SetPosition(c.target);
    world.Frames(1);
    EXPECT_EQ(vx::CameraFollow::Main(), follow);
    follow->FollowOnly(hero);
    world.Seconds(0.1f);
    vx::Vec2 early = cam->transform().position();
    world.Seconds(3);
    vx::Vec2 at = cam->transform().position();
    EXPECT_NEAR(at.x, c.expected.x, 0.05);
    EXPECT_NEAR(at.y, c.expected.y, 0.05);
    // Eased, not snapped: a tenth of a second in it is still on its way.
    if (std::abs(c.expected.x) > 1) {
      EXPECT_LT(std::abs(early.x), std::abs(c.expected.x) - 0.5f);
    }
  }
}

TEST(CameraFollow, AShakeMovesTheViewAndSettlesBack) {
  vxtest::TestWorld world;
  vx::GameObject* cam = world.engine.CreateObject("Main Camera");
  cam->transform().SetPosition({3, 2});
  cam->AddComponent<vx::Camera>();
  auto* follow = cam->AddComponent<vx::CameraFollow>();
  world.Frames(1);
  follow->Shake("Explosion");
  float furthest = 0;
  for (int i = 0; i < 20; ++i) {
    world.Frames(1);
    furthest = std::max(furthest, (cam->transform().position() - vx::Vec2{3, 2}).Length());
  }
  EXPECT_GT(furthest, 0.1f);
  world.Seconds(1);
  EXPECT_FALSE(follow->shaking());
  EXPECT_NEAR((cam->transform().position() - vx::Vec2{3, 2}).Length(), 0, 1e-4);
}

}  // namespace

namespace {

// A camera that keeps its width shows more height in a narrower window, never more than the
// level's width needs, and keeps its height in a wider one (read back as the drawn view).
TEST(CameraFit, ANarrowWindowShowsTheWidthOfTheLevel) {
  struct Case {
    const char* name;
    int w, h;
    float fitAspect, levelWidth;
    vx::Vec2 half;  // the view's half extents, world units
  };
  const Case cases[] = {
      {"16:9 as designed", 1280, 720, 16.f / 9.f, 0, {9.956f, 5.6f}},
      {"4:3 keeps the 16:9 width", 1024, 768, 16.f / 9.f, 0, {9.956f, 7.467f}},
      {"4:3, a level narrower than a screen", 1024, 768, 16.f / 9.f, 16, {8, 6}},
      {"4:3, a level only a little narrower than the height gives", 1024, 768, 16.f / 9.f, 14, {7.467f, 5.6f}},
      {"21:9 keeps the height", 1680, 720, 16.f / 9.f, 0, {13.067f, 5.6f}},
      {"4:3 without a fit cuts the sides", 1024, 768, 0, 0, {7.467f, 5.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vxtest::TestWorld world;
    ASSERT_TRUE(world.engine.render().OpenOffscreen(c.w, c.h));
    vx::GameObject* o = world.engine.CreateObject("Main Camera");
    auto* cam = o->AddComponent<vx::Camera>();
    cam->fitAspect = c.fitAspect;
    cam->fitWidthLimit = c.levelWidth;
    vx::Vec2 half = world.engine.render().ViewHalfExtents();
    EXPECT_NEAR(half.x, c.half.x, 0.01f);
    EXPECT_NEAR(half.y, c.half.y, 0.01f);
  }
}

}  // namespace

namespace {

// Bounds the wrong way round are one warning naming the level, the object and both corners; the
// camera then keeps to its first view, as without bounds.
TEST(CameraFollow, BoundsTheWrongWayRoundAreOneWarningAndTheFirstViewIsTheBound) {
  vxtest::TestWorld world;
  vx::LogCapture log;
  vx::GameObject* cam = world.engine.CreateObject("Main Camera");
  cam->AddComponent<vx::Camera>();
  auto* follow = cam->AddComponent<vx::CameraFollow>();
  follow->useBounds = true;
  follow->boundsMin = {10, -5};
  follow->boundsMax = {-10, 5};
  vx::GameObject* hero = world.engine.CreateObject("Hero");
  hero->transform().SetPosition({30, 0});
  follow->FollowOnly(hero);
  world.Seconds(2);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, vx::LogLevel::Warning);
  EXPECT_NE(log.Lines()[0].text.find("CameraFollow of 'Main Camera': boundsMin (10.0"), std::string::npos)
      << log.Lines()[0].text;
  EXPECT_NEAR(cam->transform().position().x, 0, 0.01f);
}

}  // namespace
