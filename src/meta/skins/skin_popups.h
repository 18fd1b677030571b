// The popups around skins: the new skin or sword freed in the last level ("NewSkinPage"), the
// special skin offered for a video, and the skin pickup placed in some levels.
#pragma once
#include "services/rewarded_gate.h"
#include "platform/fields.h"
#include "platform/registry.h"

// The "NewSkinPage": take the skin (or sword) freed in the last level for a video, or leave it.
class NewSkinUI : public vx::Component {
 public:
  VX_TYPE_NAME("NewSkinUI")
  bool isSkinPopup = false;
  bool getAdSkin = false;  // the video was watched
  vx::ObjectRef titleText, getButton, backButton, playerFire, playerIce;

  void Fields(vx::FieldVisitor& f) override {
    f("titleText", titleText);
    f("getButton", getButton);
    f("backButton", backButton);
    f("playerFire", playerFire);
    f("playerIce", playerIce);
  }
  void Awake() override;
  void OnEnable() override;
  void GetSkin();
  void ClosePopup();

 private:
  void Done();
  RewardedGate gate_;
  bool closing_ = false;
};

// The special-skin popup: an unowned premium skin and an unowned sword, worn for one level for a video.
class SpecialPack : public vx::Component {
 public:
  VX_TYPE_NAME("SpecialPack")
  vx::ObjectRef playerFire, playerIce, swordView, tryButton, closeButton;
  int skin = -1, sword = -1;

  void Fields(vx::FieldVisitor& f) override {
    f("playerFire", playerFire);
    f("playerIce", playerIce);
    f("swordView", swordView);
    f("tryButton", tryButton);
    f("closeButton", closeButton);
  }
  void Awake() override;
  void OnEnable() override;
  void Try();
  void Close();

 private:
  RewardedGate gate_;
};

// A skin to try, lying in a level: touching it asks for a video and wears the skin for this level.
class SkinInGame : public vx::Component {
 public:
  VX_TYPE_NAME("SkinInGame")
  int skin = -1;  // picked when created
  void Awake() override;
  void OnTriggerEnter2D(vx::Collider2D& other) override;

 private:
  RewardedGate gate_;
};
