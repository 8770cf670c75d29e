// The texts the settings editors put into commands: conversions, strict bounds, and the
// guards that keep invalid, negative, too-wide and command-breaking values off the port.
#include "core/Globals.h"
#include "editors/FrequencyMemoryValues.h"
#include "editors/OtherSettingsValues.h"
#include "editors/SettingsValues.h"
#include "editors/SweepMemoryValues.h"
#include "editors/Unwritten.h"
#include "link/ReplyParser.h"
#include "support/FreshGlobals.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

namespace {

using std::nullopt;
using Text = std::optional<QString>;

Text text(const char* value) {
  return QString::fromLatin1(value);
}

struct Case {
  const char* field;
  Text expected;
};

TEST(SettingsValues, FrequencyFieldsBecomeElevenHertzDigitsOnlyWithinTheStrictBounds) {
  const Case cases[] = {
      {"14.250", text("00014250000")},
      {"2.021060", text("00002021060")},     // just below 2021060 in doubles: rounded
      {"14.2500004", text("00014250000")},   // the difference vanishes in whole hertz
      {"1.500001", text("00001500001")},
      {"1399.999999", text("01399999999")},
      {"1.5", nullopt},                      // bounds excluded
      {"1400", nullopt},
      {"1.5000004", nullopt},                // rounds onto the lower bound
      {"1399.9999996", nullopt},             // rounds onto the upper bound
      {"", nullopt},                         // no number reads as 0
      {"-", nullopt},
      {".", nullopt},
      {"-14.25", nullopt},                   // never a negative number
      {" 14.25 ", text("00014250000")},      // blanks around the number aside
      {"1e3", text("01000000000")},
      {"14.25abc", nullopt},                 // a field is one number or none
      {"14,25", nullopt},
      {"3.5MHz", nullopt},
      {"1e3x", nullopt},
      {"14 25", nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frequency_memories::writableHertz(QString::fromLatin1(c.field)), c.expected)
        << c.field;
  }
}

TEST(SettingsValues, NumbersThatDoNotFitTheirDigitsAreNeverWritten) {
  EXPECT_EQ(settings::hertzText(QStringLiteral("99999.999999")), text("99999999999"));
  EXPECT_EQ(settings::hertzText(QStringLiteral("100000")), nullopt);  // 12 digits
  EXPECT_EQ(settings::wholeNumberText(1.0 / 0.0, 4), nullopt);  // not finite
  EXPECT_EQ(settings::wholeNumberText(-0.4, 4), text("0000"));       // rounds to zero
  EXPECT_EQ(settings::wholeNumberText(-0.6, 4), nullopt);
  EXPECT_EQ(settings::wholeNumberText(9999.4, 4), text("9999"));
  EXPECT_EQ(settings::wholeNumberText(9999.5, 4), nullopt);
}

struct MemoryCase {
  const char* what;
  const char* field;
  bool read;
  bool entered;
  const char* held;
  bool changed;
  bool unwritten;
};

// A memory counts when it holds a valid frequency other than the generator's copy, or one
// the user entered while its reply was not read in this opening; one the user entered
// that holds no valid frequency is never written, and says so.
TEST(SettingsValues, MemoryCountsWhenValidAndNewOrEnteredUnreadAndSaysWhenNotWritten) {
  const MemoryCase cases[] = {
      {"read, typed another", "14.250", true, true, "00014020000", true, false},
      {"read, typed back", "14.02", true, true, "00014020000", false, false},
      {"read, typed out of range", "1400", true, true, "00014020000", false, true},
      {"read, typed two numbers", "14,25", true, true, "00014020000", false, true},
      {"read, untouched, out of range", "1400", true, false, "01400000000", false, false},
      // The copy is an older reading: the generator may hold anything now.
      {"not read, typed as the older copy", "14.02", false, true, "00014020000", true, false},
      {"not read, untouched", "14.02", false, false, "00014020000", false, false},
      {"not read, typed out of range", "1400", false, true, "00014020000", false, true},
      // Against an empty copy (no reply yet) every valid value the user enters counts;
      // one nobody entered nor read shows no value to write.
      {"no copy yet, typed", "14.02", false, true, "", true, false},
      {"no copy yet, untouched", "14.02", false, false, "", false, false},
      // A reply not read (one its field does not show as it came) is no copy to
      // compare with.
      {"not read, untouched, shown from a garbled copy", "1.812", false, false,
       "0001812000\xAD" "0", false, false},
  };
  for (const MemoryCase& c : cases) {
    const frequency_memories::MemoryInput memory{QString::fromLatin1(c.field), c.read,
                                                 c.entered};
    EXPECT_EQ(frequency_memories::countsAsChanged(memory, QString::fromLatin1(c.held)),
              c.changed)
        << c.what;
    EXPECT_EQ(frequency_memories::isUnwritten(memory), c.unwritten) << c.what;
  }
  EXPECT_EQ(frequency_memories::writeCommand(5, QStringLiteral("00014250000")),
            "M,05,00014250000;");
  EXPECT_EQ(frequency_memories::unwrittenText({"160", "30", "2"}),
            "Not written: memories 160, 30 and 2 are out of range or not numbers.");
  EXPECT_EQ(frequency_memories::unwrittenText({}), QString());
}

struct SweepCase {
  const char* what;
  sweep_memories::SweepInput input;
  bool valid;
};

// A memory read from the generator in this opening, its fields as given.
sweep_memories::SweepInput sweep(const char* start, const char* end, const char* step,
                                 const char* stepTime, bool repeat = false) {
  return {QString::fromLatin1(start), QString::fromLatin1(end), QString::fromLatin1(step),
          QString::fromLatin1(stepTime), repeat, true};
}

TEST(SettingsValues, SweepMemoryIsWritableOnlyWhenEveryFieldIsValid) {
  const SweepCase cases[] = {
      {"example", sweep("14", "14.35", "0.001", "50", true), true},
      {"start at the lower bound", sweep("1.5", "14.35", "0.001", "50"), false},
      {"start just above it", sweep("1.500001", "14.35", "0.001", "50"), true},
      {"end of 2000 MHz", sweep("14", "2000", "0.001", "50"), false},
      {"end at 1400", sweep("14", "1400", "0.001", "50"), false},
      {"empty end", sweep("14", "", "0.001", "50"), false},
      {"empty step reads as 0", sweep("14", "14.35", "", "50"), true},
      {"negative step", sweep("14", "14.35", "-0.001", "50"), false},
      {"step of 1400", sweep("14", "14.35", "1400", "50"), false},
      {"step time 0", sweep("14", "14.35", "0.001", "0"), false},
      {"step time 0.4 rounds to 0", sweep("14", "14.35", "0.001", "0.4"), false},
      {"step time 65535", sweep("14", "14.35", "0.001", "65535"), true},
      {"step time 65536", sweep("14", "14.35", "0.001", "65536"), false},
      {"negative step time", sweep("14", "14.35", "0.001", "-50"), false},
  };
  for (const SweepCase& c : cases) {
    EXPECT_EQ(sweep_memories::writableSweep(c.input).has_value(), c.valid) << c.what;
  }
}

TEST(SettingsValues, SweepCommandCarriesTheMemoryInTheGeneratorsForm) {
  const std::optional<sweep_memories::SweepTexts> texts =
      sweep_memories::writableSweep(sweep("14.000000", "14.350000", "0.001000", "50", true));
  ASSERT_TRUE(texts.has_value());
  const QByteArray command = sweep_memories::writeCommand(1, *texts);
  EXPECT_EQ(command, "Q,01,00014000000,00014350000,00000001000,00050,01;");
  EXPECT_EQ(command.size(), 50);
  // A step time of 49.6 ms is written as 50.
  EXPECT_EQ(sweep_memories::writableSweep(sweep("14", "14.35", "0.001", "49.6"))->stepTime,
            "00050");
}

TEST(SettingsValues, SweepChangeNeedsAValidMemoryAndADifference) {
  const sweep_memories::SweepTexts held{QStringLiteral("00014000000"),
                                        QStringLiteral("00014350000"),
                                        QStringLiteral("00000001000"), QStringLiteral("00050"),
                                        QStringLiteral("01")};
  using sweep_memories::countsAsChanged;
  EXPECT_FALSE(countsAsChanged(sweep("14.000000", "14.350000", "0.001000", "50", true), held));
  EXPECT_FALSE(countsAsChanged(sweep("14.0000004", "14.35", "0.001", "50", true), held));
  EXPECT_TRUE(countsAsChanged(sweep("14.25", "14.35", "0.001", "50", true), held));
  EXPECT_TRUE(countsAsChanged(sweep("14", "14.35", "0.001", "50", false), held));
  // A valid change beside an invalid field of the same memory is no change.
  EXPECT_FALSE(countsAsChanged(sweep("14.25", "2000", "0.001", "50", true), held));
  // A held flag other than 00 and 01 never makes the box count.
  sweep_memories::SweepTexts oddFlag = held;
  oddFlag.repeat = QStringLiteral("07");
  EXPECT_FALSE(countsAsChanged(sweep("14", "14.35", "0.001", "50", false), oddFlag));
}

struct ReplyFormCase {
  const char* what;
  const char* record;
  bool full;
};

// A sweep counts as read only when the generator's reply, as the parser stores it, is in
// its full form at the places the fields are read; anything else is read as far as it
// goes, and must not let the editor write back what it guessed.
TEST(SettingsValues, OnlyASweepReplyInTheGeneratorsFullFormCountsAsRead) {
  const ReplyFormCase cases[] = {
      {"full form", "Q,01,00014000000,00014350000,00000001000,00050,01;", true},
      {"full form, once", "Q,01,00014000000,00014350000,00000001000,00100,00;", true},
      // Any two digits are a flag; all but "00" repeat.
      {"flag of other digits", "Q,01,00014000000,00014350000,00000001000,00050,07;", true},
      // Nothing after the flag is read.
      {"bytes after the flag", "Q,01,00014000000,00014350000,00000001000,00050,01,9;", true},
      {"step time cut", "Q,01,00014000000,00014350000,00000001000,5;", false},
      {"step time short", "Q,01,00014000000,00014350000,00000001000,50,01;", false},
      {"flag missing", "Q,01,00014000000,00014350000,00000001000,00050;", false},
      {"flag cut to one digit", "Q,01,00014000000,00014350000,00000001000,00050,1;", false},
      {"extra digit in the step time", "Q,01,00014000000,00014350000,00000001000,000050,01;",
       false},
      {"extra digit in the start", "Q,01,000014000000,00014350000,00000001000,00050,01;",
       false},
      {"letter in the end", "Q,01,00014000000,0001435O000,00000001000,00050,01;", false},
      {"blank in the step", "Q,01,00014000000,00014350000, 0000001000,00050,01;", false},
      {"sign in the start", "Q,01,+0014000000,00014350000,00000001000,00050,01;", false},
      {"letter in the flag", "Q,01,00014000000,00014350000,00000001000,00050,0x;", false},
      {"only the start", "Q,01,00014000000;", false},
      {"empty", "Q,01;", false},
  };
  for (const ReplyFormCase& c : cases) {
    FreshGlobals fresh;
    ReplyTargets noControls;
    Globals.m_RZ7data = c.record;
    processRZ7data(noControls);
    EXPECT_EQ(sweep_memories::isFullReply(sweep_memories::heldSweep(1)), c.full) << c.what;
  }
  FreshGlobals fresh;
  EXPECT_FALSE(sweep_memories::isFullReply(sweep_memories::heldSweep(2))) << "never received";
}

struct SourceCase {
  const char* what;
  bool read;
  // The values entered, as start, end, step, step time, repeat: "1" entered, "." not.
  const char* entered;
  const char* end;
  bool writable;
  // Whether it counts as a change against a copy equal to the fields.
  bool changed;
  sweep_memories::Unwritten unwritten;
};

// A memory is written when read in this opening or when the user entered every value;
// one the user changed that cannot be written says why, and one they left alone says
// nothing.
TEST(SettingsValues, SweepIsWrittenAsReadOrAsEnteredInFullAndSaysWhyNot) {
  using enum sweep_memories::Unwritten;
  const SourceCase cases[] = {
      {"read, untouched", true, ".....", "14.35", true, false, kNone},
      {"read, a field retyped as it was", true, "1....", "14.35", true, false, kNone},
      {"read, end typed out of range", true, ".1...", "2000", false, false, kInvalidValue},
      {"not read, untouched", false, ".....", "14.35", false, false, kNone},
      {"not read, four fields typed", false, "1111.", "14.35", false, false, kNotRead},
      {"not read, only the box clicked", false, "....1", "14.35", false, false, kNotRead},
      // The copy is an older reading: as the generator's value is unknown, the user's
      // entry is a change even where it equals the copy.
      {"not read, all entered", false, "11111", "14.35", true, true, kNone},
      {"not read, all entered, end out of range", false, "11111", "2000", false, false,
       kInvalidValue},
  };
  const sweep_memories::SweepTexts held{QStringLiteral("00014000000"),
                                        QStringLiteral("00014350000"),
                                        QStringLiteral("00000001000"), QStringLiteral("00050"),
                                        QStringLiteral("01")};
  for (const SourceCase& c : cases) {
    sweep_memories::SweepInput input = sweep("14", c.end, "0.001", "50", true);
    input.read = c.read;
    for (std::size_t i = 0; i < input.entered.size(); ++i) {
      input.entered[i] = c.entered[i] == '1';
    }
    EXPECT_EQ(sweep_memories::writableSweep(input).has_value(), c.writable) << c.what;
    EXPECT_EQ(sweep_memories::countsAsChanged(input, held), c.changed) << c.what;
    EXPECT_EQ(sweep_memories::unwrittenChange(input), c.unwritten) << c.what;
  }
}

TEST(SettingsValues, PowerOffTimeIsFourDigitsOfWholeMinutes) {
  const Case cases[] = {
      {"30", text("0030")}, {"030", text("0030")}, {"30.0", text("0030")},
      {"0", text("0000")},  {"9999", text("9999")},
      {"", nullopt},        {" ", nullopt},  // no time: never written as 0000
      {"-5", nullopt},      {"-", nullopt},         {"30 min", nullopt},
      {"1.5", text("0002")},  // rounded half away from zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(other_settings::powerOffText(QString::fromLatin1(c.field)), c.expected) << c.field;
  }
}

TEST(SettingsValues, CalibrationFactorIsOneNumberAndCannotCarryAnotherCommand) {
  const Case cases[] = {
      {" 1.5\t", text("1.5")},
      {"-12", text("-12")},
      {"1E3", text("1E3")},  // sent as typed
      {"", nullopt},         // never written empty
      {" ", nullopt},
      {"abc", nullopt},
      {"1,25", nullopt},
      {"1.2x", nullopt},
      {";O,01", nullopt},  // would end "B," and switch the RF output on
      {"1;", nullopt},
      {"1,2", nullopt},
      {"1\t2", nullopt},
      {"1\r", nullopt},
      {"123456", nullopt},  // more than the generator's five characters
      {"12345", text("12345")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(other_settings::calibrationText(QString::fromLatin1(c.field)), c.expected)
        << c.field;
  }
  EXPECT_EQ(other_settings::calibrationText(QStringLiteral("1\u00e9")), nullopt);
}

// Each setting counts, and is written, only when it was read in this opening (or, but
// for the calibration factor, chosen by the user) and is valid; unchanged settings are
// written beside a changed one.
TEST(SettingsValues, OtherSettingsChangeIgnoresInvalidAndUnreadValues) {
  FreshGlobals fresh;
  Globals.m_CalibrationFactor = QStringLiteral("1e2");
  Globals.m_PowerOffTimer = QStringLiteral("0030");
  Globals.m_LEDbrightness = QStringLiteral("01");
  using other_settings::OtherSettingsInput;
  const OtherSettingsInput read{.powerOffMinutes = QStringLiteral("30"),
                                .calibrationFactor = QStringLiteral("1e2"),
                                .brightness = 1,
                                .calibrationFactorRead = true,
                                .powerOffTimeRead = true,
                                .brightnessRead = true};
  auto changed = [&](const char* minutes, const char* factor, std::optional<int> brightness) {
    OtherSettingsInput input = read;
    input.powerOffMinutes = QString::fromLatin1(minutes);
    input.calibrationFactor = QString::fromLatin1(factor);
    input.brightness = brightness;
    return other_settings::countsAsChanged(input);
  };
  EXPECT_FALSE(changed("30", "1e2", 1));
  EXPECT_FALSE(changed("30.0", " 1E2 ", 1));  // letter case and blanks do not count
  EXPECT_TRUE(changed("31", "1e2", 1));
  EXPECT_TRUE(changed("30", "100", 1));  // the factor is compared as the text it is sent as
  EXPECT_TRUE(changed("30", "1e2", 2));
  EXPECT_FALSE(changed("-30", "1e2", 1));
  EXPECT_FALSE(changed("30,5", "1e2", 1));
  EXPECT_FALSE(changed("", "1e2", 1));
  EXPECT_FALSE(changed("30", "1;2", 1));
  EXPECT_FALSE(changed("30", "", 1));
  EXPECT_FALSE(changed("30", "1e2", std::nullopt));

  // A setting neither read nor chosen is never a change, and has no command.
  OtherSettingsInput unread = read;
  unread.powerOffMinutes = QStringLiteral("45");
  unread.calibrationFactor = QStringLiteral("100");
  unread.brightness = 2;
  unread.calibrationFactorRead = false;
  unread.powerOffTimeRead = false;
  unread.brightnessRead = false;
  EXPECT_FALSE(other_settings::countsAsChanged(unread));
  EXPECT_EQ(other_settings::calibrationCommand(unread), QByteArray());
  EXPECT_EQ(other_settings::brightnessCommand(unread), QByteArray());
  EXPECT_EQ(other_settings::powerOffCommand(unread), QByteArray());

  // Chosen while unread, even as the program's older copy has it, the user's value is
  // a change: the generator may hold another. The factor must still be read.
  OtherSettingsInput chosen = unread;
  chosen.powerOffMinutes = QStringLiteral("30");
  chosen.brightness = 1;
  chosen.powerOffTimeTyped = true;
  chosen.brightnessChosen = true;
  EXPECT_TRUE(other_settings::countsAsChanged(chosen));
  EXPECT_EQ(other_settings::brightnessCommand(chosen), "G,01;");
  EXPECT_EQ(other_settings::powerOffCommand(chosen), "P,0030;");
  EXPECT_EQ(other_settings::calibrationCommand(chosen), QByteArray());

  OtherSettingsInput input = read;
  input.calibrationFactor = QStringLiteral(";O,01");
  input.brightness = 2;
  EXPECT_EQ(other_settings::calibrationCommand(input), QByteArray());
  EXPECT_EQ(other_settings::brightnessCommand(input), "G,02;");
  EXPECT_EQ(other_settings::powerOffCommand(input), "P,0030;");
  input.calibrationFactor = QStringLiteral("100");
  EXPECT_EQ(other_settings::calibrationCommand(input), "B,100;");
}

}  // namespace
