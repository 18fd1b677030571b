/*
 * Works out the camera size and height for the current level and eases the camera there from
 * wherever it stands. The targets are stored at once, while the camera follows through a tween.
 * The level's tower size and room counts are read here, so they must be set before the call.
 */
#include "modes/arena/camera_arena_mode_controller.h"

#include <algorithm>
#include <cmath>

#include "modes/arena/arena_level_controller.h"
#include "platform/object.h"
#include "platform/render/camera.h"

VX_REGISTER_COMPONENT(CameraArenaModeController)

void CameraArenaModeController::Fields(vx::FieldVisitor& f) {
  f("defaultCamSize", defaultCamSize);
  f("speedCamMove", speedCamMove);
  f("mainCam", mainCam);
}

void CameraArenaModeController::SetCamSizeForLevel() {
  vx::GameObject* camObj = mainCam ? mainCam.Get() : &gameObject();
  auto* cam = camObj->GetComponent<vx::Camera>();
  sizeTween_.Kill();
  ArenaLevelController* level = ArenaLevelController::Instance();
  float s = std::max(level->sizeBiggetOfTower, 3.f);
  float y = s - defaultCamSize;
  // With size 7 and default 5, y is 2; an X count of 5 against a Y count of 3 lowers it by 1, to
  // 1.
  if (level->totalRoomBiggestY < level->totalRoomBiggestX) y -= float(level->totalRoomBiggestX - level->totalRoomBiggestY - 1);
  targetSize_ = s;
  targetY_ = y;
  // The time comes from the target height, not the distance left: height 1 at speed 0.5 takes 2
  // seconds, and height 0 snaps.
  float duration = speedCamMove > 0 ? std::fabs(y) / speedCamMove : 0.f;
  float fromSize = cam ? cam->orthographicSize : s;
  float fromY = camObj->transform().position().y;
  vx::Ref<vx::GameObject> ref(camObj);
  auto apply = [ref, fromSize, fromY, s, y](float t) {
    vx::GameObject* o = ref.Get();
    if (!o) return;
    float u = 1.f - t;
    float k = 1.f - u * u * u * u;  // out-quart
    if (auto* c = o->GetComponent<vx::Camera>()) c->orthographicSize = fromSize + (s - fromSize) * k;
    vx::Vec2 p = o->transform().position();
    o->transform().SetPosition({p.x, fromY + (y - fromY) * k});
  };
  if (duration <= 0) {
    apply(1.f);
    return;
  }
  sizeTween_ = vx::Tweens::To([] { return 0.f; }, apply, 1.f, duration, this);
}
