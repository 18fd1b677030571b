/*
 * Each hero door reacts to its own hero's contact: standing in it with the key opens it, leaving
 * closes it, and the fire door also asks GameManager to check the win. A routine started in Awake
 * waits for that win and closes the door afterwards. The shared door works separately: contacts
 * set one flag per hero, and Update turns the pair into openVa and a single heart effect.
 */
#include "level_objects/doors/open_door.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/tags.h"
#include "level_objects/doors/object_animator.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/random.h"
#include "platformer/hero/character_state.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"
#include "platformer/level/game_manager.h"

VX_REGISTER_COMPONENT(OpenDoor)
VX_REGISTER_COMPONENT(openDoorIce)
VX_REGISTER_COMPONENT(openDoorVa)

bool IsRescueBuildIndex(int b) { return (b - 1 > 10 && (b - 1) % 10 == 5) || b == 4; }

// An unlisted scene gives -1, which IsRescueBuildIndex answers with false, so it is treated as an
// ordinary level.
int ActiveSceneBuildIndex() {
  auto& e = vx::Engine::Current();
  auto& list = e.project().buildList;
  auto it = std::find(list.begin(), list.end(), e.activeSceneName());
  return it == list.end() ? -1 : int(it - list.begin());
}

// Defined here because returning these as HeroController needs the full controller types, which
// the header does not include.
HeroController* OpenDoor::Hero() const { return FireController::Instance(); }
HeroController* openDoorIce::Hero() const { return IceController::Instance(); }

// Register publishes the door in its static Instance, where a later door of the same kind replaces
// it. The animator is optional, so each use of anim tests it.
void HeroDoor::Awake() {
  Register();
  anim = GetComponent<ObjectAnimator>();
  if (anim) {
    anim->PrepareClip(OpenClip());
    anim->PrepareClip(CloseClip());
  }
  StartCoroutine(WaitWin());
}

// Works on staying rather than entering, so a hero who gets the key while already in the door
// still opens it. Until the win each call picks a door animation again, while isOpen limits the
// sound and the clip to once per opening.
void HeroDoor::OnTriggerStay2D(vx::Collider2D& other) {
  if (!other.gameObject().CompareTag(HeroTag())) return;
  HeroController* hero = Hero();
  if (!hero->hasKey) return;
  auto* gm = GameManager::Instance();
  if (!gm->win) {
    const auto& doors = CharacterState::Doors;
    hero->SetDoorAnimation(doors[size_t(vx::Random::Range(0, int(doors.size())))]);
    if (!isOpen) {
      isOpen = true;
      GameTool::AudioManager::Instance()->Shot("OpenDoor");
      if (anim) anim->Play(OpenClip());
    }
  }
  if (AsksForWin()) gm->CheckWin(0);
}

void HeroDoor::OnTriggerExit2D(vx::Collider2D& other) {
  if (!other.gameObject().CompareTag(HeroTag())) return;
  // Leaving the level tears the managers down before the heroes: a hero still in its door then
  // "leaves" it, and nothing must be asked of managers that are gone.
  if (!GameManager::Exists()) return;
  HeroController* hero = Hero();
  if (!hero->hasKey) return;
  hero->isDoor = false;
  // Cleared so that the next visit plays the opening sound and clip again.
  isOpen = false;
  if (anim) anim->Play(CloseClip());
  GameTool::AudioManager::Instance()->Shot("CloseDoor");
  if (AsksForWin()) GameManager::Instance()->CheckWin(0);
}

// A marker at (3, 2) gives (3, 1.5); without a marker the door's own position is used.
vx::Vec2 HeroDoor::GetVictoryPos() const {
  const vx::ObjectRef& c = Centre();
  vx::Vec2 p = c ? c->transform().position() : transform().position();
  return {p.x, p.y - 0.5f};
}

// OnTriggerStay2D opens nothing once win is set, so a hero still standing in the door does not
// undo this closing.
vx::Routine HeroDoor::WaitWin() {
  co_await vx::WaitUntil([] { return GameManager::Instance()->win; });
  co_await vx::WaitForSeconds(2.5f);
  // Index 16 is a rescue level (15 > 10 and 15 mod 10 = 5), but 6 is not, because 5 is not above
  // 10.
  if (!isRescueLevel()) Hero()->SetSortingOrder(true);
  if (anim) anim->Play(CloseClip());
  GameTool::AudioManager::Instance()->Shot("CloseDoor");
}

// --- the shared door ---

void openDoorVa::Fields(vx::FieldVisitor& f) {
  f("heartEffect", heartEffect);
  f("pos1", pos1);
  f("VaDoor", VaDoor);
}

// openVa is static and outlives the door, so it has to be cleared for each new one.
void openDoorVa::Awake() {
  openVa = openVaF = openVaI = false;
  win = true;
}

// openVa follows the two flags on every update, but win is re-armed only in Awake: heroes who
// leave and return set openVa again without a second heart.
void openDoorVa::Update() {
  if (openVaF && openVaI) {
    openVa = true;
    if (win) {
      win = false;
      vx::Transform& at = pos1 ? pos1->transform() : transform();
      if (!heartEffect.empty())
        if (auto* fx = vx::Engine::Current().Instantiate(heartEffect, at.position())) fx->transform().SetRotation(at.rotation());
    }
  } else {
    openVa = false;
  }
}

// The entering side mirrors the leaving one, so that the two flags can ever be set.
void openDoorVa::OnTriggerEnter2D(vx::Collider2D& other) {
  if (other.gameObject().CompareTag(Tags::Player)) openVaF = true;
  else if (other.gameObject().CompareTag(Tags::PlayerIce)) openVaI = true;
}

void openDoorVa::OnTriggerExit2D(vx::Collider2D& other) {
  if (other.gameObject().CompareTag(Tags::Player)) openVaF = false;
  else if (other.gameObject().CompareTag(Tags::PlayerIce)) openVaI = false;
}
