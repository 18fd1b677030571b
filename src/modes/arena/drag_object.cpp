/*
 * Turns pointer and key input into moves of the hero pair. Each frame first settles whether the
 * arrows belong to the rooms or to the screen's buttons, then reads the pointer, and reads the
 * keys only when no drag is under way. A drag and a pick end the same way: the chosen room goes
 * into the level's roomTarget and SetPlayerPosWithRoom acts on it, so the target must be set
 * before that call. The room colouring is switched on when either starts and off when it ends.
 */
#include "modes/arena/drag_object.h"

#include <algorithm>

#include "core/tags.h"
#include "modes/arena/arena_level_controller.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_rect.h"

VX_REGISTER_COMPONENT(DragObject)

namespace {
ArenaLevelController* Level() { return ArenaLevelController::Exists() ? ArenaLevelController::Instance() : nullptr; }
}  // namespace

void DragObject::Fields(vx::FieldVisitor& f) {
  f("isCanCheck", isCanCheck);
  f("characterLayer", characterLayer);
  f("roomLayer", roomLayer);
  f("playButtons", playButtons);
  f("navigator", navigator);
}

namespace {
vx::UIFocusNavigator* Navigator(const vx::ObjectRef& r) { return r ? r->GetComponent<vx::UIFocusNavigator>() : nullptr; }
vx::Vec2 Middle(vx::Component& c) { return vx::UIRect::AreaOf(c.gameObject()).Center(); }
}  // namespace

void DragObject::GiveKeysToScreen(bool give) {
  // Update calls this every frame, so the navigator is touched only when its state really changes.
  if (auto* nav = Navigator(navigator); nav && nav->enabled() != give) nav->SetEnabled(give);
}

void DragObject::ToButtons() {
  auto* nav = Navigator(navigator);
  if (!nav || !playButtons) return;
  // The button nearest the middle of the top edge takes the focus, with its ring showing.
  vx::UIButton* best = nullptr;
  float bestDistance = 1e9f;
  for (vx::UIButton* b : playButtons->GetComponentsInChildren<vx::UIButton>()) {
    // A button that can't be reached now must not take the focus, or the arrows would be stuck on
    // it.
    if (!vx::UIFocusNavigator::IsReachable(b)) continue;
    float d = (Middle(*b) - vx::Vec2{640, 0}).Length();
    if (d < bestDistance) best = b, bestDistance = d;
  }
  // With no button to go to, the pick stays on its room and keeps the arrows.
  if (!best) return;
  // The pick ends before the keys change hands, so a room and a button are never highlighted
  // together by this switch.
  CancelPick();
  onButtons_ = true;
  GiveKeysToScreen(true);
  nav->Focus(best);
  nav->Move({0, -1});  // nothing lies above: the focus stays and its ring shows
}

RoomOfTowerController* DragObject::RoomAt(vx::Vec2 world) const {
  vx::Collider2D* hit = vx::Physics2D::OverlapPoint(world, roomLayer);
  // Other colliders on the room layer are ignored; the collider may sit on a child of the room,
  // hence the search through its parents.
  if (!hit || !hit->gameObject().CompareTag(Tags::Ground)) return nullptr;
  return hit->gameObject().GetComponentInParent<RoomOfTowerController>();
}

// Also called straight from Update when the level stops taking moves in mid-drag, so it must work
// while the component stays enabled.
void DragObject::OnDisable() {
  // A popup over the towers ends a drag where it began.
  if (vx::Engine::Current().inSceneTeardown()) return;
  // A popup over the towers has the keys.
  onButtons_ = false;
  GiveKeysToScreen(true);
  ArenaLevelController* level = Level();
  if (isCanDrag && level) {
    isCanDrag = false;
    level->SetPlayerDrag(false);
    // Clearing the target first keeps the room last hovered from being taken as the drop.
    level->roomTarget = nullptr;
    level->SetPlayerPosWithRoom();
    level->CheckColorRoomWithDrag(false);
  }
  isCanDrag = false;
  CancelPick();
}

void DragObject::Update() {
  ArenaLevelController* level = Level();
  if (!level) return;
  // While the level runs the arrows are the pick's, unless they climbed to the buttons.
  bool running = level->builtLevel() >= 0 && !level->isWin && !level->isLose;
  // A level that has ended or isn't built leaves the keys with the screen anyway, so the next
  // level starts with them on the rooms.
  if (!running) onButtons_ = false;
  GiveKeysToScreen(!running || onButtons_);
  if (onButtons_) {
    auto* nav = Navigator(navigator);
    vx::Input& in = vx::Engine::Current().input();
    vx::UISelectable* at = nav ? nav->focused() : nullptr;
    if (in.GetButtonDown("Down") && at) {
      // Nothing below the focused button: down goes back to the rooms.
      bool below = false;
      for (vx::UISelectable* s : vx::UIFocusNavigator::Reachable())
        if (s != at && Middle(*s).y > Middle(*at).y + 1) below = true;
      if (!below) {
        onButtons_ = false;
        GiveKeysToScreen(false);
        BeginPick();
      }
    }
    for (const vx::Input::Pointer& p : in.pointers())
      if (p.pressed) onButtons_ = false;  // the hand went back to the pointer
  }
  // A hint lock or a level that isn't playing stops new moves and also ends a pick or drag already
  // begun.
  bool takesMoves = isCanCheck && level->Playing() && !level->hintLocked();
  if (!takesMoves) {
    if (picking_) CancelPick();
    if (isCanDrag) OnDisable();
    return;
  }
  PointerInput();
  if (!isCanDrag) PickInput();
}

void DragObject::PointerInput() {
  ArenaLevelController* level = Level();
  auto& e = vx::Engine::Current();
  for (const vx::Input::Pointer& p : e.input().pointers()) {
    // A drag follows only the pointer that began it, so a second finger can't steer or end it;
    // without a drag only a fresh press matters.
    if (isCanDrag && p.id != pointerId_) continue;
    if (!isCanDrag && !p.pressed) continue;
    pointerWorld = e.render().ScreenToWorld(p.position);
    if (!isCanDrag) {
      // A press on a button is the button's, not the tower's behind it.
      if (vx::UIEventSystem::Raycast(e.render().WindowToReference(p.position))) continue;
      RoomOfTowerController* room = RoomAt(pointerWorld);
      // Only a press on the heroes' own room starts a drag.
      if (!room || room != level->roomCurrentCharacter) continue;
      CancelPick();
      isCanDrag = true;
      pointerId_ = p.id;
      level->SetPlayerDrag(true);
      level->CheckColorRoomWithDrag(true);
      return;
    }
    // The target is refreshed before the release is checked, so the drop uses this frame's
    // position; over no room it is nullptr.
    level->roomTarget = RoomAt(pointerWorld);
    if (p.released || !p.down) {
      isCanDrag = false;
      level->SetPlayerDrag(false);
      level->CheckColorRoomWithDrag(false);
      level->SetPlayerPosWithRoom();
    }
    return;
  }
  // The finger that dragged is gone without a release: the drop happens where it was.
  if (isCanDrag) {
    // No position is left to read, so roomTarget keeps the room found on the last frame the
    // pointer was seen.
    isCanDrag = false;
    level->SetPlayerDrag(false);
    level->CheckColorRoomWithDrag(false);
    level->SetPlayerPosWithRoom();
  }
}

void DragObject::PickInput() {
  if (onButtons_) return;  // the buttons have the keys
  vx::Input& in = vx::Engine::Current().input();
  if (in.GetButtonDown("Left")) MovePick(-1, 0);
  else if (in.GetButtonDown("Right")) MovePick(1, 0);
  else if (in.GetButtonDown("Up")) MovePick(0, 1);
  else if (in.GetButtonDown("Down")) MovePick(0, -1);
  else if (in.GetButtonDown("Back")) CancelPick();
  else if (in.GetButtonDown("Submit") && picking_) {
    ArenaLevelController* level = Level();
    // Read before CancelPick, which clears pick_.
    RoomOfTowerController* target = pick_.Get();
    CancelPick();
    // Submit on the heroes' own room just ends the pick.
    if (target && target != level->roomCurrentCharacter) {
      level->roomTarget = target;
      level->SetPlayerPosWithRoom();
    }
  }
}

void DragObject::BeginPick() {
  ArenaLevelController* level = Level();
  if (!level || !level->Playing() || picking_) return;
  picking_ = true;
  level->CheckColorRoomWithDrag(true);
  SetPick(level->roomCurrentCharacter);
}

void DragObject::CancelPick() {
  if (!picking_) return;
  picking_ = false;
  if (pick_) pick_->SetFocused(false);
  pick_.Reset(nullptr);
  if (ArenaLevelController* level = Level()) level->CheckColorRoomWithDrag(false);
}

void DragObject::SetPick(RoomOfTowerController* room) {
  if (pick_) pick_->SetFocused(false);
  // The old room loses its highlight before the new one gets it, so at most one room is marked;
  // nullptr leaves none.
  pick_.Reset(room);
  if (room) room->SetFocused(true);
}

void DragObject::MovePick(int dTower, int dFloor) {
  ArenaLevelController* level = Level();
  // The first arrow press both starts the pick on the heroes' room and moves it from there.
  if (!picking_) BeginPick();
  // BeginPick may refuse, or there may be no room to stand on.
  if (!picking_ || !pick_) return;
  if (dFloor != 0) {
    auto rooms = level->RoomsOfTower(pick_->towerId);
    int f = pick_->floor + dFloor;
    if (f >= 0 && f < int(rooms.size())) {
      SetPick(rooms[size_t(f)]);
    } else if (dFloor > 0) {
      ToButtons();  // above the top room sit the hint, skip and back buttons
    }
    return;
  }
  auto rooms = level->RoomsOfTower(pick_->towerId + dTower);
  // The first room speaks for its whole tower: if it can't be entered, the pick stays where it is.
  if (rooms.empty() || !rooms.front()->roomCanDrag) return;
  // Keeps the floor where it can: from floor 4 into a tower of 3 rooms the pick lands on index 2,
  // the top one.
  SetPick(rooms[size_t(std::min(pick_->floor, int(rooms.size()) - 1))]);
}
