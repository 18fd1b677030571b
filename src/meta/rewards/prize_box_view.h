// A prize box on the interface, drawn from a body and a lid picture and posed by the animation
// its SkeletonAnimation plays: "appear" pops it in, "close" bobs it shut, "open" lifts the lid
// off over a burst of light, and once open the glow stays behind the prize.
#pragma once
#include <string>

#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/ui/ui_graphic.h"

class PrizeBoxView : public vx::UIGraphic {
 public:
  VX_TYPE_NAME("PrizeBoxView")
  PrizeBoxView() { raycastTarget = false; }
  std::string bodySprite = "sprites/meta/gift_box_body.svg";
  std::string lidSprite = "sprites/meta/gift_box_lid.svg";
  std::string glowSprite = "sprites/meta/prize_glow.svg";
  float lidShare = 0.42f;  // of the height the lid takes when shut

  void Fields(vx::FieldVisitor& f) override {
    UIGraphic::Fields(f);
    f("bodySprite", bodySprite);
    f("lidSprite", lidSprite);
    f("glowSprite", glowSprite);
    f("lidShare", lidShare);
  }
  void Draw(vx::Canvas& canvas) override;
  // The animation in play and how far through it (0 to 1), as drawn.
  std::string pose() const;
  float progress() const;
};
