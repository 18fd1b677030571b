// Moving the hero pair: pressed, dragged and dropped with the mouse or a finger, or picked with
// the keyboard or a controller (the arrows move a pick between the rooms the pair may enter,
// Submit enters the picked room). While a level takes moves the pick owns the arrows; Up from a
// top room hands them to the screen's focus over the buttons above, and Down with no button
// below takes them back.
#pragma once
#include "core/singleton.h"
#include "platform/fields.h"
#include "platform/lifetime.h"
#include "platform/math.h"
#include "platform/registry.h"

class RoomOfTowerController;

class DragObject : public SingletonComponent<DragObject> {
 public:
  VX_TYPE_NAME("DragObject")
  bool isCanCheck = false;  // pointer input is read
  vx::LayerMask characterLayer, roomLayer;
  bool isCanDrag = false;   // a drag is under way
  vx::ObjectRef playButtons;  // the buttons above the towers that Up reaches from a top room
  vx::ObjectRef navigator;    // the object with the screen's UIFocusNavigator
  vx::Vec2 pointerWorld;      // the pointer in the world this frame

  void Fields(vx::FieldVisitor& f) override;
  void Update() override;
  void OnDisable() override;

  // The arrows are with the buttons above the towers.
  bool onButtons() const { return onButtons_; }
  // The keyboard pick: the room it is on, nullptr when no pick is under way.
  RoomOfTowerController* pickedRoom() const { return picking_ ? pick_.Get() : nullptr; }
  // Starts a pick on the heroes' room (a controller coming down from the buttons).
  void BeginPick();
  void CancelPick();
  // The room under a world point ("Ground" colliders of the room layer), or nullptr.
  RoomOfTowerController* RoomAt(vx::Vec2 world) const;

 private:
  void PointerInput();
  void PickInput();
  void MovePick(int dTower, int dFloor);
  void SetPick(RoomOfTowerController* room);
  void ToButtons();
  void GiveKeysToScreen(bool give);
  bool picking_ = false;
  bool onButtons_ = false;
  vx::Ref<RoomOfTowerController> pick_;
  long pointerId_ = 0;
};
