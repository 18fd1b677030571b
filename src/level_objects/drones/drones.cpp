/*
 * The manager owns a pair of drones, one per hero, and each drone runs its own timer. The first
 * StartCoundown hands out the pair and spawns it after a short delay; the timers start when the
 * spawn animation completes, and a later StartCoundown fades the pair out. A timer that runs out
 * only starts the attack animation: the skeleton's "attack" event sets off the blast and then has
 * the manager destroy both drones. Only the drone of type 1 plays the ticking and attack sounds,
 * so the pair does not double them.
 */
#include "level_objects/drones/drones.h"

#include <cmath>
#include <cstdio>

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/tween.h"
#include "platformer/camera/camera_shake_lps.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "platformer/level/game_manager.h"
#include "platformer/level_kinds/level_progress_notes.h"

VX_REGISTER_COMPONENT(BoomActiveManager)
VX_REGISTER_COMPONENT(DroneController)

namespace {
void Shot(const char* clip) { GameTool::AudioManager::Instance()->Shot(clip); }

// Can return null when the level has no such hero; the callers test for it.
HeroController* HeroOf(bool fire) {
  auto& e = vx::Engine::Current();
  if (fire) return e.FindObjectOfType<FireController>(true);
  return e.FindObjectOfType<IceController>(true);
}
}  // namespace

// ---------------- manager ----------------

BombCountdown* BoomActiveManager::OfLevel() {
  // The Exists test must come before Instance is used. The result is looked up by interface, so
  // callers depend on BombCountdown and not on this manager.
  if (!GameConfig::useModeBoom || !LevelProgressNotes::Exists() || !LevelProgressNotes::Instance()->IsLevelBoom2())
    return nullptr;
  return vx::Engine::Current().FindInterface<BombCountdown>();
}

void BoomActiveManager::Fields(vx::FieldVisitor& f) {
  f("fireDrone", fireDrone);
  f("iceireDrone", iceireDrone);
}

void BoomActiveManager::Start() {
  inited = false;
  hasKillEnemy = false;
  // The flag keeps a repeated Start from registering a second listener.
  if (!listening_) {
    listening_ = true;
    GameTool::EventDispatcher::RegisterListener(
        EventID::PlayerDead, GameTool::EventCallback::Bind(this, &BoomActiveManager::OnPlayerDead));
  }
  // The blast shakes the camera of a bomb level.
  if (OfLevel()) CameraShakeLPS::OfMainCamera();
  PrepareDrones();
}

void BoomActiveManager::PrepareDrones() {
  // A live holder means that sleeping drones are still in stock.
  if (spareHolder_) return;
  auto& e = vx::Engine::Current();
  // Under an inactive holder nothing of them wakes before they are handed out.
  vx::GameObject* holder = e.CreateObject("[drones asleep]", &transform());
  holder->SetActive(false);
  spareHolder_.Reset(holder);
  spareRed_.Reset(e.Instantiate(fireDrone, vx::Vec2{}, &holder->transform()));
  spareBlue_.Reset(e.Instantiate(iceireDrone, vx::Vec2{}, &holder->transform()));
  // Their skeletons are read now, with the level, rather than when they first wake mid-play.
  for (auto* d : {spareRed_.Get(), spareBlue_.Get()})
    if (d) {
      for (auto* a : d->GetComponentsInChildren<vx::SkeletonAnimation>(true))
        if (!a->skeletonDataName.empty()) a->skeletonData();
      // The drone's own Start calls this again, and its listeningSkeleton_ flag makes that second
      // call add nothing.
      if (auto* c = d->GetComponent<DroneController>()) c->ListenToSkeleton();
    }
}

// Each spare is handed out once; with the reference cleared, later calls build a fresh drone from
// the template.
vx::GameObject* BoomActiveManager::TakeDrone(vx::Ref<vx::GameObject>& spare, const std::string& tmpl, vx::Vec2 at) {
  vx::GameObject* d = spare.Get();
  spare.Reset();
  if (!d) return vx::Engine::Current().Instantiate(tmpl, at);
  // Placed while still under the inactive holder, so the drone is already at its hero when it
  // wakes.
  d->transform().SetPosition(at);
  d->transform().SetParent(nullptr, true);
  return d;
}

void BoomActiveManager::OnDestroy() {
  // Only a manager that registered in Start has a listener to take back.
  if (!listening_) return;
  listening_ = false;
  auto& table = GameTool::EventDispatcher::Listeners();
  if (table.count(EventID::PlayerDead))
    GameTool::EventDispatcher::RemoveListener(
        EventID::PlayerDead, GameTool::EventCallback::Bind(this, &BoomActiveManager::OnPlayerDead));
}

void BoomActiveManager::OnPlayerDead(vx::Component*, const GameTool::EventParam&) { DestroyDrone(); }

void BoomActiveManager::ShowWarning(bool show) {
  if (!GamePlayCanvasController::Exists()) return;
  if (auto& w = GamePlayCanvasController::Instance()->objWarning) w->SetActive(show);
}

// inited separates the two meanings of this call: the first starts the countdown, later ones send
// the drones away. If the drones are already fading, SetAnimation ignores the repeated "fade" and
// no second callback is added.
void BoomActiveManager::StartCoundown() {
  hasKillEnemy = true;
  if (!inited) {
    inited = true;
    InitDrone();
    Invoke("SpawnDrone", 0.5f, [this] { SpawnDrone(); });
  } else {
    RemoveDroneAnim();
  }
}

// Replaces any current pair, whatever the state. A pending spawn is cancelled first, so the new
// pair is spawned once, after 1 second instead of 0.5. With inited set, the next StartCoundown
// removes the drones.
void BoomActiveManager::RestartCoundown() {
  inited = true;
  InitDrone();
  CancelInvoke("SpawnDrone");
  Invoke("SpawnDrone", 1.f, [this] { SpawnDrone(); });
}

void BoomActiveManager::InitDrone() {
  // Clears the old pair before red and blue are overwritten; otherwise those drones would stay in
  // the scene with nobody to remove them.
  DestroyDrone();
  auto& e = vx::Engine::Current();
  HeroController* f = HeroOf(true);
  HeroController* i = HeroOf(false);
  red.Reset(TakeDrone(spareRed_, fireDrone, f ? f->transform().position() : vx::Vec2{}));
  blue.Reset(TakeDrone(spareBlue_, iceireDrone, i ? i->transform().position() : vx::Vec2{}));
  // The holder is only needed until both spares are out.
  if (!spareRed_ && !spareBlue_ && spareHolder_) {
    e.Destroy(spareHolder_.Get());
    spareHolder_.Reset();
  }
}

void BoomActiveManager::SpawnDrone() {
  ShowWarning(true);
  // Stops a warning routine that is still running, so two series of sounds never overlap.
  if (warning_) StopCoroutine(warning_);
  warning_ = StartCoroutine(StartWarningSound());
  for (auto* d : {red.Get(), blue.Get()})
    if (d)
      if (auto* c = d->GetComponent<DroneController>()) c->Spawn();
}

// Plays five warnings, 0.5, 1.5, 2.5, 3.5 and 4.5 seconds after the start. There is no wait after
// the last one, so warning_ returns to 0, meaning no routine is running, straight away.
vx::Routine BoomActiveManager::StartWarningSound() {
  co_await vx::WaitForSeconds(0.5f);
  for (int i = 0; i < 5; ++i) {
    Shot("warning");
    ++warnings_;
    if (i < 4) co_await vx::WaitForSeconds(1.f);
  }
  warning_ = 0;
}

// red and blue stay set during the fade, so DestroyDrone can still remove the drones early; the
// callback therefore checks its reference before destroying.
void BoomActiveManager::RemoveDroneAnim() {
  ShowWarning(false);
  if (warning_) StopCoroutine(warning_);
  warning_ = 0;
  for (auto* d : {red.Get(), blue.Get()}) {
    if (!d) continue;
    auto* c = d->GetComponent<DroneController>();
    if (!c) continue;
    c->StopTime();
    // Without this, Update would keep counting during the fade and could still start the attack.
    c->canCoundown = false;
    c->HidenText();
    vx::Ref<vx::GameObject> self(d);
    c->SetAnimation("fade", false, 1, [self] {
      if (self) vx::Engine::Current().Destroy(self.Get());
    });
  }
}

// With the references cleared, a second call finds nothing to destroy. This matters because each
// drone asks for it after its own blast.
void BoomActiveManager::DestroyDrone() {
  ShowWarning(false);
  if (warning_) StopCoroutine(warning_);
  warning_ = 0;
  auto& e = vx::Engine::Current();
  if (red) e.Destroy(red.Get());
  if (blue) e.Destroy(blue.Get());
  red.Reset();
  blue.Reset();
}

// ---------------- drone ----------------

void DroneController::Fields(vx::FieldVisitor& f) {
  // Scene files spell the component's kind "type", so the drone's side is written "droneType".
  f("droneType", type);
  f("speed", speed);
  f("effAttack", effAttack);
  f("txttime", txttime);
  f("body", body);
  f("totalTime", totalTime);
  f("fire1", fire1);
  f("fire2", fire2);
}

HeroController* DroneController::Hero() const { return HeroOf(type == 1); }

void DroneController::Start() {
  // The level's bomb time overrides the totalTime field, which counts only when there are no
  // progress notes.
  if (LevelProgressNotes::Exists()) totalTime = LevelProgressNotes::Instance()->GetTimeBoom();
  ListenToSkeleton();
  // UpdateLook draws "fake" with alpha 0, so the drone stays invisible until Spawn; the call at
  // the end of Start applies that at once.
  SetAnimation("fake", true, 1);
  if (HeroController* h = Hero()) target.Reset(&h->gameObject());
  UpdateLook();
}

void DroneController::ListenToSkeleton() {
  drone = GetComponent<vx::SkeletonAnimation>();
  // A second listener would run the blast twice for one event.
  if (!drone || listeningSkeleton_) return;
  listeningSkeleton_ = true;
  vx::Ref<DroneController> self(this);
  drone->state().AddEventListener([self](vx::TrackEntry*, const std::string& name) {
    if (self) self->OnEvent(name);
  });
}

void DroneController::FixedUpdate() {
  if (!target) return;
  vx::Vec2 p = transform().position();
  vx::Vec2 q = target->transform().position() + vx::Vec2{0, 1.5f};
  // Each step covers a fraction of the remaining distance: at speed 3 and a step of 0.02 s that is
  // 0.06, so a drone 2 units away moves 0.12. The clamp keeps a large step from overshooting the
  // hero.
  float k = vx::math::Clamp01(speed * vx::Time::fixedDeltaTime);
  transform().SetPosition(p + (q - p) * k);
}

void DroneController::SetAnimation(const std::string& name, bool loop, float time, vx::Callback<void()> callBack) {
  // Asking for the animation already set does nothing, and the new callBack is dropped with it.
  if (name == currentNameAnim || !drone) return;
  currentNameAnim = name;
  vx::TrackEntry* e = drone->state().SetAnimation(0, name, loop);
  if (!e) return;
  e->timeScale = time;
  if (callBack) e->onComplete = [cb = std::move(callBack)](vx::TrackEntry*) { cb(); };
}

// The countdown starts in the completion callback, so the time spent on the spawn animation is not
// taken from the hero.
void DroneController::Spawn() {
  vx::Ref<DroneController> self(this);
  SetAnimation("spawn", false, 1, [self] {
    DroneController* me = self.Get();
    if (!me) return;
    for (auto* o : {me->fire1.Get(), me->fire2.Get(), me->txttime.Get()})
      if (o) o->SetActive(true);
    if (me->type == 1) me->ticking_ = me->StartCoroutine(me->CownDown());
    me->SetAnimation("idle", true, 1);
    me->canCoundown = true;
  });
}

// Fractions are cut off: with totalTime 20 and 0.5 s gone, 19.5 becomes "00:19"; 75 seconds left
// gives "01:15". Time past the end shows as "00:00".
std::string DroneController::Label() const {
  int r = std::max(0, int(totalTime - curentTime));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", r / 60, r % 60);
  return buf;
}

void DroneController::Update() {
  if (canCoundown) {
    curentTime += vx::Time::deltaTime;
    // Truncation makes r equal 4 for a whole second, while the time left is from 4 up to just
    // under 5, so the banner is requested on every update in that span.
    int r = int(totalTime - curentTime);
    // Four seconds before the blast the banner comes back, even if it was put away.
    if (r == 4) BoomActiveManager::ShowWarning(true);
    if (txttime)
      if (auto* text = txttime->GetComponentInChildren<vx::TextRenderer>(true)) text->text = Label();
    if (curentTime >= totalTime) {
      // Cleared before Attack so that the attack starts only once.
      canCoundown = false;
      Attack();
    }
  }
  UpdateLook();
}

// Only plays the ticks; curentTime is advanced by Update. The ticks come once a second while more
// than 6 seconds remain, then twice a second.
vx::Routine DroneController::CownDown() {
  while (curentTime < totalTime) {
    Shot("coundown");
    t = totalTime - curentTime > 6 ? 1.f : 0.5f;
    co_await vx::WaitForSeconds(t);
  }
  ticking_ = 0;
}

void DroneController::StopTime() {
  if (ticking_) StopCoroutine(ticking_);
  ticking_ = 0;
}

void DroneController::HidenText() {
  if (txttime) txttime->SetActive(false);
}

void DroneController::Attack() {
  // After a win the bomb does nothing, even though its time ran out.
  if (GameManager::Exists() && GameManager::Instance()->win) return;
  if (HeroController* h = Hero()) h->StopMove();
  if (type == 1) {
    Shot("startkill");
    StopTime();
  }
  HidenText();
  // The hero is only stopped so far; the blast waits for the event inside this animation, handled
  // in OnEvent.
  SetAnimation("attack", false, 1);
}

void DroneController::OnEvent(const std::string& name) {
  std::string lower;
  // The event name matches in any letter case. The cast is needed because std::tolower is
  // undefined for negative char values.
  for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
  if (lower != "attack") return;
  if (effAttack) {
    effAttack->SetActive(true);
    effAttack->transform().SetLocalScale({0.3f, 0.3f});
    // The blast grows for 0.35 seconds, which ends before DestroyAll removes the drone at 0.5.
    vx::Tweens::Scale(effAttack->transform(), 1.6f, 0.35f).SetEase(vx::Ease::OutQuad);
  }
  if (auto* shake = CameraShakeLPS::OfMainCamera()) shake->Shakedown(0.25f, 0.1f);
  if (HeroController* h = Hero()) h->ExploreBoom();
  if (type == 1) Shot("setdanh");
  Invoke("DestroyAll", 0.5f, [this] { DestroyAll(); });
}

// Goes through the manager, so the first drone to finish takes the other one with it.
void DroneController::DestroyAll() {
  if (BoomActiveManager::Exists()) BoomActiveManager::Instance()->DestroyDrone();
}

void DroneController::UpdateLook() {
  if (!body || !drone) return;
  auto* r = body->GetComponent<vx::Renderer>();
  vx::TrackEntry* e = drone->state().GetCurrent(0);
  // k is the animation's progress from 0 to 1. Without a current track or a duration it is 1, the
  // finished look.
  float k = e && e->duration > 0 ? vx::math::Clamp01(e->AnimationTime() / e->duration) : 1.f;
  float alpha = 1, scale = 1;
  if (currentNameAnim == "fake") alpha = 0;
  else if (currentNameAnim == "spawn") alpha = k, scale = 0.4f + 0.6f * k;
  else if (currentNameAnim == "fade") alpha = 1 - k;
  else if (currentNameAnim == "attack") scale = 1 + 0.15f * std::sin(k * 6 * vx::math::kPi);
  if (r) r->alpha = alpha;
  body->transform().SetLocalScale({scale, scale});
}
