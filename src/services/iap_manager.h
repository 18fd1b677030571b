// Purchases: registers the products with the store, starts purchases and grants each product
// when the store reports it bought, once per transaction however often the store delivers it.
#pragma once
#include <string>

#include "core/singleton.h"
#include "platform/fields.h"
#include "platform/registry.h"

namespace vx {
class StoreBilling;
}

class IAPManager : public SingletonComponent<IAPManager> {
 public:
  VX_TYPE_NAME("IAPManager")
  // Product ids of the store listing.
  std::string removeAds = "com.vexlor.remove_ads";
  std::string removeAdsCoins = "com.vexlor.removeads_and_coins";
  std::string removeAdsHeart = "com.vexlor.removeads_and_hearts";
  std::string special = "com.vexlor.special";
  std::string special_fake = "com.vexlor.special_fake";
  std::string subscription = "com.vexlor.subscription";
  std::string unlimitedHeart = "com.vexlor.unlimitedheart";  // never registered: it cannot be bought

  // Set once the store is initialised; both set means initialised. They live with the engine.
  static vx::StoreBilling* m_StoreController();
  static vx::StoreBilling* m_StoreExtensionProvider();

  void Fields(vx::FieldVisitor& f) override;
  void Start() override;

  void BuyRemoveAds() { BuyProductID(removeAds); }
  void BuyRemoveAdsAndCoins() { BuyProductID(removeAdsCoins); }
  void BuyRemoveAdsAndHeart() { BuyProductID(removeAdsHeart); }
  void BuySpecial() { BuyProductID(special); }
  void BuySubscription() { BuyProductID(subscription); }
  void BuyProductID(const std::string& id);
  static bool IsInitialized();
  // The store's localised price text; "" before initialisation or for an unknown product.
  static std::string GetProducePriceFromStore(const std::string& id);
  void RestorePurchases();

  // --- the store's callbacks ---
  void OnInitialized();
  void OnInitializeFailed(const std::string& reason);
  // Grants the product of a new transaction; a transaction already granted is answered complete
  // without granting again. Always answers complete.
  bool ProcessPurchase(const std::string& productId, const std::string& transactionId);
  void OnPurchaseFailed(const std::string& productId, const std::string& reason);

  // The settings key that records a granted transaction.
  static std::string TransactionKey(const std::string& transactionId);

 private:
  void InitializePurchasing();
  void GrantRemoveAds(const std::string& productId);
};
