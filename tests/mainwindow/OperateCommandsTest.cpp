// The Operate tab's command texts, the reading of its frequency field and the frequency
// arrows' arithmetic.
#include "mainwindow/FrequencyField.h"
#include "mainwindow/FrequencyStep.h"
#include "mainwindow/OperateCommands.h"
#include "mainwindow/UnsentFrequency.h"

#include <QString>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

namespace {

TEST(OperateCommands, IndexesGoOutAsTwoDigits) {
  EXPECT_EQ(memoryRecallCommand(0), "C,00;I;");
  EXPECT_EQ(memoryRecallCommand(7), "C,07;I;");
  EXPECT_EQ(memoryRecallCommand(11), "C,11;I;");
  EXPECT_EQ(outputLevelCommand(0), "L,00;");
  EXPECT_EQ(outputLevelCommand(3), "L,03;");
  EXPECT_EQ(outputEnableCommand(true), "O,01;");
  EXPECT_EQ(outputEnableCommand(false), "O,00;");
  EXPECT_EQ(sweepStartCommand(1), "S,01;");
  EXPECT_EQ(sweepStartCommand(2), "S,02;");
  EXPECT_EQ(kInfoCommand, "i;");
}

// The field sends a frequency only when it holds one number, blanks around it and "MHz"
// after it allowed; otherwise it names what it holds and why nothing goes out.
struct FrequencyCase {
  const char* shown;
  const char* commandOrFrequency;  // the command sent, or the frequency named unsent
  std::optional<FrequencyFault> fault = std::nullopt;
};

TEST(FrequencyField, SendsItsOneNumberAsRoundedHertzOrSaysWhyNot) {
  using enum FrequencyFault;
  const FrequencyCase cases[] = {
      {"14.250000", "F,00014250000;I;"},
      {"7.020001", "F,00007020001;I;"},       // 7020000.999999999 Hz before rounding
      {"2.021060", "F,00002021060;I;"},       // 2021059.9999999998 Hz before rounding
      {"0.000000", "F,00000000000;I;"},
      {"0", "F,00000000000;I;"},
      {"1296.5", "F,01296500000;I;"},
      {" 14.25\t ", "F,00014250000;I;"},      // blanks around it
      {" 3.5 MHz", "F,00003500000;I;"},       // the field's own unit
      {"3.5  mhz ", "F,00003500000;I;"},
      {"99999.999999", "F,99999999999;I;"},   // the widest the command carries
      {"-0.0000001", "F,00000000000;I;"},     // rounds to 0 Hz, not below
      {"100000.000000", "100000.000000", kTooManyDigits},
      {"100000 MHz", "100000", kTooManyDigits},
      {"-0.001000", "-0.001000", kBelowZero},
      {"-1 MHz", "-1", kBelowZero},
      {"", "", kEmpty},
      {"  ", "", kEmpty},
      // Digit grouping, typed or pasted with a no-break space: not its first group.
      {"1 296.5", "1 296.5", kNotANumber},
      {"1\u00a0296.500000", "1\u00a0296.500000", kNotANumber},
      {"14 250", "14 250", kNotANumber},
      {"3.5 x", "3.5 x", kNotANumber},
      {"3.5 kHz", "3.5 kHz", kNotANumber},    // not 3.5 MHz
      {"3.5 MHz x", "3.5 MHz x", kNotANumber},
      {"3.5 MHz MHz", "3.5 MHz MHz", kNotANumber},
      {"3.5MHz", "3.5MHz", kNotANumber},      // one word, as always
      {"MHz", "MHz", kNotANumber},
      {"abc", "abc", kNotANumber},
      {"-", "-", kNotANumber},
      {"1e400", "1e400", kNotANumber},        // no number a double can hold
      {"nan", "nan", kNotANumber},
      {"inf", "inf", kNotANumber},
      {"0x10", "0x10", kNotANumber},          // not 0
      {"1,5", "1,5", kNotANumber},            // not 1
      {"1.2.3", "1.2.3", kNotANumber},
  };
  for (const FrequencyCase& c : cases) {
    const FrequencyFieldReading reading = readFrequencyField(QString::fromUtf8(c.shown));
    const QString expected = QString::fromUtf8(c.commandOrFrequency);
    if (!c.fault) {
      ASSERT_TRUE(std::holds_alternative<FrequencyToSend>(reading)) << c.shown;
      EXPECT_EQ(std::get<FrequencyToSend>(reading).command, expected) << c.shown;
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<UnsentFrequency>(reading)) << c.shown;
    const UnsentFrequency& unsent = std::get<UnsentFrequency>(reading);
    EXPECT_EQ(unsent.frequency, expected) << c.shown;
    EXPECT_EQ(unsent.fault, *c.fault) << c.shown;
  }
}

TEST(FrequencyField, NamesTheFrequencySentAsTyped) {
  EXPECT_EQ(std::get<FrequencyToSend>(readFrequencyField(QStringLiteral(" 3.5 MHz"))).frequency,
            "3.5");
  EXPECT_EQ(std::get<FrequencyToSend>(readFrequencyField(QStringLiteral("14.250000"))).frequency,
            "14.250000");
}

// A step either shows its frequency, or names the frequency it refuses and why; a
// refusal names what the field shows when the step leaves the value as it was.
struct StepCase {
  const char* shown;
  const char* step;
  StepDirection direction;
  const char* expected;  // the field's next text, or the frequency refused
  std::optional<FrequencyFault> fault = std::nullopt;
  bool inField = true;
};

TEST(FrequencyStep, TheShownFrequencyMovesByTheStepOrTheStepIsRefused) {
  using enum FrequencyFault;
  const StepCase cases[] = {
      {"14.250000", "0.001", StepDirection::Up, "14.251000"},
      {"14.250000", "0.001", StepDirection::Down, "14.249000"},
      {"7.020000", "0.000001", StepDirection::Up, "7.020001"},
      {"14.25", "0", StepDirection::Up, "14.250000"},              // rewritten, unchanged
      {"0.000500", "0.0005", StepDirection::Down, "0.000000"},     // down to 0, not past it
      {"99999.999998", "0.000001", StepDirection::Up, "99999.999999"},
      {"14.250000", "", StepDirection::Up, "14.250000"},           // no step counts as 0
      {"14.250000", "0.1kHz", StepDirection::Up, "14.350000"},     // the step's leading number
      {" 3.5 MHz", "0.5", StepDirection::Up, "4.000000"},
      {"1 mhz", "0.5", StepDirection::Down, "0.500000"},
      {"-1", "2", StepDirection::Up, "1.000000"},                  // back into range
      // Past a limit: the stepped frequency, which the field does not show.
      {"0.000500", "0.001", StepDirection::Down, "-0.000500", kBelowZero, false},
      {"99999.999999", "0.000001", StepDirection::Up, "100000.000000", kTooManyDigits, false},
      {"14.25", "1e12", StepDirection::Up, "1000000000014.25", kTooManyDigits, false},
      {"-1", "0.5", StepDirection::Up, "-0.500000", kBelowZero, false},
      // Half a hertz past a limit, which six decimals would round back inside it: named
      // with its own digits, not as a frequency the command carries.
      {"0.000000", "0.0000005", StepDirection::Down, "-0.0000005", kBelowZero, false},
      {"99999.999999", "0.0000005", StepDirection::Up, "99999.9999995", kTooManyDigits, false},
      // Refused as it stands: named as typed, never in digits nobody typed.
      {"100000", "0", StepDirection::Up, "100000", kTooManyDigits},
      {"-1", "0", StepDirection::Up, "-1", kBelowZero},
      {" 100000 MHz", "0", StepDirection::Down, "100000", kTooManyDigits},
      {"123456789012345678901234567890", "0", StepDirection::Up,
       "123456789012345678901234567890", kTooManyDigits},
      {"123456789012345678901234567890", "0.001", StepDirection::Up,
       "123456789012345678901234567890", kTooManyDigits},
      {"1e303", "1e303", StepDirection::Down, "1e303", kTooManyDigits},  // no number in hertz
      // No frequency in the field: no step from a made-up 0.
      {"abc", "0.001", StepDirection::Up, "abc", kNotANumber},
      {"14,25", "0", StepDirection::Up, "14,25", kNotANumber},
      {"nan", "0.001", StepDirection::Down, "nan", kNotANumber},
      {"inf", "0.001", StepDirection::Up, "inf", kNotANumber},
      {"0x10", "0.001", StepDirection::Up, "0x10", kNotANumber},
      // Nor from the first group of a grouped number, nor from a number in another unit.
      {"1 296.5", "0.001", StepDirection::Up, "1 296.5", kNotANumber},
      {"14 250", "0", StepDirection::Down, "14 250", kNotANumber},
      {"3.5 kHz", "0.001", StepDirection::Up, "3.5 kHz", kNotANumber},
      {"", "0.001", StepDirection::Up, "", kEmpty},
      {"  ", "0.001", StepDirection::Up, "", kEmpty},
  };
  for (const StepCase& c : cases) {
    const SteppedFrequency stepped = steppedFrequency(
        QString::fromLatin1(c.shown), QString::fromLatin1(c.step), c.direction);
    const std::string what =
        std::string(c.shown) + (c.direction == StepDirection::Up ? " + " : " - ") + c.step;
    if (!c.fault) {
      ASSERT_TRUE(std::holds_alternative<QString>(stepped)) << what;
      EXPECT_EQ(std::get<QString>(stepped).toStdString(), c.expected) << what;
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<UnsentFrequency>(stepped)) << what;
    const UnsentFrequency& unsent = std::get<UnsentFrequency>(stepped);
    EXPECT_EQ(unsent.frequency.toStdString(), c.expected) << what;
    EXPECT_EQ(unsent.fault, *c.fault) << what;
    EXPECT_EQ(unsent.inField, c.inField) << what;
  }
}

TEST(FrequencyStep, ManySmallStepsUpAndBackDownReturnToTheStart) {
  QString shown = QStringLiteral("14.250000");
  for (int i = 0; i < 1000; ++i) {
    shown =
        std::get<QString>(steppedFrequency(shown, QStringLiteral("0.000001"), StepDirection::Up));
  }
  EXPECT_EQ(shown, "14.251000");
  for (int i = 0; i < 1000; ++i) {
    shown =
        std::get<QString>(steppedFrequency(shown, QStringLiteral("0.000001"), StepDirection::Down));
  }
  EXPECT_EQ(shown, "14.250000");
}

}  // namespace
