// The reply parser: cutting the receive buffer into records, each record kind into the
// shared state and the controls, and the records it must skip whole.
#include "RecordingReplyTargets.h"

#include "core/Globals.h"
#include "link/ReplyParser.h"
#include "support/FreshGlobals.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray kStatus14_25Level2On = "I,00014250000,02,00,01;";
const QByteArray kSweep1 = "Q,01,00014000000,00014350000,00000001000,00100,00;";
const QByteArray kSweep2 = "Q,02,00007000000,00007300000,00000001000,00050,01;";

class ReplyParser : public ::testing::Test {
 protected:
  void receive(const QByteArray& bytes) {
    Globals.m_RZ7data += bytes;
    processRZ7data(targets);
  }

  FreshGlobals fresh;
  RecordingReplyTargets targets;
};

TEST_F(ReplyParser, KeepsARecordSplitAcrossReadsUntilItsEndComes) {
  Globals.m_TabPanel = MainTab::Operate;
  receive("I,000142");
  EXPECT_EQ(Globals.m_RZ7data, "I,000142");
  EXPECT_TRUE(targets.calls.isEmpty());
  EXPECT_TRUE(Globals.m_INFOstatus.isEmpty());

  receive("50000,02,00,01;M,0");
  EXPECT_EQ(Globals.m_RZ7data, "M,0");
  EXPECT_EQ(Globals.m_INFOstatus, "00014250000,02,00,01");
  EXPECT_EQ(targets.calls, QStringList({"frequency 14.250000", "level 2", "output on"}));

  receive("5,00014020000;");
  EXPECT_TRUE(Globals.m_RZ7data.isEmpty());
  EXPECT_EQ(targets.calls.last(), "caption 5 14.020000");
  EXPECT_EQ(targets.calls.size(), 4);  // the status record was handled once
}

TEST_F(ReplyParser, HandlesSeveralRecordsOfOneReadInOrder) {
  Globals.EditingOtherSettings = true;
  receive("B,00123;P,0030;G,02;B,7");
  EXPECT_EQ(targets.calls, QStringList({"calibration 00123", "power off 30", "brightness 2",
                                        "other settings startup off"}));
  EXPECT_EQ(Globals.m_CalibrationFactor, "00123");  // the text received, leading zeros too
  EXPECT_EQ(Globals.m_PowerOffTimer, "0030");
  EXPECT_EQ(Globals.m_LEDbrightness, "02");
  EXPECT_EQ(Globals.m_RZ7data, "B,7");
}

TEST_F(ReplyParser, HandlesNothingForEmptyRecordsAndUnknownLetters) {
  Globals.m_TabPanel = MainTab::Operate;
  receive(";;");
  receive("V,0105;RZ7,0105; I,00014250000,02,00,01;\nI,00014250000,02,00,01;?;");
  EXPECT_TRUE(Globals.m_RZ7data.isEmpty());
  EXPECT_TRUE(targets.calls.isEmpty());
  EXPECT_TRUE(Globals.m_INFOstatus.isEmpty());
}

TEST_F(ReplyParser, ShowsAStatusRecordOnTheOperateTabAndTakesASmallLetterToo) {
  Globals.m_TabPanel = MainTab::Operate;
  receive("i,00014250000,02,00,01;");
  EXPECT_EQ(targets.calls, QStringList({"frequency 14.250000", "level 2", "output on"}));
  // A box that already shows the reported state is left alone.
  receive(kStatus14_25Level2On);
  EXPECT_EQ(targets.calls.size(), 5);
  receive("I,00007000000,00,00,00;");
  EXPECT_EQ(targets.calls.mid(5),
            QStringList({"frequency 7.000000", "level 0", "output off"}));
}

// The status flag marks only the time in which the parser shows the generator's state;
// afterwards it is clear, so the user's next level click is sent.
TEST_F(ReplyParser, SetsTheStatusFlagWhileItShowsAStatusRecordAndClearsItAfter) {
  Globals.m_TabPanel = MainTab::Operate;
  receive(kStatus14_25Level2On);
  EXPECT_TRUE(targets.flagSetDuringOperateChanges);
  EXPECT_FALSE(Globals.m_processingINFO);
}

TEST_F(ReplyParser, StoresAStatusRecordOffTheOperateTabWithoutTouchingControls) {
  Globals.m_TabPanel = MainTab::Configuration;
  Globals.EditingOtherSettings = true;
  receive("I,00014250000,02,00,01,extra;");
  EXPECT_EQ(Globals.m_INFOstatus, "00014250000,02,00,01,extra");
  EXPECT_TRUE(targets.calls.isEmpty());
  EXPECT_FALSE(Globals.m_processingINFO);
}

TEST_F(ReplyParser, ShowsAMemoryOnTheOperateTabAndInTheOpenEditorAlike) {
  Globals.m_TabPanel = MainTab::Operate;
  Globals.EditingFrequencyMemories = true;
  receive("M,05,00014020000;");
  EXPECT_EQ(Globals.m_FreqMemories[5], "00014020000");
  EXPECT_EQ(targets.calls,
            QStringList({"caption 5 14.020000", "editor memory 5 14.020000"}));

  // Off the Operate tab only the editor shows it; with no editor only Globals keeps it.
  targets.calls.clear();
  Globals.m_TabPanel = MainTab::Configuration;
  receive("M,11,00144220000;");
  EXPECT_EQ(targets.calls, QStringList({"editor memory 11 144.220000"}));
  Globals.EditingFrequencyMemories = false;
  receive("M,00,00001820000;");
  EXPECT_EQ(Globals.m_FreqMemories[0], "00001820000");
  EXPECT_EQ(targets.calls.size(), 1);
}

TEST_F(ReplyParser, FillsBothSweepsAndEndsTheEditorsStartupAfterTheSecond) {
  Globals.EditingSweepMemories = true;
  receive(kSweep1);
  EXPECT_EQ(targets.calls,
            QStringList({"sweep 1 14.000000 14.350000 0.001000 100 once"}));
  receive(kSweep2);
  EXPECT_EQ(targets.calls.mid(1), QStringList({"sweep 2 7.000000 7.300000 0.001000 50 repeat",
                                               "sweep startup off"}));
  EXPECT_EQ(Globals.m_SweepStart[2], "00007000000");
  EXPECT_EQ(Globals.m_SweepEnd[2], "00007300000");
  EXPECT_EQ(Globals.m_SweepStep[2], "00000001000");
  EXPECT_EQ(Globals.m_SweepStepTime[2], "00050");
  EXPECT_EQ(Globals.m_SweepRepeat[2], "01");
  EXPECT_EQ(Globals.m_SweepRepeat[1], "00");
}

TEST_F(ReplyParser, StoresEditorRecordsInGlobalsWhileNoEditorIsOpen) {
  Globals.m_TabPanel = MainTab::Operate;
  receive("B,5;G,03;P,0010;" + kSweep1);
  EXPECT_EQ(Globals.m_CalibrationFactor, "5");
  EXPECT_EQ(Globals.m_LEDbrightness, "03");
  EXPECT_EQ(Globals.m_PowerOffTimer, "0010");
  EXPECT_EQ(Globals.m_SweepStart[1], "00014000000");
  EXPECT_TRUE(targets.calls.isEmpty());
}

// A record whose index lies outside its array changes nothing at all.
TEST_F(ReplyParser, SkipsRecordsWhoseIndexLiesOutsideTheirArrayWhole) {
  const char* const skipped[] = {
      "I,00014250000,04,00,01",                          // level above 03
      "I,00014250000,-1,00,01",                          // level below 00
      "M,12,00014250000",                                // memory above 11
      "M,-1,00014250000",                                // memory below 00
      "Q,03,00014000000,00014350000,00000001000,00100,00",  // no sweep 03
  };
  Globals.m_TabPanel = MainTab::Operate;
  Globals.EditingFrequencyMemories = Globals.EditingSweepMemories = true;
  Globals.EditingOtherSettings = true;
  for (const char* record : skipped) {
    receive(QByteArray(record) + ';');
    EXPECT_TRUE(targets.calls.isEmpty()) << record;
  }
  EXPECT_TRUE(Globals.m_INFOstatus.isEmpty());
  EXPECT_FALSE(Globals.m_processingINFO);
  for (const QString& memory : Globals.m_FreqMemories) {
    EXPECT_TRUE(memory.isEmpty());
  }
  for (int n = 0; n < kSweepSlotCount; ++n) {
    EXPECT_TRUE(Globals.m_SweepStart[n].isEmpty() && Globals.m_SweepRepeat[n].isEmpty()) << n;
  }
}

// A brightness outside 00..03 selects and stores nothing, but it answers the other-settings
// editor's opening read: its start-up hold ends.
TEST_F(ReplyParser, ABrightnessOutsideItsButtonsOnlyEndsTheEditorsHold) {
  Globals.EditingOtherSettings = true;
  for (const char* record : {"G,04;", "G,012;", "G,-1;"}) {
    targets.calls.clear();
    receive(record);
    EXPECT_EQ(targets.calls, QStringList{"other settings startup off"}) << record;
  }
  EXPECT_TRUE(Globals.m_LEDbrightness.isEmpty());
  Globals.EditingOtherSettings = false;
  targets.calls.clear();
  receive("G,04;");
  EXPECT_TRUE(targets.calls.isEmpty());
}

struct ShortRecordCase {
  const char* record;
  // The copy in Globals that the record writes, and what it holds afterwards.
  std::function<QString()> copy;
  const char* stored;
  QStringList calls;
};

// A record with an empty or short field is read as far as its text reaches: the copy in
// Globals gets the text there is (empty for a missing field), and the controls get what
// that text reads as (0 for empty or non-numeric text; an output state or repeat flag
// other than "00" is on).
TEST_F(ReplyParser, ReadsRecordsWithEmptyOrShortFieldsAsFarAsTheirTextReaches) {
  const ShortRecordCase cases[] = {
      {"B,;", [] { return Globals.m_CalibrationFactor; }, "", {"calibration "}},
      {"b;", [] { return Globals.m_CalibrationFactor; }, "", {"calibration "}},
      {"P,;", [] { return Globals.m_PowerOffTimer; }, "", {"power off 0"}},
      {"G,3;", [] { return Globals.m_LEDbrightness; }, "3",
       {"brightness 3", "other settings startup off"}},
      {"G,;", [] { return Globals.m_LEDbrightness; }, "",
       {"brightness 0", "other settings startup off"}},
      {"G,ab;", [] { return Globals.m_LEDbrightness; }, "ab",
       {"brightness 0", "other settings startup off"}},
      {"M,05,;", [] { return Globals.m_FreqMemories[5]; }, "",
       {"caption 5 0.000000", "editor memory 5 0.000000"}},
      {"M,5;", [] { return Globals.m_FreqMemories[5]; }, "",
       {"caption 5 0.000000", "editor memory 5 0.000000"}},
      {"M;", [] { return Globals.m_FreqMemories[0]; }, "",
       {"caption 0 0.000000", "editor memory 0 0.000000"}},
      {"I,0001425;", [] { return Globals.m_INFOstatus; }, "0001425",
       {"frequency 0.001425", "level 0", "output on"}},
      {"I,00014250000,02,00,0;", [] { return Globals.m_INFOstatus; }, "00014250000,02,00,0",
       {"frequency 14.250000", "level 2", "output on"}},
      {"Q,02,00007000000;", [] { return Globals.m_SweepStart[2] + '|' + Globals.m_SweepEnd[2] +
                                        '|' + Globals.m_SweepRepeat[2]; },
       "00007000000||", {"sweep 2 7.000000 0.000000 0.000000 0 repeat", "sweep startup off"}},
      {"Q,01,00014000000,00014350000,00000001000,00100,0;",
       [] { return Globals.m_SweepRepeat[1]; }, "0",
       {"sweep 1 14.000000 14.350000 0.001000 100 repeat"}},
      // Sweep 00 is stored in its own element; the editor, which shows sweeps 1 and 2,
      // refreshes sweep 2 from its copy and ends its start-up.
      {"Q,00,00014000000,00014350000,00000001000,00100,00;",
       [] { return Globals.m_SweepStart[0] + '|' + Globals.m_SweepStart[2]; },
       "00014000000|old", {"sweep 2 0.000000 0.000000 0.000000 0 repeat", "sweep startup off"}},
  };
  for (const ShortRecordCase& c : cases) {
    Globals = GlobalState{};
    Globals.m_TabPanel = MainTab::Operate;
    Globals.EditingFrequencyMemories = Globals.EditingSweepMemories = true;
    Globals.EditingOtherSettings = true;
    Globals.m_CalibrationFactor = Globals.m_PowerOffTimer = Globals.m_LEDbrightness =
        QStringLiteral("old");
    Globals.m_FreqMemories.fill(QStringLiteral("old"));
    Globals.m_SweepStart.fill(QStringLiteral("old"));
    targets = RecordingReplyTargets{};
    receive(c.record);
    EXPECT_EQ(c.copy(), QString::fromLatin1(c.stored)) << c.record;
    EXPECT_EQ(targets.calls, c.calls) << c.record;
    EXPECT_TRUE(Globals.m_RZ7data.isEmpty()) << c.record;
  }
}

// A device that never ends its record: the buffer stays small, and once the record
// ends its first bytes are read like any record's.
TEST_F(ReplyParser, ReadsOnlyTheFirstKilobyteOfARecordThatNeverEnds) {
  Globals.EditingOtherSettings = true;
  receive("B,");
  for (int read = 0; read < 1000; ++read) {
    receive(QByteArray(1000, char('0' + read % 10)));
    ASSERT_LE(Globals.m_RZ7data.size(), kLongestReadRecordBytes) << read;
  }
  receive("9;G,02;");
  // The record's first kilobyte: "B,", the first read and 22 bytes of the second.
  const QString expected = QString(1000, u'0') + QString(22, u'1');
  EXPECT_EQ(Globals.m_CalibrationFactor, expected);
  EXPECT_EQ(targets.calls, QStringList({"calibration " + expected, "brightness 2",
                                        "other settings startup off"}));
  EXPECT_TRUE(Globals.m_RZ7data.isEmpty());

  // Within one read too.
  receive("P," + QByteArray(5000, '1') + ";");
  EXPECT_EQ(Globals.m_PowerOffTimer, QString(kLongestReadRecordBytes - 2, u'1'));
}

TEST_F(ReplyParser, ShowsHertzAsMegahertzWithSixDecimals) {
  EXPECT_EQ(hertzToMHzText("00014250000"), "14.250000");
  EXPECT_EQ(hertzToMHzText("00000001000"), "0.001000");
  EXPECT_EQ(hertzToMHzText("02021060000"), "2021.060000");
  EXPECT_EQ(hertzToMHzText(""), "0.000000");
}

}  // namespace
