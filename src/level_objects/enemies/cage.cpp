/*
 * Runs the cage of a rescue level from dressing the captives to their victory pose. Enabling it
 * picks the skin by level and resets the lock; the first press scans, the second opens the cage
 * and asks GameManager for the win. The end of the open animation goes through OnAnimationEvent to
 * PlayerOut, which frees the captives to dance and, two seconds later, plays their win animation.
 */
#include "level_objects/enemies/cage.h"

#include <algorithm>
#include <cctype>

#include "core/game_config.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"
#include "platformer/hero/character_state.h"
#include "platformer/level/game_manager.h"

VX_REGISTER_COMPONENT(Cage)

int Cage::RescueSkinFor(int level, int fallback) {
  const auto& levels = GameConfig::skinRescueLv;
  const auto& skins = GameConfig::skinRescueDefaults();
  auto it = std::find(levels.begin(), levels.end(), level);
  if (it == levels.end()) return fallback;
  // The position in one list picks from the other: a level found third has index 2 and takes the
  // third skin, or the fallback if there are only two.
  size_t index = size_t(it - levels.begin());
  // The level list runs longer than the skin list; such a level keeps the cage's skin.
  return index < skins.size() ? skins[index] : fallback;
}

vx::SkeletonAnimation* Cage::Anim(const vx::ObjectRef& r) const {
  return r ? r->GetComponent<vx::SkeletonAnimation>() : nullptr;
}

void Cage::DressCaptive(const vx::ObjectRef& captive, const std::string& skin) {
  if (auto* s = Anim(captive)) {
    s->SetSkin(skin);
    // The setup pose comes after the skin so that the slots take their attachments from the new
    // one.
    s->SetToSetupPose();
  }
}

void Cage::OnEnable() {
  // The present skinID is its own fallback, so an unlisted level leaves it unchanged.
  skinID = RescueSkinFor(GameConfig::CurrentLevel(), skinID);
  // The field starts at 1, which PressOpen takes as already scanned; without this reset the first
  // press would open the cage.
  turn = 0;
  DressCaptive(fireSkeleton, "Char/B" + std::to_string(skinID));
  DressCaptive(waterSkeleton, "Char/G" + std::to_string(skinID));
}

void Cage::Start() {
  // The upper bound is excluded, so this gives 1 or 2; Set then picks the second name of each pair
  // for 2, keeping one style for the whole sequence.
  typeIdle = vx::Random::Range(1, 3);
  if (auto* cage = Anim(cageAnimation)) cage->state().SetAnimation(0, Set("idle1_help", "idle1_help2"), true);
  for (auto* captive : {Anim(fireSkeleton), Anim(waterSkeleton)})
    if (captive) captive->state().SetAnimation(0, "rescue1", true);
}

void Cage::PressOpen() {
  auto* cage = Anim(cageAnimation);
  vx::Ref<Cage> self(this);
  if (turn == 0) {
    turn = 1;
    for (auto* captive : {Anim(fireSkeleton), Anim(waterSkeleton)})
      if (captive) captive->state().SetAnimation(0, "rescue2", true);
    if (auto* rb = GetComponent<vx::Rigidbody2D>()) rb->bodyType = vx::RigidbodyType2D::Kinematic;
    if (!cage) return;
    if (vx::TrackEntry* e = cage->state().SetAnimation(0, Set("scan_help", "scan_help2"), false))
      e->Complete += [self](vx::TrackEntry* done) {
        Cage* me = self.Get();
        // A second press during the scan replaces it with the open animation; the stale scan must
        // not then put the cage back to idle.
        if (!me || !done->IsCurrent()) return;
        if (auto* c = me->Anim(me->cageAnimation)) c->state().SetAnimation(0, me->Set("idle2_help", "idle2_help2"), true);
      };
    return;
  }
  if (cage)
    if (vx::TrackEntry* e = cage->state().SetAnimation(0, Set("open_help", "open_help2"), false))
      // The open animation lets the captives out as it ends.
      e->Complete += [self](vx::TrackEntry* done) {
        if (Cage* me = self.Get(); me && done->IsCurrent()) me->OnAnimationEvent("end_connect");
      };
  // The win is asked for at the press itself, without waiting for the open animation or needing
  // one.
  GameManager::Instance()->CheckWin(skinID);
}

void Cage::OnAnimationEvent(const std::string& name) {
  std::string lower = name;
  // Case is ignored, so "End_Connect" matches too. The unsigned char parameter matters because
  // tolower is undefined for negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (lower == "end_connect") PlayerOut();
}

void Cage::CaptiveOut(const vx::ObjectRef& captive) {
  if (!captive) return;
  vx::Transform& t = captive->transform();
  // Detached first, so the captive no longer follows the cage when it is set upright, shifted
  // aside and handed to physics.
  t.SetParent(nullptr);
  t.SetRotation(0);
  t.SetPosition(t.position() + vx::Vec2{0.2f, 0});
  if (auto* rb = captive->GetComponent<vx::Rigidbody2D>()) rb->bodyType = vx::RigidbodyType2D::Dynamic;
  if (auto* s = Anim(captive)) {
    const auto& dances = CharacterState::Dances;
    s->state().SetAnimation(0, dances[size_t(vx::Random::Range(0, int(dances.size())))], true);
  }
}

void Cage::PlayerOut() {
  CaptiveOut(fireSkeleton);
  CaptiveOut(waterSkeleton);
  Invoke("PlayAnimWin", 2.f, [this] { PlayAnimWin(); });
}

void Cage::PlayAnimWin() {
  for (auto* captive : {Anim(fireSkeleton), Anim(waterSkeleton)})
    if (captive) captive->state().SetAnimation(0, CharacterState::Wins, false);
}
