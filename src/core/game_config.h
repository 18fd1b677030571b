// The player's stored state as typed properties, plus the fixed tuning constants.
// Every getter reads the settings store and every setter writes it at once: no cache, so a
// value set anywhere is seen everywhere, and nothing needs saving.
#pragma once
#include <string>
#include <vector>

#include "platform/math.h"

class GameConfig {
 public:
  GameConfig() = delete;

  // --- Campaign progress ---
  static int CurrentLevel();
  static void SetCurrentLevel(int v);
  // Highest level completed; the setter keeps the larger of the new and the stored value.
  static int GetlevelUnlock();
  static void SetLevelUnLock(int lvIndex);
  static int LastestLevel();
  static void SetLastestLevel(int v);
  static int CurrentLevelID();
  static void SetCurrentLevelID(int v);
  static std::string CurrentScene();
  static void SetCurrentScene(const std::string& v);
  static int NewSkinID();
  static void SetNewSkinID(int v);
  static int NewSwordID();
  static void SetNewSwordID(int v);

  // --- Currency and power-ups ---
  static float Gold();  // never below 0
  static void SetGold(float v);
  static float Heart();
  static void SetHeart(float v);
  static float MagnetTime();
  static void SetMagnetTime(float v);
  static int GoldPig();
  static void SetGoldPig(int v);
  static int AvailableKeys();
  static void SetAvailableKeys(int v);

  // --- Skins, weapons and pets ---
  static int SelectedSkin();
  static void SetSelectedSkin(int v);
  static int LastSelectedSkin();  // 100 = none
  static void SetLastSelectedSkin(int v);
  static bool IsUnlockedSkin(int index);
  static void UnlockSkin(int index);
  static void LockSkin(int index);
  static int SelectedWeapon();  // -1 draws no sword
  static void SetSelectedWeapon(int v);
  static int LastSelectedWeapon();  // 100 = none
  static void SetLastSelectedWeapon(int v);
  static bool IsUnlockedWeapon(int index);
  static void UnlockWeapon(int index);
  static int RandomCount();
  static void SetRandomCount(int v);
  static int PetF();  // never below 0
  static void SetPetF(int v);
  static int PetI();  // never below 0
  static void SetPetI(int v);
  static bool HasPetF();
  static void SetHasPetF(bool v);
  static bool HasPetI();
  static void SetHasPetI(bool v);

  // --- Settings ---
  static bool UseMusic();
  static void SetUseMusic(bool v);
  static bool UseSoundFX();
  static void SetUseSoundFX(bool v);
  static bool UseVibrate();
  static void SetUseVibrate(bool v);
  static bool ModeBlood();  // true paints blood in greenBloodColor
  static void SetModeBlood(bool v);

  // --- Daily, spin, lottery, offers and rating ---
  static int Day();
  static void SetDay(int v);
  static int FirstDay();
  static void SetFirstDay(int v);
  static std::string TimeSpin();
  static void SetTimeSpin(const std::string& v);
  static float StartAngleSpin();
  static void SetStartAngleSpin(float v);
  static int CountRewardLottery();
  static void SetCountRewardLottery(int v);
  static bool FirstOpenFreeLottery();
  static void SetFirstOpenFreeLottery(bool v);
  static std::string TimePackOffer();
  static void SetTimePackOffer(const std::string& v);
  static bool BuySpeacial();
  static void SetBuySpeacial(bool v);
  static bool Rated();
  static void SetRated(bool v);
  static bool ShowFirstPopup();
  static void SetShowFirstPopup(bool v);
  static bool TutorialClickBtnSpin();
  static void SetTutorialClickBtnSpin(bool v);
  static bool TutorialClickBtnGifts();
  static void SetTutorialClickBtnGifts(bool v);
  static float CollectGold();
  static void SetCollectGold(float v);
  static int NumberSpin();
  static void SetNumberSpin(int v);
  static std::string DaySpin();
  static void SetDaySpin(const std::string& v);
  static std::string SceneBeforeOpen();
  static void SetSceneBeforeOpen(const std::string& v);
  static bool TutorialClickBtnArena();
  static void SetTutorialClickBtnArena(bool v);

  // --- Word mode ---
  static int ChuoiOpened();
  static void SetChuoiOpened(int v);
  static bool OpenNewWord();
  static void SetOpenNewWord(bool v);
  static int KeyInWordOpened();
  static void SetKeyInWordOpened(int v);
  static std::string CurrentLetterIngameCollected();
  static void SetCurrentLetterIngameCollected(const std::string& v);
  static int CurrentIDWordIngame();
  static void SetCurrentIDWordIngame(int v);

  // --- Reruv Orire duel mode ---
  // Writing a level above StickClashLevelUnlocked raises the unlock with it.
  static int StickClashCurrentLevel();
  static void SetStickClashCurrentLevel(int v);
  static int StickClashLevelUnlocked();
  static void SetStickClashLevelUnlocked(int v);
  static int StickClashCurrentStepOfLevel();
  static void SetStickClashCurrentStepOfLevel(int v);
  static int StickClashCharacterLevel();
  static void SetStickClashCharacterLevel(int v);
  static int StickClashCharacterCurrentEXP();
  static void SetStickClashCharacterCurrentEXP(int v);
  static int StickClashCharacterStrength();
  static void SetStickClashCharacterStrength(int v);
  static int StickClashEnemyLevel();
  static void SetStickClashEnemyLevel(int v);
  static int StickClashEnemyStrength();
  static void SetStickClashEnemyStrength(int v);
  static int StickClashBossSkinSelectedID();
  static void SetStickClashBossSkinSelectedID(int v);
  static int StickClashCreepSkinSelectedID();
  static void SetStickClashCreepSkinSelectedID(int v);
  static int StickClashCharacterCurrentDameUpgrade();
  static void SetStickClashCharacterCurrentDameUpgrade(int v);
  static int CurrentGoldEarnStep();
  static void SetCurrentGoldEarnStep(int v);
  static bool TutorialAttack();
  static void SetTutorialAttack(bool v);
  static bool TutorialUpgrade();
  static void SetTutorialUpgrade(bool v);

  // --- Arena and flood modes ---
  // Writing a level above ArenaLevelUnlocked raises the unlock with it.
  static int ArenaCurrentLevel();
  static void SetArenaCurrentLevel(int v);
  static int ArenaLevelUnlocked();
  static void SetArenaLevelUnlocked(int v);
  static int HintArena();
  static void SetHintArena(int v);
  static std::string RankTsunami();
  static void SetRankTsunami(const std::string& v);
  static int TotalPerfect();
  static void SetTotalPerfect(int v);
  static int TotalKill();
  static void SetTotalKill(int v);
  static int TotalDestroy();
  static void SetTotalDestroy(int v);
  static int TotalHighPower();
  static void SetTotalHighPower(int v);

  // --- Keys that other components read and write directly, so nobody retypes them ---
  static constexpr const char* kKeyFirstOpen = "first_open";          // int, 0; 1 once sent
  static constexpr const char* kKeyWin = "win";                       // int, 0; victories
  static constexpr const char* kKeyLoadedGame = "LoadedGame";         // int, 0; 1 started, 2 decided
  static constexpr const char* kKeyChestPrefix = "KeyChest";          // + index; int, 0; 1 = taken
  static constexpr const char* kKeyGetFreeHeart = "GetFreeHeart";     // int, 0; 1 = taken
  static constexpr const char* kKeyGetFreeMagnet = "GetFreeMagnet";   // int, 0; read only
  static constexpr const char* kKeyIsMute = "IsMute";                 // int, 0; 1 = muted
  static constexpr const char* kKeyMusicVolume = "Music Volume";      // float, 1
  static constexpr const char* kKeySfxVolume = "SFX Volume";          // float, 1
  static constexpr const char* kKeyLanguage = "Language";             // string, "English"
  static constexpr const char* kKeyTutorial = "tutorial";             // int, 1; tutorial step
  static constexpr const char* kKeyTutorialPet = "tutorialPet";       // int, 0; 1 = shown
  static constexpr const char* kKeyHasTutCard = "HasTutCard";         // int, 0
  static constexpr const char* kKeyPersonalItemPrefix = "PersonalItem";              // + index; int, 0
  static constexpr const char* kKeyPersonalItemOpenedPrefix = "PersonalItemOpened";  // + index; int, 0
  static constexpr const char* kKeyPersonalItemValuePrefix = "PersonalItemValue";    // + index; int, 0
  static constexpr const char* kKeyArenaPlayed = "ArenaPlayed";       // int, 0; written, never read
  static constexpr const char* kKeyFirstOpenMoreGame = "FirstOpenMoreGame";  // int, 0
  static constexpr const char* kKeyMaxStage = "max_stage";            // int, 0; read only

  // Defaults of those keys that are not 0.
  static constexpr float kDefaultMusicVolume = 1.f;
  static constexpr float kDefaultSfxVolume = 1.f;
  static constexpr const char* kDefaultLanguage = "English";
  static constexpr int kDefaultTutorial = 1;

  // Prefix keys: the prefix followed by the index in decimal.
  static std::string KeyChestKey(int index);
  static std::string PersonalItemKey(int index);
  static std::string PersonalItemOpenedKey(int index);
  static std::string PersonalItemValueKey(int index);

  // --- Tuning constants ---
  static constexpr int numberSkin = 12;
  static inline const std::vector<int> skinPremiumDefaults{0, 14, 17, 3, 13, 16};
  // The rescue skins in level order; the remote RescueSkinList may replace them for the run.
  static std::vector<int>& skinRescueDefaults();
  // Level numbers that free the rescue skins, in the order of skinRescueDefaults.
  static inline const std::vector<int> skinRescueLv{4, 14, 24, 34, 44, 54, 64};
  static inline const std::vector<int> skinCoinDefaults{6, 7, 8, 10, 11, 15};
  static inline const std::vector<int> skinWeaponDefaults{0, 1, 2, 3, 4, 5};
  static inline const std::vector<int> DailyReward{4000, 0, 0, 4, 0, 0, 20000, 10};
  // On: bomb levels play as bomb levels (drones and their countdown). Only Boom levels feel it.
  static constexpr bool useModeBoom = true;
  static constexpr bool useSlowOnAttack = false;
  static inline const std::vector<int> CountRewardAdsSkinLottery{0, 10, 20};
  static constexpr int coinDailyIfUnlockSkin = 5000;
  static constexpr int coinValue = 100;
  static constexpr int HeartAdReward = 2;
  static constexpr int SkipPrice = 300;
  static constexpr int StaminaCost = 1;
  static constexpr int Gold1InPig = 40000;
  static constexpr int GoldFullInPig = 50000;
  static constexpr int TimeResetSpin = 2;  // hours
  static constexpr int totalLevel = 50;
  static constexpr int TimeTotalSpecial = 1;  // hours
  static constexpr bool CanShowTutorial = true;
  static constexpr bool CanShowTutorialSpin = true;
  static constexpr bool CanShowTutorialGift = true;
  static constexpr bool WeaponInGame = false;
  static inline const std::vector<std::string> ListWord{"vexlorstick", "stickvexlor", "duovexlor"};
  static inline const std::vector<std::string> ListWordInGame{"KILLER", "VEXLOR", "DUOVEXLOR", "BEST",
                                                              "PERFECT", "COOL", "STAR", "TWINKLE",
                                                              "PROFESSIONAL", "PEWPEWPEW", "BUBBLE"};
  static inline const std::vector<int> dameCharacterGameLv1{2, 5};
  static inline const std::vector<int> dameEnemyGameLv1{1, 2, 3, 4, 6};
  static constexpr int CharacterExpMaxDefaultValue = 100;
  static constexpr int EnemyEXPDefaultValue = 100;
  static inline const std::vector<int> EnemyStrengthIncreaseLevelValue{2, 8};
  static inline const std::vector<int> CharacterStrengthIncreaseLevelValue{10, 20};
  static inline const std::vector<int> CoinEarnEnemy{200, 300, 400, 500, 600, 700, 800};
  static inline const std::vector<int> CoinEarnBoss{1000, 1100, 1200, 1300, 1400, 1500};
  static inline const std::vector<int> CoinAdsRewardWinClashMode{5000, 10000, 15000};
  static constexpr int MaxStepOfLevel = 5;
  static constexpr int ValueHintBuyWithCoin = 2;
  static constexpr int ValueHintBuyWithAds = 3;
  static inline const std::vector<int> CoinEarnEnemyArena{100, 150, 200, 250, 300};
  static inline const std::vector<int> CoinEarnBossArena{1000, 1500, 2000};
  static constexpr vx::Color redBloodColor{0.8392157f, 0.f, 0.f, 1.f};
  static constexpr vx::Color greenBloodColor{0.454902f, 0.9921569f, 0.1019608f, 1.f};
};
