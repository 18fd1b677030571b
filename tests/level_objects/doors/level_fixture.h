// A flat level for the level-object tests: ground whose top is at y = 0 (tagged "Ground"), the
// level flow, both heroes from their templates (fire at x = 0, ice at x = -4, fire steered).
#pragma once
#include <gtest/gtest.h>

#include "core/audio/vibration.h"
#include "core/game_config.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/audio/audio_system.h"
#include "platform/object.h"
#include "platform/physics/rigidbody2d.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hero/magnet_clock.h"
#include "platformer/level/game_manager.h"
#include "platformer/level/level_manager.h"
#include "support/test_world.h"

namespace lvtest {

using nlohmann::json;

// Ground by default: level pieces stand on something tagged "Ground".
inline json Block(const std::string& name, vx::Vec2 pos, vx::Vec2 size, const std::string& tag = "Ground",
                  const std::string& layer = "Ground", bool trigger = false) {
  return vxtest::Block(name, pos, size, tag, layer, trigger);
}

class LevelFixture : public ::testing::Test {
 protected:
  vxtest::TestWorld world;
  FireController* fire = nullptr;
  IceController* ice = nullptr;

  void SetUp() override {
    MagnetClock::timeLeft = 0;
    Vibration::ClearPlayed();
    world.Spawn({{"name", "GameManager"}, {"components", {{{"type", "GameManager"}, {"fire", true}}}}});
    world.Spawn({{"name", "LevelManager"}, {"components", {{{"type", "LevelManager"}}}}});
    world.Spawn(Block("Ground", {0, -1}, {400, 2}));
    fire = world.engine.Instantiate("Hero/Fire", {0, 0})->GetComponent<FireController>();
    ice = world.engine.Instantiate("Hero/Ice", {-4, 0})->GetComponent<IceController>();
  }
  void TearDown() override {
    Axis(0);
    MagnetClock::timeLeft = 0;
    vx::Time::timeScale = 1;
  }

  void Entrance() { world.Seconds(2.3f); }
  void Axis(float h, float j = 0) {
    world.engine.input().SetVirtualAxis("Horizontal", h);
    world.engine.input().SetVirtualAxis("Jump", j);
  }
  vx::GameObject* Place(const std::string& templ, vx::Vec2 pos) {
    vx::GameObject* o = world.engine.Instantiate(templ, pos);
    EXPECT_NE(o, nullptr) << templ;
    return o;
  }
  // A named template instance, with extra object fields (children, components) merged in.
  vx::GameObject* Spawn(const std::string& name, const std::string& templ, vx::Vec2 pos, json extra = json::object()) {
    json doc = {{"name", name}, {"template", templ}, {"position", {pos.x, pos.y}}};
    for (auto& [k, v] : extra.items()) doc[k] = v;
    vx::GameObject* o = world.Spawn(doc);
    EXPECT_NE(o, nullptr) << templ;
    return o;
  }
  // Moves a hero and lets physics notice it.
  void Put(HeroController* h, vx::Vec2 pos, float settle = 0.2f) {
    h->transform().SetPosition(pos);
    if (h->m_Rigidbody2D) h->m_Rigidbody2D->SetVelocity({0, 0});
    world.Seconds(settle);
  }
  int Sounds(const std::string& name) { return world.engine.audio().PlayCount(name); }
  GameManager* gm() { return GameManager::Instance(); }
};

}  // namespace lvtest
