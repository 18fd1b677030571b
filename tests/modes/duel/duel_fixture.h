// The shipped duel scene on a headless engine, with the store in memory, the analytics file in a
// temporary folder and, when a test asks for it, API with its ad stand-in ready to show videos.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "core/game_config.h"
#include "core/scene_flow/scene_mgr.h"
#include "modes/duel/duel_focus.h"
#include "modes/duel/game_stick_clash_manager.h"
#include "modes/duel/stick_clash_fighters.h"
#include "modes/duel/stick_clash_result_panel.h"
#include "modes/duel/stick_clash_ui_manager.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics_sink.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/remote_config_service.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "services/api.h"
#include "support/test_world.h"

namespace dueltest {

class DuelFixture : public ::testing::Test {
 public:
  vxtest::TempDir dir;
  std::unique_ptr<vxtest::TestWorld> world;
  API* api = nullptr;

  void SetUp() override { NewWorld(); }
  void TearDown() override { world.reset(); }

  // A fresh engine (each starts with its own clock, store, ad stand-in and analytics): a table
  // test sets every case up on one of its own.
  void NewWorld() {
    world.reset();
    API::isEditor = false;
    SceneMgr::isLoading = false;
    world = std::make_unique<vxtest::TestWorld>();
    vx::AdNetwork::script().loadSeconds = 0.f;
    vx::AdNetwork::hasNetwork = true;
    vx::Random::Seed(3);
    vx::AnalyticsSink::SetDataDir((dir / ("analytics" + std::to_string(++worlds_))));
  }

  // The shipped scene, one frame in so that every Start has run.
  void LoadArena() {
    ASSERT_TRUE(world->engine.LoadSceneNow("Arena"));
    world->Frames(2);
    ui = world->engine.FindObjectOfType<StickClashUIManager>();
    result = world->engine.FindObjectOfType<StickClashResultPanel>(true);
    focus = world->engine.FindObjectOfType<DuelFocus>();
    manager = GameStickClashManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(focus, nullptr);
  }

  // API with rewarded videos and interstitials on, applied and ready.
  void StartApi() {
    vx::GameObject* o = world->engine.CreateObject("API");
    o->SetActive(false);
    api = o->AddComponent<API>();
    auto& i = api->AndroidApiInfor;
    i.IsUseInterstitial = i.IsUseReward = true;
    i.InterstitialId = "inter-1";
    i.RewardId = "reward-1";
    i.TimeLoading = 0.5f;
    o->SetActive(true);
    for (int n = 0; n < 1000 && !api->isApplied; ++n) {
      world->engine.Tick(1.f / 60);
      if (n > 10) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(api->isApplied);
    world->Seconds(0.1f);
  }

  // A stored duel state, written before the scene loads.
  static void Store(int step, int heroes, int enemy, int pot, bool tutorialDone) {
    GameConfig::SetStickClashCurrentStepOfLevel(step);
    GameConfig::SetStickClashCharacterStrength(heroes);
    GameConfig::SetStickClashEnemyStrength(enemy);
    GameConfig::SetCurrentGoldEarnStep(pot);
    GameConfig::SetTutorialAttack(tutorialDone);
  }

  // Presses a named button the way the keyboard, a controller or an input script does.
  void Press(const std::string& name) {
    world->engine.input().PressVirtualButton(name);
    world->Frames(2);
  }
  vx::UIButton* Button(const vx::ObjectRef& r) const { return r ? r->GetComponent<vx::UIButton>() : nullptr; }
  void Tap(const vx::ObjectRef& r) {
    ASSERT_NE(Button(r), nullptr);
    Button(r)->Click();
  }
  bool Shown(const vx::ObjectRef& r) const { return r && r->activeInHierarchy(); }
  std::string TextOf(const vx::ObjectRef& r) const {
    auto* t = r ? r->GetComponent<vx::UIText>() : nullptr;
    return t ? t->text : "";
  }
  // Plays until the result popup is up (bounded).
  void PlayUntilResult(float maxSeconds = 30.f) {
    for (int i = 0; i < int(maxSeconds * 60) && !result->gameObject().activeInHierarchy(); ++i) world->engine.Tick(1.f / 60);
    ASSERT_TRUE(result->gameObject().activeInHierarchy());
  }
  // The fight button pressed, then played until the result popup is up.
  void FightToResult() {
    Tap(ui->fightButton);
    PlayUntilResult();
  }
  int Count(const std::string& needle) {
    int n = 0;
    std::ifstream in(vx::AnalyticsSink::FilePath());
    for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos;
    return n;
  }

  int worlds_ = 0;
  StickClashUIManager* ui = nullptr;
  StickClashResultPanel* result = nullptr;
  DuelFocus* focus = nullptr;
  GameStickClashManager* manager = nullptr;
};

}  // namespace dueltest
