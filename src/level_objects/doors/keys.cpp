#include "level_objects/doors/keys.h"

#include "core/audio/vibration.h"
#include "core/game_config.h"
#include "core/tags.h"
#include "platformer/hud/game_play_canvas_controller.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/settings_store.h"
#include "platformer/hero/fire_controller.h"
#include "platformer/hero/ice_controller.h"

VX_REGISTER_COMPONENT(KeyFItem)
VX_REGISTER_COMPONENT(KeyIItem)
VX_REGISTER_COMPONENT(KeyChest)

// The hero sets its hasKey in its own handler; the key hides a frame later, and only once the
// hero really holds it (a hero still in its entrance takes nothing).
void KeyFItem::OnTriggerEnter2D(vx::Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::Player)) return;
  Invoke("HideTaken", 0.f, [this] {
    if (FireController::Instance()->hasKey) gameObject().SetActive(false);
  });
}

void KeyIItem::OnTriggerEnter2D(vx::Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::PlayerIce)) return;
  Invoke("HideTaken", 0.f, [this] {
    if (IceController::Instance()->hasKey) gameObject().SetActive(false);
  });
}

std::string KeyChest::StoredKey(int level) { return "KeyChest" + std::to_string(level); }

void KeyChest::Start() {
  if (vx::SettingsStore::Current().GetInt(StoredKey(GameConfig::CurrentLevel())) == 1) {
    gameObject().SetActive(false);
    return;
  }
  // Its flying picture, made now rather than when it is taken.
  if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->ReserveFake("KeyChestFake");
}

void KeyChest::OnTriggerEnter2D(vx::Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::PlayerIce) && !other.gameObject().CompareTag(Tags::Player)) return;
  if (!gameObject().activeInHierarchy()) return;  // both heroes in one step take it once
  int slot = GameConfig::AvailableKeys();
  if (GamePlayCanvasController::Exists()) GamePlayCanvasController::Instance()->SetPosKeyChest(transform().position(), slot);
  vx::SettingsStore::Current().SetInt(StoredKey(GameConfig::CurrentLevel()), 1);
  GameConfig::SetAvailableKeys(slot + 1);
  Vibration::Vibrate(HapticTypes::MediumImpact);
  gameObject().SetActive(false);
}
