/*
 * Builds the towers of a level and plays out each move of the hero pair. SpawnTower clears the old
 * level, then each tower lays out its rooms and each room creates its characters or its item. A
 * drop reaches SetPlayerPosWithRoom, which moves the pair and starts AttackRoutine or ItemRoutine
 * for a room not yet clear. These change dameOfPlayer, mark rooms clear and report a win or loss
 * to ArenaGameManager. DragObject's isCanCheck is closed while a routine runs and stays closed
 * once the level has ended.
 */
#include "modes/arena/arena_level_controller.h"

#include <algorithm>
#include <cmath>

#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "modes/arena/arena_characters.h"
#include "modes/arena/arena_game_manager.h"
#include "modes/arena/arena_items.h"
#include "modes/arena/arena_text_renderer.h"
#include "modes/arena/camera_arena_mode_controller.h"
#include "modes/arena/drag_object.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween.h"

VX_REGISTER_COMPONENT(RoomOfTowerController)
VX_REGISTER_COMPONENT(TowerController)
VX_REGISTER_COMPONENT(ArenaLevelController)

using arena::CharacterType;
using arena::ItemType;
using arena::RoomType;
using arena::SpawnDirection;

namespace {

template <class T>
T* Comp(const vx::ObjectRef& r) {
  return r ? r->GetComponent<T>() : nullptr;
}

// A sprite takes precedence; the shape is tinted only when the object has no sprite renderer.
void SetTint(const vx::ObjectRef& r, vx::Color c) {
  if (auto* s = Comp<vx::SpriteRenderer>(r)) s->color = c;
  else if (auto* sh = Comp<vx::ShapeRenderer>(r)) sh->fillColor = c;
}

// An empty list gives 0, which CoinWinRoom treats as no coins.
int RandomEntry(const std::vector<int>& list) { return list.empty() ? 0 : list[size_t(vx::Random::Range(0, int(list.size())))]; }

}  // namespace

// ---------------------------------------------------------------- rooms

void RoomOfTowerController::Fields(vx::FieldVisitor& f) {
  f("posSpawnCharLeft", posSpawnCharLeft);
  f("posSpawnCharRight", posSpawnCharRight);
  f("posSpawnCharCenter", posSpawnCharCenter);
  f("childObject", childObject);
  f("bgSpriteRender", bgSpriteRender);
  f("hintParentObject", hintParentObject);
  f("displayNumberOrderHintText", displayNumberOrderHintText);
  f("focusFrame", focusFrame);
  f("availableColor", availableColor);
  f("unavailableColor", unavailableColor);
  f("normalColor", normalColor);
}

// The result is local to the marker's parent; a missing marker gives a default Vec2.
vx::Vec2 RoomOfTowerController::Point(SpawnDirection d) const {
  const vx::ObjectRef& r = d == SpawnDirection::Left ? posSpawnCharLeft : d == SpawnDirection::Right ? posSpawnCharRight : posSpawnCharCenter;
  return r ? r->transform().localPosition() : vx::Vec2{};
}

vx::Vec2 RoomOfTowerController::GetPosSpawn() const {
  // The heroes take the side opposite the room's occupant.
  switch (roomSpawnDirection) {
    case SpawnDirection::Right: return Point(SpawnDirection::Left);
    case SpawnDirection::Left: return Point(SpawnDirection::Right);
    // The centre has no opposite side, so PlacePlayers spreads the pair to both sides of this
    // point.
    default: return Point(SpawnDirection::Center);
  }
}

// In the start room the pair is itself the occupant, so it takes the room's own side and not the
// opposite one.
vx::Vec2 RoomOfTowerController::GetStartPosSpawn() const { return Point(roomSpawnDirection); }

int RoomOfTowerController::GetValueOfItem() const { return itemSpawn ? itemSpawn->value : 0; }
void RoomOfTowerController::InscreaseDameOfRoom(int v) { totalDameOfRoom += v; }
void RoomOfTowerController::ReducingDameOfRoom(int v) { totalDameOfRoom -= v; }

void RoomOfTowerController::ReducingDameOfBoss(int v) {
  for (ArenaEnemyBase* b : listBoss) b->ReducingDame(v);
  // The fight compares the room's total and not the number over the boss, so both must fall: a
  // boss of 20 alone in its room and v = 5 leave 15 in each.
  ReducingDameOfRoom(v);
}

void RoomOfTowerController::SetColorBGSprite(bool isAvailable) { SetTint(bgSpriteRender, isAvailable ? availableColor : unavailableColor); }
void RoomOfTowerController::ResetColorBGSprite() { SetTint(bgSpriteRender, normalColor); }

void RoomOfTowerController::SetFocused(bool focused) {
  if (focusFrame) focusFrame->SetActive(focused);
}

void RoomOfTowerController::SetActiveHint(bool active) {
  vx::GameObject* badge = hintParentObject.Get();
  // Asking for the state the badge is already in does nothing, so a repeated call does not restart
  // the tween.
  if (!badge || hintShown_ == active) return;
  hintShown_ = active;
  // A closing tween still running would otherwise shrink the badge and switch it off after it has
  // been asked to show.
  vx::Tweens::Kill(badge->transform());
  if (active) {
    badge->SetActive(true);
    badge->transform().SetLocalScale({0, 0});
    vx::Tweens::Scale(badge->transform(), 1.f, 0.2f).SetEase(vx::Ease::OutBack);
  } else {
    vx::Ref<vx::GameObject> b(badge);
    vx::Tweens::Scale(badge->transform(), 0.f, 0.2f).SetEase(vx::Ease::InBack).OnComplete([b] {
      if (b.Get()) b->SetActive(false);
    });
  }
}

void RoomOfTowerController::CheckShowHintWithDrag() {
  // A shown badge stays readable above the dragged pair.
  if (hintParentObject && hintShown_) hintParentObject->transform().SetLocalScale({1, 1});
}

void RoomOfTowerController::InitData(const arena::RoomOfTower& info, int tower) {
  // The data and the total must be in place before anything is spawned: the start room hands its
  // total to the pair from inside SpawnCharacters.
  roomInfo = info;
  towerId = tower;
  totalDameOfRoom = info.totalDameOfRoom;
  if (hintParentObject) hintParentObject->SetActive(false);
  // Kept in step with the badge hidden directly above, or the first SetActiveHint(true) could be
  // taken for a repeat.
  hintShown_ = false;
  if (auto* t = Comp<ArenaTextRenderer>(displayNumberOrderHintText)) t->text = std::to_string(info.hintValue);
  SetFocused(false);
  ResetColorBGSprite();
  if (info.typeOfRoom == RoomType::CHARACTER) SpawnCharacters();
  else SpawnItem();
}

void RoomOfTowerController::SpawnCharacters() {
  ArenaLevelController* level = ArenaLevelController::Instance();
  auto& e = vx::Engine::Current();
  vx::Transform* parent = childObject ? &childObject->transform() : &transform();
  for (const auto& c : roomInfo.listCharacterOfRoom) {
    if (c.characterType == CharacterType::PLAYER) {
      // A single PLAYER entry stands for both heroes, blue first and then red.
      for (bool red : {false, true}) {
        vx::GameObject* o = e.Instantiate(red ? level->playerRedPrefab : level->playerBluePrefab, {0, 0}, parent);
        if (auto* p = o ? o->GetComponent<ArenaPlayerController>() : nullptr) {
          // Must come before RegisterPlayer, which files the hero as red or blue by this flag.
          p->isRed = red;
          level->RegisterPlayer(p);
        }
      }
      // SetPlayerPosStart reads roomCurrentCharacter for the place and the starting damage, so the
      // room is set first.
      level->roomCurrentCharacter = level->previousRoomCharacter = this;
      level->currentTowerID = towerId;
      level->SetPlayerPosStart();
      // The start room holds no fight; being clear, it makes CheckAttack return when the pair is
      // put back here.
      roomClear = true;
    } else {
      const std::string& tmpl = c.characterType == CharacterType::BOSS                ? level->bossPrefab
                                : c.characterType == CharacterType::ENEMYREDUCINGDAME ? level->enemyReducingDamePrefab
                                                                                      : level->enemyPrefab;
      vx::GameObject* o = e.Instantiate(tmpl, {0, 0}, parent);
      if (auto* en = o ? o->GetComponent<ArenaEnemyBase>() : nullptr) {
        en->SetStart(Point(c.spawnDirection), c.spawnDirection, c.damage);
        // The three lists are kept apart because a tie spares the dragons, the boss weakener
        // reaches only bosses, and the coins fly from the first entry of the matching list.
        if (c.characterType == CharacterType::BOSS) listBoss.push_back(en);
        else if (c.characterType == CharacterType::ENEMYREDUCINGDAME) listEnemyReducingDame.push_back(en);
        else listEnemy.push_back(en);
      }
    }
    // With several characters in a room the last entry decides the side it counts as occupied.
    roomSpawnDirection = c.spawnDirection;
  }
}

void RoomOfTowerController::SpawnItem() {
  ArenaLevelController* level = ArenaLevelController::Instance();
  const arena::ItemOfRoomInfo& it = roomInfo.itemOfRoom;
  std::string tmpl;
  // Five potion types share two templates; the label written by Init tells them apart.
  switch (it.itemType) {
    case ItemType::IncreasedDamage:
    case ItemType::XDamage:
    case ItemType::ReducingPercentDamage: tmpl = level->inscreaseDamgeItemPrefab; break;
    case ItemType::ReducingDamage:
    case ItemType::ReducingDameOfBoss: tmpl = level->reducingDamgeItemPrefab; break;
    case ItemType::ChestCoin: tmpl = level->chestItemPrefab; break;
    case ItemType::LeverSpike: tmpl = level->leverSpikePrefab; break;
    case ItemType::SpikeMoveWithLever: tmpl = level->spikeMoveWithLeverPrefab; break;
    default:
      vx::Log::Warning("RoomOfTowerController: room '" + roomInfo.roomName + "' holds " + arena::Name(it.itemType) +
                       ", which is no room item; the room stays empty");
      // A room without an item is marked clear so that entering it starts no ItemRoutine.
      roomClear = true;
      return;
  }
  vx::Transform* parent = childObject ? &childObject->transform() : &transform();
  vx::GameObject* o = vx::Engine::Current().Instantiate(tmpl, {0, 0}, parent);
  ItemBase* item = o ? o->GetComponent<ItemBase>() : nullptr;
  if (!item) {
    roomClear = true;
    return;
  }
  // Facing and colour belong to particular item classes and are not part of Init, hence the casts;
  // an item that is none of these goes straight to Init.
  if (auto* chest = dynamic_cast<ChestItemController*>(item)) chest->SetUpStart(it.spawnDirection);
  if (auto* lever = dynamic_cast<LeverSpikeController*>(item)) lever->SetColor(it.itemColor);
  if (auto* spike = dynamic_cast<SpikeMoveWithLeverController*>(item)) spike->SetColor(it.itemColor);
  o->transform().SetLocalPosition(Point(it.spawnDirection));
  item->Init(it.itemType, it.value);
  listItem.push_back(item);
  // The room's single item, read by ItemRoutine and by levers looking for their spikes.
  itemSpawn = item;
  roomSpawnDirection = it.spawnDirection;
}

// ---------------------------------------------------------------- towers

void TowerController::Fields(vx::FieldVisitor& f) {
  f("towerSpriteRender", towerSpriteRender);
  f("towerTop", towerTop);
  f("roomOfTowerPrefab", roomOfTowerPrefab);
  f("sizeOfRoom", sizeOfRoom);
  f("spaceOfRoom", spaceOfRoom);
}

void TowerController::InitData(const arena::TowerInfo& info) {
  towerInfo = info;
  ArenaLevelController* level = ArenaLevelController::Instance();
  auto& e = vx::Engine::Current();
  int n = int(info.listRoomOfTower.size());
  for (int k = 0; k < n; ++k) {
    // sizeOfRoom acts as half a room's height, and y is the room's middle. With size 1 and space
    // 0.5 the rooms sit at 1, 3.5 and 6.
    float y = sizeOfRoom * float(k + 1) + (sizeOfRoom + spaceOfRoom) * float(k);
    vx::GameObject* o = e.Instantiate(roomOfTowerPrefab, {0, 0}, &transform());
    auto* room = o ? o->GetComponent<RoomOfTowerController>() : nullptr;
    if (!room) continue;
    o->transform().SetLocalPosition({0, y});
    o->name = "Room " + std::to_string(k);
    room->floor = k;
    listRoomOfTower.push_back(room);
    // The level keeps a flat list across the towers for hints, drag colours, levers and the boss
    // weakener.
    level->AddLisRoomOfTower(room);
    room->InitData(info.listRoomOfTower[size_t(k)], info.towerId);
    // Only enemy rooms count towards winning; item rooms may be left unvisited.
    if (room->roomInfo.IsEnemyRoom()) ++level->totalRoomOfLevel;
  }
  // Full height of n rooms with one space each: size 1, space 0.5 and three rooms give 7.5.
  float h = spaceOfRoom * float(n) + sizeOfRoom * 2.f * float(n);
  if (vx::GameObject* body = towerSpriteRender.Get()) {
    // Placed at half its height so that the body reaches from the tower's base at 0 up to h, where
    // the top is set.
    body->transform().SetLocalPosition({0, h / 2});
    if (auto* s = body->GetComponent<vx::ShapeRenderer>()) s->size = {3.25f, h};
    else if (auto* sp = body->GetComponent<vx::SpriteRenderer>()) sp->size = {3.25f, h};
  }
  if (towerTop) towerTop->transform().SetLocalPosition({0, h});
}

// ---------------------------------------------------------------- the level

void ArenaLevelController::Fields(vx::FieldVisitor& f) {
  f("playerBluePrefab", playerBluePrefab);
  f("playerRedPrefab", playerRedPrefab);
  f("enemyPrefab", enemyPrefab);
  f("enemyReducingDamePrefab", enemyReducingDamePrefab);
  f("bossPrefab", bossPrefab);
  f("inscreaseDamgeItemPrefab", inscreaseDamgeItemPrefab);
  f("reducingDamgeItemPrefab", reducingDamgeItemPrefab);
  f("chestItemPrefab", chestItemPrefab);
  f("weaponItemPrefab", weaponItemPrefab);
  f("leverSpikePrefab", leverSpikePrefab);
  f("spikeMoveWithLeverPrefab", spikeMoveWithLeverPrefab);
  f("towerPrefab", towerPrefab);
  f("coinFlyPrefab", coinFlyPrefab);
  f("arenaLevelData", arenaLevelData);
  f("spaceCharOfRoom", spaceCharOfRoom);
  f("sizeOfRoom", sizeOfRoom);
  f("spaceOfRoom", spaceOfRoom);
  f("spawn1TowerPos", spawn1TowerPos);
  f("spawn2TowerPos", spawn2TowerPos);
  f("spawn3TowerPos", spawn3TowerPos);
  f("spawn4TowerPos", spawn4TowerPos);
  f("spawn5TowerPos", spawn5TowerPos);
  f("spawn6TowerPos", spawn6TowerPos);
  f("dameShowOfPlayController", dameShowOfPlayController);
  f("timeAttacking", timeAttacking);
  f("timeWithItem", timeWithItem);
}

void ArenaLevelController::Awake() {
  // An instance that fails this check does not load the level list.
  if (!CheckInstance()) return;
  data_ = arena::LoadArenaLevelData(vx::Engine::Current().AssetPath(arenaLevelData));
}

// May be null, so callers test it and the level plays on without the label.
DameShowOfPlayController* ArenaLevelController::dameLabel() const { return Comp<DameShowOfPlayController>(dameShowOfPlayController); }

void ArenaLevelController::RegisterPlayer(ArenaPlayerController* p) {
  (p->isRed ? playerRedControl : playerBlueControl) = p;
}

void ArenaLevelController::AddLisRoomOfTower(RoomOfTowerController* room) { listRoomOfTowerController.push_back(room); }

// Gives a copy of the list of the first tower with this id, or an empty one when no tower has it.
std::vector<RoomOfTowerController*> ArenaLevelController::RoomsOfTower(int towerId) const {
  for (TowerController* t : listTowerController)
    if (t->towerInfo.towerId == towerId) return t->listRoomOfTower;
  return {};
}

bool ArenaLevelController::Playing() const {
  return builtLevel_ >= 0 && roomCurrentCharacter && !isWin && !isLose && !Resolving();
}

void ArenaLevelController::ResetLevelState() {
  // Must come before the towers are destroyed: AttackRoutine and ItemRoutine hold a raw room
  // pointer across their waits.
  StopAllCoroutines();
  CancelInvoke();
  coinEarnOfLevel = 0;
  dameOfPlayer = 0;
  // The heroes are children of a room and are destroyed with its tower, so these pointers must not
  // outlive it.
  playerBlueControl = playerRedControl = nullptr;
  roomCurrentCharacter = previousRoomCharacter = roomTarget = nullptr;
  totalRoomOfLevel = totalRoomClearOfLevel = 0;
  totalRoomBiggestOfTower = totalRoomBiggestY = totalRoomBiggestX = 0;
  if (auto* label = dameLabel()) label->Show(false);
  isUseHint = isWin = isLose = weaponCollected = false;
  isAttacking = isItemProgressing = false;
  hintLocked_ = false;
  DragObject::Instance()->CancelPick();
  DragObject::Instance()->isCanDrag = false;
  // A routine stopped above never reaches its own line that allows moves again, so it is done
  // here.
  DragObject::Instance()->isCanCheck = true;
  RefreshWeaponDraw();
}

void ArenaLevelController::ClearTowers() {
  auto& e = vx::Engine::Current();
  // Destroying the tower takes its rooms along, as they are its children; both lists hold raw
  // pointers and are emptied right after.
  for (TowerController* t : listTowerController) e.Destroy(&t->gameObject());
  listTowerController.clear();
  listRoomOfTowerController.clear();
}

void ArenaLevelController::RefreshWeaponDraw() {
  listIdWeaponAvailable.clear();
  for (int id : GameConfig::skinWeaponDefaults)
    if (!GameConfig::IsUnlockedWeapon(id)) listIdWeaponAvailable.push_back(id);
  // -1 means no default sword is left to win, which CoinWinRoom answers with coins.
  idWeaponCollected = listIdWeaponAvailable.empty() ? -1 : RandomEntry(listIdWeaponAvailable);
}

void ArenaLevelController::SpawnTower(int level) {
  ResetLevelState();
  ClearTowers();
  int count = GetTotalLevelData();
  if (count == 0) {
    vx::Log::Error("ArenaLevelController: the level list '" + arenaLevelData + "' has no playable level");
    // The reset has just allowed moves; with no level built they are closed again.
    DragObject::Instance()->isCanCheck = false;
    builtLevel_ = -1;
    return;
  }
  if (level < 0) level = 0;
  // Past the last level the second half of the list comes round again, the very last excepted.
  if (level >= count) level = count > 1 ? vx::Random::Range((count - 1) / 2, count - 1) : 0;
  // The index really built, which can differ from the one asked for: with 10 levels, asking for 10
  // draws from 4 to 8.
  builtLevel_ = level;
  const arena::ArenaLevelInfo& info = data_.listArenaLevelInfo[size_t(level)];
  int towers = int(info.listTower.size());
  // One set of positions per number of towers, indexed by that number less one, so a level must
  // have from one to six towers.
  const std::vector<vx::Vec2>* sets[] = {&spawn1TowerPos, &spawn2TowerPos, &spawn3TowerPos,
                                         &spawn4TowerPos, &spawn5TowerPos, &spawn6TowerPos};
  auto& e = vx::Engine::Current();
  for (int i = 0; i < towers; ++i) {
    const std::vector<vx::Vec2>& set = *sets[towers - 1];
    // Towers without a position of their own are centred around 0 at steps of 3.75: three towers
    // get x = -3.75, 0 and 3.75.
    vx::Vec2 pos = i < int(set.size()) ? set[size_t(i)] : vx::Vec2{(float(i) - float(towers - 1) / 2) * 3.75f, -4.75f};
    vx::GameObject* o = e.Instantiate(towerPrefab, {0, 0}, &transform());
    auto* tower = o ? o->GetComponent<TowerController>() : nullptr;
    if (!tower) continue;
    o->transform().SetLocalPosition(pos);
    o->name = "Tower " + std::to_string(i);
    // Both measures must be handed over before InitData, which places the rooms by them.
    tower->sizeOfRoom = sizeOfRoom;
    tower->spaceOfRoom = spaceOfRoom;
    listTowerController.push_back(tower);
    tower->InitData(info.listTower[size_t(i)]);
    int rooms = int(info.listTower[size_t(i)].listRoomOfTower.size());
    totalRoomBiggestOfTower = std::max(totalRoomBiggestOfTower, rooms);
    totalRoomBiggestY = std::max(totalRoomBiggestY, rooms);
  }
  // Wide levels need a larger view too: five towers with at most three rooms each count as four
  // rooms high.
  if (totalRoomBiggestOfTower < towers - 1) totalRoomBiggestOfTower = towers - 1;
  totalRoomBiggestX = towers;
  float b = float(totalRoomBiggestOfTower);
  // Rooms, the gaps between them and a margin of 1: size 1, space 0.5 and b = 4 give 6.5.
  sizeBiggetOfTower = sizeOfRoom * b + spaceOfRoom * (b - 1) + 1;
  // Comes last, once the counts and the size of the whole level are known.
  CameraArenaModeController::Instance()->SetCamSizeForLevel();
}

void ArenaLevelController::SetEnd() {
  ResetLevelState();
  ClearTowers();
  builtLevel_ = -1;
  // ResetLevelState leaves moves allowed; with no towers standing they have to be shut off.
  DragObject::Instance()->isCanCheck = false;
}

// Hints can be shown once per level, and only while it is neither won nor lost.
bool ArenaLevelController::CanShowHint() const { return !isUseHint && builtLevel_ >= 0 && !isWin && !isLose; }

void ArenaLevelController::ShowHint() {
  if (!CanShowHint()) return;
  isUseHint = true;
  // The badges come in one by one; no move is taken until the last is up.
  DragObject::Instance()->CancelPick();
  hintLocked_ = true;
  // Lasts 0.2 s for each enemy room, so 1 s with five of them.
  Invoke("HintInputLock", float(totalRoomOfLevel) * 0.2f, [this] { hintLocked_ = false; });
  for (RoomOfTowerController* room : listRoomOfTowerController) {
    if (room->roomInfo.disableShowHint || room->roomClear) continue;
    vx::Ref<RoomOfTowerController> r(room);
    // hintValue sets the order of the badges: the room with value 3 gets its badge after 0.6 s.
    Invoke("Hint", float(room->roomInfo.hintValue) * 0.2f, [r] {
      // Checked again because the room may have been cleared or destroyed while the badge was
      // waiting.
      if (auto* rr = r.Get(); rr && !rr->roomClear) rr->SetActiveHint(true);
    });
  }
}

void ArenaLevelController::CoinCompleteLevel() {
  GameConfig::SetGold(GameConfig::Gold() + float(coinEarnOfLevel));
  GameTool::EventDispatcherExtension::PostEvent(this, EventID::UpdateCoin);
  // Emptied after paying, so a second call adds nothing.
  coinEarnOfLevel = 0;
}

void ArenaLevelController::SetPlayerDrag(bool drag) {
  for (ArenaPlayerController* p : {playerBlueControl, playerRedControl}) {
    if (!p) continue;
    if (drag) p->BeginDrag(DragObject::Instance()->pointerWorld);
    else p->EndDrag();
  }
}

void ArenaLevelController::CheckColorRoomWithDrag(bool isDrag) {
  for (RoomOfTowerController* room : listRoomOfTowerController) {
    if (!isDrag) {
      room->ResetColorBGSprite();
      continue;
    }
    // Rooms open up by tower: from tower 1 the rooms of towers 0, 1 and 2 can be entered. The flag
    // is not taken back when the pair moves on, so towers once in reach stay open.
    if (!room->roomCanDrag && std::abs(room->towerId - currentTowerID) <= 1) room->roomCanDrag = true;
    room->SetColorBGSprite(room->roomCanDrag);
    room->CheckShowHintWithDrag();
  }
}

void ArenaLevelController::PlacePlayers(bool start) {
  RoomOfTowerController* room = roomCurrentCharacter;
  if (!room) return;
  // At the start the pair stands on the room's own side, later on the side facing its occupant.
  vx::Vec2 p = start ? room->GetStartPosSpawn() : room->GetPosSpawn();
  float s = spaceCharOfRoom;
  SpawnDirection d = room->roomSpawnDirection;
  float blueX = p.x, redX = p.x;
  if (d == SpawnDirection::Center) {
    // With s = 0.6 and the point at 0, blue stands at -0.5 and red at 0.5.
    blueX = p.x - s + 0.1f;
    redX = p.x + s - 0.1f;
  } else if (start) {
    // Blue keeps the point itself and red stands s further towards the middle of the room; the
    // signs are swapped below because the pair is then on the other side.
    redX = d == SpawnDirection::Right ? p.x - s : p.x + s;
  } else {
    redX = d == SpawnDirection::Right ? p.x + s : p.x - s;
  }
  vx::Transform* parent = room->childObject ? &room->childObject->transform() : &room->transform();
  auto place = [&](ArenaPlayerController* hero, float x, float side) {
    if (!hero) return;
    // The parent is changed first, as the position set next is local to the new room.
    hero->transform().SetParent(parent, false);
    hero->transform().SetLocalPosition({x, p.y});
    hero->Face(side);
  };
  // With an occupant on one side both heroes face that side; in a centre room blue looks left and
  // red looks right.
  float blueSide = d == SpawnDirection::Left ? -1.f : d == SpawnDirection::Right ? 1.f : -1.f;
  float redSide = d == SpawnDirection::Left ? -1.f : 1.f;
  place(playerBlueControl, blueX, blueSide);
  place(playerRedControl, redX, redSide);
}

void ArenaLevelController::SetPlayerPosStart() {
  PlacePlayers(true);
  // The pair begins with the damage total of its start room.
  SetDameOfPlayer(roomCurrentCharacter ? roomCurrentCharacter->totalDameOfRoom : 0);
  if (auto* label = dameLabel()) {
    label->playerBlueTrans.Reset(playerBlueControl ? &playerBlueControl->gameObject() : nullptr);
    label->playerRedTrans.Reset(playerRedControl ? &playerRedControl->gameObject() : nullptr);
    label->isDameOfPlayerFollow = true;
    label->Show(true);
  }
}

void ArenaLevelController::SetPlayerPosWithRoom() {
  // A drop on no room, on one out of reach or on the pair's own room changes nothing here, and
  // PlacePlayers then puts the pair back where it was.
  if (roomTarget && roomTarget->roomCanDrag && roomTarget != roomCurrentCharacter) {
    previousRoomCharacter = roomCurrentCharacter;
    roomCurrentCharacter = roomTarget;
    currentTowerID = roomTarget->towerId;
  }
  // Cleared so that a later drop without a target does not move the pair to this room.
  roomTarget = nullptr;
  PlacePlayers(false);
  CheckAttack();
}

void ArenaLevelController::CheckAttack() {
  RoomOfTowerController* room = roomCurrentCharacter;
  // A clear room is just a place to stand, which also covers a pair put back after a refused drop.
  if (!room || room->roomClear) return;
  // Closed before the routine starts; the routine opens it again unless the level ends.
  DragObject::Instance()->isCanCheck = false;
  if (room->roomInfo.typeOfRoom == RoomType::CHARACTER) StartCoroutine(AttackRoutine(room));
  else StartCoroutine(ItemRoutine(room));
}

// Sets the value and the number over the pair together; the callers add the change label where
// they want one.
void ArenaLevelController::SetDameOfPlayer(int v) {
  dameOfPlayer = v;
  if (auto* label = dameLabel()) label->SetValue(v);
}

void ArenaLevelController::IncreaseDameOfPlayer(int v) {
  SetDameOfPlayer(dameOfPlayer + v);
  if (auto* label = dameLabel()) label->ShowChange(Numbered("+", v), true);
  for (ArenaPlayerController* p : {playerBlueControl, playerRedControl})
    if (p) p->PlayZone();
}

void ArenaLevelController::ReducingDameOfPlayer(int v) {
  SetDameOfPlayer(dameOfPlayer - v);
  if (auto* label = dameLabel()) label->ShowChange(Numbered("-", v), false);
}

void ArenaLevelController::LoseLevel() {
  isLose = true;
  for (ArenaPlayerController* p : {playerBlueControl, playerRedControl})
    if (p) p->Die();
  ArenaGameManager::Instance()->Lose();
}

vx::Routine ArenaLevelController::AttackRoutine(RoomOfTowerController* room) {
  isAttacking = true;
  for (ArenaPlayerController* p : {playerBlueControl, playerRedControl})
    if (p) p->SetAttack();
  co_await vx::WaitForSeconds(timeAttacking);
  for (ArenaPlayerController* p : {playerBlueControl, playerRedControl})
    if (p) p->EndAttack();
  // The pair must be strictly stronger: 10 against 10 loses, while 11 against 10 wins and goes on
  // with 21.
  if (room->totalDameOfRoom >= dameOfPlayer) {
    // A tie takes the room's fighters down with the pair; the dragons stay.
    if (room->totalDameOfRoom == dameOfPlayer) {
      for (ArenaEnemyBase* en : room->listEnemy) en->Die();
      for (ArenaEnemyBase* en : room->listBoss) en->Die();
    }
    LoseLevel();
    co_return;
  }
  room->roomClear = true;
  CoinWinRoom(*room);
  // Beating dragons costs their damage: 20 against 8 leaves 12. Since the pair had more than the
  // room, something above 0 remains.
  if (room->roomInfo.characterType == CharacterType::ENEMYREDUCINGDAME) ReducingDameOfPlayer(room->totalDameOfRoom);
  else IncreaseDameOfPlayer(room->totalDameOfRoom);
  for (auto* list : {&room->listEnemy, &room->listEnemyReducingDame, &room->listBoss})
    for (ArenaEnemyBase* en : *list) en->Die();
  ++totalRoomClearOfLevel;
  room->SetActiveHint(false);
  // The level is won with the last enemy room, even if item rooms are still untouched.
  if (totalRoomClearOfLevel >= totalRoomOfLevel) {
    isWin = true;
    for (ArenaPlayerController* p : {playerBlueControl, playerRedControl})
      if (p) p->Win();
    ArenaGameManager::Instance()->CompleteLevel();
    // Ends without setting isCanCheck, so no further move is taken while the result is on its way.
    co_return;
  }
  isAttacking = false;
  for (ArenaPlayerController* p : {playerBlueControl, playerRedControl})
    if (p) p->WinOfRoom();
  DragObject::Instance()->isCanCheck = true;
}

vx::Routine ArenaLevelController::ItemRoutine(RoomOfTowerController* room) {
  isItemProgressing = true;
  co_await vx::WaitForSeconds(0.5f);
  ItemBase* item = room->itemSpawn;
  int v = item ? item->value : 0;
  // A reference, so the cases below work from the current damage and not from a copy taken before
  // it changes.
  int& d = dameOfPlayer;
  bool roomWin = false;
  auto label = [this](const std::string& text, bool up) {
    if (auto* l = dameLabel()) l->ShowChange(text, up);
  };
  // A missing item is treated as Coin, which has no case here: nothing happens, and the room is
  // cleared after the wait.
  switch (item ? item->itemType : ItemType::Coin) {
    case ItemType::IncreasedDamage:
      IncreaseDameOfPlayer(v);
      item->DestroyObject();
      roomWin = true;
      break;
    // Losses do not set roomWin, so the heroes do not dance after them.
    case ItemType::ReducingDamage:
      ReducingDameOfPlayer(v);
      item->DestroyObject();
      break;
    case ItemType::ChestCoin:
      if (auto* chest = dynamic_cast<ChestItemController*>(item)) chest->Open();
      // Only collected here; CoinCompleteLevel pays the sum into the player's gold.
      coinEarnOfLevel += v;
      roomWin = true;
      break;
    case ItemType::XDamage:
      // Adds v - 1 times the damage: 10 with v = 3 becomes 30. A factor of 0 or 1 leaves it
      // unchanged.
      SetDameOfPlayer(d + std::max(v - 1, 0) * d);
      label(Numbered("X", v), true);
      for (ArenaPlayerController* p : {playerBlueControl, playerRedControl})
        if (p) p->PlayZone();
      item->DestroyObject();
      roomWin = true;
      break;
    case ItemType::ReducingDameOfBoss:
      item->DestroyObject();
      // Reaches the boss rooms of every tower, whether or not the pair can enter them yet.
      for (RoomOfTowerController* r : listRoomOfTowerController)
        if (r->roomInfo.typeOfRoom == RoomType::CHARACTER && r->roomInfo.characterType == CharacterType::BOSS)
          r->ReducingDameOfBoss(v);
      roomWin = true;
      break;
    case ItemType::ReducingPercentDamage:
      // The loss is cut to a whole number: 15 less 50% takes 7 and leaves 8.
      SetDameOfPlayer(d - int(float(d) / 100.f * float(v)));
      label(Numbered("-", v, "%"), false);
      item->DestroyObject();
      break;
    case ItemType::LeverSpike: {
      auto* lever = dynamic_cast<LeverSpikeController*>(item);
      if (lever) lever->TurnOff();
      arena::ItemColor color = lever ? lever->color : room->roomInfo.itemOfRoom.itemColor;
      for (RoomOfTowerController* r : listRoomOfTowerController) {
        auto* spike = dynamic_cast<SpikeMoveWithLeverController*>(r->itemSpawn);
        if (!spike || spike->color != color) continue;
        // Once clear, these rooms can be entered without starting ItemRoutine, so the disarmed
        // trap costs nothing.
        r->roomClear = true;
        spike->Retract();
        r->SetActiveHint(false);
      }
      break;
    }
    case ItemType::SpikeMoveWithLever:
      ReducingDameOfPlayer(v);
      // The trap works once: after hurting the pair it sinks, and the room is marked clear below.
      if (auto* spike = dynamic_cast<SpikeMoveWithLeverController*>(item)) spike->Retract();
      break;
    default: break;
  }
  if (roomWin)
    for (ArenaPlayerController* p : {playerBlueControl, playerRedControl})
      if (p) p->WinOfRoom();
  room->SetActiveHint(false);
  co_await vx::WaitForSeconds(timeWithItem);
  room->roomClear = true;
  isItemProgressing = false;
  // Item losses can use up the damage, unlike a won fight: 5 less a trap of 5 is 0 and ends the
  // level.
  if (dameOfPlayer <= 0) {
    LoseLevel();
    co_return;
  }
  if (!isWin && !isLose) DragObject::Instance()->isCanCheck = true;
}

void ArenaLevelController::CoinWinRoom(RoomOfTowerController& room) {
  int coins = 0;
  vx::Vec2 source = room.transform().position();
  auto first = [](const std::vector<ArenaEnemyBase*>& list, vx::Vec2 fallback) {
    // Without a character in the list the coins start from the room itself.
    return list.empty() ? fallback : list.front()->transform().position();
  };
  switch (room.roomInfo.characterType) {
    case CharacterType::ENEMYREDUCINGDAME:
      coins = RandomEntry(GameConfig::CoinEarnEnemyArena);
      source = first(room.listEnemyReducingDame, source);
      break;
    case CharacterType::ENEMY:
      // An ordinary enemy room pays about half the time, a dragon room on each win.
      if (vx::Random::Value() <= 0.5f) coins = RandomEntry(GameConfig::CoinEarnEnemyArena);
      source = first(room.listEnemy, source);
      break;
    case CharacterType::BOSS: {
      // Drawn afresh so that a sword unlocked since the level was built is not offered again.
      RefreshWeaponDraw();
      source = first(room.listBoss, source);
      // A boss leaves either a sword or coins, not both; with no sword left to win it is coins.
      if (idWeaponCollected >= 0 && vx::Random::Value() > 0.5f) {
        weaponCollected = true;
        vx::Transform* parent = room.childObject ? &room.childObject->transform() : &room.transform();
        vx::Vec2 local = room.listBoss.empty() ? vx::Vec2{0, 0} : room.listBoss.front()->transform().localPosition();
        if (vx::GameObject* w = vx::Engine::Current().Instantiate(weaponItemPrefab, {0, 0}, parent)) {
          // Placed a little above the first boss, in the same local space the boss stands in.
          w->transform().SetLocalPosition({local.x, local.y + 0.75f});
          if (auto* wc = w->GetComponent<WeaponItemController>()) wc->Show(idWeaponCollected);
        }
      } else {
        coins = RandomEntry(GameConfig::CoinEarnBossArena);
      }
      break;
    }
    default: break;
  }
  if (coins <= 0) return;
  coinEarnOfLevel += coins;
  FlyCoins(source, coins);
}

void ArenaLevelController::FlyCoins(vx::Vec2 from, int coins) {
  if (!playerRedControl) return;
  auto& e = vx::Engine::Current();
  // Aimed at where the red hero stands now; the coins do not follow if the pair moves.
  vx::Vec2 to = playerRedControl->transform().position() + vx::Vec2{0, 0.5f};
  // One coin flies per full 100: 250 sends two, and less than 100 sends none although the amount
  // is still earned.
  for (int i = 0; i < coins / 100; ++i) {
    // Parented to the level and not to the room, so clearing the towers does not cut the flight
    // short.
    vx::GameObject* c = e.Instantiate(coinFlyPrefab, {from.x, from.y + 0.2f}, &transform());
    if (!c) return;
    vx::Ref<vx::GameObject> ref(c);
    // Each coin leaves 0.05 s after the one before, which makes a stream instead of a clump.
    vx::Tweens::Move(c->transform(), to, 0.5f).SetDelay(0.05f * float(i)).SetEase(vx::Ease::InQuad).OnComplete([ref] {
      if (ref.Get()) vx::Engine::Current().Destroy(ref.Get());
    });
  }
}
