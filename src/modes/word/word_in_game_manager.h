// The letter word of a campaign level: hands the still-missing letters of the target word to the
// level's letter pickups (only the first time the level is played), flies each collected letter
// into the slot row at the top of the screen, and commits the level's letters only when the level
// is won. The last letter committed moves on to the next word and tells home to open its popup.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/event_dispatcher.h"
#include "core/singleton.h"
#include "modes/word/letter_in_game_info.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platformer/level/level_links.h"

class LetterIngameController;
class LetterSlotController;

class WordInGameManager : public SingletonComponent<WordInGameManager>, public WordVictoryCheck {
 public:
  VX_TYPE_NAME("WordInGameManager")

  std::string letterSlotPrefab = "Word/LetterSlot";
  std::string letterIngameUITextFakePrefab = "Word/LetterFake";
  vx::ObjectRef wordParentRect;  // the slot row
  std::vector<LetterInGameInfo> letterWordInGame;
  std::vector<LetterInGameInfo> letterCurrentCollected;     // committed first, this level's after
  std::vector<LetterInGameInfo> letterCurrentNotCollected;  // not committed yet
  std::vector<vx::Ref<LetterIngameController>> listLetterInGameController;
  std::vector<vx::Ref<LetterSlotController>> listLetterSlotController;
  std::vector<vx::Ref<vx::GameObject>> listObjFake;
  std::vector<AlphabetSprite> alphabetSprite;
  // The alphabet: the letters that have pictures, at <alphabetFolder>/<letter>_green.svg and _gray.svg.
  std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string alphabetFolder = "sprites/word";
  float rowShowSeconds = 3.f;

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void GetCurrentWordIngame();
  void GetLetterInGameItem();
  void SpawnLetterSlot(const std::vector<LetterInGameInfo>& list);
  void SetLetterUI() { SpawnLetterSlot(letterWordInGame); }
  // Flies the letter from the pickup's world position to its slot.
  void SetPosLetterInGame(int id, vx::Vec2 startPos, std::string_view letterSprite);
  void CollectLetterInGame(const LetterInGameInfo& info);
  bool IsIdLetterCollected(int id, char16_t letter) const;
  bool IsWordComplete() const;
  void CheckWordVictory() override;
  void SetWordNotVictoryYet();
  void SetAnimCompleteLetter();

  // The pictures of a letter; nullptr when the alphabet has none.
  const AlphabetSprite* SpriteOf(char16_t letter) const;
  // The target word's text; empty once every word is done.
  std::string TargetWord() const;

 private:
  vx::Routine ShowRowFor(float seconds);
  vx::Routine CheckCompleteLater();
  vx::GameObject* TakeFake();
  vx::GameObject* MakeFake();
  void OnVictory(vx::Component*, const GameTool::EventParam&);
  vx::RoutineId rowRoutine_ = 0, completeRoutine_ = 0;
  bool committed_ = false;  // this level's letters were committed (once per level)
  bool won_ = false;        // the level was won; a close before the level moved on still commits
  bool listening_ = false;
};
