// The heroes' poses: the keyframes of every animation in CharacterState, drawn by the
// StickFigureRenderer. Timing (each animation's length) is in assets/animation/hero.json.
#pragma once
#include <string_view>
#include <vector>

#include "platform/animation/stick_pose.h"

namespace HeroPoses {
// The keyframes of an animation (a magnet take shares its base pose); empty if unknown.
const std::vector<vx::StickPoseKey>& Keys(std::string_view animation);
// The pose at phase 0..1 of the animation; the rest pose for an unknown name.
vx::StickPose Sample(std::string_view animation, float phase);
}  // namespace HeroPoses
