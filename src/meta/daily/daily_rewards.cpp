/*
 * Shows a row of daily gifts and pays the one that is due, plain or doubled. GameConfig's Day
 * value drives it all: it is the zero-based index of the next gift, and 7 means that all are
 * taken. OnEnable draws the tiles and buttons from it, then Claim or ClaimX2 calls Grant with that
 * index and AfterGrant moves it on, so Grant has to run first. The claimed_ flag is shared by both
 * claims and lets only one through per showing.
 */
#include "meta/daily/daily_rewards.h"

#include "core/audio/audio_manager.h"
#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "meta/home/main_menu_manager.h"
#include "meta/home/ui_refs.h"
#include "meta/rewards/add_item_effect_manager.h"
#include "meta/skins/skin_catalogue.h"
#include "platform/object.h"
#include "platform/ui/ui_image.h"
#include "platform/wall_clock.h"
#include "services/api.h"
#include "services/toast_mgr.h"

VX_REGISTER_COMPONENT(DailyRewards)
VX_REGISTER_COMPONENT(DayOfReward)

using namespace homeui;

namespace {
void Sound(const std::string& clip) {
  if (GameTool::AudioManager::Exists()) GameTool::AudioManager::Instance()->Shot(clip);
}
int Today() { return vx::WallClock::DateNumber(vx::WallClock::Now()); }
AddItemEffectManager* Presenter() { return AddItemEffectManager::Instance(); }
// The skin of day 2 and day 5, and their doubled skin.
int DaySkin(int day) { return day == 1 ? 6 : 10; }
int DaySkinX2(int day) { return day == 1 ? 5 : 4; }
int DaySword(int day) { return day == 2 ? 2 : 5; }
const char* kSkinNotice = "You got new skin!";
const char* kWeaponNotice = "You got new weapon!";
}  // namespace

bool DailyRewards::Claimable() { return MainMenuManager::DailyRewardDue(); }

void DailyRewards::Awake() {
  OnClick(btnClaim, this, &DailyRewards::Claim);
  OnClick(btnClaimSkin, this, &DailyRewards::Claim);
  OnClick(btnClaimX2, this, &DailyRewards::ClaimX2);
}

void DailyRewards::OnEnable() {
  claimed_ = false;
  int day = GameConfig::Day();
  if (day == 0) GameConfig::SetFirstDay(Today());
  bool can = Claimable();
  for (size_t i = 0; i < listDay.size(); ++i)
    if (auto* tile = listDay[i] ? listDay[i]->GetComponent<DayOfReward>() : nullptr)
      tile->Show(int(i) < day ? 0 : int(i) == day && can ? 1 : 2);
  bool skinDay = day == 1 || day == 4;
  // A skin day whose plain skin is still unowned offers the single skin button. Once that skin is
  // owned, the day shows the doubled claim like any other.
  bool skinButton = can && skinDay && !GameConfig::IsUnlockedSkin(DaySkin(day));
  Show(btnClaimSkin, skinButton);
  Show(btnClaimX2, can && !skinButton);
  Show(btnClaim, false);
  // The plain claim appears three seconds after the doubled one. It tests claimed_ when it fires,
  // and its name lets AfterGrant cancel it.
  if (can && !skinButton) Invoke("ShowClaim", 3.f, [this] { Show(btnClaim, !claimed_); }, true);
  std::string notice;
  if (!can) notice = day >= 7 ? "Every reward claimed!" : day == 0 ? "Win 6 levels to start" : "Come back tomorrow!";
  SetText(noticeText, notice);
  for (auto* b : {&btnClaim, &btnClaimX2, &btnClaimSkin}) SetInteractable(*b, can);
}

std::string DailyRewards::Grant(int day, bool doubled) {
  int coins = 0, hearts = 0;
  std::string notice;
  // Either the item is unlocked or coins is set to the fallback, never both. On day 1 doubled, for
  // example, an owned skin 5 turns into twice coinDailyIfUnlockSkin.
  auto skin = [&](int id, int fallback) {
    if (!GameConfig::IsUnlockedSkin(id)) {
      SkinCatalogue::GetSkin(id);
      notice = kSkinNotice;
    } else {
      coins = fallback;
    }
  };
  auto sword = [&](int id, int fallback) {
    if (!GameConfig::IsUnlockedWeapon(id)) {
      SkinCatalogue::GetWeapon(id);
      notice = kWeaponNotice;
    } else {
      coins = fallback;
    }
  };
  switch (day) {
    case 0: coins = GameConfig::DailyReward[0] * (doubled ? 2 : 1); break;
    case 1:
    case 4:
      if (!doubled) skin(DaySkin(day), GameConfig::coinDailyIfUnlockSkin);
      else skin(DaySkinX2(day), 2 * GameConfig::coinDailyIfUnlockSkin);
      break;
    case 2:
    case 5: sword(DaySword(day), doubled ? 2 * GameConfig::coinDailyIfUnlockSkin : GameConfig::coinDailyIfUnlockSkin); break;
    case 3: hearts = GameConfig::DailyReward[3] * (doubled ? 2 : 1); break;
    // This case changes the balances itself and leaves coins and hearts at 0, so the presenter
    // calls below are skipped. DailyReward holds its coins at index 6 and its hearts at index 7.
    case 6: {
      // The last day pays at once: skin 8, hearts and coins.
      int k = doubled ? 2 : 1;
      SkinCatalogue::GetSkin(8);
      GameConfig::SetHeart(GameConfig::Heart() + float(GameConfig::DailyReward[7] * k));
      GameConfig::SetGold(GameConfig::Gold() + float(GameConfig::DailyReward[6] * k));
      notice = "+ " + std::to_string(GameConfig::DailyReward[7] * k) + (doubled ? " LIVES \n+ " : " LIVES\n+ ") +
               std::to_string(GameConfig::DailyReward[6] * k) + " COINS";
      break;
    }
    default: return "";
  }
  if (coins > 0) Presenter()->ShowItemsUI(ItemType::Coin, 10, coins);
  if (hearts > 0) Presenter()->ShowItemsUI(ItemType::Heart, hearts, hearts);
  return notice;
}

void DailyRewards::Claim() {
  // A pending video request blocks the plain claim, so the same day cannot be paid both ways.
  if (claimed_ || gate_.busy() || !Claimable()) return;
  claimed_ = true;
  Sound("button");
  AfterGrant(Grant(GameConfig::Day(), false));
}

void DailyRewards::ClaimX2() {
  if (claimed_ || !Claimable()) return;
  // claimed_ stays false while the request runs, so if no reward comes back the plain claim is
  // still open. The conditions are tested again inside because the day may have been claimed or
  // the popup destroyed by then.
  gate_.Ask(RewardID::ClaimDailyX2, [life = vx::Ref<DailyRewards>(this)] {
    DailyRewards* d = life.Get();
    // One claim a day, whichever answer comes first.
    if (!d || d->claimed_ || !Claimable()) return;
    d->claimed_ = true;
    std::string notice = Grant(GameConfig::Day(), true);
    GameTool::EventDispatcher::PostEvent(EventID::UpdateShopSkin, d);
    d->AfterGrant(notice);
  });
  Sound("button");
}

// The old Day value is read first, since it picks the tile to mark as claimed. Saving the date and
// the next index comes before the events, so listeners read the new state; after day 6 the index
// becomes 7.
void DailyRewards::AfterGrant(const std::string& notice) {
  int day = GameConfig::Day();
  if (day >= 0 && size_t(day) < listDay.size())
    if (auto* tile = listDay[size_t(day)] ? listDay[size_t(day)]->GetComponent<DayOfReward>() : nullptr) tile->Show(0);
  GameConfig::SetFirstDay(Today());
  GameConfig::SetDay(day + 1);
  if (!notice.empty()) ToastMgr::Instance()->Show(notice);
  GameTool::EventDispatcher::PostEvent(EventID::UpdateCoin, this);
  GameTool::EventDispatcher::PostEvent(EventID::UpdateData, this);
  for (auto* b : {&btnClaim, &btnClaimX2, &btnClaimSkin}) SetInteractable(*b, false);
  CancelInvoke("ShowClaim");
  Invoke(1.2f, [this] { Close(); }, true);
}

void DailyRewards::Close() {
  gameObject().SetActive(false);
  if (MainMenuManager::Exists()) MainMenuManager::Instance()->SetHomeData();
}

void DayOfReward::Show(int state) {
  static const char* pictures[] = {"sprites/ui/icon_coin.svg",  "sprites/ui/icon_skin.svg",  "sprites/ui/icon_sword.svg",
                                   "sprites/ui/icon_heart.svg", "sprites/ui/icon_skin.svg",  "sprites/ui/icon_sword.svg",
                                   "sprites/ui/icon_gift.svg"};
  static const char* amounts[] = {"+ 4000", "SKIN", "SWORD", "+ 4", "SKIN", "SWORD", "+ 20000"};
  // The clamp keeps the index inside the two seven-entry tables.
  int i = std::clamp(idDay, 0, 6);
  vx::Transform& t = transform();
  if (vx::Transform* p = t.Find("Picture"))
    if (auto* img = p->gameObject().GetComponent<vx::UIImage>()) img->sprite = pictures[i];
  // These amounts are fixed texts, not read from GameConfig::DailyReward, so a change to the gifts
  // there has to be repeated in the table above.
  if (vx::Transform* a = t.Find("Amount"))
    if (auto* txt = a->gameObject().GetComponent<vx::UIText>()) txt->text = amounts[i];
  // State 2 hides both the claimed mark and the frame.
  if (vx::Transform* c = t.Find("Claimed")) c->gameObject().SetActive(state == 0);
  if (vx::Transform* f = t.Find("Frame")) f->gameObject().SetActive(state == 1);
}
