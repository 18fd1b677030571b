// The full-screen cover shown for a moment before a full-screen ad (used when the scene gives none).
#pragma once
#include "platform/registry.h"
#include "platform/render/renderer.h"

class AdLoadingOverlay : public vx::Renderer {
 public:
  VX_TYPE_NAME("AdLoadingOverlay")
  AdLoadingOverlay() {
    screenSpace = true;
    sortingOrder = 29000;
  }
  void Draw(vx::Canvas& canvas) override;
};
