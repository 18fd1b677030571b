// Fits the camera to the level's towers.
#pragma once
#include "core/singleton.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/tween.h"

class CameraArenaModeController : public SingletonComponent<CameraArenaModeController> {
 public:
  VX_TYPE_NAME("CameraArenaModeController")
  float defaultCamSize = 5, speedCamMove = 0.5f;
  vx::ObjectRef mainCam;  // the object with the Camera (this one when empty)

  void Fields(vx::FieldVisitor& f) override;
  void SetCamSizeForLevel();
  // Where the tween ends.
  float targetSize() const { return targetSize_; }
  float targetY() const { return targetY_; }

 private:
  vx::Tween sizeTween_;
  float targetSize_ = 5, targetY_ = 0;
};
