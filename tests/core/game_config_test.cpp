/*
 * Checks the saved game settings against the raw content of the settings store. Tables pair each
 * getter and setter with the key and default they should use, and one loop per value type tests
 * both directions: what the setter writes and what the getter reads back after a direct write. The
 * other tests cover rules on top of plain storage, such as unlock levels that only rise, balances
 * that never read below zero, and keys built from an index. GameConfig works on whichever store
 * was installed last, so installing a new one resets everything it reports.
 */
#include "core/game_config.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "platform/settings_store.h"
#include "support/test_world.h"

namespace {

// Looks the store up on every call, because the tests swap it with Install and a kept reference
// would miss the change.
vx::SettingsStore& Store() { return vx::SettingsStore::Current(); }

// Every test starts on a fresh install: a new engine brings an empty in-memory store.
class GameConfigTest : public ::testing::Test {
 protected:
  vxtest::TestWorld world;
};

// The keys are typed here a second time on purpose: a typo on either side shows up as a
// property that reads or writes the wrong key.
template <typename T>
struct Property {
  const char* name;
  const char* key;
  // Expected from a getter when the store has no such key; the int test also derives its sample
  // values from it.
  T defaultValue;
  std::function<T()> get;
  std::function<void(T)> set;
};

// Builds a row from one name: #Name gives the label, and Name and Set##Name the accessors, so
// PROP(int, Day, "day", 0) calls Day() and SetDay() but expects the key "day". Accessors must
// follow that naming; those of LevelUnlock do not, so its row is written out in full.
#define PROP(T, Name, key, def) \
  Property<T> { #Name, key, def, [] { return GameConfig::Name(); }, [](T v) { GameConfig::Set##Name(v); } }

// Filling the tables before main touches no store, as the accessors sit in lambdas that run only
// when a test calls them.
const std::vector<Property<int>> kIntProperties = {
    PROP(int, CurrentLevel, "CurrentLevel", 1),
    {"LevelUnlock", "LevelUnlock", 0, [] { return GameConfig::GetlevelUnlock(); },
     [](int v) { GameConfig::SetLevelUnLock(v); }},
    PROP(int, LastestLevel, "LastestLevel", 0),
    PROP(int, CurrentLevelID, "CurrentLevelID", 1),
    PROP(int, NewSkinID, "NewSkinID", 0),
    PROP(int, NewSwordID, "NewSwordID", 0),
    PROP(int, GoldPig, "GoldPig", 0),
    PROP(int, AvailableKeys, "AvailableKeys", 0),
    PROP(int, SelectedSkin, "SelectedSkin", 0),
    PROP(int, LastSelectedSkin, "LastSelectedSkin", 100),
    PROP(int, SelectedWeapon, "SelectedWeapon", 0),
    PROP(int, LastSelectedWeapon, "LastSelectedWeapon", 100),
    PROP(int, RandomCount, "RandomCount", 0),
    PROP(int, PetF, "PetF", 1),
    PROP(int, PetI, "PetI", 1),
    PROP(int, Day, "day", 0),
    PROP(int, FirstDay, "FirstDay", 0),
    PROP(int, CountRewardLottery, "CountRewardLottery", 0),
    PROP(int, NumberSpin, "NumberSpin", 0),
    PROP(int, ChuoiOpened, "ChuoiOpened", 0),
    PROP(int, KeyInWordOpened, "KeyInWordOpened", 0),
    PROP(int, CurrentIDWordIngame, "CurrentIDWordIngame", 0),
    PROP(int, StickClashCurrentLevel, "StickClashCurrentLevel", 1),
    PROP(int, StickClashLevelUnlocked, "StickClashLevelUnlocked", 1),
    PROP(int, StickClashCurrentStepOfLevel, "StickClashCurrentStepOfLevel", 1),
    PROP(int, StickClashCharacterLevel, "StickClashCharacterLevel", 1),
    PROP(int, StickClashCharacterCurrentEXP, "StickClashCharacterCurrentEXP", 1),
    PROP(int, StickClashCharacterStrength, "StickClashCharacterStrength", 5),
    PROP(int, StickClashEnemyLevel, "StickClashEnemyLevel", 1),
    PROP(int, StickClashEnemyStrength, "StickClashEnemyStrength", 1),
    PROP(int, StickClashBossSkinSelectedID, "StickClashBossSkinSelectedID", 1),
    PROP(int, StickClashCreepSkinSelectedID, "StickClashCreepSkinSelectedID", 0),
    PROP(int, StickClashCharacterCurrentDameUpgrade, "StickClashCharacterCurrentDameUpgrade", 10),
    PROP(int, CurrentGoldEarnStep, "CurrentGoldEarnStep", 0),
    PROP(int, ArenaCurrentLevel, "ArenaCurrentLevel", 0),
    PROP(int, ArenaLevelUnlocked, "ArenaLevelUnlocked", 1),
    PROP(int, HintArena, "HintArena", 0),
    PROP(int, TotalPerfect, "TotalPerfect", 0),
    PROP(int, TotalKill, "TotalKill", 0),
    PROP(int, TotalDestroy, "TotalDestroy", 0),
    PROP(int, TotalHighPower, "TotalHighPower", 0),
};

// Gold is floored at 0 on reading, so sample values for this table have to be positive to come
// back unchanged.
const std::vector<Property<float>> kFloatProperties = {
    PROP(float, Gold, "Gold", 0.f),
    PROP(float, Heart, "Heart", 1.f),
    PROP(float, MagnetTime, "MagnetTime", 0.f),
    PROP(float, StartAngleSpin, "StartAngleSpin", 0.f),
    PROP(float, CollectGold, "collectGold", 0.f),
};

const std::vector<Property<std::string>> kStringProperties = {
    PROP(std::string, CurrentScene, "CurrentScene", "Home"),
    PROP(std::string, TimeSpin, "TimeSpin", ""),
    PROP(std::string, TimePackOffer, "TimePackOffer", ""),
    PROP(std::string, CurrentLetterIngameCollected, "CurrentLetterIngameCollected", ""),
    PROP(std::string, DaySpin, "DaySpin", "0/0/0"),
    PROP(std::string, SceneBeforeOpen, "SceneBeforeOpen", ""),
    PROP(std::string, RankTsunami, "RankTsunami", ""),
};

const std::vector<Property<bool>> kBoolProperties = {
    PROP(bool, HasPetF, "HasPetF", false),
    PROP(bool, HasPetI, "HasPetI", false),
    PROP(bool, UseMusic, "UseMusic", true),
    PROP(bool, UseSoundFX, "UseSoundFX", true),
    PROP(bool, UseVibrate, "UseVibrate", true),
    PROP(bool, ModeBlood, "ModeBlood", true),
    PROP(bool, FirstOpenFreeLottery, "FirstOpenFreeLottery", false),
    PROP(bool, BuySpeacial, "BuySpeacial", false),
    PROP(bool, Rated, "Rated", false),
    PROP(bool, ShowFirstPopup, "ShowFirstPopup", false),
    PROP(bool, TutorialClickBtnSpin, "TutorialClickBtnSpin", false),
    PROP(bool, TutorialClickBtnGifts, "TutorialClickBtnGifts", false),
    PROP(bool, TutorialClickBtnArena, "TutorialClickBtnArena", false),
    PROP(bool, OpenNewWord, "OpenNewWord", false),
    PROP(bool, TutorialAttack, "TutorialAttack", false),
    PROP(bool, TutorialUpgrade, "TutorialUpgrade", false),
};

#undef PROP

TEST_F(GameConfigTest, IntPropertiesUseTheirKeyTypeAndDefault) {
  for (const auto& p : kIntProperties) {
    SCOPED_TRACE(p.name);
    // Each row gets an empty store; otherwise the emptiness check below would fail on the previous
    // row's write.
    vx::SettingsStore::Install(vx::SettingsStore::InMemory());
    EXPECT_EQ(p.get(), p.defaultValue) << "default on a fresh store";
    EXPECT_TRUE(Store().All().empty()) << "reading writes nothing";
    // The offset keeps the value away from the default, 100 giving 137, and above it, so the
    // LevelUnlock setter accepts it and the floor at 0 for PetF and PetI leaves it alone.
    p.set(p.defaultValue + 37);
    auto all = Store().All();
    // Only this key is looked for, as some setters can write a second one: StickClashCurrentLevel
    // going to 38 also raises its unlock level. A failed ASSERT leaves the test function, so later
    // rows are not checked.
    ASSERT_TRUE(all.count(p.key)) << "setter writes key " << p.key;
    ASSERT_TRUE(std::holds_alternative<int>(all.at(p.key))) << "stored as int";
    EXPECT_EQ(std::get<int>(all.at(p.key)), p.defaultValue + 37);
    // Writes past the setter with a lower number, which the LevelUnlock setter would refuse, so
    // the getter has to take it from the store and not from a remembered value.
    Store().SetInt(p.key, p.defaultValue + 5);
    EXPECT_EQ(p.get(), p.defaultValue + 5) << "getter reads key " << p.key << " at every call";
  }
}

TEST_F(GameConfigTest, FloatPropertiesUseTheirKeyTypeAndDefault) {
  for (const auto& p : kFloatProperties) {
    SCOPED_TRACE(p.name);
    vx::SettingsStore::Install(vx::SettingsStore::InMemory());
    EXPECT_EQ(p.get(), p.defaultValue);
    // 12.5 and 3.25 are exact in binary, so plain equality is enough.
    p.set(12.5f);
    auto all = Store().All();
    ASSERT_TRUE(all.count(p.key)) << "setter writes key " << p.key;
    ASSERT_TRUE(std::holds_alternative<float>(all.at(p.key))) << "stored as float";
    EXPECT_EQ(std::get<float>(all.at(p.key)), 12.5f);
    Store().SetFloat(p.key, 3.25f);
    EXPECT_EQ(p.get(), 3.25f);
    // The type counts as well as the key: 99 stored as an int gives the default back and is not
    // converted.
    Store().SetInt(p.key, 99);
    EXPECT_EQ(p.get(), p.defaultValue) << "an int under a float key is not read as the value";
  }
}

TEST_F(GameConfigTest, StringPropertiesUseTheirKeyTypeAndDefault) {
  for (const auto& p : kStringProperties) {
    SCOPED_TRACE(p.name);
    vx::SettingsStore::Install(vx::SettingsStore::InMemory());
    EXPECT_EQ(p.get(), p.defaultValue);
    p.set("written");
    auto all = Store().All();
    ASSERT_TRUE(all.count(p.key)) << "setter writes key " << p.key;
    ASSERT_TRUE(std::holds_alternative<std::string>(all.at(p.key))) << "stored as string";
    EXPECT_EQ(std::get<std::string>(all.at(p.key)), "written");
    Store().SetString(p.key, "direct");
    EXPECT_EQ(p.get(), "direct");
  }
}

TEST_F(GameConfigTest, BoolPropertiesStoreZeroOrOneAndReadOnlyExactOne) {
  for (const auto& p : kBoolProperties) {
    SCOPED_TRACE(p.name);
    vx::SettingsStore::Install(vx::SettingsStore::InMemory());
    EXPECT_EQ(p.get(), p.defaultValue);
    p.set(true);
    ASSERT_TRUE(Store().HasKey(p.key)) << "setter writes key " << p.key;
    // The fallback of -1 separates a stored 0 or 1 from a key that is missing.
    EXPECT_EQ(Store().GetInt(p.key, -1), 1);
    p.set(false);
    EXPECT_EQ(Store().GetInt(p.key, -1), 0);
    Store().SetInt(p.key, 1);
    EXPECT_TRUE(p.get()) << "getter reads key " << p.key;
    // UseMusic defaults to true, yet a stored 2 reads as false: the default applies only to a
    // missing key.
    for (int stray : {2, -1, 100}) {
      Store().SetInt(p.key, stray);
      EXPECT_FALSE(p.get()) << "stored " << stray;
    }
  }
}

TEST_F(GameConfigTest, FreshInstall) {
  EXPECT_EQ(GameConfig::CurrentLevel(), 1);
  EXPECT_EQ(GameConfig::Heart(), 1.f);
  EXPECT_EQ(GameConfig::Gold(), 0.f);
  EXPECT_TRUE(GameConfig::UseMusic());
  EXPECT_TRUE(GameConfig::UseSoundFX());
  EXPECT_TRUE(GameConfig::UseVibrate());
  EXPECT_TRUE(GameConfig::ModeBlood());
  EXPECT_EQ(GameConfig::LastSelectedSkin(), 100);
  // These three defaults must equal entries in the game's tables: 5, 1 and 10 in the rows above. A
  // change to one of those entries needs the same change in the default.
  EXPECT_EQ(GameConfig::StickClashCharacterStrength(), GameConfig::dameCharacterGameLv1[1]);
  EXPECT_EQ(GameConfig::StickClashEnemyStrength(), GameConfig::dameEnemyGameLv1[0]);
  EXPECT_EQ(GameConfig::StickClashCharacterCurrentDameUpgrade(), GameConfig::CharacterStrengthIncreaseLevelValue[0]);
  EXPECT_TRUE(Store().All().empty());
}

TEST_F(GameConfigTest, LevelUnlockNeverGoesDown) {
  GameConfig::SetLevelUnLock(7);
  // 3 is below the stored 7 and is ignored; 8 is above it and is taken.
  GameConfig::SetLevelUnLock(3);
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 7);
  GameConfig::SetLevelUnLock(8);
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 8);
}

// Duel and arena: the current level drags the unlock up, never down.
struct RaiseCase {
  const char* name;
  std::function<void(int)> setCurrent;
  std::function<int()> current;
  std::function<void(int)> setUnlocked;
  std::function<int()> unlocked;
};

TEST_F(GameConfigTest, CurrentLevelRaisesTheUnlockInDuelAndArena) {
  const RaiseCase cases[] = {
      {"StickClash", GameConfig::SetStickClashCurrentLevel, GameConfig::StickClashCurrentLevel,
       GameConfig::SetStickClashLevelUnlocked, GameConfig::StickClashLevelUnlocked},
      {"Arena", GameConfig::SetArenaCurrentLevel, GameConfig::ArenaCurrentLevel, GameConfig::SetArenaLevelUnlocked,
       GameConfig::ArenaLevelUnlocked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vx::SettingsStore::Install(vx::SettingsStore::InMemory());
    c.setUnlocked(2);
    // 4 is above the unlock of 2 and pulls it up to 4. Going back to 1 changes only the current
    // level, so returning to an earlier level locks nothing.
    c.setCurrent(4);
    EXPECT_EQ(c.current(), 4);
    EXPECT_EQ(c.unlocked(), 4);
    c.setCurrent(1);
    EXPECT_EQ(c.current(), 1);
    EXPECT_EQ(c.unlocked(), 4);
    c.setCurrent(4);  // equal: nothing to raise
    EXPECT_EQ(c.unlocked(), 4);
  }
}

TEST_F(GameConfigTest, ArenaStartingLevelAtTheDefaultUnlockKeepsIt) {
  // Arena starts with current level 0 and unlock 1, so level 1 only equals the default unlock and
  // level 0 is below it; neither may change what is read.
  GameConfig::SetArenaCurrentLevel(1);
  EXPECT_EQ(GameConfig::ArenaLevelUnlocked(), 1);
  GameConfig::SetArenaCurrentLevel(0);
  EXPECT_EQ(GameConfig::ArenaLevelUnlocked(), 1);
}

TEST_F(GameConfigTest, NegativeBalancesReadAsZero) {
  Store().SetFloat("Gold", -50.f);
  EXPECT_EQ(GameConfig::Gold(), 0.f);
  // NaN fails every ordered comparison, so a plain test for less than zero would let it through;
  // it has to read as 0 too.
  Store().SetFloat("Gold", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(GameConfig::Gold(), 0.f);
  GameConfig::SetGold(-1.f);
  EXPECT_EQ(Store().GetFloat("Gold", 9.f), -1.f) << "writes are not altered, only reads";
  EXPECT_EQ(GameConfig::Gold(), 0.f);
  // The int counters follow the same floor: -3 and -8 both read as 0.
  GameConfig::SetPetF(-3);
  GameConfig::SetPetI(-8);
  EXPECT_EQ(GameConfig::PetF(), 0);
  EXPECT_EQ(GameConfig::PetI(), 0);
  GameConfig::SetGold(250.f);
  EXPECT_EQ(GameConfig::Gold(), 250.f);
}

// Per-index operations: the prefix immediately followed by the number.
struct KeyedCase {
  const char* name;
  const char* prefix;
  std::function<bool(int)> isUnlocked;
  std::function<void(int)> unlock;
};

TEST_F(GameConfigTest, SkinAndWeaponOwnershipIsKeyedByIndex) {
  const KeyedCase cases[] = {
      {"Skin", "Skin", GameConfig::IsUnlockedSkin, GameConfig::UnlockSkin},
      {"Weapon", "Weapon", GameConfig::IsUnlockedWeapon, GameConfig::UnlockWeapon},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vx::SettingsStore::Install(vx::SettingsStore::InMemory());
    EXPECT_FALSE(c.isUnlocked(3));
    c.unlock(3);
    // The key is the prefix with the index in decimal, Skin3 in the first case; -1 would mean that
    // nothing was written.
    EXPECT_EQ(Store().GetInt(std::string(c.prefix) + "3", -1), 1);
    EXPECT_TRUE(c.isUnlocked(3));
    EXPECT_FALSE(c.isUnlocked(13)) << "index 3 does not leak to 13";
    EXPECT_FALSE(c.isUnlocked(30));
    Store().SetInt(std::string(c.prefix) + "12", 1);
    EXPECT_TRUE(c.isUnlocked(12));
    Store().SetInt(std::string(c.prefix) + "12", 2);
    EXPECT_FALSE(c.isUnlocked(12)) << "only an exact 1 owns it";
  }
  GameConfig::UnlockSkin(5);
  // Locking writes 0 and keeps the key; a removed key would show up as -1 below.
  GameConfig::LockSkin(5);
  EXPECT_EQ(Store().GetInt("Skin5", -1), 0);
  EXPECT_FALSE(GameConfig::IsUnlockedSkin(5));
}

TEST_F(GameConfigTest, DirectKeysAndPrefixHelpers) {
  // Saved data is found only by these exact strings, so renaming one would leave existing values
  // unread. STREQ is needed because the constants are C strings and plain equality would compare
  // pointers.
  EXPECT_STREQ(GameConfig::kKeyFirstOpen, "first_open");
  EXPECT_STREQ(GameConfig::kKeyWin, "win");
  EXPECT_STREQ(GameConfig::kKeyLoadedGame, "LoadedGame");
  EXPECT_STREQ(GameConfig::kKeyGetFreeHeart, "GetFreeHeart");
  EXPECT_STREQ(GameConfig::kKeyGetFreeMagnet, "GetFreeMagnet");
  EXPECT_STREQ(GameConfig::kKeyIsMute, "IsMute");
  EXPECT_STREQ(GameConfig::kKeyMusicVolume, "Music Volume");
  EXPECT_STREQ(GameConfig::kKeySfxVolume, "SFX Volume");
  EXPECT_STREQ(GameConfig::kKeyLanguage, "Language");
  EXPECT_STREQ(GameConfig::kKeyTutorial, "tutorial");
  EXPECT_STREQ(GameConfig::kKeyTutorialPet, "tutorialPet");
  EXPECT_STREQ(GameConfig::kKeyHasTutCard, "HasTutCard");
  EXPECT_STREQ(GameConfig::kKeyArenaPlayed, "ArenaPlayed");
  EXPECT_STREQ(GameConfig::kKeyFirstOpenMoreGame, "FirstOpenMoreGame");
  EXPECT_STREQ(GameConfig::kKeyMaxStage, "max_stage");
  EXPECT_EQ(GameConfig::KeyChestKey(2), "KeyChest2");
  EXPECT_EQ(GameConfig::PersonalItemKey(10), "PersonalItem10");
  EXPECT_EQ(GameConfig::PersonalItemOpenedKey(0), "PersonalItemOpened0");
  EXPECT_EQ(GameConfig::PersonalItemValueKey(7), "PersonalItemValue7");
  EXPECT_EQ(GameConfig::kDefaultMusicVolume, 1.f);
  EXPECT_EQ(GameConfig::kDefaultSfxVolume, 1.f);
  EXPECT_STREQ(GameConfig::kDefaultLanguage, "English");
  EXPECT_EQ(GameConfig::kDefaultTutorial, 1);
}

TEST_F(GameConfigTest, ReadsWhicheverStoreIsCurrentWithoutCaching) {
  GameConfig::SetGold(100.f);
  EXPECT_EQ(GameConfig::Gold(), 100.f);
  // The 100 stays behind in the replaced store; a cached value would show here as 100 instead of
  // 0.
  vx::SettingsStore::Install(vx::SettingsStore::InMemory());
  EXPECT_EQ(GameConfig::Gold(), 0.f);
}

TEST_F(GameConfigTest, ProgressSurvivesARestartOnTheSqliteStore) {
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and tmpl then
  // holds the real directory name.
  std::string tmpl = (std::filesystem::temp_directory_path() / "vexlor-config-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  vx::SettingsStore::Install(vx::SettingsStore::OpenSqlite(tmpl));
  GameConfig::SetLevelUnLock(12);
  GameConfig::SetGold(1234.5f);
  GameConfig::SetCurrentScene("Level_13");
  GameConfig::SetUseMusic(false);
  GameConfig::UnlockSkin(14);
  vx::SettingsStore::Install(vx::SettingsStore::InMemory());  // closes the file
  // Opens the same directory afresh, so the values below can come only from disk.
  vx::SettingsStore::Install(vx::SettingsStore::OpenSqlite(tmpl));
  EXPECT_EQ(GameConfig::GetlevelUnlock(), 12);
  EXPECT_EQ(GameConfig::Gold(), 1234.5f);
  EXPECT_EQ(GameConfig::CurrentScene(), "Level_13");
  EXPECT_FALSE(GameConfig::UseMusic());
  EXPECT_TRUE(GameConfig::IsUnlockedSkin(14));
  // Lets go of the database before its directory is deleted.
  vx::SettingsStore::Install(vx::SettingsStore::InMemory());
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
}

}  // namespace
