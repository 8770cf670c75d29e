// The key filter of numeric fields and the letter-case-blind comparison of link states.
#include "core/Globals.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Letters count as swallowed here, "e" and "E" included; digits, ".", "-", space, comma, colon,
// semicolon, both quotes, control keys and the empty string all pass through.
TEST(IsAlpha, SwallowsLettersAndPunctuationButNotWhatANumberNeeds) {
  for (const char* key : {"e", "E", "\\", "z", "A", "!", "`", "~", "}", "<", "_", "="}) {
    EXPECT_TRUE(GlobalState::isAlpha(key)) << key;
  }
  for (const char* key : {"7", "0", ".", " ", ",", "-", ":", ";", "\"", "'", "\b", "\x7f",
                          "\r", "\t", ""}) {
    EXPECT_FALSE(GlobalState::isAlpha(key)) << key;
  }
}

// 95 printable characters, 32 to 126, minus 77 swallowed leaves 18 that pass: the ten digits plus
// ". , - : ; space and both quotes.
TEST(IsAlpha, ListsExactlySeventySevenPrintableCharacters) {
  int swallowed = 0;
  for (char c = 32; c < 127; ++c) {
    swallowed += GlobalState::isAlpha(QString(QLatin1Char(c))) ? 1 : 0;
  }
  EXPECT_EQ(swallowed, 77);
}

// Only letter case is ignored: a trailing space, or an empty side, still makes the texts differ.
TEST(SameText, IgnoresLetterCase) {
  EXPECT_TRUE(sameText("BootLoader", "Bootloader"));
  EXPECT_TRUE(sameText("main", "Main"));
  EXPECT_FALSE(sameText("Main", "Main "));
  EXPECT_FALSE(sameText("Unknown", ""));
}

}  // namespace
