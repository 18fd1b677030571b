/*
 * Runs purchases from store set-up to reward. Start registers the products, BuyProductID hands a
 * purchase to the store, and the store's callbacks come back through Manager() to whichever
 * manager exists at that moment. ProcessPurchase turns a product id into coins, hearts, skins or
 * removed ads, writes those through GameConfig and the settings store, and tells the rest of the
 * game through posted events. The store pointers and the in-progress flag live in engine state,
 * not in the component, so a scene change does not start set-up again.
 */
#include "services/iap_manager.h"

#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/services/store_billing.h"
#include "platform/settings_store.h"
#include "services/analytics_service.h"
#include "services/api.h"
#include "services/toast_mgr.h"

VX_REGISTER_COMPONENT(IAPManager)

namespace {
// What stays with the engine across scenes: the store is initialised once per run.
struct IapState {
  // True from the Initialize call until the store answers with success or failure, so a second
  // manager's Start does not register the products again meanwhile.
  bool initialising = false;
  vx::StoreBilling* controller = nullptr;
  vx::StoreBilling* extensions = nullptr;
};
IapState& Iap() { return vx::Engine::Current().State<IapState>(); }

// The manager of the loaded scene; a scene without one gets a plain one (the product ids are its
// defaults), so a purchase the store delivers late is still granted.
IAPManager* Manager() {
  if (IAPManager::Exists()) return IAPManager::Instance();
  vx::GameObject* o = vx::Engine::Current().CreateObject("IAPManager");
  return o->AddComponent<IAPManager>();
}

std::string Replace(std::string text, const std::string& value) {
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

void Notice(const std::string& text) { ToastMgr::Instance()->Show(text); }

// The level is logged one higher than CurrentLevel gives it: 0 becomes Level_1.
void LogIap(const std::string& what) {
  AnalyticsService::LogEvent("IAP", what, "Level_" + std::to_string(GameConfig::CurrentLevel() + 1));
}
}  // namespace

// The ids are visited as fields, so managers may carry different ones. The store is set up with
// those of the manager that initialises it, while ProcessPurchase compares against the current
// manager's, so they need to agree.
void IAPManager::Fields(vx::FieldVisitor& f) {
  f("removeAds", removeAds);
  f("removeAdsCoins", removeAdsCoins);
  f("removeAdsHeart", removeAdsHeart);
  f("special", special);
  f("special_fake", special_fake);
  f("subscription", subscription);
  f("unlimitedHeart", unlimitedHeart);
}

vx::StoreBilling* IAPManager::m_StoreController() { return Iap().controller; }
vx::StoreBilling* IAPManager::m_StoreExtensionProvider() { return Iap().extensions; }

bool IAPManager::IsInitialized() {
  IapState& s = Iap();
  // The stand-in goes with the engine's objects; a stale pointer is never read.
  if (!vx::StoreBilling::Exists()) s.controller = s.extensions = nullptr;
  return s.controller && s.extensions;
}

void IAPManager::Start() {
  if (!IsInitialized()) InitializePurchasing();
}

void IAPManager::InitializePurchasing() {
  IapState& s = Iap();
  if (s.initialising || IsInitialized()) return;
  // Set before Initialize, as are the callbacks below: an answer arriving during that call then
  // finds its handler and clears the flag for good.
  s.initialising = true;
  vx::StoreBilling& store = vx::StoreBilling::Get();
  // The callbacks capture no manager, since the one that registered them may be gone with its
  // scene when the store answers.
  store.onInitialized = [] { Manager()->OnInitialized(); };
  store.onInitializeFailed = [](const std::string& reason) { Manager()->OnInitializeFailed(reason); };
  store.processPurchase = [](const std::string& product, const std::string& transaction) {
    return Manager()->ProcessPurchase(product, transaction);
  };
  store.onPurchaseFailed = [](const std::string& product, const std::string& reason) {
    Manager()->OnPurchaseFailed(product, reason);
  };
  using T = vx::StoreProductType;
  // special_fake is listed for its price text; ProcessPurchase has no reward for it.
  store.Initialize({{special, T::NonConsumable},
                    {special_fake, T::NonConsumable},
                    {removeAds, T::NonConsumable},
                    {removeAdsCoins, T::NonConsumable},
                    {removeAdsHeart, T::NonConsumable},
                    {subscription, T::Subscription}});
}

void IAPManager::OnInitialized() {
  vx::Log::Info("OnInitialized: PASS");
  IapState& s = Iap();
  s.initialising = false;
  s.controller = s.extensions = &vx::StoreBilling::Get();
}

void IAPManager::OnInitializeFailed(const std::string& reason) {
  // Cleared so that a later manager's Start can try again; nothing here retries before that.
  Iap().initialising = false;
  vx::Log::Warning("OnInitializeFailed InitializationFailureReason:" + reason);
}

void IAPManager::BuyProductID(const std::string& id) {
  if (!IsInitialized()) {
    vx::Log::Info("BuyProductID FAIL. Not initialized.");
    return;
  }
  const vx::StoreProduct* p = m_StoreController()->product(id);
  if (!p || !p->availableToPurchase) {
    vx::Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  vx::Log::Info(Replace("Purchasing product asychronously: '{0}'", id));
  // Only starts the purchase; the reward comes through ProcessPurchase, or OnPurchaseFailed logs
  // the reason.
  m_StoreController()->InitiatePurchase(id);
}

std::string IAPManager::GetProducePriceFromStore(const std::string& id) {
  if (!IsInitialized()) return "";
  const vx::StoreProduct* p = m_StoreController()->product(id);
  return p ? p->priceText : "";
}

void IAPManager::RestorePurchases() {
  if (!IsInitialized()) {
    vx::Log::Info("RestorePurchases FAIL. Not initialized.");
    return;
  }
  // Restoring is an Apple store feature; other stores deliver owned products by themselves.
  vx::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " + vx::StoreBilling::PlatformName());
}

std::string IAPManager::TransactionKey(const std::string& transactionId) { return "IAPTransaction_" + transactionId; }

// Shared by the three remove-ads products. The setting is stored before the event goes out, so a
// listener that reads it sees ads already removed.
void IAPManager::GrantRemoveAds(const std::string& productId) {
  vx::Log::Info(Replace("ProcessPurchase: PASS. Product: '{0}'", productId));
  vx::SettingsStore::Current().SetInt("IsRemoveAds", 1);
  GameTool::EventDispatcher::PostEvent(EventID::BuyRemoveAds, this);
  if (API::Exists()) API::Instance()->HideBanner();
}

bool IAPManager::ProcessPurchase(const std::string& productId, const std::string& transactionId) {
  vx::SettingsStore& store = vx::SettingsStore::Current();
  // The store may deliver one transaction again (a retry, a restart before it heard our answer):
  // it was paid once, so it is granted once.
  if (!transactionId.empty() && store.HasKey(TransactionKey(transactionId))) {
    vx::Log::Info("ProcessPurchase: transaction '" + transactionId + "' of '" + productId + "' was already granted");
    return true;
  }
  // Adds to the current balance: 2500 gold becomes 52500 with the special pack. The event follows
  // the change so that listeners read the new amount.
  auto coins = [this](float amount) {
    GameConfig::SetGold(GameConfig::Gold() + amount);
    GameTool::EventDispatcher::PostEvent(EventID::UpdateCoin, this);
  };
  if (productId == removeAds) {
    GrantRemoveAds(productId);
    Notice("successfully purchase");
    LogIap("Remove Ads");
  } else if (productId == removeAdsCoins) {
    GrantRemoveAds(productId);
    coins(100000);
    Notice("successfully purchase");
    LogIap("Remove Ads And Coins");
  } else if (productId == removeAdsHeart) {
    GrantRemoveAds(productId);
    GameConfig::SetHeart(GameConfig::Heart() + 20);
    GameTool::EventDispatcher::PostEvent(EventID::UpdateCoin, this);
    Notice("successfully purchase");
  } else if (productId == special) {
    vx::Log::Info(Replace("ProcessPurchase: PASS. Product: '{0}'", productId));
    GameConfig::SetBuySpeacial(true);
    GameConfig::UnlockSkin(17);
    GameConfig::UnlockSkin(13);
    store.SetInt("IsRemoveAds", 1);
    GameTool::EventDispatcher::PostEvent(EventID::BuyRemoveAds, this);
    if (API::Exists()) API::Instance()->HideBanner();
    coins(50000);
    GameTool::EventDispatcher::PostEvent(EventID::BuySpecial, this);
    GameTool::EventDispatcher::PostEvent(EventID::UpdateShopSkin, this);
    Notice("successfully purchase");
    LogIap("Special");
  } else if (productId == subscription) {
    vx::Log::Info(Replace("ProcessPurchase: PASS. Product: '{0}'", productId));
    store.SetInt("IsRemoveAds", 1);
    if (API::Exists()) API::Instance()->HideBanner();
    for (int skin : GameConfig::skinPremiumDefaults)
      if (skin != 0) GameConfig::UnlockSkin(skin);
    coins(100000);
    GameTool::EventDispatcher::PostEvent(EventID::UpdateShopSkin, this);
    LogIap("Subscription");
  } else {
    vx::Log::Info(Replace("ProcessPurchase: FAIL. Unrecognized product: '{0}'", productId));
    // Answered as complete without leaving a record, so the same transaction would be looked at
    // afresh if it came again.
    return true;
  }
  // Written after the rewards, and only for a recognised product. The stored value is the product
  // id, though the check above tests only that the key is there.
  if (!transactionId.empty()) store.SetString(TransactionKey(transactionId), productId);
  return true;
}

void IAPManager::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  vx::Log::Info("OnPurchaseFailed: FAIL. Product: '" + productId + "', PurchaseFailureReason: " + reason);
}
