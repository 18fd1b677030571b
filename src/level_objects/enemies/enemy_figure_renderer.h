// The drawn looks of the enemies' side of a level: stick-figure enemies in their colour (so red
// meets red and blue meets blue at a glance), officers in navy with a cap, gold piñatas, the prop
// each enemy plays with, the colour bubble, the lock button and the cage.
#pragma once
#include <string>
#include <vector>

#include "core/effects/effect_looks.h"
#include "platform/animation/stick_pose.h"
#include "platform/registry.h"
#include "platform/render/renderer.h"

namespace vx {
class SkeletonAnimation;
}

// Poses of the enemies' animations (idle scenes, fright, runs, deaths, the officer's walk).
namespace enemy_pose {
vx::StickPose Sample(std::string_view animation, float phase);
}

// Draws the SkeletonAnimation of its object as an enemy stick figure.
class EnemyFigureRenderer : public vx::Renderer {
 public:
  VX_TYPE_NAME("EnemyFigureRenderer")
  // "enemy": coloured by the worn skin ("Enemies/B0" red, "Enemies/G0" blue); "police"; "gold".
  std::string style = "enemy";
  void Fields(vx::FieldVisitor& f) override {
    Renderer::Fields(f);
    f("style", style);
  }
  void Draw(vx::Canvas& canvas) override;
  vx::StickJoints CurrentJoints();
  // The body colour drawn now.
  vx::Color BodyColor();

 private:
  std::vector<vx::Vec2> points_;  // reused by every limb, so drawing allocates nothing
};

// The prop beside an enemy: switchboard, fuel can or toilet, picked from the animation in play.
class EnemyPropRenderer : public vx::Renderer {
 public:
  VX_TYPE_NAME("EnemyPropRenderer")
  void Draw(vx::Canvas& canvas) override;
};

// A round bubble with a flame or a drop: pops in for "_on", stays for "_idle", hidden for "_off".
class EnemyBubbleRenderer : public vx::Renderer {
 public:
  VX_TYPE_NAME("EnemyBubbleRenderer")
  void Draw(vx::Canvas& canvas) override;
};

// The lock button on a rescue enemy, in its colour; pressed down by "_press".
class EnemyButtonRenderer : public vx::Renderer {
 public:
  VX_TYPE_NAME("EnemyButtonRenderer")
  void Draw(vx::Canvas& canvas) override;
};

// The cage: bars and a padlock; the lock glows after the first press, the door swings open at the end.
class CageRenderer : public vx::Renderer {
 public:
  VX_TYPE_NAME("CageRenderer")
  vx::Vec2 size{1.6f, 1.4f};
  void Fields(vx::FieldVisitor& f) override {
    Renderer::Fields(f);
    f("size", size);
  }
  void Draw(vx::Canvas& canvas) override;
};
