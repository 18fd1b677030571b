/*
 * Carries a hero's attack from the first touch to the return to play. Touch picks the target by
 * its tag, and isAttacking keeps further touches out until the attack has closed. Enemies and
 * officers go through DashOnto, a short move that ends in EnemyStrike or PoliceStrike; each starts
 * a strike animation and a separately timed death. Gold rows go through GoldSlide instead. Steps
 * that run later hold a vx::Ref to the controller and check it, since the object may be gone by
 * then.
 */
#include "platformer/attack/attack_controller.h"

#include "core/audio/audio_manager.h"
#include "core/audio/vibration.h"
#include "core/effects/blood_effects.h"
#include "core/game_config.h"
#include "core/pool/pooling_manager.h"
#include "core/tags.h"
#include "platform/clock.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "platform/tween.h"
#include "platform/engine.h"
#include "platformer/attack/attack_targets.h"
#include "platformer/hero/character_state.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/hero/player_animation_controller.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "platformer/level/game_manager.h"
#include "platformer/level_kinds/level_progress_notes.h"

VX_REGISTER_COMPONENT(AttackController)

using GameTool::EventCallback;
using GameTool::EventDispatcher;

namespace {
bool LevelOne() { return GameConfig::CurrentLevel() == 1; }

template <class I>
I* Find() {
  return vx::Engine::Current().FindInterface<I>();
}

// The HUD's marker for the side whose enemy went down.
void MarkKill(bool fire) {
  if (!GamePlayCanvasController::Exists()) return;
  auto* hud = GamePlayCanvasController::Instance();
  fire ? hud->KillRedEnemy() : hud->KillBlueEnemy();
}

void HideTutorial() {
  if (auto* t = Find<TutorialHints>()) t->HideTutorial();
}

// The targets are kept as plain component refs, so the interface is recovered by a cast. An empty
// ref or a component without that interface gives null.
template <class I>
I* As(const vx::Ref<vx::Component>& c) {
  return dynamic_cast<I*>(c.Get());
}
}  // namespace

void AttackController::Fields(vx::FieldVisitor& f) {
  f.Enum("typeEnemyAttack", typeEnemyAttack, TypeEnemyNames());
  f("playerAnim", playerAnim);
  f("rb2Player", rb2Player);
  f("countEnemy", countEnemy);
  f("speedLuot", speedLuot);
}

void AttackController::Awake() {
  // The hero's press on a cage button goes to the level's cage.
  if (HeroController* hero = Hero(); hero && !hero->onCagePressed)
    hero->onCagePressed = [] {
      // Searched for at the press, so the cage need not exist yet when this component awakes.
      if (auto* cage = Find<CageOpening>()) cage->PressOpen();
    };
}

void AttackController::OnEnable() {
  EventDispatcher::RegisterListener(EventID::ChangeBloodMode,
                                    EventCallback::Bind(this, &AttackController::OnChangeBloodMode));
}
void AttackController::OnDisable() {
  EventDispatcher::RemoveListener(EventID::ChangeBloodMode,
                                  EventCallback::Bind(this, &AttackController::OnChangeBloodMode));
}

// A hero above this object in the hierarchy comes first; the instance chosen by typeEnemyAttack is
// the fallback. Touch checks the result before any attack starts, and the later steps rely on that
// check.
HeroController* AttackController::Hero() const {
  if (auto* own = gameObject().GetComponentInParent<HeroController>()) return own;
  return IsFire() ? static_cast<HeroController*>(FireController::Instance())
                  : static_cast<HeroController*>(IceController::Instance());
}

// Prefers the object named in playerAnim and falls back to the hero's own animation controller;
// null when neither gives one.
PlayerAnimationController* AttackController::Anim() const {
  if (playerAnim)
    if (auto* a = playerAnim->GetComponent<PlayerAnimationController>()) return a;
  HeroController* hero = Hero();
  return hero ? hero->playerAnimationControl : nullptr;
}

// The transform that the dash and the slide move: the rigidbody's object when one is set,
// otherwise the hero's own.
vx::Transform* AttackController::HeroBody() const {
  if (rb2Player) return &rb2Player->transform();
  HeroController* hero = Hero();
  return hero ? &hero->transform() : nullptr;
}

std::string AttackController::StrikeSound(const std::string& strike) {
  if (strike == CharacterState::Attack[1]) return "Choc";
  if (strike == CharacterState::Attack[2]) return "Bo";
  return "Cut";
}

// Runs on trigger enter and on trigger stay, so a hero who meets a target in mid-air can still
// attack it on landing, without leaving the trigger first.
void AttackController::Touch(vx::Collider2D& other) {
  if (isAttacking) return;
  HeroController* hero = Hero();
  if (!hero || !hero->m_Grounded) return;
  const std::string& tag = other.tag();
  if (tag == Tags::Police) {
    auto* officer = other.gameObject().GetComponentInParent<OfficerTarget>();
    if (!officer) return;
    // The target interfaces are not components themselves, so the ref is made from the component
    // that implements them and cast back when the death is due.
    police_.Reset(dynamic_cast<vx::Component*>(officer));
    DashOnto(other, true);
  } else if (tag == Tags::Enemy) {
    auto* enemy = other.gameObject().GetComponentInParent<EnemyTarget>();
    // Each hero defeats only the enemies of its own colour.
    if (!enemy || enemy->EnemyType() != typeEnemyAttack) return;
    enemy_.Reset(dynamic_cast<vx::Component*>(enemy));
    DashOnto(other, false);
  } else if (tag == Tags::EnemyGold) {
    auto* row = other.gameObject().GetComponentInParent<GoldRowTarget>();
    auto* rowComponent = dynamic_cast<vx::Component*>(row);
    if (!row || !rowComponent) return;
    hero->StartAttack();
    countEnemy = row->RowCount();
    vx::Vec2 here = transform().position();
    vx::Vec2 rowAt = rowComponent->transform().position();
    vx::Vec2 a = row->RowEnd() ? row->RowEnd()->transform().position() : rowAt;
    vx::Vec2 b = row->RowStart() ? row->RowStart()->transform().position() : rowAt;
    // Slides to the farther end so the hero crosses the whole row: standing at x 0 with the ends
    // at 2 and 8, it goes to 8.
    endPos = vx::Vec2::Distance(a, here) >= vx::Vec2::Distance(b, here) ? a : b;
    target.Reset(&rowComponent->gameObject());
    GoldSlide();
    isAttacking = true;
    other.SetEnabled(false);
  }
}

// Sets the flag and turns the struck collider off before the move begins, so the stay events
// during the dash cannot start a second attack. The strike itself waits until the hero has
// arrived.
void AttackController::DashOnto(vx::Collider2D& other, bool police) {
  isAttacking = true;
  other.SetEnabled(false);
  Hero()->StartAttack();
  vx::Ref<AttackController> self(this);
  // Held as a ref because the struck object may be destroyed before the dash ends; EnemyDie and
  // OfficerDie cope with an empty target.
  vx::Ref<vx::GameObject> struck(&other.gameObject());
  vx::Transform* body = HeroBody();
  auto strike = [self, struck, police] {
    AttackController* me = self.Get();
    if (!me) return;
    me->target = struck;
    if (police) me->PoliceStrike();
    else me->EnemyStrike();
  };
  // With no body to move there is no tween to report an end, so the strike follows at once.
  if (!body) return strike();
  vx::Tweens::Move(*body, other.transform().position(), 0.05f).OnComplete(strike);
}

// Shrinks the physics step together with the time scale, so physics keeps its number of steps per
// real second: at 0.5 game time runs at half speed and each step covers half as much of it.
// NormalTime must put both back.
void AttackController::Slow(float scale) {
  vx::Time::timeScale = scale;
  vx::Time::fixedDeltaTime = scale * vx::Time::kFixedDeltaTime;
}

void AttackController::NormalTime() {
  vx::Time::timeScale = 1;
  vx::Time::fixedDeltaTime = vx::Time::kFixedDeltaTime;
}

// Plays an animation once and calls onEnd when it finishes. Without a usable animation onEnd runs
// before this returns, so callers must have their state ready before the call.
void AttackController::PlayOnce(const std::string& name, vx::Callback<void()> onEnd) {
  PlayerAnimationController* anim = Anim();
  // A skeleton without this animation would never report its end; the attack must not hang.
  if (!anim || anim->GetTimeDurationAnimation(name) <= 0) {
    if (onEnd) onEnd();
    return;
  }
  anim->SetAnimation(name, false, 1, false, std::move(onEnd));
}

// Picks a strike at random and records it with its sound before playing it. The caller's onEnd
// does the closing work of the attack.
void AttackController::PlayStrike(vx::Callback<void()> onEnd) {
  const auto& strikes = CharacterState::Attack;
  lastStrike = strikes[size_t(vx::Random::Range(0, int(strikes.size())))];
  lastStrikeSound = StrikeSound(lastStrike);
  GameTool::AudioManager::Instance()->Shot(lastStrikeSound);
  PlayOnce(lastStrike, std::move(onEnd));
}

// The overlay is looked up when the second has passed, not now, so one that has gone by then is
// simply skipped.
void AttackController::TutorialCheckLater() {
  if (!LevelOne()) return;
  Invoke("CheckShowTutorial", 1.f, [] {
    if (auto* t = Find<TutorialHints>()) t->CheckShowTutorial();
  });
}

// Starts two things that run side by side: the enemy's death after a 0.15 delay, and the strike
// animation whose end calls AfterAttack. The death is timed to fall within the swing rather than
// after it, so neither step may count on the other having run.
void AttackController::EnemyStrike() {
  GameManager* gm = GameManager::Instance();
  gm->enemycount += 1;
  // The count was raised just above, so the first enemy slows time to 0.7 and later ones to 0.5.
  // AfterAttack restores normal speed under the same setting.
  if (GameConfig::useSlowOnAttack) Slow(gm->enemycount == 1 ? 0.7f : 0.5f);
  Hero()->SetWithChangePlayer();
  Invoke("EnemyDie", 0.15f, [this] { EnemyDie(); });
  if (LevelOne()) HideTutorial();
  vx::Ref<AttackController> self(this);
  PlayStrike([self] {
    AttackController* me = self.Get();
    if (!me) return;
    me->AfterAttack();
    if (GameConfig::useModeBoom && LevelProgressNotes::Exists() && LevelProgressNotes::Instance()->IsLevelBoom2())
      if (auto* drones = Find<BombCountdown>()) drones->StartCoundown();
  });
}

// Follows the same pattern as EnemyStrike, but an officer counts for no side: enemycount stays as
// it is, no win flag is set and no win check is asked. The end handler therefore frees the hero
// and restores time itself instead of going through AfterAttack.
void AttackController::PoliceStrike() {
  if (GameConfig::useSlowOnAttack) Slow(0.7f);
  Hero()->SetWithChangePlayer();
  Invoke("OfficerDie", 0.15f, [this] { OfficerDie(); });
  if (LevelOne()) HideTutorial();
  vx::Ref<AttackController> self(this);
  PlayStrike([self] {
    AttackController* me = self.Get();
    if (!me) return;
    me->isAttacking = false;
    me->Hero()->KillDoneNomal();
    if (GameConfig::useSlowOnAttack) me->NormalTime();
    me->TutorialCheckLater();
  });
}

namespace {
// Built once: a slide happens in play.
const std::string kBonusStart = "attack_bonus_start", kBonusLoop = "attack_bonus_loop", kBonusEnd = "attack_bonus_end";
}  // namespace

// Moves the hero along the row while the start animation gives way to the loop. The arrival, not
// an animation, ends the slide; the end animation then plays, and only after it is the attack over
// and the hero released.
void AttackController::GoldSlide() {
  HeroController* hero = Hero();
  hero->SetWithChangePlayer();
  GameTool::AudioManager::Instance()->Shot("PlayerLuot");
  vx::Ref<AttackController> self(this);
  PlayOnce(kBonusStart, [self] {
    // The start animation's end is not tied to the arrival, so the loop begins only while the
    // attack is still on.
    if (AttackController* me = self.Get(); me && me->isAttacking)
      if (auto* anim = me->Anim(); anim && anim->GetTimeDurationAnimation(kBonusLoop) > 0)
        anim->SetAnimation(kBonusLoop, true, 1, false);
  });
  auto finish = [self] {
    AttackController* me = self.Get();
    if (!me) return;
    me->PlayOnce(kBonusEnd, [self] {
      AttackController* m = self.Get();
      if (!m) return;
      m->isAttacking = false;
      m->Hero()->KillDoneNomal();
    });
  };
  vx::Transform* body = HeroBody();
  if (!body) return finish();
  // speedLuot is the time per piñata, so a longer row takes longer: 0.1 with 5 in the row gives
  // 0.5. Linear easing keeps the pace even along the row.
  vx::Tweens::Move(*body, endPos, speedLuot * float(countEnemy)).SetEase(vx::Ease::Linear).OnComplete(finish);
}

namespace {
// Every T on o and below it, active or not, without building a list: a kill recolours the
// pooled blood in play.
template <class T, class F>
void ForEachBelow(vx::GameObject& o, F&& fn) {
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) fn(t);
  for (vx::Transform* child : o.transform().children()) ForEachBelow<T>(child->gameObject(), fn);
}
}  // namespace

// Reads the blood mode at each call, so pooled blood takes the present colour and not that of its
// last use.
void AttackController::ColorBlood(vx::GameObject* blood) {
  if (!blood) return;
  const vx::Color c = GameConfig::ModeBlood() ? GameConfig::greenBloodColor : GameConfig::redBloodColor;
  ForEachBelow<BurstLook>(*blood, [&](BurstLook* look) { look->startColor = c; });
}

// Spawns the blood and the death piece at the struck spot. Pooled objects can carry settings from
// earlier use, so mask and colour are set on every spawn.
void AttackController::Splatter(vx::Vec2 at, bool police) {
  if (PoolingManager::Exists()) {
    PoolingManager* pool = PoolingManager::Instance();
    if (vx::GameObject* blood = pool->GetVFX(NamePrefabPool::PhutMau, at + vx::Vec2{0, 0.5f}, nullptr)) {
      // In a dark level the effect shows only inside the sprite mask; elsewhere it ignores masks.
      const bool dark = DarkLevelQuery::IsLevelDarkLight();
      ForEachBelow<EffectLook>(*blood, [&](EffectLook* look) {
        look->maskInteraction = dark ? SpriteMaskInteraction::VisibleInsideMask : SpriteMaskInteraction::None;
      });
      ColorBlood(blood);
      // Remembered so that OnChangeBloodMode can recolour it while it is still showing.
      effectBlood.Reset(blood);
      pool->DisableObjectWithTime(blood, 0.5f);
    }
  }
  Vibration::Vibrate(HapticTypes::Success);
  if (PoolingManager::Exists())
    if (vx::GameObject* part = PoolingManager::Instance()->GetObject(NamePrefabPool::EffDeath, at + vx::Vec2{0, 0.7f}, nullptr))
      if (auto* eff = part->GetComponent<EffDeath>()) eff->AddFore({vx::Random::Range(-0.5f, 0.6f) * 6.f, 6.f}, IsFire(), police);
}

// Reads the position after Die, so the target may be gone; the splatter then falls back to this
// object's own position.
void AttackController::EnemyDie() {
  if (auto* enemy = As<EnemyTarget>(enemy_)) enemy->Die();
  vx::GameObject* t = target.Get();
  Splatter(t ? t->transform().position() : transform().position(), false);
}

// Works like EnemyDie, and also drops the chest card while the level's stored key value is not 1.
// A level whose key is already recorded as taken gives no second card.
void AttackController::OfficerDie() {
  if (auto* officer = As<OfficerTarget>(police_)) officer->Die();
  vx::Component* officer = police_.Get();
  vx::GameObject* t = target.Get();
  vx::Vec2 at = t ? t->transform().position() : transform().position();
  const bool keyTaken =
      vx::SettingsStore::Current().GetInt(GameConfig::KeyChestKey(GameConfig::CurrentLevel())) == 1;
  if (!keyTaken && PoolingManager::Exists()) {
    vx::Vec2 officerPos = officer ? officer->transform().position() : at;
    PoolingManager::Instance()->GetObject(NamePrefabPool::CardChest, officerPos + vx::Vec2{0, 0.5f}, nullptr);
  }
  Splatter(at, true);
}

// Closes an enemy attack once the strike animation has ended. Both branches mark this side as won
// and show it on the HUD; a rescue level sends the hero to the cage button, while any other level
// asks for the win check here.
void AttackController::AfterAttack() {
  isAttacking = false;
  HeroController* hero = Hero();
  GameManager* gm = GameManager::Instance();
  const bool fire = IsFire();
  EnemyTarget* enemy = As<EnemyTarget>(enemy_);
  if (LevelProgressNotes::Exists() && LevelProgressNotes::Instance()->IsLevelRescue()) {
    (fire ? gm->redWin : gm->blueWin) = true;
    vx::GameObject* cageButton = enemy ? enemy->CageButton() : nullptr;
    // Without an enemy or a cage button the hero's own position is used, so the rescue step still
    // has a place to go.
    vx::Vec2 button = cageButton ? cageButton->transform().position() : hero->transform().position();
    // The ice hero's method is spelled differently, so each hero is called through its own type,
    // with the base method for any other.
    if (auto* red = dynamic_cast<FireController*>(hero)) red->KillDoneRescure(button);
    else if (auto* blue = dynamic_cast<IceController*>(hero)) blue->KillDoneResCure(button);
    else hero->KillDoneRescure(button);
    MarkKill(fire);
    if (enemy) enemy->PressOpen();
  } else {
    hero->KillDoneNomal();
    (fire ? gm->redWin : gm->blueWin) = true;
    MarkKill(fire);
    // Asked after this side's flag is set, so the check already sees this kill.
    gm->CheckWin(0);
  }
  if (GameConfig::useSlowOnAttack) NormalTime();
  TutorialCheckLater();
}

// Only the latest splatter is recoloured, and only while it is active; later ones get the new
// colour when they spawn.
void AttackController::OnChangeBloodMode(vx::Component*, const GameTool::EventParam&) {
  if (vx::GameObject* blood = effectBlood.Get(); blood && blood->activeInHierarchy()) ColorBlood(blood);
}
