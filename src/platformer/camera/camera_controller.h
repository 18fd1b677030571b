// The zoom-out view of a level: the zoom button switches between the normal view, which follows
// the steered hero, and a wide view whose centre the player pans with the on-screen joystick (or
// the pan keys and the right stick), kept inside the level's bounds.
#pragma once
#include "core/event_dispatcher.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace vx {
class CameraFollow;
class Camera;
}  // namespace vx

class CameraController : public vx::Component {
 public:
  VX_TYPE_NAME("CameraController")

  // --- editor fields ---
  float amountOfChangeCameraSize = 4;  // camera size of the wide view
  float duration = 1;                  // length of the size change, in units of the progress below
  float speedMove = 0.1f;              // progress rate of the size change
  float moveCamZoom = 6;               // pan speed of the wide view, world units a second
  vx::Vec2 offsetHorizontal{4, 4};     // margins kept from the left and right bounds
  vx::Vec2 offsetVertical{4, 4};       // margins kept from the bottom and top bounds
  vx::ObjectRef singleJoystick;        // an object with a SingleJoystick, shown in the wide view
  vx::ObjectRef zoomButton;            // an object with a UIButton; hidden where the level fits the view
  vx::ObjectRef zoomGlyph;             // an object with a UIText: what the next press does
  vx::ObjectRef zoomZone;              // the level's CameraZoomZone; found in the scene when not set
  // A level larger than the view opens on the whole of it: held while the heroes come in and this
  // long after, then eased in to the steered hero over overviewEase seconds.
  float overviewHold = 0.5f;
  float overviewEase = 1.2f;
  // The HUD's bars and progress line at the top and the on-screen controls at the bottom
  // (reference pixels): the opening view keeps the level between them.
  float overviewTopMargin = 200;
  float overviewBottomMargin = 190;

  // --- state ---
  bool isIncrease = true;  // the wide view is on
  float primitiveCameraSize = 0;
  float startZoomCameraSize = 0;
  bool isBackSize = false;  // the normal view is being restored
  bool isEndBack = true;    // lastCamPos is still to be recorded
  vx::Vec2 lastCamPos, cameraPos;
  bool stopCam = false;
  vx::Ref<vx::GameObject> go;               // the free pan point, "CAM FOLLOW OBJECT"
  vx::Ref<vx::GameObject> TargetTransform;  // the steered hero at the last switch

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The zoom key, the button's visibility and the pan.
  void Update() override;

  // Bound to the zoom button: true switches the wide view on, false back to the normal view.
  void ButtonZoomSetCameraSize(bool value);
  // The wide view was switched on by the last press (and not off since).
  bool wideView() const { return wide_; }
  // The level is larger than the normal view, so there is something to zoom out to.
  bool LevelLargerThanView() const;
  // The opening view of the whole level is still on (held or easing in).
  bool overview() const { return overview_ != 0; }

 private:
  vx::Routine ChangeSize(float to);
  vx::Routine Overview();
  vx::Vec2 NormalViewHalf() const;
  void OnSwapPlayer(vx::Component*, const GameTool::EventParam&);
  void ShowState();
  vx::Vec2 PanInput() const;
  vx::GameObject* SteeredHero() const;
  vx::Camera* Cam() const;
  vx::CameraFollow* follow_ = nullptr;
  vx::RoutineId sizeChange_ = 0;
  vx::RoutineId overview_ = 0;
  bool wide_ = false;
  bool listening_ = false;
};
