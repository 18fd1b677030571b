/*
 * Wires the store's buttons and shows or leaves its page through UIManager, doing nothing when
 * there is no manager. Open is static, so other screens can call it without holding a HomeStore.
 */
#include "meta/skins/home_store.h"

#include "core/audio/audio_manager.h"
#include "core/pages/ui_manager.h"
#include "core/scene_flow/home_flags.h"
#include "meta/home/ui_refs.h"
#include "services/analytics_service.h"
#include "services/iap_manager.h"

VX_REGISTER_COMPONENT(HomeStore)

using namespace homeui;

void HomeStore::Awake() {
  OnClick(closeButton, this, &HomeStore::Close);
  OnClick(restoreButton, this, &HomeStore::RestoreIAP);
  auto open = [](const vx::ObjectRef& r, ButtonID id) {
    if (auto* b = Button(r))
      b->AddListener([id] {
        AnalyticsService::ButtonClick(ChannelID::Home, id);
        Open();
      });
  };
  open(coinButton, ButtonID::ShopButton);
  open(heartButton, ButtonID::ShopButton);
}

void HomeStore::Start() {
  // Sent from a level for coins: the store comes up once the home screen has laid itself out.
  if (!HomeFlags::Get().showStore) return;
  // Cleared before the delayed open, so one request opens the store once and a later visit home
  // does not repeat it.
  HomeFlags::Get().showStore = false;
  Invoke("OpenStore", 0.3f, [] { Open(); });
}

void HomeStore::Open() {
  if (GameTool::UIManager::Exists()) GameTool::UIManager::Instance()->ShowPage("StorePage");
}

void HomeStore::Close() {
  if (GameTool::UIManager::Exists()) GameTool::UIManager::Instance()->ShowDefaultPage();
}

void HomeStore::RestoreIAP() { IAPManager::Instance()->RestorePurchases(); }
