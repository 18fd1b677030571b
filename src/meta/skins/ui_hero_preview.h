// A hero drawn on the interface: the stick figure of the fire (boy) or ice (girl) hero standing on
// the bottom of its rectangle, dressed in a skin and a sword; and a sword shown on its own.
#pragma once
#include <string>

#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/ui/ui_graphic.h"

namespace vx {
class SkeletonAnimation;
}  // namespace vx
class StickFigureRenderer;

class UIHeroPreview : public vx::Component {
 public:
  VX_TYPE_NAME("UIHeroPreview")
  bool isBoy = true;
  int skin = -1;    // -1: the worn skin
  int weapon = -2;  // -2: the worn sword; -1: none

  void Fields(vx::FieldVisitor& f) override {
    f("isBoy", isBoy);
    f("skin", skin);
    f("weapon", weapon);
  }
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  // Dresses the figure; -1 / -2 as above.
  void Dress(int skinNumber, int weaponNumber);
  // Plays an animation once (or looped), then idles.
  void Play(const std::string& animation, bool loop = false);
  vx::SkeletonAnimation* skeleton() const;
  int shownSkin() const { return shownSkin_; }
  int shownWeapon() const { return shownWeapon_; }

 private:
  void Place();
  int shownSkin_ = 0, shownWeapon_ = 0;
};

// A sword drawn from the hero looks, standing point up in its rectangle.
class SwordView : public vx::UIGraphic {
 public:
  VX_TYPE_NAME("SwordView")
  SwordView() { raycastTarget = false; }
  int sword = 0;
  void Fields(vx::FieldVisitor& f) override {
    UIGraphic::Fields(f);
    f("sword", sword);
  }
  void Draw(vx::Canvas& canvas) override;
};
