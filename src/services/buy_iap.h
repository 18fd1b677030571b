// A purchase button of the shop screens: shows its product's price once the store is up and buys
// that product when tapped.
#pragma once
#include "platform/fields.h"
#include "platform/registry.h"

class BuyIAP : public vx::Component {
 public:
  VX_TYPE_NAME("BuyIAP")
  enum class ItemType : int {
    buyRemoveAds = 0,
    buySubscription = 1,
    buyRemoveAdsAndCoins = 2,
    buyRemoveAdsAndHearts = 3,
    buySpecical = 4,
    buySpecialFake = 5,  // shows the special pack's "before" price; buys nothing
  };
  ItemType itemType = ItemType::buyRemoveAds;
  vx::ObjectRef priceText;   // UIText (itself or a child)
  vx::ObjectRef boughtTxt;   // shown instead of the price once the product is owned
  vx::ObjectRef messagePanel;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void Update() override;
  void CLickBuy();
  // The store id of this button's product.
  std::string ProductId() const;

 private:
  bool priced_ = false;
};
