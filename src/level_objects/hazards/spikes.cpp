#include "level_objects/hazards/spikes.h"

#include "core/audio/audio_manager.h"
#include "core/pool/pooling_manager.h"
#include "core/tags.h"
#include "level_objects/doors/object_animator.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

VX_REGISTER_COMPONENT(SprikesUpDown)
VX_REGISTER_COMPONENT(SpikesFalling)

// --- spike row ---

namespace {
constexpr std::string_view kDown = "Down";
}  // namespace

void SprikesUpDown::Start() {
  for (auto& ref : animators)
    if (auto* o = ref.Get())
      if (auto* a = o->GetComponent<ObjectAnimator>()) a->PrepareTrigger(kDown);
  if (isMove) routine_ = StartCoroutine(Move(kFirstDelay));
}

void SprikesUpDown::OnDisable() {
  if (routine_) StopCoroutine(routine_);
  routine_ = 0;
}

vx::Routine SprikesUpDown::Move(float delay) {
  co_await vx::WaitForSeconds(delay);
  if (animators.empty()) co_return;
  for (;;) {
    for (auto& ref : animators) {
      if (auto* o = ref.Get())
        if (auto* a = o->GetComponent<ObjectAnimator>()) a->SetTrigger(kDown);
      co_await vx::WaitForSeconds(kStepDelay);
    }
    co_await vx::WaitForSeconds(kRepeatDelay);
  }
}

// --- falling spike ---

void SpikesFalling::Awake() { rigidbody2D = GetComponent<vx::Rigidbody2D>(); }

void SpikesFalling::OnTriggerEnter2D(vx::Collider2D& other) {
  const auto& tag = other.gameObject().tag;
  if (tag != Tags::Player && tag != Tags::PlayerIce) return;
  falling = true;
  if (rigidbody2D) {
    rigidbody2D->gravityScale = gravityValue;
    rigidbody2D->WakeUp();
  }
}

void SpikesFalling::OnCollisionEnter2D(const vx::Collision2D&) {
  if (!falling || !IsAlive()) return;
  falling = false;
  if (PoolingManager::Exists())
    if (auto* fx = PoolingManager::Instance()->GetVFX(NamePrefabPool::RockFallBreak, transform().position(), nullptr))
      PoolingManager::Instance()->DisableObjectWithTime(fx, 5.f);
  GameTool::AudioManager::Instance()->Shot("SpikeBreak");
  DesTroyEnemy();
}

void SpikesFalling::DesTroyEnemy() { vx::Engine::Current().Destroy(&gameObject()); }
