// Both heroes read one list of surface tags: which supports they ride (become a child of, so a
// moving support carries them). Each hero stays off the surfaces of its own element.
#include <gtest/gtest.h>

#include "core/tags.h"
#include "platform/object.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/hero_tags.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hero/magnet_clock.h"
#include "support/test_world.h"

namespace {

struct Surface {
  std::string_view tag;
  bool fireRides, iceRides;
};

TEST(HeroSurfaceTags, EachHeroRidesASupportUnlessItsTagIsListed) {
  const Surface cases[] = {
      {Tags::Untagged, true, true}, {Tags::Ground, true, true}, {Tags::snow, false, false},
      {Tags::Finish, false, false}, {Tags::Hand, false, false}, {Tags::Fire, false, true},
      {Tags::watter, true, false},  {Tags::PlatformMove, true, true},
  };
  MagnetClock::timeLeft = 0;
  vxtest::TestWorld world;
  world.Spawn({{"name", "GameManager"}, {"components", {{{"type", "GameManager"}, {"fire", true}}}}});
  world.Spawn({{"name", "LevelManager"}, {"components", {{{"type", "LevelManager"}}}}});
  world.Spawn(vxtest::Block("Ground", {0, -1}, {400, 2}));
  auto* fire = world.engine.Instantiate("Hero/Fire", {0, 0})->GetComponent<FireController>();
  auto* ice = world.engine.Instantiate("Hero/Ice", {-4, 0})->GetComponent<IceController>();
  world.Seconds(2.3f);  // the entrance
  float x = 20;
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag));
    for (HeroController* hero : {static_cast<HeroController*>(fire), static_cast<HeroController*>(ice)}) {
      bool rides = hero == fire ? c.fireRides : c.iceRides;
      // The table the heroes read says the same.
      EXPECT_EQ(HeroTags::Rides(hero == fire, c.tag), rides);
      // A solid ledge with the tag, its top at y = 1; the hero drops onto it.
      auto* ledge = world.Spawn(vxtest::Block("Ledge " + std::to_string(int(x)), {x, 0.75f}, {3, 0.5f}, std::string(c.tag)));
      hero->transform().SetPosition({x, 1.2f});
      world.Seconds(0.5f);
      ASSERT_NEAR(hero->transform().position().y, 1.f, 0.1f) << "the hero stands on the ledge";
      EXPECT_EQ(hero->transform().parent() == &ledge->transform(), rides) << (hero == fire ? "fire" : "ice");
      x += 10;
    }
  }
}

}  // namespace
