// Joint-angle poses of a stick figure (head, torso, two arms, two legs), keyframes between them,
// and the joint positions a pose solves to. Which animation holds which keyframes is the game's
// data. Angles are degrees; limbs are measured from straight down, positive towards the front
// (the figure faces +x).
#pragma once
#include <vector>

#include "platform/math.h"

namespace vx {

struct StickPose {
  float lift = 0;    // height of the whole figure above the ground
  float shift = 0;   // sideways offset
  float lean = 0;    // torso tilt, positive forwards
  float spin = 0;    // whole-body rotation, positive falls backwards
  float squash = 1;  // vertical scale (below 1 squashes)
  float head = 0;    // head nod, positive forwards
  float armF1 = 8, armF2 = 10, armB1 = -8, armB2 = 10;  // upper arm from down, forearm bend
  float legF1 = 4, legF2 = 0, legB1 = -4, legB2 = 0;    // thigh from down, shin bend (negative: knee)
  float face = 1;       // 1 faces the viewer, 0 turned away (no eyes)
  float eyesShut = 0;   // 1 closed
  float alpha = 1;

  static StickPose Lerp(const StickPose& a, const StickPose& b, float t);
};

struct StickPoseKey {
  float t;  // 0..1 of the animation's length
  StickPose pose;
};

// Joint positions in the figure's frame: facing +x, the lowest point on y = 0, about 1 unit tall.
struct StickJoints {
  Vec2 hip, neck, headCenter;
  Vec2 elbowF, handF, elbowB, handB;
  Vec2 kneeF, footF, kneeB, footB;
  Vec2 headUp, headFront;  // unit directions of the head's frame
  Vec2 eyeA, eyeB;
  float headRadius = 0;
  float face = 1, eyesShut = 0, alpha = 1;
  // Every point, for comparisons.
  std::vector<Vec2> Points() const;
};

namespace stick {
constexpr float kThigh = 0.2f, kShin = 0.2f, kTorso = 0.28f, kNeck = 0.03f, kHeadRadius = 0.14f;
constexpr float kUpperArm = 0.15f, kForearm = 0.14f, kLimbWidth = 0.07f;

// The pose at phase 0..1 of an animation's keyframes (eased between keys); the rest pose when
// there are none.
StickPose Sample(const std::vector<StickPoseKey>& keys, float phase);
StickJoints Solve(const StickPose& pose);
}  // namespace stick

}  // namespace vx
