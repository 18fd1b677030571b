/*
 * Answers which family a skin or sword belongs to and what the coin draw costs, and applies
 * ownership and trials, which are stored in GameConfig. A LastSelectedSkin or LastSelectedWeapon
 * of 100 means that no trial is running; another value is the item to wear again. Methods that
 * change what is worn post UpdateShopSkin after their writes, so listeners read the finished
 * state.
 */
#include "meta/skins/skin_catalogue.h"

#include <algorithm>

#include "core/event_dispatcher.h"
#include "core/game_config.h"
#include "services/api.h"

namespace {
void Changed() { GameTool::EventDispatcher::PostEvent(EventID::UpdateShopSkin, nullptr); }
}  // namespace

std::vector<int> SkinCatalogue::RescueSkins() {
  // The remote RescueSkinList, once applied, has already replaced the stored list.
  return GameConfig::skinRescueDefaults();
}

std::vector<int> SkinCatalogue::Members(SkinShopType type) {
  switch (type) {
    case SkinShopType::Premium: return GameConfig::skinPremiumDefaults;
    case SkinShopType::Rescue: return RescueSkins();
    case SkinShopType::Coin: return GameConfig::skinCoinDefaults;
    case SkinShopType::Sword: return GameConfig::skinWeaponDefaults;
  }
  return {};
}

bool SkinCatalogue::IsIn(SkinShopType type, int id) {
  auto m = Members(type);
  return std::find(m.begin(), m.end(), id) != m.end();
}

// The two lists run in parallel: the skin at index 2 is freed by the level at index 2. A skin past
// the end of the level list gets 0, the same as one that is no rescue skin.
int SkinCatalogue::RescueLevel(int skin) {
  auto list = RescueSkins();
  for (size_t i = 0; i < list.size() && i < GameConfig::skinRescueLv.size(); ++i)
    if (list[i] == skin) return GameConfig::skinRescueLv[i];
  return 0;
}

// Premium is tested first, so a skin listed in both families counts as premium.
SkinShopType SkinCatalogue::FamilyOf(int skin) {
  if (IsIn(SkinShopType::Premium, skin)) return SkinShopType::Premium;
  if (IsIn(SkinShopType::Rescue, skin)) return SkinShopType::Rescue;
  return SkinShopType::Coin;
}

// On the built-in list a count of 0 costs 20000, 2 costs 40000, and 9 is held at the last entry,
// 80000. An empty remote list is passed over, which also keeps size() - 1 from wrapping round.
int SkinCatalogue::DrawPrice() {
  static const std::vector<int> builtIn{20000, 30000, 40000, 50000, 60000, 70000, 80000};
  const std::vector<int>& list = API::Exists() && !API::Instance()->gameRemote.RandomCostList.empty()
                                     ? API::Instance()->gameRemote.RandomCostList
                                     : builtIn;
  // Past the end of a short list the last price holds.
  size_t i = size_t(std::max(0, GameConfig::RandomCount()));
  return list[std::min(i, list.size() - 1)];
}

std::vector<int> SkinCatalogue::UnownedCoinSkins() {
  std::vector<int> out;
  for (int s : GameConfig::skinCoinDefaults)
    if (!GameConfig::IsUnlockedSkin(s)) out.push_back(s);
  return out;
}

bool SkinCatalogue::RescueDot() {
  int unlocked = GameConfig::GetlevelUnlock();
  for (int s : RescueSkins())
    if (!GameConfig::IsUnlockedSkin(s) && RescueLevel(s) > 0 && unlocked >= RescueLevel(s)) return true;
  return false;
}

bool SkinCatalogue::CoinDot() { return !UnownedCoinSkins().empty() && GameConfig::Gold() >= float(DrawPrice()); }

// With skin 3 owned, trying 5 and then 7 still remembers 3, because only the first trial finds the
// marker at 100.
void SkinCatalogue::TrySkin(int skin) {
  int worn = GameConfig::SelectedSkin();
  // A trial on top of a trial keeps the first owned skin to go back to.
  if (GameConfig::LastSelectedSkin() == 100) GameConfig::SetLastSelectedSkin(GameConfig::IsUnlockedSkin(worn) ? worn : 0);
  GameConfig::SetSelectedSkin(skin);
  Changed();
}

void SkinCatalogue::TryWeapon(int weapon) {
  int worn = GameConfig::SelectedWeapon();
  if (GameConfig::LastSelectedWeapon() == 100)
    GameConfig::SetLastSelectedWeapon(GameConfig::IsUnlockedWeapon(worn) ? worn : 0);
  GameConfig::SetSelectedWeapon(weapon);
  Changed();
}

// Skin and weapon trials end independently. A repeated call finds both markers at 100, changes
// nothing and posts no event.
void SkinCatalogue::EndTrials() {
  bool changed = false;
  if (GameConfig::LastSelectedSkin() != 100) {
    GameConfig::SetSelectedSkin(GameConfig::LastSelectedSkin());
    GameConfig::SetLastSelectedSkin(100);
    changed = true;
  }
  if (GameConfig::LastSelectedWeapon() != 100) {
    GameConfig::SetSelectedWeapon(GameConfig::LastSelectedWeapon());
    GameConfig::SetLastSelectedWeapon(100);
    changed = true;
  }
  if (changed) Changed();
}

void SkinCatalogue::GetSkin(int skin) {
  GameConfig::UnlockSkin(skin);
  GameConfig::SetSelectedSkin(skin);
  // Owned now: no trial to end on this one.
  GameConfig::SetLastSelectedSkin(100);
  Changed();
}

void SkinCatalogue::GetWeapon(int weapon) {
  GameConfig::UnlockWeapon(weapon);
  GameConfig::SetSelectedWeapon(weapon);
  GameConfig::SetLastSelectedWeapon(100);
  Changed();
}
