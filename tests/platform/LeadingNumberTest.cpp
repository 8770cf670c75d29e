/*
 * Checks four readers of numeric text. leadingNumber gives no value where the start of the text
 * holds no number, while textToNumber reads that same text as 0. wholeNumber gives a value only
 * when the text, aside from spaces and tabs around it, is one number. numberAtStart gives the
 * number at the start together with where it ends. Each test walks a table of texts with the
 * expected result, and an empty optional means "no number".
 */
#include "platform/NumberText.h"

#include <QString>
#include <gtest/gtest.h>

#include <optional>

namespace {

// One table row per text. An empty expected means that text holds no number.
struct LeadingCase {
  const char* text;
  std::optional<double> expected;
};

// "0", "0.000000" and "-0" are numbers while "", "-", "." and "x1" are not, which 0 alone cannot
// tell apart. Leading blanks are skipped, as " -3.5" shows.
TEST(LeadingNumber, TellsATextWithoutANumberFromZero) {
  const LeadingCase cases[] = {
      {"0", 0.0},         {"0.000000", 0.0},  {"-0", -0.0},    {"12.7x", 12.7},
      {" -3.5", -3.5},    {".5", 0.5},        {"1e3", 1000.0}, {"", std::nullopt},
      {"abc", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"x1", std::nullopt},
  };
  for (const LeadingCase& c : cases) {
    const std::optional<double> value = platform::leadingNumber(QString::fromLatin1(c.text));
    // The ASSERT ends the case before an empty optional could be dereferenced when only one side
    // holds a value.
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    if (value) {
      EXPECT_DOUBLE_EQ(*value, *c.expected) << c.text;
    }
    // The old reading of the same text is unchanged: no number reads as 0.
    EXPECT_DOUBLE_EQ(platform::textToNumber(QString::fromLatin1(c.text)), c.expected.value_or(0.0));
  }
}

// A sign, an exponent and blanks around the number are accepted. A comma, units, inner blanks,
// "0x10", "nan" and an exponent too large for a double all give no number.
TEST(WholeNumber, IsANumberOnlyWhenTheWholeTextBlanksAsideIsOne) {
  const LeadingCase cases[] = {
      {"14.25", 14.25},       {" 14.25\t ", 14.25},   {"-0.5", -0.5},
      {"1e3", 1000.0},        {"+7", 7.0},            {"", std::nullopt},
      {"  ", std::nullopt},   {"14,25", std::nullopt}, {"3.5MHz", std::nullopt},
      {"1e3x", std::nullopt}, {"1 2", std::nullopt},   {"3.5 MHz", std::nullopt},
      {"0x10", std::nullopt}, {"1.2.3", std::nullopt}, {"nan", std::nullopt},
      {"1e999", std::nullopt},
  };
  for (const LeadingCase& c : cases) {
    const std::optional<double> value = platform::wholeNumber(QString::fromLatin1(c.text));
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    if (value) {
      EXPECT_DOUBLE_EQ(*value, *c.expected) << c.text;
    }
  }
}

// The editors' whole number is the number at the start, and only what follows it
// differs: blanks alone, a space or a tab. A line end or a no-break space is no blank.
TEST(NumberAtStartAndWholeNumber, ReadTheSameNumberAndDifferOnlyInWhatMayFollowIt) {
  // For each text, the value numberAtStart reads and the value wholeNumber reads.
  struct Case {
    const char* text;
    std::optional<double> atStart;
    std::optional<double> whole;
  };
  // "14,25" reads 14 at the start because the comma ends the number. "\n3.5" has none, because a
  // line end ahead of the number is not skipped like a space.
  const Case cases[] = {
      {" 14.25\t", 14.25, 14.25},
      {"14.25 MHz", 14.25, std::nullopt},
      {"1 2", 1.0, std::nullopt},
      {"-2.5e1\tx", -25.0, std::nullopt},
      {"14,25", 14.0, std::nullopt},
      {"3.5\n", 3.5, std::nullopt},
      {"3.5\r", 3.5, std::nullopt},
      {"3.5\u00a0", 3.5, std::nullopt},
      {"\n3.5", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    const std::optional<platform::NumberAtStart> number = platform::numberAtStart(text);
    ASSERT_EQ(number.has_value(), c.atStart.has_value()) << '"' << c.text << '"';
    if (number) {
      EXPECT_EQ(number->value, *c.atStart) << c.text;
    }
    // The optionals are compared whole, so both presence and exact value must agree.
    EXPECT_EQ(platform::wholeNumber(text), c.whole) << '"' << c.text << '"';
  }
  // " -2.5e1" is a blank plus six characters, so end is 7: the index of the tab just past the
  // number, counting the leading blank.
  const std::optional<platform::NumberAtStart> number = platform::numberAtStart(" -2.5e1\tx");
  ASSERT_TRUE(number.has_value());
  EXPECT_EQ(number->end, 7);
}

}  // namespace
