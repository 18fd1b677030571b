/*
 * Turns skin and sword numbers into part names, combines them into one skin and applies it to a
 * skeleton.
 */
#include "platformer/hero/mix_skin_manager.h"

#include "platform/animation/skeleton_animation.h"
#include "platform/settings_store.h"

VX_REGISTER_COMPONENT(MixSkinManager)

void MixSkinManager::SetSkinSkeleton(vx::SkeletonAnimation& skeleton, int skin, bool isBoy, int weapon) {
  std::string name = std::string(isBoy ? "Char/B" : "Char/G") + std::to_string(skin);
  std::vector<std::string> parts{name};
  if (weapon != -1) parts.push_back("Sword/S" + std::to_string(weapon));
  // The combined skin is named after the body part alone, so Char/G3 keeps that name whichever
  // sword is added.
  skeleton.SetCombinedSkin(name, parts);
  skeleton.SetToSetupPose();
  skeleton.Update(0);
}

void MixSkinManager::SetSkinSkeletonWorn(vx::SkeletonAnimation& skeleton, bool isBoy) {
  auto& store = vx::SettingsStore::Current();
  // With nothing stored both numbers are 0, which still gives a sword; only a stored -1 leaves it
  // out.
  SetSkinSkeleton(skeleton, store.GetInt("SelectedSkin", 0), isBoy, store.GetInt("SelectedWeapon", 0));
}
