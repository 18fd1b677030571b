// The run's screens: the game panel with its start overlay, the pause panel, the revive panel
// with its countdown, and the keys and buttons that reach them without a pointer.
#pragma once
#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/routine.h"

// Plays a panel's open and close: a short scale and fade, then the panel hides.
class AnimatorController : public vx::Component {
 public:
  VX_TYPE_NAME("AnimatorController")
  std::string anim_Open = "Open", anim_Close = "Close";
  float seconds = 0.25f;
  std::vector<std::function<void()>> compledAnimClose;

  void Fields(vx::FieldVisitor& f) override {
    f("anim_Open", anim_Open);
    f("anim_Close", anim_Close);
    f("seconds", seconds);
  }
  void ClosePanel();
  void CompletedAnimClose();
};

class GamePanelTsunami : public vx::Component {
 public:
  VX_TYPE_NAME("GamePanelTsunami")
  vx::ObjectRef controlinking, gameUI, startUI;
  vx::ObjectRef playButton, pauseButton, homeButton;
  bool tapped = false;

  void Fields(vx::FieldVisitor& f) override {
    f("controlinking", controlinking);
    f("gameUI", gameUI);
    f("startUI", startUI);
    f("playButton", playButton);
    f("pauseButton", pauseButton);
    f("homeButton", homeButton);
  }
  void Awake() override;
  void Start() override;

  void TapToPlay();
  void ClickBtnPause();
  void HomeBtnClick();
  bool startShown() const;
};

class PausePanelTsunami : public vx::Component {
 public:
  VX_TYPE_NAME("PausePanelTsunami")
  vx::ObjectRef resumeButton, homeButton, replayButton;

  void Fields(vx::FieldVisitor& f) override {
    f("resumeButton", resumeButton);
    f("homeButton", homeButton);
    f("replayButton", replayButton);
  }
  void Awake() override;
  void OnEnable() override { leaving_ = false; }

  void ResumeBtnClick();
  void HomeBtnClick();
  void ReplayModeTsunami();

 private:
  bool leaving_ = false;
};

class RevivePanelTsunami : public vx::Component {
 public:
  VX_TYPE_NAME("RevivePanelTsunami")
  vx::ObjectRef timeText, btnReplay, btnRevivie, btnNo, runTimeText;
  vx::Vec2 startPos;
  bool waitingForAd = false;
  bool revived = false;  // this game over has had its revive

  void Fields(vx::FieldVisitor& f) override {
    f("timeText", timeText);
    f("btnReplay", btnReplay);
    f("btnRevivie", btnRevivie);
    f("btnNo", btnNo);
    f("runTimeText", runTimeText);
  }
  void Awake() override;
  void OnEnable() override;

  void ReviveWithAdsBtnClick();
  void ReplayBtnClick();
  void NoReviveBtnClick();

 private:
  vx::Routine Countdown();
  vx::RoutineId countdown_ = 0;
  bool leaving_ = false;
};

// The mode's keys beside the screen's focus navigator: Esc/Start pauses and resumes, Back
// resumes or answers "No, thanks"; on the start overlay the Jump key (Space, Up, A) plays, as a
// tap anywhere does, unless the focus sits on another button. The navigator rests during the run.
class TsunamiPageKeys : public vx::Component {
 public:
  VX_TYPE_NAME("TsunamiPageKeys")
  vx::ObjectRef gamePanel, pausePanel, revivePanel;

  void Fields(vx::FieldVisitor& f) override {
    f("gamePanel", gamePanel);
    f("pausePanel", pausePanel);
    f("revivePanel", revivePanel);
  }
  void Update() override;

 private:
  bool jumpHeld_ = false;
};
