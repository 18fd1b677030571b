// The cage of a rescue level: two captives behind a two-stage lock. Each hero's button press
// advances it; the second press opens it and asks the level flow for the win with the rescue skin.
#pragma once
#include <string>

#include "core/singleton.h"
#include "platformer/attack/attack_targets.h"
#include "platform/registry.h"

namespace vx {
class SkeletonAnimation;
}

class Cage : public SingletonComponent<Cage>, public CageOpening {
 public:
  VX_TYPE_NAME("Cage")

  int skinID = 0;
  int remoteIndex = 0;
  vx::ObjectRef fireSkeleton, waterSkeleton, cageAnimation;
  int typeIdle = 1;
  int turn = 1;
  bool haveMoveKeyFire = false, haveMoveKeyIce = false, hasWin = false, haveOpen = false;

  void Fields(vx::FieldVisitor& f) override {
    f("fireSkeleton", fireSkeleton);
    f("waterSkeleton", waterSkeleton);
    f("cageAnimation", cageAnimation);
    f("remoteIndex", remoteIndex);
  }
  void OnEnable() override;
  void Start() override;

  // A hero pressed its enemy's lock button.
  void PressOpen() override;
  // The level flow's call at the victory with the freed skin; the cage has nothing more to show by then.
  void SetCageOpenAnimation(int) override {}
  // The captives step out of the opened cage and dance.
  void PlayerOut();
  void PlayAnimWin();
  // An event of the cage's animation ("end_connect" lets the captives out).
  void OnAnimationEvent(const std::string& name);

  // The rescue skin for a level: the entry of skinRescueDefaults where skinRescueLv lists the
  // level; fallback when the level is not listed or has no skin at its position.
  static int RescueSkinFor(int level, int fallback);

 private:
  vx::SkeletonAnimation* Anim(const vx::ObjectRef& r) const;
  std::string Set(const char* one, const char* two) const { return typeIdle == 2 ? two : one; }
  void DressCaptive(const vx::ObjectRef& captive, const std::string& skin);
  void CaptiveOut(const vx::ObjectRef& captive);
};
