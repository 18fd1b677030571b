/*
 * Blends keyframed joint angles into one pose and turns that pose into joint positions standing on
 * the ground. Sample picks the two keys around a phase and mixes them through Lerp; Solve then
 * chains the limbs outward from the hip, turns the body, and finally grounds and squashes it. No
 * state is kept between calls.
 */
#include "platform/animation/stick_pose.h"

#include <algorithm>

namespace vx {

// Angles blend as plain numbers, not the shorter way round: halfway from 350 to 10 is 180. A field
// left out here would fall back to its default in every blended pose.
StickPose StickPose::Lerp(const StickPose& a, const StickPose& b, float t) {
  auto l = [t](float x, float y) { return x + (y - x) * t; };
  StickPose p;
  p.lift = l(a.lift, b.lift);
  p.shift = l(a.shift, b.shift);
  p.lean = l(a.lean, b.lean);
  p.spin = l(a.spin, b.spin);
  p.squash = l(a.squash, b.squash);
  p.head = l(a.head, b.head);
  p.armF1 = l(a.armF1, b.armF1);
  p.armF2 = l(a.armF2, b.armF2);
  p.armB1 = l(a.armB1, b.armB1);
  p.armB2 = l(a.armB2, b.armB2);
  p.legF1 = l(a.legF1, b.legF1);
  p.legF2 = l(a.legF2, b.legF2);
  p.legB1 = l(a.legB1, b.legB1);
  p.legB2 = l(a.legB2, b.legB2);
  p.face = l(a.face, b.face);
  p.eyesShut = l(a.eyesShut, b.eyesShut);
  p.alpha = l(a.alpha, b.alpha);
  return p;
}

std::vector<Vec2> StickJoints::Points() const {
  return {hip, neck, headCenter, elbowF, handF, elbowB, handB, kneeF, footF, kneeB, footB, eyeA, eyeB};
}

namespace stick {

namespace {
float Ease(float t) { return t * t * (3 - 2 * t); }

Vec2 Limb(float degrees) { return Vec2{0, -1}.Rotated(degrees); }
}  // namespace

// Keys must be in ascending t. With keys at 0 and 0.5, phase 0.125 is a quarter of the way, which
// Ease turns into a blend of about 0.16. Past the last key its pose holds.
StickPose Sample(const std::vector<StickPoseKey>& keys, float phase) {
  if (keys.empty()) return StickPose{};
  phase = math::Clamp01(phase);
  if (phase <= keys.front().t) return keys.front().pose;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (phase <= keys[i].t) {
      const auto& a = keys[i - 1];
      const auto& b = keys[i];
      float span = b.t - a.t;
      return StickPose::Lerp(a.pose, b.pose, span > 0 ? Ease((phase - a.t) / span) : 1.f);
    }
  }
  return keys.back().pose;
}

StickJoints Solve(const StickPose& p) {
  StickJoints j;
  j.headRadius = kHeadRadius;
  j.face = p.face;
  j.eyesShut = p.eyesShut;
  j.alpha = p.alpha;
  Vec2 torsoUp = Vec2{0, 1}.Rotated(-p.lean);
  j.headUp = Vec2{0, 1}.Rotated(-(p.lean + p.head));
  j.headFront = Vec2{j.headUp.y, -j.headUp.x};
  j.hip = {p.shift, 0};
  j.neck = j.hip + torsoUp * kTorso;
  j.headCenter = j.neck + j.headUp * (kNeck + kHeadRadius);
  Vec2 shoulder = j.neck - torsoUp * 0.02f;
  j.elbowF = shoulder + Limb(p.armF1) * kUpperArm;
  // Bends add to the upper limb's angle: 8 and 10 degrees put the forearm 18 degrees from straight
  // down.
  j.handF = j.elbowF + Limb(p.armF1 + p.armF2) * kForearm;
  j.elbowB = shoulder + Limb(p.armB1) * kUpperArm;
  j.handB = j.elbowB + Limb(p.armB1 + p.armB2) * kForearm;
  j.kneeF = j.hip + Limb(p.legF1) * kThigh;
  j.footF = j.kneeF + Limb(p.legF1 + p.legF2) * kShin;
  j.kneeB = j.hip + Limb(p.legB1) * kThigh;
  j.footB = j.kneeB + Limb(p.legB1 + p.legB2) * kShin;
  j.eyeA = j.headCenter + j.headFront * 0.045f + j.headUp * 0.025f;
  j.eyeB = j.headCenter + j.headFront * 0.1f + j.headUp * 0.025f;

  // The hip is left out because it is the pivot of the turn; it gets its own place call below.
  Vec2* points[] = {&j.neck, &j.headCenter, &j.elbowF, &j.handF, &j.elbowB, &j.handB,
                    &j.kneeF, &j.footF, &j.kneeB, &j.footB, &j.eyeA, &j.eyeB};
  // Whole-body turn about the hip (falling over).
  if (p.spin != 0) {
    for (Vec2* v : points) *v = j.hip + (*v - j.hip).Rotated(p.spin);
    j.headUp = j.headUp.Rotated(p.spin);
    j.headFront = j.headFront.Rotated(p.spin);
  }
  // Stand on the ground: the lowest drawn point (with the round line ends) touches y = 0.
  float low = j.headCenter.y - kHeadRadius;
  // In the default pose the feet end near -0.399, so low is about -0.434 and the hip rises to
  // 0.434.
  for (Vec2 v : {j.hip, j.neck, j.elbowF, j.handF, j.elbowB, j.handB, j.kneeF, j.footF, j.kneeB, j.footB})
    low = std::min(low, v.y - kLimbWidth * 0.5f);
  // Squashing widens the figure about its shift: squash 0.5 gives 1.3 times the width.
  float widen = 1 + (1 - p.squash) * 0.6f;
  auto place = [&](Vec2& v) {
    v.y = (v.y - low) * p.squash + p.lift;
    v.x = p.shift + (v.x - p.shift) * widen;
  };
  place(j.hip);
  for (Vec2* v : points) place(*v);
  return j;
}

}  // namespace stick
}  // namespace vx
