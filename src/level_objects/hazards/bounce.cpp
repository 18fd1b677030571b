/*
 * Launches a hero who hits the spring, with a sound for the launch and an animation trigger for
 * the spring itself.
 */
#include "level_objects/hazards/bounce.h"

#include "core/audio/audio_manager.h"
#include "core/tags.h"
#include "level_objects/doors/object_animator.h"
#include "platform/audio/audio_source.h"
#include "platform/object.h"
#include "platform/physics/physics_types.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"

VX_REGISTER_COMPONENT(Bounce)

namespace {
constexpr std::string_view kBounce = "Bounce";
}  // namespace

void Bounce::Awake() {
  myAnim = GetComponent<ObjectAnimator>();
  if (myAnim) myAnim->PrepareTrigger(kBounce);
  audioSource = GetComponent<vx::AudioSource>();
}

void Bounce::PlaySounds() {
  GameTool::AudioManager::Instance()->Shot("jump");
  // The spring's own boing only at full effects volume.
  if (GameTool::AudioManager::sfxVolume() == 1.f && audioSource && !bounceSfx.empty()) audioSource->PlayOneShot(bounceSfx);
}

void Bounce::OnCollisionEnter2D(const vx::Collision2D& c) {
  // Tags::Player is searched for as a substring, so a longer tag that contains it passes too; the
  // component lookups below then decide which controller jumps.
  if (!c.gameObject || c.gameObject->tag.find(Tags::Player) == std::string::npos) return;
  if (auto* fire = c.gameObject->GetComponent<FireController>()) {
    fire->JumpWithSpring(jumpHeight);
    PlaySounds();
  }
  if (auto* ice = c.gameObject->GetComponent<IceController>()) {
    ice->JumpWithSpring(jumpHeight);
    PlaySounds();
  }
  // Depends only on the tag check, so the spring moves even when neither controller was found.
  if (myAnim) myAnim->SetTrigger(kBounce);
}
