// Small HUD pieces: the swap button's look, button analytics and the pause panel.
#pragma once
#include <string>

#include "core/event_dispatcher.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "services/analytics_service.h"

// The swap button shows the colour of the steered hero and sparkles on it at each change.
class changeImage : public vx::Component {
 public:
  VX_TYPE_NAME("changeImage")
  vx::ObjectRef manimator, myImage;
  std::string EffectStar;  // template put at the steered hero on each change ("" none)
  vx::ObjectRef Pfire, Pwater;
  bool fire = false, water = false;
  vx::Color fireColor = vx::Color::Rgb(232, 65, 44);
  vx::Color waterColor = vx::Color::Rgb(45, 140, 240);
  // The trigger set last: "swapred" or "swapblu".
  std::string trigger;

  void Fields(vx::FieldVisitor& f) override {
    f("manimator", manimator);
    f("myImage", myImage);
    f("EffectStar", EffectStar);
    f("fireColor", fireColor);
    f("waterColor", waterColor);
  }
  void Start() override;
  void OnDestroy() override;
  void UpdateImage();

 private:
  void OnSwap(vx::Component*, const GameTool::EventParam&) { UpdateImage(); }
  bool listening_ = false;
};

// Reports the clicks of its button to analytics.
class ButtonFollow : public vx::Component {
 public:
  VX_TYPE_NAME("ButtonFollow")
  ChannelID channelID = ChannelID::Game;
  ButtonID buttonID = ButtonID::PauseGame;
  vx::ObjectRef button;
  bool addedListener = false;

  void Fields(vx::FieldVisitor& f) override;
  void OnEnable() override;
};

// The level's pause panel: four switches and resume, home, replay and the video skip.
class PausePanel : public vx::Component {
 public:
  VX_TYPE_NAME("PausePanel")
  vx::ObjectRef musicToggle, soundToggle, vibrationToggle, bloodToggle;
  vx::ObjectRef resumeButton, homeButton, replayButton, skipButton;

  void Fields(vx::FieldVisitor& f) override {
    f("musicToggle", musicToggle);
    f("soundToggle", soundToggle);
    f("vibrationToggle", vibrationToggle);
    f("bloodToggle", bloodToggle);
    f("resumeButton", resumeButton);
    f("homeButton", homeButton);
    f("replayButton", replayButton);
    f("skipButton", skipButton);
  }
  void Awake() override;
  void OnEnable() override;

  void ResumeBtnClick();
  void HomeBtnClick();
  void SkipLevelAdsBtnClick();
  // Draws the switches from the stored choices.
  void ShowSwitches();

 private:
  bool leaving_ = false;
  bool skipAsked_ = false;  // a skip video is under way: a second tap neither asks again nor pays twice
};
