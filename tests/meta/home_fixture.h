// The shipped home scene on a real engine, with API started, the ad stand-in ready and a
// temporary data folder: tests press its buttons and read what it shows and stores.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game_config.h"
#include "core/scene_flow/home_flags.h"
#include "core/scene_flow/scene_mgr.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "platform/wall_clock.h"
#include "services/services_fixture.h"

class HomeFixture : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    SceneMgr::isLoading = false;
  }
  void TearDown() override {
    SceneMgr::isLoading = false;
    vx::Time::timeScale = 1;
    ServicesFixture::TearDown();
  }
  // Starts API with rewarded videos on, then loads the home scene; before runs just before the load.
  void StartHome(const std::function<void()>& before = {}) {
    api = MakeApi([](API& a) {
      auto& i = a.AndroidApiInfor;
      i.IsUseReward = true;
      i.RewardId = "reward-1";
      i.TimeLoading = 0.2f;
    });
    RunUntilApplied(api);
    Run(0.6f);  // the first video loads
    if (before) before();
    ASSERT_TRUE(engine->LoadSceneNow("Home"));
    Run(0.4f);  // the arrival's popup choice runs after 0.2 s
  }
  void ReloadHome() {
    ASSERT_TRUE(engine->LoadSceneNow("Home"));
    Run(0.4f);
  }
  vx::GameObject* Find(const std::string& path) {
    vx::GameObject* o = engine->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  bool Shown(const std::string& path) {
    vx::GameObject* o = engine->Find(path);
    return o && o->activeInHierarchy();
  }
  std::string Text(const std::string& path) {
    vx::GameObject* o = Find(path);
    if (!o) return "";
    auto* t = o->GetComponent<vx::UIText>();
    if (!t) t = o->GetComponentInChildren<vx::UIText>(true);
    return t ? t->text : "";
  }
  // Clicks a button the way a finished press does (only if it is shown and takes input).
  void Click(const std::string& path) {
    vx::GameObject* o = Find(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not shown";
    auto* b = o->GetComponent<vx::UIButton>();
    ASSERT_TRUE(b && b->IsInteractable()) << path << " takes no input";
    b->OnClick();
  }
  void Press(const std::string& button) {
    engine->input().PressVirtualButton(button);
    Run(1.f / 60.f);
  }
  // Waits out a rewarded video (the loading overlay and the headless show).
  void WaitVideo() { Run(2.f); }
  static std::time_t At(const std::string& text) {
    std::time_t t = 0;
    EXPECT_TRUE(vx::WallClock::Parse(text, t)) << text;
    return t;
  }
  void SetClock(const std::string& text) { vx::WallClock::Current().Set(At(text)); }

  API* api = nullptr;
};
