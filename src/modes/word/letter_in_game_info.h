// The letters of the target word: who holds which, and how the committed ones are stored
// ("0 K;2 L;" holds K at 0 and L at 2).
#pragma once
#include <string>
#include <vector>

struct LetterInGameInfo {
  int id = 0;            // position in the word, from 0
  char16_t letter = 0;
  bool operator==(const LetterInGameInfo& o) const { return id == o.id && letter == o.letter; }
};

// One letter's pictures: green once collected, grey while missing.
struct AlphabetSprite {
  char16_t letter = 0;
  std::string letterSpriteGreen, letterSpriteGray;
};

namespace word {

// The letters of a word, one info per position.
std::vector<LetterInGameInfo> LettersOf(const std::string& word);
// The stored entries that name a letter of the word (by id and letter), in stored order, once each;
// anything else in the text is passed over.
std::vector<LetterInGameInfo> ParseCollected(const std::string& stored, const std::vector<LetterInGameInfo>& word);
// The stored form of a list of letters.
std::string FormatCollected(const std::vector<LetterInGameInfo>& letters);

}  // namespace word
