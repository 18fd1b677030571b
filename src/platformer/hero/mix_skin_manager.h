// Dresses a hero skeleton in a skin number and a sword number.
#pragma once
#include "core/singleton.h"
#include "platform/registry.h"

namespace vx {
class SkeletonAnimation;
}

class MixSkinManager : public SingletonComponent<MixSkinManager> {
 public:
  VX_TYPE_NAME("MixSkinManager")
  // "Char/B<skin>" or "Char/G<skin>", plus "Sword/S<weapon>" unless weapon is -1.
  static void SetSkinSkeleton(vx::SkeletonAnimation& skeleton, int skin, bool isBoy, int weapon);
  static void SetSkinSkeletonGraphic(vx::SkeletonAnimation& skeleton, int skin, bool isBoy, int weapon) {
    SetSkinSkeleton(skeleton, skin, isBoy, weapon);
  }
  // The worn skin and sword of the stored state.
  static void SetSkinSkeletonWorn(vx::SkeletonAnimation& skeleton, bool isBoy);
};
