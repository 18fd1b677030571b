// The drawn looks of the duel: the creep and the boss as sword-carrying stick figures in the
// colour of their skin (the boss bigger, horned and darker), and the treasure box that opens
// after a won level.
#pragma once
#include <string>

#include "platform/animation/stick_pose.h"
#include "platform/registry.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_graphic.h"

class DuelFighterRenderer : public vx::Renderer {
 public:
  VX_TYPE_NAME("DuelFighterRenderer")
  std::string style = "creep";  // "creep" or "boss"
  void Fields(vx::FieldVisitor& f) override {
    Renderer::Fields(f);
    f("style", style);
  }
  void Draw(vx::Canvas& canvas) override;
  // The joints of the animation in play, its prefix taken off.
  vx::StickJoints CurrentJoints();
  // The number at the end of the worn skin ("C2" -> 2), 0 without one.
  int SkinNumber();
  vx::Color BodyColor();
  // The body colour of a creep or boss skin number.
  static vx::Color CreepColor(int skin);
  static vx::Color BossColor(int skin);
};

// A round portrait in the interface: the head of a hero, the creep or the boss in the colours of
// the skin its SkeletonAnimation wears, with the mark of each (flame, ponytail, headband, horns).
class StickClashPortrait : public vx::UIGraphic {
 public:
  VX_TYPE_NAME("StickClashPortrait")
  StickClashPortrait() { raycastTarget = false; }
  std::string style = "boy";  // "boy", "girl", "creep" or "boss"
  bool faceLeft = false;
  void Fields(vx::FieldVisitor& f) override {
    vx::UIGraphic::Fields(f);
    f("style", style);
    f("faceLeft", faceLeft);
  }
  void Draw(vx::Canvas& canvas) override;
  // The number at the end of the worn skin, 0 without one.
  int SkinNumber() const;
};

// The chest: a closed box that shakes on "close" and throws its lid open on "open".
class StickClashBoxRenderer : public vx::Renderer {
 public:
  VX_TYPE_NAME("StickClashBoxRenderer")
  vx::Vec2 size{1.6f, 1.2f};
  void Fields(vx::FieldVisitor& f) override {
    Renderer::Fields(f);
    f("size", size);
  }
  void Draw(vx::Canvas& canvas) override;
  // 0 shut, 1 wide open.
  float LidOpen();
};
