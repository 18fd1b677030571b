// The skin catalogue: the four families, the rescue skins with the levels that free them, the
// coin draw's price, and trials (wearing an item for the next level only).
#pragma once
#include <vector>

enum class SkinShopType : int { Premium = 0, Rescue = 1, Coin = 2, Sword = 3 };

class SkinCatalogue {
 public:
  // The members of a family, in shop order (swords are sword numbers).
  static std::vector<int> Members(SkinShopType type);
  // The rescue skins: the remote list once applied and at least 5 long, else the built-in one.
  static std::vector<int> RescueSkins();
  // The level that frees a rescue skin; 0 when it is not one.
  static int RescueLevel(int skin);
  static bool IsIn(SkinShopType type, int id);
  // The family a skin is shown under (premium, rescue or coin; coin for the rest).
  static SkinShopType FamilyOf(int skin);
  // The coin draw's current price.
  static int DrawPrice();
  // Coin skins not yet owned.
  static std::vector<int> UnownedCoinSkins();
  // The rescue dot: some rescue skin is unowned and its level reached.
  static bool RescueDot();
  // The coin dot: some coin skin is unowned and the coins reach the draw price.
  static bool CoinDot();

  // Trials: the worn item is remembered (itself if owned, else 0) and the tried one worn.
  static void TrySkin(int skin);
  static void TryWeapon(int weapon);
  // Ends a running trial: the remembered items are worn again.
  static void EndTrials();
  // Owns and wears.
  static void GetSkin(int skin);
  static void GetWeapon(int weapon);
};
