/*
 * Drives one purchase button of the shop, with itemType choosing both the product and the action.
 * Update waits for the store, writes the price once and then keeps the price and bought labels in
 * step with the receipt. A click reports the button to analytics and hands the purchase to
 * IAPManager; its result shows up here only through the receipt.
 */
#include "services/buy_iap.h"

#include "core/audio/audio_manager.h"
#include "platform/object.h"
#include "platform/services/store_billing.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "services/analytics_service.h"
#include "services/iap_manager.h"

VX_REGISTER_COMPONENT(BuyIAP)

namespace {
// Scene references may point at the text object itself or at a parent of it, so the object's own
// text wins and its children are searched next. Null when there is neither.
vx::UIText* TextOf(const vx::ObjectRef& r) {
  vx::GameObject* o = r.Get();
  if (!o) return nullptr;
  auto* t = o->GetComponent<vx::UIText>();
  return t ? t : o->GetComponentInChildren<vx::UIText>(true);
}
}  // namespace

void BuyIAP::Fields(vx::FieldVisitor& f) {
  f.Enum("itemType", itemType,
         {"buyRemoveAds", "buySubscription", "buyRemoveAdsAndCoins", "buyRemoveAdsAndHearts", "buySpecical",
          "buySpecialFake"});
  f("priceText", priceText);
  f("boughtTxt", boughtTxt);
  f("messagePanel", messagePanel);
}

void BuyIAP::Awake() {
  if (auto* b = GetComponent<vx::UIButton>())
    b->AddListener([life = vx::Ref<BuyIAP>(this)] {
      if (BuyIAP* self = life.Get()) self->CLickBuy();
    });
  if (boughtTxt) boughtTxt->SetActive(false);
}

// Reads the ids from the IAPManager instance, which must exist by then; Update calls this only
// once the store is initialised.
std::string BuyIAP::ProductId() const {
  IAPManager* m = IAPManager::Instance();
  switch (itemType) {
    case ItemType::buyRemoveAds: return m->removeAds;
    case ItemType::buySubscription: return m->subscription;
    case ItemType::buyRemoveAdsAndCoins: return m->removeAdsCoins;
    case ItemType::buyRemoveAdsAndHearts: return m->removeAdsHeart;
    case ItemType::buySpecical: return m->special;
    case ItemType::buySpecialFake: return m->special_fake;
  }
  return "";
}

void BuyIAP::Update() {
  // The price comes from the store, which answers some frames after the scene starts.
  if (!IAPManager::IsInitialized()) return;
  std::string id = ProductId();
  if (!priced_) {
    // Set even when no price label is found, so the store is asked for the price once per
    // component. A subscription price of "$4.99" is shown as "$4.99/Week".
    priced_ = true;
    std::string price = IAPManager::GetProducePriceFromStore(id);
    if (itemType == ItemType::buySubscription) price += "/Week";
    if (auto* t = TextOf(priceText)) t->text = price;
  }
  if (itemType == ItemType::buySpecialFake || !boughtTxt) return;
  const vx::StoreProduct* p = IAPManager::m_StoreController()->product(id);
  // Asked each frame, so a purchase finished while the shop is open shows at once. A product the
  // store does not know counts as not owned.
  bool owned = p && p->hasReceipt;
  if (boughtTxt->activeSelf() != owned) boughtTxt->SetActive(owned);
  // The price is the opposite of the bought label: being active while owned, or hidden while not,
  // is the state that needs a switch.
  if (priceText && priceText->activeSelf() == owned) priceText->SetActive(!owned);
}

// Reported before the purchase starts, so the click counts even when the player then cancels. The
// buySpecialFake item plays the sound and does nothing else.
void BuyIAP::CLickBuy() {
  if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->Shot("button");
  IAPManager* m = IAPManager::Instance();
  switch (itemType) {
    case ItemType::buyRemoveAds:
      AnalyticsService::ButtonClick(ChannelID::ShopPopup, ButtonID::BuyRemoveAds);
      m->BuyRemoveAds();
      break;
    case ItemType::buySubscription:
      AnalyticsService::ButtonClick(ChannelID::ShopPopup, ButtonID::BuySubsciption);
      m->BuySubscription();
      break;
    case ItemType::buyRemoveAdsAndCoins:
      AnalyticsService::ButtonClick(ChannelID::ShopPopup, ButtonID::BuyRemoveAdsAndCoins);
      m->BuyRemoveAdsAndCoins();
      break;
    case ItemType::buyRemoveAdsAndHearts:
      AnalyticsService::ButtonClick(ChannelID::ShopPopup, ButtonID::BuyRemoveAdsAndHeart);
      m->BuyRemoveAdsAndHeart();
      break;
    case ItemType::buySpecical:
      AnalyticsService::ButtonClick(ChannelID::ShopPopup, ButtonID::BuySpecial);
      m->BuySpecial();
      break;
    case ItemType::buySpecialFake: break;
  }
}
