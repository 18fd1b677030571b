// The skin shop: four tabs (premium, rescue, coin, sword) of tiles, the hero pair wearing the
// shown item, and the ways to own or try it: select, try for a video, get by video once its
// rescue level is reached, and the coin draw among the coin skins not yet owned.
#pragma once
#include <string>
#include <vector>

#include "core/event_dispatcher.h"
#include "core/singleton.h"
#include "services/rewarded_gate.h"
#include "meta/skins/skin_catalogue.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"

class SkinShopItem;

class SkinShopMgr : public SingletonComponent<SkinShopMgr> {
 public:
  VX_TYPE_NAME("SkinShopMgr")
  vx::ObjectRef buyRandomButton, tryButton, selectButton, getAdsButton, getPremiumButton, closeSkinShopPopupButton;
  vx::ObjectRef togglePremiun, toggleRescue, toggleCoin, toggleWeapon;
  vx::ObjectRef premiumScroll, rescueScroll, coinScroll, swordScroll;
  vx::ObjectRef premiumTabNotif, rescueTabNotif, coinTabNotif, weaponTabNotif;
  vx::ObjectRef playerFire, playerIce, skinCostText, infoText, coinRequest;
  std::string itemTemplate = "Home/SkinTile";
  int skinIndex = 0, weaponIndex = 0;
  SkinShopType skinShopType = SkinShopType::Premium;
  bool randoming = false;
  std::vector<int> skinCoinsAvailable;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SelectPremiumTab(bool on);
  void SelectRescuseTab(bool on);
  void SelectCoinTab(bool on);
  void SelectSwordTab(bool on);
  void OpenTab(SkinShopType type);
  // Shows an item: dresses the pair and sets the buttons.
  void CheckSkin(int index, SkinShopType family);
  void ItemClick(SkinShopItem& item);
  void SelectSkinClick();
  void TryClick();
  void GetAdsClick();
  void OpenPremiumInfo();
  void StartRandom();
  void Close();
  // Refreshes tiles, dots and buttons.
  void Refresh();

 private:
  vx::Routine Draw(int steps);
  void LockControls(bool locked);
  void Dance();
  vx::ObjectRef& ScrollOf(SkinShopType type);
  void OnChanged(vx::Component*, const GameTool::EventParam&) { Refresh(); }
  std::vector<vx::Ref<SkinShopItem>> tiles_[4];
  RewardedGate gate_;
  bool listening_ = false;
};

// One tile of the shop.
class SkinShopItem : public vx::Component {
 public:
  VX_TYPE_NAME("SkinShopItem")
  int idSkin = -10;
  SkinShopType skinShopType = SkinShopType::Premium;
  vx::ObjectRef playerFire, playerIce, swordView, lockObject, unlockLevelInfoText, notifObj;
  vx::ObjectRef selectedFrame, clickedFrame, checkEquipImage;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void Set(int id, SkinShopType type);
  // Draws lock, dot, frames and check mark; shownId is the item the shop shows.
  void Refresh(int shownId);
  void ItemClick();
  bool owned() const;
};

// "Not enough coins": a video for RequestCoinCount coins, or close.
class CoinRequestPopup : public vx::Component {
 public:
  VX_TYPE_NAME("CoinRequestPopup")
  vx::ObjectRef watchButton, amountText, closeButton;
  void Fields(vx::FieldVisitor& f) override {
    f("watchButton", watchButton);
    f("amountText", amountText);
    f("closeButton", closeButton);
  }
  void Awake() override;
  void OnEnable() override;
  void Watch();
  void Close();

 private:
  RewardedGate gate_;
};
