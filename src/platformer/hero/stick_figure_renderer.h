// Draws the SkeletonAnimation of its object as a stick-figure hero: head, torso, arms and legs
// as thick outlined lines, posed by the animation in play. Faces by the sign of the x scale.
#pragma once
#include <string>
#include <vector>

#include "platform/animation/stick_pose.h"
#include "platform/registry.h"
#include "platform/render/renderer.h"

namespace vx {
class SkeletonAnimation;
}

class StickFigureRenderer : public vx::Renderer {
 public:
  VX_TYPE_NAME("StickFigureRenderer")
  // Room for the longest outline (a sword's blade) from the start: a skin change in play draws
  // a new one.
  StickFigureRenderer() { points_.reserve(64); }

  std::string style = "boy";  // "boy": the red fire hero with a flame tuft; "girl": the blue ice hero with a ponytail

  void Fields(vx::FieldVisitor& f) override {
    vx::Renderer::Fields(f);
    f("style", style);
  }
  void Draw(vx::Canvas& canvas) override;

  // The joints for the animation in play on track 0 (the rest pose without one).
  vx::StickJoints CurrentJoints();
  // Skin numbers worn: the character number of "Char/B<n>" or "Char/G<n>" (0 without one) and the
  // sword number of "Sword/S<n>" (-1 without a sword).
  int SkinNumber();
  int SwordNumber();
  static vx::Color AccentColor(int skinNumber);
  static vx::Color SwordColor(int swordNumber);

 private:
  bool IsGirl();
  bool warnedStyle_ = false;
  // Reused by every limb and shape, so drawing allocates nothing once they have grown.
  std::vector<vx::Vec2> points_;
};
