// The committed letters as the store keeps them ("0 K;2 L;"): what a stored text gives back for
// the target word, whatever else the text holds.
#include <gtest/gtest.h>

#include <string>

#include "modes/word/letter_in_game_info.h"

namespace {

struct StoredCase {
  const char* name;
  const char* stored;
  const char* expected;  // the same letters written back
};

class StoredLetters : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredLetters, OnlyLettersOfTheWordAtTheirPlaceCount) {
  auto word = word::LettersOf("KILLER");
  EXPECT_EQ(word::FormatCollected(word::ParseCollected(GetParam().stored, word)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Killer, StoredLetters,
    ::testing::Values(StoredCase{"Empty", "", ""}, StoredCase{"TwoLetters", "0 K;2 L;", "0 K;2 L;"},
                      StoredCase{"OnlyPositionOneForI", "1 I;", "1 I;"},
                      StoredCase{"WrongLetterAtItsPlace", "1 K;0 I;", ""},
                      StoredCase{"BlanksAndEmptyParts", ";;  3   L ;;5 R", "3 L;5 R;"},
                      StoredCase{"SameLetterTwice", "2 L;2 L;3 L;", "2 L;3 L;"},
                      StoredCase{"Garbage", "x K;-1 K;99 R;2;0 KI;0x1 I;", ""}),
    [](const ::testing::TestParamInfo<StoredCase>& i) { return std::string(i.param.name); });

}  // namespace
