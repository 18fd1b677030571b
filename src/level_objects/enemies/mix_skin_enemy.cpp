/*
 * Picks the body skin from the type name, adds the sword and applies the rest pose with a
 * zero-time update.
 */
#include "level_objects/enemies/mix_skin_enemy.h"

#include "platform/animation/skeleton_animation.h"

void MixSkinEnemy::SetSkinSkeleton(vx::SkeletonAnimation* skeleton, const std::string& typeName) {
  if (!skeleton) return;
  const std::string body = typeName == "Fire" ? "Enemies/B0" : "Enemies/G0";
  skeleton->SetCombinedSkin(body, {body, "Sword/S0"});
  skeleton->SetToSetupPose();
  skeleton->Update(0);
}
