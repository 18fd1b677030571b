/*
 * Drives one enemy through its idle scene, fright, escape run and death. Start chooses the scene
 * from the kind of level, and that choice decides the animation names. In the scenes other than
 * rescue, a timer and the body animation's completion keep the idle cycle going until a fright or
 * death ends it. SetAnimation is the common way to change body, prop and voice together, and it
 * refuses everything once hadDead_ is set. Die marks this enemy dead and then frightens the other
 * active ones, and Update moves those that chose to run.
 */
#include "level_objects/enemies/enemy_control.h"

#include <cassert>

#include "core/effects/blood_effects.h"
#include "core/game_config.h"
#include "level_objects/enemies/enemy_audio.h"
#include "level_objects/enemies/enemy_figure_renderer.h"
#include "level_objects/enemies/enemy_show_emoji_by_color.h"
#include "level_objects/enemies/mix_skin_enemy.h"
#include "platform/math.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/render/shape_renderer.h"
#include "platformer/level/game_manager.h"

VX_REGISTER_COMPONENT(EnemyControl)

using GameTool::EventCallback;
using GameTool::EventDispatcher;

bool EnemyLevelKind::IsLevelDarkLight() { return DarkLevelQuery::IsLevelDarkLight(); }
bool EnemyLevelKind::IsLevelRescue() {
  LevelKindQuery* q = CurrentLevelKind();
  // With no level query available the level counts as not a rescue one.
  return q && q->IsLevelRescue();
}

namespace {
const char* SceneWord(EnemySelection s) {
  switch (s) {
    case EnemySelection::Electric: return "electric";
    case EnemySelection::Fuel: return "fuel";
    case EnemySelection::Toilet: return "toilet";
    case EnemySelection::Rescure: return "";
  }
  return "";
}
// Every name an enemy plays, built once for the program rather than at each change: the
// scene word, then "2" / "1" / the death in red and in green blood.
struct SceneNames {
  std::string action, loop, die, dieGreen;
};
// Electric gives "electric2", "electric1", "electric_die_blood" and "electric_die_blood_green".
// Rescure has no scene word, so its deaths are plain "die_blood" and "die_blood_green"; its action
// and loop names are not played, since it stays on "idle".
SceneNames MakeNames(EnemySelection s) {
  std::string w = SceneWord(s);
  std::string die = s == EnemySelection::Rescure ? std::string("die") : w + "_die";
  return SceneNames{w + "2", w + "1", die + "_blood", die + "_blood_green"};
}
// The table is a function static, so the references handed out stay valid for the rest of the
// program, and ActionName and its siblings can return them without copying.
const SceneNames& NamesOf(EnemySelection s) {
  // The last row is for a value outside the enum, which has no scene word.
  static const SceneNames table[] = {MakeNames(EnemySelection::Electric), MakeNames(EnemySelection::Fuel),
                                     MakeNames(EnemySelection::Toilet), MakeNames(EnemySelection::Rescure),
                                     MakeNames(EnemySelection(-1))};
  int i = int(s);
  return table[i >= 0 && i < 4 ? i : 4];
}
// Room for the longest of them, so that a change of animation copies into kept space.
constexpr size_t kNameRoom = 32;
// The upper bound of Range is excluded, so the index stays inside the list. The list must not be
// empty, as there would be no element to refer to.
const std::string& Pick(const std::vector<std::string>& list) { return list[size_t(vx::Random::Range(0, int(list.size())))]; }
}  // namespace

void EnemyControl::Fields(vx::FieldVisitor& f) {
  // Scene files say "typeEnemy": "type" already names the component.
  f.Enum("typeEnemy", type, TypeEnemyNames());
  f("isRunOnFrighten", isRunOnFrighten);
  f("left", left);
  f("speedRun", speedRun);
  f("effBlood", effBlood);
  f("emojiEnemy", emojiEnemy);
  f("emojiEnemyBongBong", emojiEnemyBongBong);
  f("ItemSkeleton", ItemSkeleton);
  f("playerSkeleton", playerSkeleton);
  f("nutbam", nutbam);
  f("pos1", pos1);
  f("pos2", pos2);
}

vx::SkeletonAnimation* EnemyControl::Body() const {
  return playerSkeleton ? playerSkeleton->GetComponent<vx::SkeletonAnimation>() : nullptr;
}
vx::SkeletonAnimation* EnemyControl::Item() const {
  return ItemSkeleton ? ItemSkeleton->GetComponent<vx::SkeletonAnimation>() : nullptr;
}
EnemyShowEmojiByColor* EnemyControl::Bubble() const {
  // Start fills the cached handle; before that, or if the cached component has gone, the lookup
  // below answers instead. BloodShape works the same way.
  if (EnemyShowEmojiByColor* b = bubble_.Get()) return b;
  return emojiEnemyBongBong ? emojiEnemyBongBong->GetComponent<EnemyShowEmojiByColor>() : nullptr;
}
vx::ShapeRenderer* EnemyControl::BloodShape() const {
  if (vx::ShapeRenderer* s = bloodShape_.Get()) return s;
  return effBlood ? effBlood->GetComponent<vx::ShapeRenderer>() : nullptr;
}

void EnemyControl::OnEnable() {
  audioSource = GetComponent<vx::AudioSource>();
  enemyAudio = GetComponent<EnemyAudio>();
  // Registered here and removed in OnDisable with the same object and method, so the pairs must be
  // changed together. A disabled enemy hears neither event.
  EventDispatcher::RegisterListener(EventID::SetSound, EventCallback::Bind(this, &EnemyControl::OnSetSound));
  EventDispatcher::RegisterListener(EventID::ChangeBloodMode,
                                    EventCallback::Bind(this, &EnemyControl::OnChangeBloodMode));
}

void EnemyControl::OnDisable() {
  EventDispatcher::RemoveListener(EventID::SetSound, EventCallback::Bind(this, &EnemyControl::OnSetSound));
  EventDispatcher::RemoveListener(EventID::ChangeBloodMode,
                                  EventCallback::Bind(this, &EnemyControl::OnChangeBloodMode));
}

void EnemyControl::Start() {
  currentNameAnim.reserve(kNameRoom);
  NamesOf(enemySelection);  // the table is built now, not at the first kill
  // Found once here: a kill or a fright in play then looks nothing up.
  bubble_.Reset(Bubble());
  bloodShape_.Reset(BloodShape());
  const bool rescue = EnemyLevelKind::IsLevelRescue();
  const bool dark = EnemyLevelKind::IsLevelDarkLight();
  // Rescue wins if a level is both, here and in the choice of scene below. The light mask at the
  // end of Start follows the dark flag alone.
  typeLevel = rescue ? TypeLevel::Rescure : dark ? TypeLevel::Electric : TypeLevel::Normal;

  playerTransform.Reset(playerSkeleton.Get());
  if (auto* body = playerTransform.Get()) {
    vx::Vec2 s = body->transform().localScale();
    // The mirrored scale is for heading to pos1 and the original for pos2: a body at (1, 1) gets
    // (-1, 1) and (1, 1).
    theScale = {-s.x, s.y};
    theScale2 = s;
  }
  // The run ends are fixed in the level, whatever the enemy is parented to.
  runPos1_ = pos1 ? pos1->transform().position() : transform().position();
  runPos2_ = pos2 ? pos2->transform().position() : transform().position();

  // LoadOnStart reads typeLevel to show or hide the lock button, so typeLevel has to be set before
  // this.
  StartCoroutine(LoadOnStart());

  // The scene must be chosen before any animation starts, because the action name and the prop's
  // run name are derived from it.
  if (rescue) enemySelection = EnemySelection::Rescure;
  else if (dark) enemySelection = EnemySelection::Electric;
  else enemySelection = GameManager::Instance()->EnemyNormal ? EnemySelection::Toilet : EnemySelection::Fuel;

  if (enemySelection == EnemySelection::Rescure) {
    SetAnimation("idle", true, 1);
    if (nutbam)
      if (auto* button = nutbam->GetComponent<vx::SkeletonAnimation>())
        button->state().SetAnimation(0, type == TypeEnemy::Fire ? "red_idle" : "blue_idle", true);
  } else {
    StartIdleTimer(0);
  }
  run = false;
  if (emojiEnemy) emojiEnemy->SetActive(false);
  // In the dark the enemy, its prop and its marks show only inside the light.
  if (dark)
    for (auto* look : gameObject().GetComponentsInChildren<vx::Renderer>(true))
      look->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
}

vx::Routine EnemyControl::LoadOnStart() {
  // The body may not be there yet at Start, so the skin waits until it can be found.
  co_await vx::WaitUntil([this] { return Body() != nullptr; });
  vx::SkeletonAnimation* body = Body();
  MixSkinEnemy::SetSkinSkeleton(body, TypeEnemyName(type));
  // A zero step applies the new skin without moving the animation on.
  body->Update(0);
  if (nutbam) nutbam->SetActive(typeLevel == TypeLevel::Rescure);
}

void EnemyControl::StartIdleTimer(float delay) {
  // Only one idle timer may be pending; a second would start the action again in the middle of the
  // cycle.
  StopIdleTimer();
  trans = StartCoroutine(IdleTimer(delay));
}

void EnemyControl::StopIdleTimer() {
  if (trans) StopCoroutine(trans);
  trans = 0;
}

vx::Routine EnemyControl::IdleTimer(float delay) {
  if (delay > 0) co_await vx::WaitForSeconds(delay);
  // The wait is over, so the id is forgotten before the action starts, and StopIdleTimer will not
  // try to stop a finished routine.
  trans = 0;
  SetAnimation(ActionName(), false, 1);
}

const std::string& EnemyControl::ActionName() const { return NamesOf(enemySelection).action; }
const std::string& EnemyControl::LoopName() const { return NamesOf(enemySelection).loop; }
const std::string& EnemyControl::DieName() const {
  const SceneNames& n = NamesOf(enemySelection);
  // The blood mode is read at each call, so the same enemy can get another name after the setting
  // changes.
  return GameConfig::ModeBlood() ? n.dieGreen : n.die;
}

void EnemyControl::Animation_Complete(vx::TrackEntry* trackEntry) {
  // A fright or death takes the enemy out of the idle cycle, and a hostage never enters it.
  if (frightened || hadDead_ || enemySelection == EnemySelection::Rescure) return;
  // Only the end of the one-shot action moves the idle cycle on; loops complete every round.
  if (!trackEntry || trackEntry->animationName != ActionName()) return;
  SetAnimation(LoopName(), true, 1);
  // Range gives 20 to 54, so the loop plays for 2.0 to 5.4 s before the next action; a draw of 37
  // means 3.7 s.
  StartIdleTimer(float(vx::Random::Range(20, 55)) / 10.f);
}

// Only the body's entry reports completion, so one round moves the idle cycle on once even though
// two skeletons play. A given callBack replaces Animation_Complete rather than adding to it, and
// with a looping animation it is called each round. A missing body or prop is skipped and the
// other still plays.
void EnemyControl::PlayBoth(const std::string& bodyName, const std::string& itemName, bool loop, float time,
                            vx::Callback<void()> callBack) {
  if (auto* body = Body()) {
    if (vx::TrackEntry* e = body->state().SetAnimation(0, bodyName, loop)) {
      e->timeScale = time;
      vx::Ref<EnemyControl> self(this);
      e->Complete += [self, callBack = std::move(callBack)](vx::TrackEntry* entry) {
        EnemyControl* me = self.Get();
        if (!me) return;
        if (callBack) callBack();
        else me->Animation_Complete(entry);
      };
    }
  }
  if (auto* item = Item())
    if (vx::TrackEntry* e = item->state().SetAnimation(0, itemName, loop)) e->timeScale = time;
}

void EnemyControl::SetAnimation(const std::string& name, bool loop, float time, vx::Callback<void()> callBack) {
  // Asking for the current animation again changes nothing, so an enemy already trembling does not
  // restart or draw a new pose at the next death.
  if (hadDead_ || name == currentNameAnim) return;
  // This keeps the requested name, not the body variant drawn below: a body playing one of the
  // Scary poses is still recorded as "scary", which is what the test above compares.
  currentNameAnim = name;
  const bool rescue = enemySelection == EnemySelection::Rescure;
  if (name == "scary") {
    std::string item = "scary";
    if (!rescue) {
      StopIdleTimer();
      // The body trembles, but the prop has no "scary" of its own in these scenes and plays its
      // run animation instead.
      item = enemySelection == EnemySelection::Electric ? "electric_run"
             : enemySelection == EnemySelection::Toilet ? "toilet_run"
                                                        : "fuel_run";
    }
    PlayBoth(Pick(EnemyState::Scary), item, loop, time, std::move(callBack));
    if (enemyAudio) enemyAudio->Play(false);
  } else if (name == "fuel_run" || name == "toilet_run") {
    StopIdleTimer();
    const std::string& body = Pick(EnemyState::Run);
    if (body == "run3" && emojiEnemy) emojiEnemy->SetActive(true);
    PlayBoth(body, name, loop, time, std::move(callBack));
    // Only the flag is raised here; EnemyAudio::Update plays the scream once, when the enemy is in
    // the camera's view.
    if (enemyAudio) enemyAudio->isScream = true;
  } else if (name == "electric_run") {
    StopIdleTimer();
    // An electric enemy does not flee: the body trembles while the prop plays "electric_run".
    PlayBoth(Pick(EnemyState::Scary), name, loop, time, std::move(callBack));
    if (enemyAudio) enemyAudio->Play(false);
  } else {
    // The idle, action, loop and death names are shared by both skeletons.
    PlayBoth(name, name, loop, time, std::move(callBack));
  }
}

void EnemyControl::Die() {
  if (hadDead_) return;
  if (enemySelection != EnemySelection::Rescure) StopIdleTimer();
  if (auto* bubble = Bubble()) bubble->EndShow();
  run = false;
  if (effBlood) effBlood->SetActive(true);
  TintBlood();
  if (enemyAudio) enemyAudio->Stop();
  if (emojiEnemy) emojiEnemy->SetActive(false);
  // This has to come before hadDead_ is set, because SetAnimation ignores a dead enemy.
  SetAnimDie();
  // Set before the walk below, which also reaches this enemy; its own Frighten then returns at
  // once.
  hadDead_ = true;
  if (audioSource) audioSource->Stop();
  // Walked in place rather than listed: a kill happens in play.
  vx::Engine::Current().ForEachObject([](vx::GameObject& o) {
    // Objects switched off, for example by Remove, are not frightened.
    if (!o.IsAlive() || !o.activeInHierarchy()) return;
    for (auto& c : o.components())
      if (auto* other = dynamic_cast<EnemyControl*>(c.get()); other && c->IsAlive()) other->Frighten();
  });
}

void EnemyControl::SetAnimDie() { SetAnimation(DieName(), false, 1); }

// Writes to the skeletons directly because SetAnimation refuses once the enemy is dead. Setting
// the track time to the full duration lands on the last frame, and the zero update shows it at
// once.
void EnemyControl::SetAnimDieWithTime() {
  const std::string& name = DieName();
  currentNameAnim = name;
  for (vx::SkeletonAnimation* s : {Body(), Item()}) {
    if (!s) continue;
    if (vx::TrackEntry* e = s->state().SetAnimation(0, name, false)) e->trackTime = e->duration;
    s->Update(0);
  }
}

void EnemyControl::PressOpen() {
  if (!nutbam) return;
  if (auto* button = nutbam->GetComponent<vx::SkeletonAnimation>())
    button->state().SetAnimation(0, type == TypeEnemy::Fire ? "red_press" : "blue_press", false);
}

// Called at each death of another enemy, and every call decides afresh: a trembling enemy may
// start to run at the next one, and a running enemy may stop and tremble.
void EnemyControl::Frighten() {
  if (hadDead_) return;
  frightened = true;
  if (auto* bubble = Bubble()) bubble->EndShow();
  bool runs = false;
  switch (enemySelection) {
    case EnemySelection::Electric: SetAnimation("electric_run", true, 1); break;
    case EnemySelection::Fuel:
    case EnemySelection::Toilet:
      // Range gives 0 to 4 and the values 2, 3 and 4 pass, so an enemy allowed to run does so
      // three times in five.
      if (isRunOnFrighten && vx::Random::Range(0, 5) > 1) {
        SetAnimation(enemySelection == EnemySelection::Fuel ? "fuel_run" : "toilet_run", true, 1);
        // A running enemy's body is drawn one step further forward.
        if (auto* look = playerSkeleton ? playerSkeleton->GetComponent<vx::Renderer>() : nullptr) look->sortingOrder += 1;
        runs = true;
      } else {
        SetAnimation("scary", true, 1);
      }
      break;
    case EnemySelection::Rescure: SetAnimation("scary", true, 1); break;
  }
  run = runs;
}

void EnemyControl::Update() {
  if (!run || hadDead_) return;
  vx::Vec2 goal = RunTarget();
  // At speedRun 2 and a frame of 0.02 s the step is 0.04 units. MoveTowards returns the goal
  // itself once it is within a step, which is why the exact comparison below works.
  vx::Vec2 next = vx::math::MoveTowards(transform().position(), goal, speedRun * vx::Time::deltaTime);
  transform().SetPosition(next);
  if (auto* body = playerTransform.Get()) body->transform().SetLocalScale(left ? theScale : theScale2);
  // Reaching an end swaps the target, so the enemy runs back and forth between the two points; the
  // body turns on the next frame.
  if (next == goal) left = !left;
}

void EnemyControl::Remove() { gameObject().SetActive(false); }

void EnemyControl::OnSetSound(vx::Component*, const GameTool::EventParam& p) {
  if (!audioSource) return;
  // The pointer form of any_cast gives null for another payload type, so such an event is ignored
  // instead of throwing.
  if (const bool* on = std::any_cast<bool>(&p)) audioSource->SetEnabled(*on);
}

void EnemyControl::OnChangeBloodMode(vx::Component*, const GameTool::EventParam&) {
  // A living enemy needs no change now, since DieName and TintBlood read the setting when it dies.
  if (!hadDead_) return;
  SetAnimDieWithTime();
  TintBlood();
}

void EnemyControl::TintBlood() {
  // The puddle is the player's blood colour, green by default, like every other drop of it.
  if (auto* shape = BloodShape())
    shape->fillColor = CurrentBloodColor().WithAlpha(shape->fillColor.a);
}
