/*
 * Checks formatNumber against a table of patterns and values, and textToNumber against a table of
 * texts. Both tables run through gtest value-parameterised suites. A separate test switches the C
 * numeric locale to one with a decimal comma and expects both functions to give the same results
 * as before.
 */
#include "platform/NumberText.h"

#include <QString>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// A value, the pattern it is formatted with, and the exact text expected.
struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;
};

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

// The result is turned into a std::string so a failing case prints as readable text.
TEST_P(FormatNumberTest, FormatsByPattern) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(platform::formatNumber(c.value, QString::fromLatin1(c.pattern)).toStdString(),
            c.expected)
      << c.value << " with " << c.pattern;
}

// Halves round away from zero in these cases: 2.5 gives "03", 12.5 gives "13" and -7.6 gives "-8".
// Whole numbers wider than the pattern keep every digit, as with 123 under "00" and twelve digits
// under eleven zeros. Under "00\.00", 105 gives "01.05": the escaped full stop goes in two digits
// from the right. A value that rounds to zero, such as -0.0000001, loses its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatNumberTest,
    ::testing::Values(
        // Two-digit indexes in commands.
        FormatCase{0, "00", "00"}, FormatCase{7, "00", "07"}, FormatCase{11, "00", "11"},
        FormatCase{123, "00", "123"}, FormatCase{2.5, "00", "03"}, FormatCase{2.49, "00", "02"},
        FormatCase{-3, "00", "-03"}, FormatCase{30, "0000", "0030"},
        // Whole numbers without padding: speeds and milliseconds.
        FormatCase{9600, "#####", "9600"}, FormatCase{0, "#####", "0"},
        FormatCase{123456, "#####", "123456"}, FormatCase{12.5, "##", "13"},
        FormatCase{4.4, "##", "4"}, FormatCase{-7.6, "##", "-8"},
        // Revisions: the full stop is a literal, not a decimal point.
        FormatCase{105, "00\\.00", "01.05"}, FormatCase{1234, "00\\.00", "12.34"},
        FormatCase{9999, "00\\.00", "99.99"}, FormatCase{0, "00\\.00", "00.00"},
        FormatCase{12345, "00\\.00", "123.45"}, FormatCase{5, "00\\.00", "00.05"},
        // Frequencies in MHz with six decimals.
        FormatCase{14.25, "XXXX0.000000", "14.250000"},
        FormatCase{0.001, "XXXX0.000000", "0.001000"},
        FormatCase{144.22, "XXXX0.000000", "144.220000"},
        FormatCase{7.020001, "XXXX0.000000", "7.020001"},
        FormatCase{-0.001, "XXXX0.000000", "-0.001000"},
        FormatCase{-0.0000001, "XXXX0.000000", "0.000000"},
        FormatCase{0, "XXXX0.000000", "0.000000"},
        // Frequencies in hertz: eleven digits, rounded.
        FormatCase{14250000, "00000000000", "00014250000"},
        FormatCase{2021059.9999999998, "00000000000", "00002021060"},
        FormatCase{123456789012.0, "00000000000", "123456789012"}));

// The previous locale name is copied because the pointer setlocale returns may be overwritten by
// the next call. If the locale is not installed the call fails and the check runs under the old
// locale. The restore at the end still runs after a failed EXPECT.
TEST(FormatNumber, IgnoresTheProcessLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  // A locale with a decimal comma, where one is installed; the result must not change.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(platform::formatNumber(14.25, QStringLiteral("XXXX0.000000")),
            QStringLiteral("14.250000"));
  EXPECT_DOUBLE_EQ(platform::textToNumber(QStringLiteral("12.5")), 12.5);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// A text and the number textToNumber should read from it. A text holding no number expects 0.
struct ParseCase {
  const char* text;
  double expected;
};

class TextToNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TextToNumberTest, ReadsTheLeadingNumber) {
  const ParseCase& c = GetParam();
  EXPECT_DOUBLE_EQ(platform::textToNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// Reading stops at the first character that cannot continue the number. "7,5" gives 7, "2e" gives
// 2 since an exponent needs digits, and "14.250000 MHz" gives 14.25. "0105" reads as 105, with
// leading zeros taken as decimal. A sign or point with no digit gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToNumberTest,
    ::testing::Values(ParseCase{"12.7x", 12.7}, ParseCase{"abc", 0}, ParseCase{"", 0},
                      ParseCase{"-3.9", -3.9}, ParseCase{"  42", 42}, ParseCase{"+5", 5},
                      ParseCase{".5", 0.5}, ParseCase{"01.05", 1.05}, ParseCase{"0105", 105},
                      ParseCase{"--", 0}, ParseCase{"-", 0}, ParseCase{".", 0},
                      ParseCase{"N/A", 0}, ParseCase{"1e3", 1000}, ParseCase{"2e", 2},
                      ParseCase{"7,5", 7}, ParseCase{"00014250000", 14250000},
                      ParseCase{"14.250000 MHz", 14.25}));

}  // namespace
