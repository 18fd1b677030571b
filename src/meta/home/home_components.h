// The small pieces of the home screen: the settings button, the settings popup, the back key and
// the click sound of buttons (with the sound switches' look).
#pragma once
#include "platform/fields.h"
#include "platform/registry.h"

// Opens the settings page.
class HomeSetting : public vx::Component {
 public:
  VX_TYPE_NAME("HomeSetting")
  vx::ObjectRef button;  // empty: the button on this object
  void Fields(vx::FieldVisitor& f) override { f("button", button); }
  void Awake() override;
  // Takes input only on the bare home page: a popup on top has the player's attention.
  void Update() override;
  void SettingClick();
};

// Shows and hides its settings popup; its switches write the stored choices.
class SettingStartGame : public vx::Component {
 public:
  VX_TYPE_NAME("SettingStartGame")
  vx::ObjectRef popup, openButton, closeButton;
  vx::ObjectRef musicToggle, soundToggle, vibrationToggle;
  void Fields(vx::FieldVisitor& f) override {
    f("popup", popup);
    f("openButton", openButton);
    f("closeButton", closeButton);
    f("musicToggle", musicToggle);
    f("soundToggle", soundToggle);
    f("vibrationToggle", vibrationToggle);
  }
  void Awake() override;
  void OnEnable() override;
  void Setting();
  void btnXSetting();
};

// Clicks the button it sits on when the back key is pressed (Backspace, the controller's B or Back).
class AndroidBackButton : public vx::Component {
 public:
  VX_TYPE_NAME("AndroidBackButton")
  void Update() override;
};

// A button plays "button" on every click; on a switch it shows the stored sound state.
class ButtonSound : public vx::Component {
 public:
  VX_TYPE_NAME("ButtonSound")
  bool isMusic = false, isAll = false, isVibrate = false;
  void Fields(vx::FieldVisitor& f) override {
    f("isMusic", isMusic);
    f("isAll", isAll);
    f("isVibrate", isVibrate);
  }
  void Awake() override;
  void OnEnable() override;
};
