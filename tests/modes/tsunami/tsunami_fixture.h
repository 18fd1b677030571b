// The shipped flood-run scene on a real headless engine, with helpers to press its buttons,
// send the player's keys and read what the run did.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_config.h"
#include "core/pages/ui_manager.h"
#include "modes/tsunami/flood_wall.h"
#include "modes/tsunami/item_mode_tsunami.h"
#include "modes/tsunami/maps_manager.h"
#include "modes/tsunami/mode_tsunami_controller.h"
#include "modes/tsunami/player_mode_tsunami.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/random.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "services/api.h"
#include "support/test_world.h"

namespace tsunamitest {

class TsunamiRun {
 public:
  vxtest::TestWorld& world;
  ModeTsunamiController* ctl = nullptr;
  MapsManager* maps = nullptr;

  explicit TsunamiRun(vxtest::TestWorld& w, uint64_t seed = 7) : world(w) {
    vx::Time::timeScale = 1;
    vx::Random::Seed(seed);
  }
  ~TsunamiRun() { vx::Time::timeScale = 1; }

  // The flood scene as the game loads it; with rewards, an API whose rewarded unit is on
  // comes first (the scene's own API then stands down, as it does after the splash).
  void Load(bool rewards = false) {
    if (rewards) {
      vx::GameObject* o = world.engine.CreateObject("API");
      o->SetActive(false);
      api = o->AddComponent<API>();
      auto& i = api->AndroidApiInfor;
      i.IsUseReward = true;
      i.RewardId = "reward-1";
      i.TimeLoading = 0.2f;
      world.engine.DontDestroyOnLoad(o);
      o->SetActive(true);
      for (int k = 0; k < 600 && !api->isApplied; ++k) world.Frames(1);
      ASSERT_TRUE(api->isApplied);
    }
    ASSERT_TRUE(world.engine.LoadSceneNow("Tsunami"));
    world.Frames(2);
    ctl = ModeTsunamiController::Instance();
    maps = MapsManager::Instance();
  }
  API* api = nullptr;

  PlayerModeTsunami* Hero(int i) const { return ctl->Hero(i); }
  vx::GameObject* Find(const std::string& path) const { return world.engine.Find(path); }
  std::string Text(const std::string& path) const {
    vx::GameObject* o = Find(path);
    auto* t = o ? o->GetComponent<vx::UIText>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  bool Shown(const std::string& path) const {
    vx::GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  std::string Page() const { return GameTool::UIManager::Instance()->GetCurrentPage(); }

  // A click with the mouse on a widget (reference pixels are window pixels headless).
  void Tap(const std::string& path) {
    vx::GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    vx::Vec2 c = vx::UIRect::AreaOf(*o).Center();
    world.engine.input().SetPointer(c, true);
    world.Frames(1);
    world.engine.input().SetPointer(c, false);
    world.Frames(1);
  }
  void PressKey(const std::string& button) {
    world.engine.input().PressVirtualButton(button);
    world.Frames(1);
  }
  // One press of "Jump" (Space, Up, A): down for two frames, then up.
  void Jump() {
    world.engine.input().SetVirtualAxis("Jump", 1);
    world.Frames(2);
    world.engine.input().SetVirtualAxis("Jump", 0);
    world.Frames(1);
  }
  void Steer(float h) {
    world.engine.input().SetVirtualAxis("Horizontal", h);
    world.Frames(1);
    world.engine.input().SetVirtualAxis("Horizontal", 0);
    world.Frames(1);
  }
  // Tap to play and wait out the heroes' start (1 s, then the cheer) until both run.
  void StartRunning() {
    Tap("TsunamiUI/GamePanel/StartUI/PlayButton");
    for (int k = 0; k < 300 && !(Hero(0)->startPlayer && Hero(1)->startPlayer); ++k) world.Frames(1);
    ASSERT_TRUE(Hero(0)->startPlayer && Hero(1)->startPlayer);
  }
  // A block from the shipped template, just ahead of a hero, with its number set.
  ItemModeTsunami* BlockAhead(float dx, int number) {
    vx::Vec2 p = Hero(0)->transform().position();
    vx::GameObject* o = maps->GetItem("Tsunami/Block", {p.x + dx, 0.f}, nullptr);
    auto* item = o->GetComponent<ItemModeTsunami>();
    item->numberPower = number;
    return item;
  }
  // Runs until cond holds or the time is up; false when it never held.
  template <class F>
  bool RunUntil(F cond, float seconds) {
    for (int k = 0; k < int(seconds * 60); ++k) {
      if (cond()) return true;
      world.Frames(1);
    }
    return cond();
  }
  // A player who jumps at pits, steps and blocks too big to smash, once a frame.
  void AutoJump() {
    auto& input = world.engine.input();
    if (input.GetAxis("Jump") >= 1) {
      input.SetVirtualAxis("Jump", 0);
      return;
    }
    PlayerModeTsunami* front = ctl->GetPlayerFirst();
    if (!front || front->isDead || !front->m_Grounded || ctl->checkJump) return;
    vx::Vec2 p = front->transform().position();
    float speed = front->normalSpeed * vx::Time::fixedDeltaTime * (1 + ctl->speedRatio());
    float look = 0.5f + speed * 0.12f;
    unsigned ground = 1u << world.engine.project().LayerIndex("Ground");
    unsigned box = 1u << world.engine.project().LayerIndex("Box");
    bool pit = !vx::Physics2D::OverlapPoint({p.x + look, p.y - 0.3f}, ground);
    bool step = vx::Physics2D::OverlapPoint({p.x + look, p.y + 0.4f}, ground) != nullptr;
    bool block = false;
    for (auto* c : vx::Physics2D::OverlapAreaAll({p.x + 0.2f, p.y + 0.2f}, {p.x + look + 0.4f, p.y + 0.8f}, box))
      if (auto* item = c->gameObject().GetComponent<ItemModeTsunami>(); item && item->numberPower > ctl->valuePower())
        block = true;
    if (pit || step || block) input.SetVirtualAxis("Jump", 1);
  }
  // Puts a hero into the water behind the flood's front; it dies on the next physics step.
  void IntoTheFlood(int i) {
    auto* flood = world.engine.FindObjectOfType<FloodWall>();
    ASSERT_NE(flood, nullptr);
    Hero(i)->transform().SetPosition({flood->frontX - 1.f, 0.5f});
    world.Frames(3);
  }
  void Drown() {
    for (int i = 0; i < ctl->HeroCount(); ++i)
      if (!Hero(i)->isDead) IntoTheFlood(i);
  }
};

}  // namespace tsunamitest
