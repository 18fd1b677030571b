// The local stand-in for the store's billing service: a product catalogue with prices
// (assets/iap/products.json), initialisation, purchases with their transactions, and the
// acknowledgement the game gives for each one. Answers are delivered from Update, on the main thread.
//
// A purchase asks the player in a confirmation dialog of its own, drawn over everything on the
// "Overlay" sorting layer; while it is up it holds every key and pointer. Headless runs and tests
// may script the answers instead (StoreBilling::script(), the program's --store option).
//
// Like a real store it keeps a ledger beside the game's data (store_ledger.json): the products
// owned and the transactions not yet acknowledged, which it delivers again at the next start.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/lifetime.h"
#include "platform/registry.h"
#include "platform/render/renderer.h"

namespace vx {

enum class StoreProductType { Consumable, NonConsumable, Subscription };

struct StoreProduct {
  std::string id;
  StoreProductType type = StoreProductType::NonConsumable;
  std::string title;
  std::string priceText;  // localised, as the store shows it ("$2.99")
  bool availableToPurchase = false;
  bool hasReceipt = false;  // owned (non-consumables and subscriptions)
};

// One scripted answer to a purchase.
enum class StoreAnswer {
  Bought,
  Cancelled,       // the player declined: failure "UserCancelled"
  Failed,          // failure with the step's reason
  Twice,           // bought, and the same transaction delivered a second time (a retry)
  Unacknowledged,  // bought, but the acknowledgement never reaches the store: delivered again next start
};

struct StoreScriptStep {
  StoreAnswer answer = StoreAnswer::Bought;
  std::string reason;
};

struct StoreScript {
  bool unavailable = false;  // initialisation fails with "PurchasingUnavailable"
  std::deque<StoreScriptStep> purchases;  // one per purchase, in order; empty: the dialog asks
};

// "bought,cancelled,failed:PaymentDeclined,twice,unacknowledged,unavailable"; false with a message
// naming the bad entry.
bool ParseStoreScript(const std::string& text, StoreScript& out, std::string& error);

class StoreBilling : public Renderer {
 public:
  VX_TYPE_NAME("vx.StoreBilling")

  // The one stand-in of the running engine, made on first use on an object that survives scene changes.
  static StoreBilling& Get();
  static bool Exists();
  // The running engine's script; every engine starts with an empty one.
  static StoreScript& script();
  // Where the ledger lives; empty (every engine's start): nothing is kept between runs.
  static void SetDataDir(const std::string& dir);
  static std::string LedgerPath();
  // The platform's name as the store reports it ("Linux").
  static std::string PlatformName();

  StoreBilling();

  // --- initialisation ---
  struct Definition {
    std::string id;
    StoreProductType type;
  };
  std::function<void()> onInitialized;
  std::function<void(const std::string& reason)> onInitializeFailed;
  // Reads the catalogue (assets/iap/products.json) and answers on a later frame. Products not in
  // the catalogue are left out; none at all fails with "NoProductsAvailable".
  void Initialize(const std::vector<Definition>& products);
  bool initialized() const { return initialized_; }
  const std::vector<StoreProduct>& products() const { return products_; }
  const StoreProduct* product(const std::string& id) const;

  // --- purchases ---
  // A completed purchase: return true to answer "complete" (acknowledged), false to leave it pending.
  std::function<bool(const std::string& productId, const std::string& transactionId)> processPurchase;
  std::function<void(const std::string& productId, const std::string& reason)> onPurchaseFailed;
  // Starts a purchase of an available product: the dialog, or the next scripted answer.
  void InitiatePurchase(const std::string& productId);
  bool purchasing() const { return !buying_.empty(); }
  // The dialog's buttons (also callable from tests).
  bool confirming() const { return confirming_; }
  void PressBuy();
  void PressCancel();

  void Awake() override;
  void Update() override;
  void Draw(Canvas& canvas) override;
  void OnDestroy() override;

 private:
  struct Pending {
    std::string product, transaction;
  };
  void Answer(const StoreScriptStep& step);
  void Deliver(const std::string& product, const std::string& transaction, bool acknowledge);
  void Fail(const std::string& product, const std::string& reason);
  void Later(std::function<void()> fn) { later_.push_back(std::move(fn)); }
  void ReadLedger();
  void WriteLedger() const;
  void CloseDialog();
  std::string NewTransactionId();
  // The dialog's two buttons, in reference pixels.
  static bool InButton(Vec2 p, bool buy);

  bool initialized_ = false;
  std::vector<StoreProduct> products_;
  std::vector<std::string> owned_;
  std::vector<Pending> unacknowledged_;
  long nextTransaction_ = 1;
  std::string buying_;
  bool confirming_ = false;
  int focus_ = 1;  // 0 cancel, 1 buy
  std::vector<std::function<void()>> later_;
};

}  // namespace vx
