// Small scene-change pieces a scene can carry: a splash button, timed loaders, a scene button and
// a loading panel that gives up after a while. All of them load through SceneMgr.
#pragma once
#include <string>

#include "platform/registry.h"
#include "platform/routine.h"

// DoJoinGame loads the scene at build position 1 at once; a UIButton on the object calls it.
class SplashController : public vx::Component {
 public:
  VX_TYPE_NAME("SplashController")
  void Awake() override;
  void DoJoinGame();
};

// When started, waits withDelay seconds and loads the scene after the active one in build order.
class LoadNextScene : public vx::Component {
 public:
  VX_TYPE_NAME("LoadNextScene")
  float withDelay = 2;
  void Fields(vx::FieldVisitor& f) override { f("withDelay", withDelay); }
  void Start() override;

 private:
  vx::Routine LoadAfterDelay();
};

// Five real seconds after it is enabled it loads NextScenes, then stays quiet for a long while.
class LoadingScenesControll : public vx::Component {
 public:
  VX_TYPE_NAME("LoadingScenesControll")
  std::string NextScenes;
  float countTime = 5;
  void Fields(vx::FieldVisitor& f) override { f("NextScenes", NextScenes); }
  void OnEnable() override { countTime = 5; }
  void Update() override;
};

// OnButtonPressed loads GotoSceneName at once, without cover; a UIButton on the object calls it.
class GotoSceneButtonController : public vx::Component {
 public:
  VX_TYPE_NAME("GotoSceneButtonController")
  std::string GotoSceneName;
  void Fields(vx::FieldVisitor& f) override { f("GotoSceneName", GotoSceneName); }
  void Awake() override;
  void OnButtonPressed();
};

// A loading panel that switches itself off 20 seconds after it was shown.
class LoadingPanel : public vx::Component {
 public:
  VX_TYPE_NAME("LoadingPanel")
  static constexpr float kGiveUpSeconds = 20.f;
  void OnEnable() override;
  void OnDisable() override { CancelInvoke("DeActive"); }
};

// Marks its object to survive scene changes when it is created.
class DontDestroy : public vx::Component {
 public:
  VX_TYPE_NAME("DontDestroy")
  void Awake() override;
};

// As DontDestroy, then removes itself from the object.
class DontDestroyOnce : public vx::Component {
 public:
  VX_TYPE_NAME("DontDestroyOnce")
  void Awake() override;
};
