// The full-screen cover shown for a moment before a full-screen ad (used when the scene gives none).
// It draws over everything but the ad and holds every pointer and key while shown.
#pragma once
#include "platform/registry.h"
#include "platform/render/renderer.h"

class AdLoadingOverlay : public vx::Renderer {
 public:
  VX_TYPE_NAME("AdLoadingOverlay")
  AdLoadingOverlay() { screenSpace = true; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(vx::Canvas& canvas) override;
};
