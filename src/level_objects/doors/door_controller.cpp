/*
 * Dresses a door in the pictures of the current level theme. Awake joins the two parallel scene
 * fields into listPartDoorSprite, and SetSpriteForPartDoor reads that list, so it has an effect
 * only after Awake or once code has filled the list.
 */
#include "level_objects/doors/door_controller.h"

#include <sstream>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/render/sprite_renderer.h"
#include "platformer/level/game_manager.h"

VX_REGISTER_COMPONENT(DoorController)

void DoorController::Fields(vx::FieldVisitor& f) {
  f.Enum("doorType", doorType, {"RED", "BLUE"});
  f("partDoorThemes", themes_);
  f("partDoorSprites", sprites_);
  f("partDoorSpriteRender", partDoorSpriteRender);
  f("partDoorSpriteMask", partDoorSpriteMask);
}

void DoorController::Awake() {
  // With neither field given, a list that code filled in beforehand is kept.
  if (themes_.empty() && sprites_.empty()) return;
  if (themes_.size() != sprites_.size())
    vx::Log::Warning("DoorController on " + gameObject().name +
                     ": partDoorThemes and partDoorSprites differ in length; the extra entries are dropped");
  listPartDoorSprite.clear();
  for (size_t i = 0; i < themes_.size() && i < sprites_.size(); ++i) {
    PartDoorSprite entry;
    entry.levelTheme = themes_[i];
    std::stringstream in(sprites_[i]);
    // An empty piece between two bars keeps its place, so the later pictures still line up with
    // their parts: "a.svg||c.svg" gives part 1 an empty name and part 2 "c.svg".
    for (std::string part; std::getline(in, part, '|');) entry.partDoorSprite.push_back(part);
    listPartDoorSprite.push_back(std::move(entry));
  }
}

void DoorController::SetSpriteForPartDoor() {
  int theme = int(GameManager::Instance()->levelTheme);
  // The search runs on after a match, so a later entry for the same theme overrides an earlier
  // one. A theme without an entry changes nothing.
  for (auto& entry : listPartDoorSprite) {
    if (entry.levelTheme != theme) continue;
    for (size_t j = 0; j < partDoorSpriteRender.size(); ++j) {
      if (j >= entry.partDoorSprite.size()) {
        // A theme with fewer pictures than parts leaves the rest as they are.
        vx::Log::Warning("DoorController on " + gameObject().name + ": theme " + std::to_string(theme) +
                         " has no picture for part " + std::to_string(j));
        break;
      }
      if (auto* o = partDoorSpriteRender[j].Get())
        if (auto* r = o->GetComponent<vx::SpriteRenderer>()) r->sprite = entry.partDoorSprite[j];
    }
    // An entry with fewer than two pictures leaves the previous mask picture in place.
    if (entry.partDoorSprite.size() > 1) maskSprite = entry.partDoorSprite[1];
  }
}
