/*
 * Plays the hero's animations on track 0 of a skeleton found in Awake, adding the magnet suffix
 * while magnet time is left. SetAnimation skips a request that is already current, judged by
 * currentAnimationState, while SetAnimationWithLoop restarts the track on each call. The worn skin
 * is applied in Start and again on each UpdateShopSkin event, which is listened for only while the
 * component is enabled. Run requests also leave smoke puffs, spaced by a timer that Update counts
 * down.
 */
#include "platformer/hero/player_animation_controller.h"

#include "platform/animation/skeleton_animation.h"
#include "platform/clock.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platformer/hero/character_state.h"
#include "platformer/hero/hero_fx.h"
#include "platformer/hero/magnet_clock.h"
#include "platformer/hero/mix_skin_manager.h"

VX_REGISTER_COMPONENT(PlayerAnimationController)

void PlayerAnimationController::Awake() {
  playerSkeleton = GetComponent<vx::SkeletonAnimation>();
  // The skeleton may sit on a child object; if none is found the pointer stays null and the
  // methods that use it do nothing or return an empty result.
  if (!playerSkeleton) playerSkeleton = gameObject().GetComponentInChildren<vx::SkeletonAnimation>(true);
  skinListener_ = GameTool::EventCallback::Bind(this, &PlayerAnimationController::OnUpdateShopSkin);
  // Room for the longest name with its magnet suffix: the hero changes animation every few steps.
  constexpr size_t kNameRoom = 48;
  effective_.reserve(kNameRoom);
  currentAnimationState.reserve(kNameRoom);
}

void PlayerAnimationController::OnEnable() {
  GameTool::EventDispatcherExtension::RegisterListener(this, EventID::UpdateShopSkin, skinListener_);
}

void PlayerAnimationController::OnDisable() {
  GameTool::EventDispatcherExtension::RemoveListener(this, EventID::UpdateShopSkin, skinListener_);
}

void PlayerAnimationController::Start() {
  if (playerSkeleton) {
    jumpDownAnimDuration = playerSkeleton->Duration(CharacterState::JumpDown);
    offAirAnimDuration = playerSkeleton->Duration(CharacterState::AirOff);
  }
  SetSkinPlayer();
}

void PlayerAnimationController::Update() { timeDelaySpawSmoke -= vx::Time::deltaTime; }

void PlayerAnimationController::OnUpdateShopSkin(vx::Component*, const GameTool::EventParam&) { SetSkinPlayer(); }

bool PlayerAnimationController::MagnetRunning() const { return MagnetClock::TimeLeft() > 0; }

void PlayerAnimationController::SetAnimation(const std::string& name, bool loop, float timeScale, bool forMagnetActive,
                                             vx::Callback<void()> onComplete) {
  // Comes before the early returns, so a run that is already playing keeps leaving smoke.
  if (name == CharacterState::Run) SpawnRunSmoke();
  if (name == currentAnimationState) return;
  // A kept buffer: the hero changes animation every few steps.
  std::string& effective = effective_;
  effective = name;
  if (forMagnetActive && MagnetRunning() && name != CharacterState::Attack[1] && name != CharacterState::Attack[2])
    effective += CharacterState::MagnetSuffix;
  // The second check is for suffixed names: during a magnet run the plain name differs from the
  // current state, but the name with its suffix matches. Once the magnet ends the suffix is no
  // longer added, the names differ and the plain run starts.
  if (effective == currentAnimationState) return;
  if (!playerSkeleton) return;
  // An animation without a magnet version plays under its plain name.
  const std::string& play = playerSkeleton->HasAnimation(effective) ? effective : name;
  vx::TrackEntry* entry = playerSkeleton->state().SetAnimation(0, play, loop);
  if (!entry) return;
  entry->timeScale = timeScale;
  // Starts the run at a random point of its cycle, up to 0.8 in.
  if (name == CharacterState::Run) entry->trackTime = vx::Random::Range(0.f, 0.8f);
  if (onComplete) {
    // The callback may fire after this component is gone, so it holds a Ref and checks it first.
    vx::Ref<PlayerAnimationController> self(this);
    entry->Complete += [self, done = std::move(onComplete)](vx::TrackEntry*) {
      if (!self) return;
      // Cleared before done() so that the callback can request the same animation again without
      // being stopped by the early returns.
      self->currentAnimationState.clear();
      done();
    };
  }
  // Stores the wanted name even when the plain one was played instead, so a repeated request is
  // still recognised.
  currentAnimationState = effective;
}

void PlayerAnimationController::SetAnimationWithLoop(const std::string& name, bool loop, float timeScale) {
  if (!playerSkeleton) return;
  std::string& effective = effective_;
  effective = name;
  if (MagnetRunning() && name != CharacterState::Push) effective += CharacterState::MagnetSuffix;
  const std::string& play = playerSkeleton->HasAnimation(effective) ? effective : name;
  playerSkeleton->state().SetAnimation(0, play, loop);
  // Sets the speed of the whole skeleton here, where SetAnimation sets it on the track entry.
  playerSkeleton->timeScale = timeScale;
  currentAnimationState = name;
}

float PlayerAnimationController::GetTimeDurationAnimation(const std::string& name) const {
  return playerSkeleton ? playerSkeleton->Duration(name) : 0.f;
}

void PlayerAnimationController::SetSkinPlayer() {
  if (playerSkeleton) MixSkinManager::SetSkinSkeletonWorn(*playerSkeleton, isBoy);
}

void PlayerAnimationController::PushFromWall() { SetAnimation(CharacterState::Push, true, 1, false); }

std::string PlayerAnimationController::PlayingAnimation() const {
  return playerSkeleton ? playerSkeleton->CurrentAnimation(0) : std::string();
}

void PlayerAnimationController::SpawnRunSmoke() {
  if (timeDelaySpawSmoke > 0) return;
  vx::GameObject* at = transformSpawSmoke.Get() ? transformSpawSmoke.Get() : &gameObject();
  vx::GameObject* smoke = HeroFx::Spawn("SmokeRuns", at->transform().position());
  if (smoke) {
    vx::GameObject* facing = transformPlayer.Get() ? transformPlayer.Get() : &gameObject();
    // The smoke faces the way the hero does: a negative x scale mirrors it.
    float sx = facing->transform().localScale().x < 0 ? -0.25f : 0.25f;
    smoke->transform().SetLocalScale({sx, 0.25f});
    HeroFx::DespawnAfter(smoke, 0.4f);
  }
  timeDelaySpawSmoke = 0.3f;
}
