/*
 * Turns typed properties of the player's state into reads and writes on the current settings
 * store, each under a string key with its own default. Four macros generate the plain getter and
 * setter pairs; accessors that clamp, keep a maximum, raise an unlock or build a key from an index
 * are written by hand. The macro keys are strings at namespace scope, so code running during
 * another file's static initialisation must not call those accessors. The rescue skin list is the
 * exception: it lives in the engine's state, not in the store.
 */
#include "core/game_config.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/settings_store.h"

namespace {

// Looked up on each call and not kept, so an accessor follows whichever store is current at that
// moment.
vx::SettingsStore& Store() { return vx::SettingsStore::Current(); }

// Only an exact 1 is true, so a stray value never switches something on.
bool ReadBool(const std::string& key, bool defaultValue) { return Store().GetInt(key, defaultValue ? 1 : 0) == 1; }
// Stores exactly 1 or 0, the pair ReadBool expects; a stored 2 would read back as false even where
// the default is true.
void WriteBool(const std::string& key, bool v) { Store().SetInt(key, v ? 1 : 0); }

// Joins prefix and decimal index with no separator or padding: "Skin" and 3 give "Skin3". A prefix
// must not end in a digit, or two different pairs could share a key, as "A1" with 2 and "A" with
// 12 would.
std::string Keyed(const char* prefix, int index) { return prefix + std::to_string(index); }

}  // namespace

// One line per stored property: name, key, default. The key is a string made once at start, so
// a read or write in the middle of a level builds no key (the long ones would allocate).
#define GC_INT(Name, key, def)                                           \
  static const std::string gcKey##Name = key;                            \
  int GameConfig::Name() { return Store().GetInt(gcKey##Name, def); }    \
  void GameConfig::Set##Name(int v) { Store().SetInt(gcKey##Name, v); }
// The def text is pasted into the getter, so a default that is an expression is evaluated on each
// read, not once at start.
#define GC_FLOAT(Name, key, def)                                           \
  static const std::string gcKey##Name = key;                              \
  float GameConfig::Name() { return Store().GetFloat(gcKey##Name, def); }  \
  void GameConfig::Set##Name(float v) { Store().SetFloat(gcKey##Name, v); }
// The getter returns by value, so a caller's string does not change when the property is set
// later.
#define GC_STRING(Name, key, def)                                                \
  static const std::string gcKey##Name = key;                                    \
  std::string GameConfig::Name() { return Store().GetString(gcKey##Name, def); } \
  void GameConfig::Set##Name(const std::string& v) { Store().SetString(gcKey##Name, v); }
// Goes through ReadBool and WriteBool, so the flag is kept as an int and follows the exact 1 rule.
#define GC_BOOL(Name, key, def)                                    \
  static const std::string gcKey##Name = key;                      \
  bool GameConfig::Name() { return ReadBool(gcKey##Name, def); } \
  void GameConfig::Set##Name(bool v) { WriteBool(gcKey##Name, v); }

// Campaign progress.
GC_INT(CurrentLevel, "CurrentLevel", 1)
GC_INT(LastestLevel, "LastestLevel", 0)
GC_INT(CurrentLevelID, "CurrentLevelID", 1)
GC_STRING(CurrentScene, "CurrentScene", "Home")
GC_INT(NewSkinID, "NewSkinID", 0)
GC_INT(NewSwordID, "NewSwordID", 0)

int GameConfig::GetlevelUnlock() { return Store().GetInt("LevelUnlock", 0); }
// With 7 stored, passing 5 writes 7 again and passing 9 writes 9, so replaying an early level
// cannot take later ones away.
void GameConfig::SetLevelUnLock(int lvIndex) { Store().SetInt("LevelUnlock", std::max(lvIndex, GetlevelUnlock())); }

// Currency and power-ups. Gold is clamped on read: a bad write must not show a debt.
// std::max(0, x) with 0 first also turns a stored NaN into 0.
float GameConfig::Gold() { return std::max(0.f, Store().GetFloat("Gold", 0.f)); }
// Stores the value unclamped; only Gold() hides a negative. With -50 stored, adding 100 to what
// Gold() returns gives 100, not 50.
void GameConfig::SetGold(float v) { Store().SetFloat("Gold", v); }
// Unlike Gold, this and the next three properties return the stored number as it is, negative or
// not.
GC_FLOAT(Heart, "Heart", 1.f)
GC_FLOAT(MagnetTime, "MagnetTime", 0.f)
GC_INT(GoldPig, "GoldPig", 0)
GC_INT(AvailableKeys, "AvailableKeys", 0)

// Skins, weapons and pets.
GC_INT(SelectedSkin, "SelectedSkin", 0)
GC_INT(LastSelectedSkin, "LastSelectedSkin", 100)
GC_INT(SelectedWeapon, "SelectedWeapon", 0)
GC_INT(LastSelectedWeapon, "LastSelectedWeapon", 100)
GC_INT(RandomCount, "RandomCount", 0)
GC_BOOL(HasPetF, "HasPetF", false)
GC_BOOL(HasPetI, "HasPetI", false)

bool GameConfig::IsUnlockedSkin(int index) { return Store().GetInt(Keyed("Skin", index), 0) == 1; }
// Safe to repeat: a second unlock writes the same 1. The index is not checked against any skin
// list.
void GameConfig::UnlockSkin(int index) { Store().SetInt(Keyed("Skin", index), 1); }
// Writes 0 instead of removing the key; IsUnlockedSkin reads both the same way.
void GameConfig::LockSkin(int index) { Store().SetInt(Keyed("Skin", index), 0); }
// Weapons have their own prefix, so weapon 3 ("Weapon3") and skin 3 ("Skin3") unlock
// independently.
bool GameConfig::IsUnlockedWeapon(int index) { return Store().GetInt(Keyed("Weapon", index), 0) == 1; }
void GameConfig::UnlockWeapon(int index) { Store().SetInt(Keyed("Weapon", index), 1); }

// A key not yet written reads as 1, while a stored -1 reads as 0. HasPetF is a separate key, and
// neither changes the other.
int GameConfig::PetF() { return std::max(0, Store().GetInt("PetF", 1)); }
void GameConfig::SetPetF(int v) { Store().SetInt("PetF", v); }
int GameConfig::PetI() { return std::max(0, Store().GetInt("PetI", 1)); }
void GameConfig::SetPetI(int v) { Store().SetInt("PetI", v); }

// Settings.
GC_BOOL(UseMusic, "UseMusic", true)
GC_BOOL(UseSoundFX, "UseSoundFX", true)
GC_BOOL(UseVibrate, "UseVibrate", true)
GC_BOOL(ModeBlood, "ModeBlood", true)

// Daily, spin, lottery, offers and rating.
GC_INT(Day, "day", 0)
GC_INT(FirstDay, "FirstDay", 0)
GC_STRING(TimeSpin, "TimeSpin", "")
GC_FLOAT(StartAngleSpin, "StartAngleSpin", 0.f)
GC_INT(CountRewardLottery, "CountRewardLottery", 0)
GC_BOOL(FirstOpenFreeLottery, "FirstOpenFreeLottery", false)
GC_STRING(TimePackOffer, "TimePackOffer", "")
GC_BOOL(BuySpeacial, "BuySpeacial", false)
GC_BOOL(Rated, "Rated", false)
GC_BOOL(ShowFirstPopup, "ShowFirstPopup", false)
GC_BOOL(TutorialClickBtnSpin, "TutorialClickBtnSpin", false)
GC_BOOL(TutorialClickBtnGifts, "TutorialClickBtnGifts", false)
GC_FLOAT(CollectGold, "collectGold", 0.f)
GC_INT(NumberSpin, "NumberSpin", 0)
GC_STRING(DaySpin, "DaySpin", "0/0/0")
GC_STRING(SceneBeforeOpen, "SceneBeforeOpen", "")
GC_BOOL(TutorialClickBtnArena, "TutorialClickBtnArena", false)

// Word mode.
GC_INT(ChuoiOpened, "ChuoiOpened", 0)
GC_BOOL(OpenNewWord, "OpenNewWord", false)
GC_INT(KeyInWordOpened, "KeyInWordOpened", 0)
GC_STRING(CurrentLetterIngameCollected, "CurrentLetterIngameCollected", "")
GC_INT(CurrentIDWordIngame, "CurrentIDWordIngame", 0)

// Reruv Orire duel mode.
int GameConfig::StickClashCurrentLevel() { return Store().GetInt("StickClashCurrentLevel", 1); }
// The unlock only moves up: with 1 unlocked, setting 3 stores 3 in both keys, and going back to 2
// then leaves the unlock at 3.
void GameConfig::SetStickClashCurrentLevel(int v) {
  Store().SetInt("StickClashCurrentLevel", v);
  if (v > StickClashLevelUnlocked()) SetStickClashLevelUnlocked(v);
}
// Some defaults below come from the header's tables, so editing a table changes what a player
// without a stored value gets: character strength 5 (second entry), enemy strength 1 and upgrade
// 10 (first entries).
GC_INT(StickClashLevelUnlocked, "StickClashLevelUnlocked", 1)
GC_INT(StickClashCurrentStepOfLevel, "StickClashCurrentStepOfLevel", 1)
GC_INT(StickClashCharacterLevel, "StickClashCharacterLevel", 1)
GC_INT(StickClashCharacterCurrentEXP, "StickClashCharacterCurrentEXP", 1)
GC_INT(StickClashCharacterStrength, "StickClashCharacterStrength", dameCharacterGameLv1[1])
GC_INT(StickClashEnemyLevel, "StickClashEnemyLevel", 1)
GC_INT(StickClashEnemyStrength, "StickClashEnemyStrength", dameEnemyGameLv1[0])
GC_INT(StickClashBossSkinSelectedID, "StickClashBossSkinSelectedID", 1)
GC_INT(StickClashCreepSkinSelectedID, "StickClashCreepSkinSelectedID", 0)
GC_INT(StickClashCharacterCurrentDameUpgrade, "StickClashCharacterCurrentDameUpgrade",
       CharacterStrengthIncreaseLevelValue[0])
GC_INT(CurrentGoldEarnStep, "CurrentGoldEarnStep", 0)
GC_BOOL(TutorialAttack, "TutorialAttack", false)
GC_BOOL(TutorialUpgrade, "TutorialUpgrade", false)

// Arena and flood modes.
int GameConfig::ArenaCurrentLevel() { return Store().GetInt("ArenaCurrentLevel", 0); }
// The same rule as the duel mode, but the current level starts at 0 and the unlock at 1, so
// setting 1 leaves the unlock alone and setting 2 raises it to 2.
void GameConfig::SetArenaCurrentLevel(int v) {
  Store().SetInt("ArenaCurrentLevel", v);
  if (v > ArenaLevelUnlocked()) SetArenaLevelUnlocked(v);
}
GC_INT(ArenaLevelUnlocked, "ArenaLevelUnlocked", 1)
GC_INT(HintArena, "HintArena", 0)
GC_STRING(RankTsunami, "RankTsunami", "")
GC_INT(TotalPerfect, "TotalPerfect", 0)
GC_INT(TotalKill, "TotalKill", 0)
GC_INT(TotalDestroy, "TotalDestroy", 0)
GC_INT(TotalHighPower, "TotalHighPower", 0)

#undef GC_INT
#undef GC_FLOAT
#undef GC_STRING
#undef GC_BOOL

std::string GameConfig::KeyChestKey(int index) { return Keyed(kKeyChestPrefix, index); }
// This prefix also begins the two longer ones, yet the keys stay apart because a digit follows it
// here: "PersonalItem3" against "PersonalItemOpened3".
std::string GameConfig::PersonalItemKey(int index) { return Keyed(kKeyPersonalItemPrefix, index); }
std::string GameConfig::PersonalItemOpenedKey(int index) { return Keyed(kKeyPersonalItemOpenedPrefix, index); }
std::string GameConfig::PersonalItemValueKey(int index) { return Keyed(kKeyPersonalItemValuePrefix, index); }

namespace {
// A type of its own because the engine's state is requested by type; the initialiser supplies the
// list until something replaces it.
struct RescueSkins {
  std::vector<int> list{1, 12, 5, 2, 4, 9};
};
}  // namespace

// Hands out the list itself, so a change by one caller is seen by later ones and is not written to
// the settings store. It needs a current engine.
std::vector<int>& GameConfig::skinRescueDefaults() { return vx::Engine::Current().State<RescueSkins>().list; }
