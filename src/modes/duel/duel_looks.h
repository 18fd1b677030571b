// The drawn looks of the duel: the creep and the boss as sword-carrying stick figures in the
// colour of their skin (the boss bigger, horned and darker), and the treasure box that opens
// after a won level.
#pragma once
#include <string>

#include "platform/animation/stick_figure_pose.h"
#include "platform/registry.h"
#include "platform/render/renderer.h"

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
