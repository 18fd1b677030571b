// Dresses an enemy's body in its colour's skin with the plain sword.
#pragma once
#include <string>

namespace vx {
class SkeletonAnimation;
}

class MixSkinEnemy {
 public:
  // "Enemies/B0" for "Fire", "Enemies/G0" otherwise, combined with "Sword/S0"; back to the rest pose.
  static void SetSkinSkeleton(vx::SkeletonAnimation* skeleton, const std::string& typeName);
};
