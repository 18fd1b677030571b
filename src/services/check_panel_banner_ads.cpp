#include "services/check_panel_banner_ads.h"

#include "platform/clock.h"
#include "services/api.h"

VX_REGISTER_COMPONENT(CheckPanelBannerAds)

void CheckPanelBannerAds::OnEnable() {
  if (API::Exists()) API::Instance()->HideBanner();
}

void CheckPanelBannerAds::OnDisable() {
  // A clock at 0 means start-up or shutdown: no banner then.
  if (vx::Time::time == 0.f || !API::Exists()) return;
  API::Instance()->ShowBanner(showTopAfterDisabled ? BannerPosition::Top : BannerPosition::Bottom);
}
