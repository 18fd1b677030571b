/*
 * Turns a word into position-and-letter pairs and moves the collected ones to and from their
 * stored text. FormatCollected writes the form that ParseCollected reads back, and the list from
 * LettersOf is what ParseCollected checks stored entries against.
 */
#include "modes/word/letter_in_game_info.h"

#include <algorithm>
#include <charconv>

namespace word {

namespace {
// "0 K;2 L;" split at ';' gives "0 K" and "2 L". The last pass starts at s.size(), finds an empty
// tail and drops it; start then passes the size and ends the loop.
std::vector<std::string> SplitDropEmpty(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= s.size()) {
    size_t end = s.find(sep, start);
    if (end == std::string::npos) end = s.size();
    if (end > start) out.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return out;
}
}  // namespace

std::vector<LetterInGameInfo> LettersOf(const std::string& word) {
  std::vector<LetterInGameInfo> out;
  // Going through unsigned char keeps bytes above 127 from turning into sign-extended values.
  for (size_t i = 0; i < word.size(); ++i) out.push_back({int(i), char16_t(static_cast<unsigned char>(word[i]))});
  return out;
}

std::vector<LetterInGameInfo> ParseCollected(const std::string& stored, const std::vector<LetterInGameInfo>& word) {
  std::vector<LetterInGameInfo> out;
  for (const std::string& part : SplitDropEmpty(stored, ';')) {
    auto bits = SplitDropEmpty(part, ' ');
    if (bits.size() < 2 || bits[1].size() != 1) continue;
    int id = -1;
    auto [p, ec] = std::from_chars(bits[0].data(), bits[0].data() + bits[0].size(), id);
    // The number must fill its whole piece: "2x" parses as 2 but stops early, so the entry is
    // skipped.
    if (ec != std::errc() || p != bits[0].data() + bits[0].size()) continue;
    LetterInGameInfo info{id, char16_t(static_cast<unsigned char>(bits[1][0]))};
    // Only a letter the word has at that place counts, and only once.
    if (std::find(word.begin(), word.end(), info) == word.end()) continue;
    if (std::find(out.begin(), out.end(), info) != out.end()) continue;
    out.push_back(info);
  }
  return out;
}

std::string FormatCollected(const std::vector<LetterInGameInfo>& letters) {
  std::string s;
  for (const auto& l : letters) {
    s += std::to_string(l.id);
    s += ' ';
    s += char(l.letter);
    s += ';';
  }
  return s;
}

}  // namespace word
