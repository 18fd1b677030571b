// On a popup panel: the banner goes away while the panel is open and comes back when it closes.
#pragma once
#include "platform/registry.h"
#include "platform/component.h"

class CheckPanelBannerAds : public vx::Component {
 public:
  VX_TYPE_NAME("CheckPanelBannerAds")
  bool showTopAfterDisabled = false;

  void Fields(vx::FieldVisitor& f) override { f("showTopAfterDisabled", showTopAfterDisabled); }
  void OnEnable() override;
  void OnDisable() override;
};
