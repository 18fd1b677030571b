/*
 * Runs a duel whose result is a comparison of two stored strengths, with the show timed around it.
 * Fight copies the stored values, starts both sides and launches WinCheck, which ends in CheckWin.
 * A won step leads through NextStep into another WinCheck, a won level opens the box, and a loss
 * ends the fight. GameConfig holds the lasting values and the members are working copies, so a
 * changed value counts once it is read again. GetGameLevel sets levelMode and the enemies'
 * isActive flags, so it has to run before activeEnemy is used.
 */
#include "modes/duel/game_stick_clash_manager.h"

#include "core/audio/audio_manager.h"
#include "core/audio/vibration.h"
#include "core/game_config.h"
#include "modes/duel/stick_clash_audio_manager.h"
#include "modes/duel/stick_clash_fighters.h"
#include "modes/duel/stick_clash_ui_manager.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "services/analytics_service.h"

VX_REGISTER_COMPONENT(GameStickClashManager)

using GameTool::EventCallback;
using GameTool::EventDispatcher;

namespace {
template <class T>
T* ComponentOf(const vx::ObjectRef& r) {
  return r ? r->GetComponent<T>() : nullptr;
}
void Sound(const std::string& name) { GameTool::AudioManager::Instance()->Shot(name); }
// A random entry of a tuning list.
int Pick(const std::vector<int>& list) { return list[size_t(vx::Random::Range(0, int(list.size())))]; }
// An inclusive range written as a two-entry tuning list.
int Between(const std::vector<int>& range) { return vx::Random::Range(range[0], range[1] + 1); }
}  // namespace

void GameStickClashManager::Fields(vx::FieldVisitor& f) {
  f("timePlayAttackEnemy", timePlayAttackEnemy);
  f("timePlayAttackBoss", timePlayAttackBoss);
  f("boxSkeleton", boxSkeleton);
  // The fighter references are stored under names that differ from the members, so renaming a
  // member must leave these strings alone.
  f("characterBoyController", characterBoy);
  f("characterGirlController", characterGirl);
  f("enemyController", enemy);
  f("bossController", boss);
}

CharacterStickClashBoyController* GameStickClashManager::characterBoyController() const {
  return ComponentOf<CharacterStickClashBoyController>(characterBoy);
}
CharacterStickClashGirlController* GameStickClashManager::characterGirlController() const {
  return ComponentOf<CharacterStickClashGirlController>(characterGirl);
}
CreepStickClashController* GameStickClashManager::enemyController() const {
  return ComponentOf<CreepStickClashController>(enemy);
}
BossStickClashController* GameStickClashManager::bossController() const { return ComponentOf<BossStickClashController>(boss); }

EnemyStickClashController* GameStickClashManager::activeEnemy() const {
  if (levelMode == LevelMode::BOSS) return bossController();
  return enemyController();
}

void GameStickClashManager::Awake() {
  // When the instance check fails, nothing below runs: no listeners are registered and no fighter
  // is moved.
  if (!CheckInstance()) return;
  GameTool::AudioManager::Instance()->PlayMusic("BGStickClash");
  const vx::EngineOptions& o = vx::Engine::Current().options();
  vx::Camera* cam = vx::Camera::main();
  // orthographicSize is half the visible height. Without a camera 5.6 gives 11.2 units, and a 1920
  // by 1080 window then makes the width about 19.9.
  screenHeightInUnits = 2.f * (cam ? cam->orthographicSize : 5.6f);
  screenWidthInUnits = screenHeightInUnits * float(o.width) / float(std::max(1, o.height));
  PlaceFighters();
  GetGameLevel();
  ReadCharacterValues();
  ReadEnemyValues();
  ShowEnemyOfMode();
  Handlers(true);
  CloseBox();
}

void GameStickClashManager::OnDisable() { Handlers(false); }

// Safe to call twice with the same value, because registered_ remembers the current state. Removal
// builds the same bindings again, so both directions must go through this one list.
void GameStickClashManager::Handlers(bool on) {
  if (on == registered_) return;
  registered_ = on;
  auto apply = [on](EventID id, EventCallback cb) {
    if (on) EventDispatcher::RegisterListener(id, cb);
    else EventDispatcher::RemoveListener(id, cb);
  };
  apply(EventID::UpdateStickClashModeCharacterLevel, EventCallback::Bind(this, &GameStickClashManager::OnCharacterLevel));
  apply(EventID::StickClashModeNextStep, EventCallback::Bind(this, &GameStickClashManager::OnNextStep));
  apply(EventID::StickClashModeNextLevel, EventCallback::Bind(this, &GameStickClashManager::OnNextLevel));
  apply(EventID::StickClashModeReplayLevel, EventCallback::Bind(this, &GameStickClashManager::OnReplay));
}

// Sets the fighters a fixed distance in from the screen edges and keeps their height. At a width
// of 20 the boy stands at -7.5, the girl at -8, and the creep and the boss share 7.75.
void GameStickClashManager::PlaceFighters() {
  float w = screenWidthInUnits;
  auto place = [](const vx::ObjectRef& r, float x) {
    if (vx::GameObject* o = r.Get()) o->transform().SetPosition({x, o->transform().position().y});
  };
  place(characterBoy, -w / 2 + 2.5f);
  place(characterGirl, -w / 2 + 2.f);
  place(enemy, w / 2 - 2.25f);
  place(boss, w / 2 - 2.25f);
}

// Steps below MaxStepOfLevel are creep steps and the rest are boss steps: with a maximum of 3,
// steps 1 and 2 bring the creep and step 3 the boss. Exactly one of the two enemies gets isActive,
// which their own methods check before they act.
void GameStickClashManager::GetGameLevel() {
  currentGameLevel = GameConfig::StickClashCurrentLevel();
  currentGameStepOfLevel = GameConfig::StickClashCurrentStepOfLevel();
  levelMode = currentGameStepOfLevel < GameConfig::MaxStepOfLevel ? LevelMode::NORMAL : LevelMode::BOSS;
  if (levelMode == LevelMode::BOSS) GameConfig::SetTutorialAttack(true);
  if (auto* c = enemyController()) c->isActive = levelMode == LevelMode::NORMAL;
  if (auto* b = bossController()) b->isActive = levelMode == LevelMode::BOSS;
}

void GameStickClashManager::ReadCharacterValues() {
  characterLevel = GameConfig::StickClashCharacterLevel();
  characterStrength = GameConfig::StickClashCharacterStrength();
  characterCurrentExp = GameConfig::StickClashCharacterCurrentEXP();
  // The experience needed grows in proportion to the level: at 100 per level, level 3 needs 300.
  characterMaxExpOfLevel = characterLevel * GameConfig::CharacterExpMaxDefaultValue;
}

void GameStickClashManager::ReadEnemyValues() {
  enemyLevel = GameConfig::StickClashEnemyLevel();
  enemyStrength = GameConfig::StickClashEnemyStrength();
}

void GameStickClashManager::ShowEnemyOfMode() {
  bool boss = levelMode == LevelMode::BOSS;
  if (auto* c = enemyController()) c->ShowAsActive(!boss);
  if (auto* b = bossController()) b->ShowAsActive(boss);
}

// Without a skeleton nothing changes, not even currentBoxAnimState, so that name stands for an
// animation that was really requested.
void GameStickClashManager::SetBoxAnimation(const std::string& name, bool loop, float time) {
  auto* s = ComponentOf<vx::SkeletonAnimation>(boxSkeleton);
  if (!s) return;
  currentBoxAnimState = name;
  s->timeScale = time;
  s->state().SetAnimation(0, name, loop);
}

void GameStickClashManager::CloseBox() {
  SetBoxAnimation("close", true, 1);
  if (vx::GameObject* b = boxSkeleton.Get()) b->SetActive(false);
}

// Shows the box and lets it shake for one second before the sound and the single run of the
// opening animation.
vx::Routine GameStickClashManager::OpenBox() {
  if (vx::GameObject* b = boxSkeleton.Get()) b->SetActive(true);
  SetBoxAnimation("close", true, 1);
  co_await vx::WaitForSeconds(1.f);
  Sound("OpenBox");
  SetBoxAnimation("open", false, 1);
}

void GameStickClashManager::OnNextStep(vx::Component*, const GameTool::EventParam&) {
  GetGameLevel();
  ReadCharacterValues();
  ReadEnemyValues();
}

void GameStickClashManager::OnNextLevel(vx::Component*, const GameTool::EventParam&) {
  fighting_ = false;
  GetGameLevel();
  ReadCharacterValues();
  ReadEnemyValues();
  CloseBox();
}

// Starts the show for the current step. Heroes and creep run for one second, and the boss waits
// half a second and jumps for another half, so both sides meet just as the one-second lead of
// WinCheck ends.
void GameStickClashManager::Fight() {
  if (fighting_) return;
  // The numbers this fight is decided on, read as it starts.
  ReadCharacterValues();
  ReadEnemyValues();
  fighting_ = true;
  isWin = isLose = false;
  for (CharacterStickClashController* h :
       {static_cast<CharacterStickClashController*>(characterBoyController()),
        static_cast<CharacterStickClashController*>(characterGirlController())})
    if (h) h->RunToAttack();
  if (auto* e = activeEnemy()) e->Fight();
  StartCoroutine(WinCheck(1.f));
}

// Times the show: the lead until the sides meet, the clash sound, half a second until the health
// bar moves, then the play time of the mode. With the default times a first creep fight takes 1 +
// 0.5 + 1 = 2.5 seconds.
vx::Routine GameStickClashManager::WinCheck(float leadTime) {
  co_await vx::WaitForSeconds(leadTime);
  StickClashAudioManager::Instance()->SetAtackAudioClip(true);
  co_await vx::WaitForSeconds(0.5f);
  SetTimeCheckWin();
  if (StickClashUIManager::Exists()) StickClashUIManager::Instance()->ChangeHealthBar();
  co_await vx::WaitForSeconds(timeCheckWin);
  CheckWin();
}

void GameStickClashManager::SetTimeCheckWin() {
  timeCheckWin = levelMode == LevelMode::BOSS ? timePlayAttackBoss : timePlayAttackEnemy;
}

// Settles the fight on the strengths copied when it began, so an upgrade bought meanwhile does not
// count yet. It has three outcomes: step won, level won, or lost. A loss leaves the stored step
// and the enemy's strength as they are, so a replay meets the same enemy.
void GameStickClashManager::CheckWin() {
  StickClashAudioManager::Instance()->SetAtackAudioClip(false);
  bool heroesWin = characterStrength >= enemyStrength;  // a tie goes to the heroes
  if (heroesWin && currentGameStepOfLevel < GameConfig::MaxStepOfLevel) {
    isWin = true;
    ++currentGameStepOfLevel;
    GameConfig::SetStickClashCurrentStepOfLevel(currentGameStepOfLevel);
    // levelMode still describes the step just won, since GetGameLevel has not run again; EarnCoin
    // depends on that to pick the right coin list.
    EnemyLevelUp();
    EarnCoin();
    GameTool::EventDispatcherExtension::PostEvent(this, EventID::StickClashModeWinStep);
    // fighting_ stays true through this pause, so the fight button cannot start a second WinCheck
    // beside the one NextStep is about to launch.
    Invoke("NextStep", 0.5f, [this] { NextStep(); });
    return;
  }
  if (heroesWin) {
    // Logged before the stored level goes up, so the event carries the level that was won.
    AnalyticsService::LogEvent("arena_win", "level_name", std::to_string(GameConfig::StickClashCurrentLevel()));
    isWin = true;
    currentGameStepOfLevel = 1;
    GameConfig::SetStickClashCurrentStepOfLevel(1);
    GameConfig::SetStickClashCurrentLevel(GameConfig::StickClashCurrentLevel() + 1);
    EnemyLevelUp();
    EarnCoin();
    StartCoroutine(OpenBox());
    // Must be cleared before the events below: OnCharacterLevel ignores the character update while
    // a fight is running.
    fighting_ = false;
    GameTool::EventDispatcherExtension::PostEvent(this, EventID::StickClashModeWinLevel);
    GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateStickClashModeCharacterLevel);
    return;
  }
  AnalyticsService::LogEvent("arena_failed", "level_name", std::to_string(GameConfig::StickClashCurrentLevel()));
  isLose = true;
  fighting_ = false;
  Vibration::Vibrate(HapticTypes::Failure);
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::StickClashModeLose);
}

// Carries the fight on without the button. The heroes attack after 1.5 seconds in place, while the
// enemy takes 0.5 seconds to step forward and one more to arrive, which is why WinCheck gets a
// lead of 1.5 here.
void GameStickClashManager::NextStep() {
  // Comes first because the new step may switch from creep to boss, and RandomSkinID does nothing
  // on an enemy that is not active.
  GetGameLevel();
  if (auto* e = activeEnemy()) e->RandomSkinID();
  // Upgrades made during the previous step take effect here.
  ReadCharacterValues();
  ReadEnemyValues();
  isWin = isLose = false;
  for (CharacterStickClashController* h :
       {static_cast<CharacterStickClashController*>(characterBoyController()),
        static_cast<CharacterStickClashController*>(characterGirlController())})
    if (h) h->AttackInPlace();
  if (auto* e = activeEnemy()) e->DelayFightNextStep();
  StartCoroutine(WinCheck(1.5f));
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateStickClashModeGameLevel);
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateStickClashModeCharacterLevel);
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateStickClashModeEnemyLevel);
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::StickClashModeNextStep);
}

// Raises the enemy after a won step or level. Until the tutorial flag is set, which GetGameLevel
// does on a boss step, the strength comes from a table; later a random amount is added to the
// stored strength.
void GameStickClashManager::EnemyLevelUp() {
  int level = GameConfig::StickClashEnemyLevel() + 1;
  GameConfig::SetStickClashEnemyLevel(level);
  if (!GameConfig::TutorialAttack()) {
    const auto& table = GameConfig::dameEnemyGameLv1;
    // The new level counts from 1 and the table from 0, so going from level 1 to 2 reads entry 1.
    // Levels past the end keep the last entry.
    GameConfig::SetStickClashEnemyStrength(table[size_t(std::clamp(level - 1, 0, int(table.size()) - 1))]);
    return;
  }
  int strength = GameConfig::StickClashEnemyStrength() + Between(GameConfig::EnemyStrengthIncreaseLevelValue);
  // Never exactly level with the heroes: a tie would be a free win.
  if (strength == GameConfig::StickClashCharacterStrength()) strength -= 1;
  GameConfig::SetStickClashEnemyStrength(strength);
}

void GameStickClashManager::EarnCoin() {
  Sound("Diamon");
  int coins = Pick(levelMode == LevelMode::BOSS ? GameConfig::CoinEarnBoss : GameConfig::CoinEarnEnemy);
  // Coins gather in a separate pot for the running level and are not paid out here.
  GameConfig::SetCurrentGoldEarnStep(GameConfig::CurrentGoldEarnStep() + coins);
}

// Raises the heroes' stored strength. A level-up adds one random gain per level, while a plain
// upgrade ignores the level argument and adds the amount drawn beforehand.
void GameStickClashManager::Upgrade(int level, bool isLevelUp) {
  for (CharacterStickClashController* h :
       {static_cast<CharacterStickClashController*>(characterBoyController()),
        static_cast<CharacterStickClashController*>(characterGirlController())})
    if (h) h->PlayUpgradeVFX();
  // Restarts the half-second delay, so quick upgrades in a row end in one sound instead of
  // several.
  CancelInvoke("LevelUpSound");
  Invoke("LevelUpSound", 0.5f, [] { Sound("LevelUp"); });
  auto logUpgrade = [] {
    AnalyticsService::LogEvent("upgrade_arena", "level_name", std::to_string(GameConfig::StickClashCurrentLevel()));
    AnalyticsService::LogEvent("upgrade_arena", "current_damage", std::to_string(GameConfig::StickClashCharacterStrength()));
  };
  if (isLevelUp) {
    for (int i = 0; i < level; ++i) {
      // Logged ahead of the gain, so the reported damage is the strength before this level's
      // increase.
      logUpgrade();
      GameConfig::SetStickClashCharacterStrength(GameConfig::StickClashCharacterStrength() +
                                                 Between(GameConfig::CharacterStrengthIncreaseLevelValue));
    }
  } else {
    logUpgrade();
    GameConfig::SetStickClashCharacterStrength(GameConfig::StickClashCharacterStrength() +
                                               GameConfig::StickClashCharacterCurrentDameUpgrade());
    // Draws the next upgrade's gain in advance, so its size is already known before it is bought.
    // If 5 was stored, strength 20 becomes 25 and a fresh amount replaces the 5.
    GameConfig::SetStickClashCharacterCurrentDameUpgrade(Between(GameConfig::CharacterStrengthIncreaseLevelValue));
  }
  // The buzz tells the player that the heroes now have enough to win, a tie included.
  if (GameConfig::StickClashCharacterStrength() >= GameConfig::StickClashEnemyStrength())
    Vibration::Vibrate(HapticTypes::MediumImpact);
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateStickClashModeCharacterLevel);
}

// A fight cut off before CheckWin leaves no trace in the stored step or coins. If only the pending
// NextStep is dropped, the won step is already stored.
void GameStickClashManager::StopAll() {
  StopAllCoroutines();
  CancelInvoke();
  fighting_ = false;
  if (StickClashAudioManager::Exists()) StickClashAudioManager::Instance()->SetAtackAudioClip(false);
}

// Adds the experience for one enemy. With 90 held, 30 earned and a limit of 100, the total of 120
// gives one level and keeps 20; hitting the limit exactly also levels up and keeps 0.
void GameStickClashManager::CharacterEarnExp() {
  int exp = GameConfig::StickClashCharacterCurrentEXP() + GameConfig::EnemyEXPDefaultValue;
  if (exp < characterMaxExpOfLevel) {
    GameConfig::SetStickClashCharacterCurrentEXP(exp);
    return;
  }
  // The lower bound of 1 keeps the remainder and the division below from dividing by zero.
  int oldMax = std::max(1, characterMaxExpOfLevel);
  GameConfig::SetStickClashCharacterCurrentEXP(exp % oldMax);
  characterMaxExpOfLevel = characterLevel * GameConfig::CharacterExpMaxDefaultValue;
  CharacterLevelUp(exp / oldMax);
}

void GameStickClashManager::CharacterLevelUp(int level) {
  // The level is stored before Upgrade posts its event, so listeners that read it there see the
  // new one.
  GameConfig::SetStickClashCharacterLevel(GameConfig::StickClashCharacterLevel() + level);
  Upgrade(level, true);
}
