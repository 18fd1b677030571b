/*
 * Takes a rock from idle through shaking to falling, and ends its deadly phase on landing.
 * TriggerRock calls StartFalling, whose coroutine waits, hands the body to physics and switches
 * boxTrigger on. TriggerRockTargetPlayer reports the ground through Landed, which switches
 * boxTrigger off and shakes the camera. The landing sound takes its own path, through the rock's
 * collisions once canSFX is set.
 */
#include "level_objects/hazards/falling_rock.h"

#include "core/audio/audio_manager.h"
#include "core/tags.h"
#include "level_objects/doors/object_animator.h"
#include "platform/object.h"
#include "platform/render/camera_follow.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

VX_REGISTER_COMPONENT(FallingRock)
VX_REGISTER_COMPONENT(TriggerRock)
VX_REGISTER_COMPONENT(TriggerRockTargetPlayer)

namespace {
constexpr int kBoxLayer = 10;
constexpr int kGroundLayer = 9;
constexpr std::string_view kIdle = "FallingRock_Idle", kVibra = "FallingRock_Vibra", kFalling = "FallingRock_Falling";
FallingRock* RockOf(const vx::ObjectRef& r) { return r ? r->GetComponent<FallingRock>() : nullptr; }
}  // namespace

void FallingRock::Awake() {
  rb2 = GetComponent<vx::Rigidbody2D>();
  animator = GetComponent<ObjectAnimator>();
  if (animator)
    for (std::string_view clip : {kIdle, kVibra, kFalling}) animator->PrepareClip(clip);
}

void FallingRock::Start() {
  if (animator) animator->Play(kIdle);
  if (boxTrigger) boxTrigger->SetActive(false);
}

void FallingRock::StartFalling() {
  // falling_ is not cleared again, so a rock falls once however many triggers point at it.
  if (falling_) return;
  falling_ = true;
  StartCoroutine(Falling());
}

vx::Routine FallingRock::Falling() {
  if (animator) animator->Play(kVibra);
  co_await vx::WaitForSeconds(timeDelayFalling);
  if (animator) {
    animator->Play(kFalling);
    animator->SetEnabled(false);
  }
  if (boxTrigger) boxTrigger->SetActive(true);
  if (rb2) {
    // The body becomes Dynamic only after the shaking, which leaves the waiting rock in the body
    // type the level gave it.
    rb2->bodyType = vx::RigidbodyType2D::Dynamic;
    rb2->WakeUp();
  }
  // Contacts in the first 0.2 seconds after release make no landing sound.
  co_await vx::WaitForSeconds(0.2f);
  canSFX = true;
}

void FallingRock::OnCollisionEnter2D(const vx::Collision2D& c) {
  // A landing on a box, or on the level's floor.
  if (canSFX && c.gameObject && (c.gameObject->layer == kBoxLayer || c.gameObject->layer == kGroundLayer))
    GameTool::AudioManager::Instance()->Shot("Boss_Lv10_JumpDown");
}

void FallingRock::Landed() {
  // Deadly only while it falls: a rock lying on the floor is something to walk round.
  if (boxTrigger) boxTrigger->SetActive(false);
  ShakeCam();
}

void FallingRock::ShakeCam() {
  // Without the camera package on the main camera nothing shakes.
  if (auto* cam = vx::CameraFollow::Main()) cam->Shake(shakePro);
}

void TriggerRock::OnTriggerEnter2D(vx::Collider2D& other) {
  const auto& tag = other.gameObject().tag;
  if (tag != Tags::Player && tag != Tags::PlayerIce) return;
  if (auto* rock = RockOf(falling)) rock->StartFalling();
  // Switching the zone off makes it work once, whether or not a rock was found.
  gameObject().SetActive(false);
}

void TriggerRockTargetPlayer::OnTriggerEnter2D(vx::Collider2D& other) {
  // Only the ground counts here, so passing a hero or a box doesn't end the deadly phase.
  if (!other.gameObject().CompareTag(Tags::Ground)) return;
  if (auto* rock = RockOf(falling)) rock->Landed();
  gameObject().SetActive(false);
}
