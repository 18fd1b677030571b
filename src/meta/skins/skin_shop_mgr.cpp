/*
 * Builds the shop page and keeps it in step with what the player owns and wears. Awake creates the
 * tiles once, OnEnable picks a tab, and OpenTab chooses which item to show first. Tab changes,
 * tile taps, selections and won skins all end in CheckSkin, which records the shown item, dresses
 * the hero pair, sets the buttons and calls Refresh for tiles and dots. While the coin draw runs,
 * randoming makes the other entry points return early. Rewards for a video arrive later through
 * RewardedGate callbacks, which first check that their component still exists.
 */
#include "meta/skins/skin_shop_mgr.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/game_config.h"
#include "core/pages/ui_manager.h"
#include "meta/home/main_menu_manager.h"
#include "meta/home/ui_refs.h"
#include "meta/rewards/add_item_effect_manager.h"
#include "meta/skins/home_skin_ui.h"
#include "meta/skins/home_store.h"
#include "meta/skins/ui_hero_preview.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "services/analytics_service.h"
#include "services/api.h"
#include "services/toast_mgr.h"

VX_REGISTER_COMPONENT(SkinShopMgr)
VX_REGISTER_COMPONENT(SkinShopItem)
VX_REGISTER_COMPONENT(CoinRequestPopup)

using namespace homeui;
using GameTool::EventCallback;
using GameTool::EventDispatcher;

namespace {
void Sound(const std::string& clip) {
  if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->Shot(clip);
}
// Gives null both for an unset reference and for an object without a preview, so callers test the
// result before use.
UIHeroPreview* PreviewOf(const vx::ObjectRef& r) { return r ? r->GetComponent<UIHeroPreview>() : nullptr; }
// Indexed by the numeric value of SkinShopType, so the order has to match the enum. Used for tile
// names, such as "Rescue0" for the first rescue tile.
const char* kTabNames[] = {"Premium", "Rescue", "Coin", "Sword"};
}  // namespace

void SkinShopMgr::Fields(vx::FieldVisitor& f) {
  f("buyRandomButton", buyRandomButton);
  f("tryButton", tryButton);
  f("selectButton", selectButton);
  f("getAdsButton", getAdsButton);
  f("getPremiumButton", getPremiumButton);
  f("closeSkinShopPopupButton", closeSkinShopPopupButton);
  f("togglePremiun", togglePremiun);
  f("toggleRescue", toggleRescue);
  f("toggleCoin", toggleCoin);
  f("toggleWeapon", toggleWeapon);
  f("premiumScroll", premiumScroll);
  f("rescueScroll", rescueScroll);
  f("coinScroll", coinScroll);
  f("swordScroll", swordScroll);
  f("premiumTabNotif", premiumTabNotif);
  f("rescueTabNotif", rescueTabNotif);
  f("coinTabNotif", coinTabNotif);
  f("weaponTabNotif", weaponTabNotif);
  f("playerFire", playerFire);
  f("playerIce", playerIce);
  f("skinCostText", skinCostText);
  f("infoText", infoText);
  f("coinRequest", coinRequest);
  f("itemTemplate", itemTemplate);
}

// Returns the field itself by reference. The return after the switch covers a value outside the
// four families.
vx::ObjectRef& SkinShopMgr::ScrollOf(SkinShopType type) {
  switch (type) {
    case SkinShopType::Premium: return premiumScroll;
    case SkinShopType::Rescue: return rescueScroll;
    case SkinShopType::Coin: return coinScroll;
    case SkinShopType::Sword: return swordScroll;
  }
  return premiumScroll;
}

void SkinShopMgr::Awake() {
  // When the instance check fails, nothing is wired and no tiles are built for this object.
  if (!CheckInstance()) return;
  OnClick(buyRandomButton, this, &SkinShopMgr::StartRandom);
  OnClick(tryButton, this, &SkinShopMgr::TryClick);
  OnClick(selectButton, this, &SkinShopMgr::SelectSkinClick);
  OnClick(getAdsButton, this, &SkinShopMgr::GetAdsClick);
  OnClick(getPremiumButton, this, &SkinShopMgr::OpenPremiumInfo);
  OnClick(closeSkinShopPopupButton, this, &SkinShopMgr::Close);
  // The tab handlers take a bool as a toggle would send it, but these are plain buttons, so the
  // listener passes true on each press. It holds a checked reference and does nothing once the
  // shop is gone.
  auto tab = [this](const vx::ObjectRef& r, void (SkinShopMgr::*m)(bool)) {
    if (auto* b = Button(r))
      b->AddListener([life = vx::Ref<SkinShopMgr>(this), m] {
        if (auto* s = life.Get()) (s->*m)(true);
      });
  };
  tab(togglePremiun, &SkinShopMgr::SelectPremiumTab);
  tab(toggleRescue, &SkinShopMgr::SelectRescuseTab);
  tab(toggleCoin, &SkinShopMgr::SelectCoinTab);
  tab(toggleWeapon, &SkinShopMgr::SelectSwordTab);
  // Tiles for every family, three to a row.
  for (int t = 0; t < 4; ++t) {
    auto type = SkinShopType(t);
    vx::GameObject* list = ScrollOf(type).Get();
    // A family without a list keeps an empty tiles_ entry, which Refresh simply loops over zero
    // times.
    if (!list) continue;
    auto members = SkinCatalogue::Members(type);
    for (size_t i = 0; i < members.size(); ++i) {
      vx::GameObject* tile = vx::Engine::Current().Instantiate(itemTemplate, {0, 0}, &list->transform());
      if (!tile) break;
      tile->name = std::string(kTabNames[t]) + std::to_string(i);
      if (auto* r = tile->GetComponent<vx::UIRect>()) {
        r->anchorMin = r->anchorMax = {0.5f, 0.5f};
        // Columns are centred on 0 and rows are 178 apart. Tile 0 lands at (-205, -89), tile 4
        // (column 1, row 1) at (0, 89). The remainder is turned into a float before 1 is
        // subtracted, because i is unsigned and 0 - 1 would wrap.
        r->anchoredPosition = {(float(i % 3) - 1.f) * 205.f, (float(i / 3) - 0.5f) * 178.f};
      }
      if (auto* item = tile->GetComponent<SkinShopItem>()) {
        item->Set(members[i], type);
        tiles_[t].emplace_back(item);
      }
    }
  }
}

void SkinShopMgr::OnEnable() {
  skinIndex = GameConfig::SelectedSkin();
  weaponIndex = GameConfig::SelectedWeapon();
  // The flag keeps one registration per enabled period, so a change event does not run Refresh
  // twice.
  if (!listening_) {
    EventDispatcher::RegisterListener(EventID::UpdateShopSkin, EventCallback::Bind(this, &SkinShopMgr::OnChanged));
    EventDispatcher::RegisterListener(EventID::UpdateCoin, EventCallback::Bind(this, &SkinShopMgr::OnChanged));
    listening_ = true;
  }
  Show(coinRequest, false);
  int tab = int(SkinShopType::Premium);
  // A tab asked for by HomeSkinUI counts for one opening only: it is reset to -1 here, and the
  // next opening falls back to Premium. The clamp below turns an index such as 7 into 3, the sword
  // tab.
  if (HomeSkinUI::Exists() && HomeSkinUI::Instance()->skinShopTabIndex >= 0) {
    tab = HomeSkinUI::Instance()->skinShopTabIndex;
    HomeSkinUI::Instance()->skinShopTabIndex = -1;
  }
  OpenTab(SkinShopType(std::clamp(tab, 0, 3)));
}

void SkinShopMgr::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  // Binds the same object and method as OnEnable, so that the removal matches the registration.
  EventDispatcher::RemoveListener(EventID::UpdateShopSkin, EventCallback::Bind(this, &SkinShopMgr::OnChanged));
  EventDispatcher::RemoveListener(EventID::UpdateCoin, EventCallback::Bind(this, &SkinShopMgr::OnChanged));
}

void SkinShopMgr::SelectPremiumTab(bool on) { if (on) OpenTab(SkinShopType::Premium); }
void SkinShopMgr::SelectRescuseTab(bool on) { if (on) OpenTab(SkinShopType::Rescue); }
void SkinShopMgr::SelectCoinTab(bool on) { if (on) OpenTab(SkinShopType::Coin); }
void SkinShopMgr::SelectSwordTab(bool on) { if (on) OpenTab(SkinShopType::Sword); }

// Shows one list and one tab mark, then picks the item to present: the worn one if it belongs to
// this family, otherwise a fixed default. Refused during a draw, since Draw moves skinIndex and
// Refresh picks the tiles by skinShopType.
void SkinShopMgr::OpenTab(SkinShopType type) {
  if (randoming) return;
  skinShopType = type;
  for (int t = 0; t < 4; ++t) {
    Show(ScrollOf(SkinShopType(t)), t == int(type));
    const vx::ObjectRef& tabRef = t == 0 ? togglePremiun : t == 1 ? toggleRescue : t == 2 ? toggleCoin : toggleWeapon;
    if (vx::GameObject* tab = tabRef.Get())
      if (vx::Transform* mark = tab->transform().Find("Selected")) mark->gameObject().SetActive(t == int(type));
  }
  int worn = GameConfig::SelectedSkin();
  switch (type) {
    case SkinShopType::Premium: CheckSkin(SkinCatalogue::IsIn(type, worn) ? worn : 14, type); break;
    // The fallback takes the first member, so the rescue family must not be empty.
    case SkinShopType::Rescue: CheckSkin(SkinCatalogue::IsIn(type, worn) ? worn : SkinCatalogue::Members(type)[0], type); break;
    case SkinShopType::Coin:
      CheckSkin(SkinCatalogue::IsIn(type, worn) ? worn : 6, type);
      SetText(skinCostText, std::to_string(SkinCatalogue::DrawPrice()));
      break;
    case SkinShopType::Sword: {
      int sword = GameConfig::SelectedWeapon();
      // CheckSkin leaves skinIndex alone for swords, so a skin merely looked at on another tab is
      // dropped here in favour of the worn one.
      skinIndex = worn;
      CheckSkin(SkinCatalogue::IsIn(type, sword) ? sword : 0, type);
      break;
    }
  }
}

// Decides everything the page shows for one item. It reads ownership, selection and gold afresh,
// so call it after those have been changed, not before.
void SkinShopMgr::CheckSkin(int index, SkinShopType family) {
  skinShopType = family;
  bool sword = family == SkinShopType::Sword;
  if (sword) weaponIndex = index;
  else skinIndex = index;
  // Only the shown family comes from the index; the other half of the outfit is what the player
  // wears. Looking at sword 3 while wearing skin 6 dresses the pair in skin 6 with sword 3.
  int skin = sword ? GameConfig::SelectedSkin() : skinIndex;
  int weapon = sword ? weaponIndex : GameConfig::SelectedWeapon();
  if (auto* p = PreviewOf(playerFire)) p->Dress(skin, weapon);
  if (auto* p = PreviewOf(playerIce)) p->Dress(skin, weapon);
  bool owned = sword ? GameConfig::IsUnlockedWeapon(index) : GameConfig::IsUnlockedSkin(index);
  bool worn = sword ? GameConfig::SelectedWeapon() == index : GameConfig::SelectedSkin() == index;
  bool showSelect = owned, showTry = false, showGet = false, showPremium = false;
  std::string info;
  // An owned item offers just the select button. The cases below choose among try, get and premium
  // for items not yet owned.
  if (!owned) switch (family) {
      case SkinShopType::Premium:
        showTry = showPremium = true;
        info = "Premium skin";
        break;
      case SkinShopType::Rescue:
        // Reaching the level is enough: with a rescue level of 10, level 9 gives a try and the
        // unlock text, level 10 gives the video offer.
        if (GameConfig::CurrentLevel() < SkinCatalogue::RescueLevel(index)) {
          showTry = true;
          info = "Unlock At Level " + std::to_string(SkinCatalogue::RescueLevel(index));
        } else {
          showGet = true;
          info = "Rescued! Watch to keep it";
        }
        break;
      case SkinShopType::Coin:
        showTry = true;
        info = "Win it in the coin draw";
        break;
      case SkinShopType::Sword:
        showTry = true;
        info = "From chests and daily gifts";
        break;
    }
  else
    info = worn ? "Worn" : "Owned";
  Show(selectButton, showSelect);
  SetText(selectButton, worn ? "SELECTED" : "SELECT");
  // Disabled for the worn item, where pressing it would change nothing, and throughout a draw.
  SetInteractable(selectButton, !worn && !randoming);
  Show(tryButton, showTry);
  if (vx::GameObject* t = tryButton.Get())
    if (vx::Transform* l = t->transform().Find("Label"))
      if (auto* txt = l->gameObject().GetComponent<vx::UIText>()) txt->text = sword ? "TRY WEAPON" : "TRY SKIN";
  Show(getAdsButton, showGet);
  Show(getPremiumButton, showPremium);
  // Recomputed each time, so the draw button disappears once the last coin skin is owned.
  skinCoinsAvailable = SkinCatalogue::UnownedCoinSkins();
  Show(buyRandomButton, family == SkinShopType::Coin && !skinCoinsAvailable.empty());
  // The colour only hints whether the gold suffices. The button stays clickable, because
  // StartRandom answers a shortage with the coin request popup.
  if (auto* img = buyRandomButton ? buyRandomButton->GetComponent<vx::UIButton>() : nullptr)
    img->normalColor = GameConfig::Gold() >= float(SkinCatalogue::DrawPrice()) ? vx::Color::Rgb(0xF5, 0xB9, 0x42)
                                                                                 : vx::Color::Rgb(0xB8, 0xB2, 0xC4);
  SetText(infoText, info);
  Refresh();
}

// Redraws the tiles of the open tab and the dots of all four tabs, leaving the buttons to
// CheckSkin. It also serves as the handler for skin and coin events.
void SkinShopMgr::Refresh() {
  int t = int(skinShopType);
  // Skins and swords are numbered separately, so the highlighted id is taken from the index of the
  // open family.
  int shown = skinShopType == SkinShopType::Sword ? weaponIndex : skinIndex;
  for (auto& ref : tiles_[t])
    if (auto* item = ref.Get()) item->Refresh(shown);
  Show(rescueTabNotif, SkinCatalogue::RescueDot());
  Show(coinTabNotif, SkinCatalogue::CoinDot());
  Show(premiumTabNotif, false);
  Show(weaponTabNotif, false);
}

void SkinShopMgr::ItemClick(SkinShopItem& item) {
  if (randoming) return;
  Sound("Click");
  CheckSkin(item.idSkin, item.skinShopType);
}

void SkinShopMgr::Dance() {
  // The upper bound is exclusive, giving dance_1 to dance_6. The name is drawn once so that both
  // heroes perform the same dance.
  std::string dance = "dance_" + std::to_string(vx::Random::Range(1, 7));
  if (auto* p = PreviewOf(playerFire)) p->Play(dance);
  if (auto* p = PreviewOf(playerIce)) p->Play(dance);
}

void SkinShopMgr::SelectSkinClick() {
  if (randoming) return;
  bool sword = skinShopType == SkinShopType::Sword;
  int index = sword ? weaponIndex : skinIndex;
  bool owned = sword ? GameConfig::IsUnlockedWeapon(index) : GameConfig::IsUnlockedSkin(index);
  bool worn = sword ? GameConfig::SelectedWeapon() == index : GameConfig::SelectedSkin() == index;
  // Checked again here instead of relying on the button state: only an owned item that is not
  // already worn goes further.
  if (!owned || worn) return;
  if (sword) GameConfig::SetSelectedWeapon(index);
  else GameConfig::SetSelectedSkin(index);
  Sound("Yeah");
  Dance();
  if (sword) AnalyticsService::WeaponTracking(SkinType::Use, index);
  else AnalyticsService::SkinTracking(SkinType::Use, index);
  EventDispatcher::PostEvent(EventID::UpdateShopSkin, this);
  // Runs after the selection is stored, so the button turns to "SELECTED" and locks.
  CheckSkin(index, skinShopType);
}

void SkinShopMgr::TryClick() {
  if (randoming) return;
  bool sword = skinShopType == SkinShopType::Sword;
  int index = sword ? weaponIndex : skinIndex;
  // The family and index are captured at the press, so the reward goes to the item that was asked
  // for even if another is shown when the callback runs.
  gate_.Ask(sword ? RewardID::TryWeaponInShop : RewardID::TrySkinInShop, [life = vx::Ref<SkinShopMgr>(this), sword, index] {
    if (!life) return;
    if (sword) {
      AnalyticsService::WeaponTracking(SkinType::Try, index);
      AnalyticsService::WeaponTracking(SkinType::Use, index);
      SkinCatalogue::TryWeapon(index);
    } else {
      AnalyticsService::SkinTracking(SkinType::Try, index);
      AnalyticsService::SkinTracking(SkinType::Use, index);
      SkinCatalogue::TrySkin(index);
    }
    // Started last, once the trial item has been set.
    MainMenuManager::Instance()->PlayGame();
  });
}

void SkinShopMgr::GetAdsClick() {
  if (randoming) return;
  int index = skinIndex;
  gate_.Ask(RewardID::GetSkinInShop, [life = vx::Ref<SkinShopMgr>(this), index] {
    SkinShopMgr* s = life.Get();
    if (!s) return;
    AnalyticsService::SkinTracking(SkinType::Get, index);
    SkinCatalogue::GetSkin(index);
    Sound("Yeah");
    s->Dance();
    // Follows GetSkin so that the buttons are worked out from the ownership after the reward.
    s->CheckSkin(index, s->skinShopType);
  });
}

void SkinShopMgr::OpenPremiumInfo() {
  Sound("button");
  AnalyticsService::ButtonClick(ChannelID::SkinShop, ButtonID::BuyPremium);
  HomeStore::Open();
}

// Unlocking enables the whole list, including the select button for a worn skin. Draw therefore
// calls CheckSkin afterwards, which sets that button properly again.
void SkinShopMgr::LockControls(bool locked) {
  for (auto* r : {&closeSkinShopPopupButton, &togglePremiun, &toggleRescue, &toggleCoin, &toggleWeapon, &buyRandomButton,
                  &tryButton, &selectButton})
    SetInteractable(*r, !locked);
}

// Takes the payment and starts the draw. With no coin skin left it stops silently, and with too
// little gold it opens the request popup; neither path charges anything.
void SkinShopMgr::StartRandom() {
  if (randoming) return;
  AnalyticsService::ButtonClick(ChannelID::SkinShop, ButtonID::RequestRandom);
  skinCoinsAvailable = SkinCatalogue::UnownedCoinSkins();
  if (skinCoinsAvailable.empty()) return;
  // Read before the draw count goes up, so the amount checked is the amount charged. The label
  // below asks for the price again, after the count has changed.
  int price = SkinCatalogue::DrawPrice();
  if (GameConfig::Gold() < float(price)) {
    Show(coinRequest, true);
    return;
  }
  GameConfig::SetGold(GameConfig::Gold() - float(price));
  GameConfig::SetRandomCount(GameConfig::RandomCount() + 1);
  SetText(skinCostText, std::to_string(SkinCatalogue::DrawPrice()));
  EventDispatcher::PostEvent(EventID::UpdateCoin, this);
  // Set before the coroutine starts, so a second press cannot pay for another draw.
  randoming = true;
  LockControls(true);
  // Between 10 and 19 steps of 0.1 seconds each, so the highlight runs for roughly 1 to 1.9
  // seconds.
  StartCoroutine(Draw(vx::Random::Range(10, 20)));
}

// Hops the highlight between unowned coin skins and awards the one it stops on. It needs a
// non-empty skinCoinsAvailable, which StartRandom has ensured. A single candidate is awarded at
// once, without the animation.
vx::Routine SkinShopMgr::Draw(int steps) {
  AnalyticsService::ButtonClick(ChannelID::SkinShop, ButtonID::StartRandom);
  int result = skinCoinsAvailable.front();
  if (skinCoinsAvailable.size() > 1) {
    int current = skinIndex;
    for (int i = 0; i < steps; ++i) {
      // Leaving out the current skin makes the highlight move at each step: from {6, 8, 9} with 8
      // lit, the choice is between 6 and 9. With at least two candidates this list is never empty,
      // so the random index is valid.
      std::vector<int> others;
      for (int s : skinCoinsAvailable)
        if (s != current) others.push_back(s);
      current = others[size_t(vx::Random::Range(0, int(others.size())))];
      skinIndex = current;
      Sound("RandomSFX");
      Refresh();
      EventDispatcher::PostEvent(EventID::UpdateShopSkin, this);
      co_await vx::WaitForSecondsRealtime(0.1f);
    }
    result = current;
  }
  // Cleared before CheckSkin, which would otherwise keep the select button disabled.
  randoming = false;
  LockControls(false);
  Sound("Win");
  Dance();
  AnalyticsService::SkinTracking(SkinType::Buy, result);
  SkinCatalogue::GetSkin(result);
  // Shows the prize with its final state; skinIndex may still hold an older item when there was a
  // single candidate.
  CheckSkin(result, SkinShopType::Coin);
}

void SkinShopMgr::Close() {
  if (randoming) return;
  if (GameTool::UIManager::Exists()) GameTool::UIManager::Instance()->ShowDefaultPage();
}

void SkinShopItem::Fields(vx::FieldVisitor& f) {
  f("idSkin", idSkin);
  // The names are listed in the same order as kTabNames.
  f.Enum("skinShopType", skinShopType, {"Premium", "Rescue", "Coin", "Sword"});
  f("playerFire", playerFire);
  f("playerIce", playerIce);
  f("swordView", swordView);
  f("lockObject", lockObject);
  f("unlockLevelInfoText", unlockLevelInfoText);
  f("notifObj", notifObj);
  f("selectedFrame", selectedFrame);
  f("clickedFrame", clickedFrame);
  f("checkEquipImage", checkEquipImage);
}

void SkinShopItem::Awake() {
  if (auto* b = GetComponent<vx::UIButton>())
    b->AddListener([life = vx::Ref<SkinShopItem>(this)] {
      if (life) life->ItemClick();
    });
}

// Binds the tile to one item and shows either the hero pair or the sword view. Lock, frames and
// dot wait for Refresh.
void SkinShopItem::Set(int id, SkinShopType type) {
  idSkin = id;
  skinShopType = type;
  bool sword = type == SkinShopType::Sword;
  Show(playerFire, !sword);
  Show(playerIce, !sword);
  Show(swordView, sword);
  if (sword) {
    if (auto* v = swordView ? swordView->GetComponent<SwordView>() : nullptr) v->sword = id;
  } else {
    // The tile shows the skin itself, without a sword, so the skins read apart at a glance.
    if (auto* p = PreviewOf(playerFire)) p->Dress(id, -1);
    if (auto* p = PreviewOf(playerIce)) p->Dress(id, -1);
  }
}

bool SkinShopItem::owned() const {
  return skinShopType == SkinShopType::Sword ? GameConfig::IsUnlockedWeapon(idSkin) : GameConfig::IsUnlockedSkin(idSkin);
}

void SkinShopItem::Refresh(int shownId) {
  bool sword = skinShopType == SkinShopType::Sword;
  bool have = owned();
  bool worn = sword ? GameConfig::SelectedWeapon() == idSkin : GameConfig::SelectedSkin() == idSkin;
  Show(lockObject, !have);
  std::string info;
  bool dot = false;
  // A locked rescue tile shows either its level or a dot. For level 10, an unlocked level of 9
  // gives the text, while 10 clears it and lights the dot.
  if (!have && skinShopType == SkinShopType::Rescue) {
    int level = SkinCatalogue::RescueLevel(idSkin);
    if (level > GameConfig::GetlevelUnlock()) info = "Unlock At Level " + std::to_string(level);
    else dot = true;
  }
  SetText(unlockLevelInfoText, info);
  Show(notifObj, dot);
  Show(selectedFrame, worn);
  Show(checkEquipImage, worn);
  // Ids are compared without the family, which works because the shop passes the shown id only to
  // tiles of the open tab.
  Show(clickedFrame, idSkin == shownId);
  if (!sword) {
    if (auto* p = PreviewOf(playerFire)) p->Dress(idSkin, -1);
    if (auto* p = PreviewOf(playerIce)) p->Dress(idSkin, -1);
  }
}

// The tile changes nothing itself; the shop decides, and ignores the tap during a draw.
void SkinShopItem::ItemClick() {
  if (SkinShopMgr::Exists()) SkinShopMgr::Instance()->ItemClick(*this);
}

void CoinRequestPopup::Awake() {
  OnClick(watchButton, this, &CoinRequestPopup::Watch);
  OnClick(closeButton, this, &CoinRequestPopup::Close);
}

// Sets the amount each time the popup is shown, with 1500 as the fallback when the API object does
// not exist.
void CoinRequestPopup::OnEnable() {
  int coins = API::Exists() ? int(API::Instance()->gameRemote.RequestCoinCount) : 1500;
  SetText(amountText, "+" + std::to_string(coins));
}

void CoinRequestPopup::Watch() {
  gate_.Ask(RewardID::CoinInRequest, [life = vx::Ref<CoinRequestPopup>(this)] {
    CoinRequestPopup* p = life.Get();
    if (!p) return;
    // Uses the same source and fallback as the label, read again when the reward is paid.
    int coins = API::Exists() ? int(API::Instance()->gameRemote.RequestCoinCount) : 1500;
    AddItemEffectManager::Instance()->ShowItemsUI(ItemType::Coin, 10, coins);
    p->gameObject().SetActive(false);
  });
}

// Hides only this popup, leaving the shop open behind it and granting no coins.
void CoinRequestPopup::Close() { gameObject().SetActive(false); }
