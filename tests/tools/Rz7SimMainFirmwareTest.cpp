// The simulator's main firmware, driven through a real serial port: every command's
// reply byte for byte, the state the write commands leave, and the transcript.
#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>

#include "SimulatorLink.h"
#include "support/SimulatorProcess.h"

namespace {

// Memory n's frequency field sits at index n, for n from 0 to 11: m,05 reads index 5, C,10 recalls
// index 10, and the twelve-memory reply below is built from this list in order.
const QList<QByteArray> kFactoryMemories = {
    "00001820000", "00003520000", "00005330500", "00007020000",
    "00010120000", "00014020000", "00018120000", "00021020000",
    "00024900000", "00028020000", "00050120000", "00144220000"};

// The status record at start: an eleven-digit frequency and three two-digit fields. L sets the
// first of these and O sets the third; no command in these tests changes the middle one.
const QByteArray kDefaultStatus = "I,00014250000,00,00,00;";
// Sweep memories as read back: the memory number, then eleven-, eleven-, eleven-, five- and
// two-digit fields.
const QByteArray kDefaultSweep1 = "Q,01,00014000000,00014350000,00000001000,00100,00;";
const QByteArray kDefaultSweep2 = "Q,02,00007000000,00007300000,00000001000,00050,01;";

// The reply pointers may point into the global QByteArray constants above, which outlive every
// test.
struct ReadCase {
  const char* request;
  const char* reply;
};

// Adds nothing of its own. connect, exchange, send, reply, port and sim all come from
// SimulatorLink.
class Rz7SimMainFirmware : public SimulatorLink {};

TEST_F(Rz7SimMainFirmware, AnswersBothProbesWithSemicolonsOnly) {
  ASSERT_TRUE(connect());
  EXPECT_EQ(exchange(";;"), ";;");
  EXPECT_EQ(exchange(";"), ";");
}

TEST_F(Rz7SimMainFirmware, AnswersEveryReadCommandWithItsRecord) {
  ASSERT_TRUE(connect());
  const ReadCase cases[] = {
      {"V;", "V,0105;"},
      {"I;", kDefaultStatus.constData()},
      {"m,00;", "M,00,00001820000;"},
      {"m,05;", "M,05,00014020000;"},
      {"m,11;", "M,11,00144220000;"},
      {"Q,01;", kDefaultSweep1.constData()},
      {"Q,02;", kDefaultSweep2.constData()},
      {"B;", "B,0;"},
      {"P;", "P,0030;"},
      {"G;", "G,01;"},
      {"i;", "RZ7,0105;"},
  };
  for (const ReadCase& c : cases) {
    // Turning the reply into a QByteArray makes EXPECT_EQ compare contents rather than two char
    // pointers.
    const QByteArray expected = c.reply;
    EXPECT_EQ(exchange(c.request), expected) << c.request;
  }
}

TEST_F(Rz7SimMainFirmware, ReportsTheRevisionItWasStartedWith) {
  ASSERT_TRUE(connect({"--revision", "1234"}));
  EXPECT_EQ(exchange("V;"), "V,1234;");
  EXPECT_EQ(exchange("i;"), "RZ7,1234;");
}

// The fields stand where the program's parser looks for them.
TEST_F(Rz7SimMainFirmware, StatusAndSweepRecordsHaveTheirFieldsAtTheParsersPositions) {
  ASSERT_TRUE(connect());
  // L,03 and O,01 give their fields values other than 00, so a misplaced field shows. Only I;
  // replies, so the 23 bytes are the status alone.
  const QByteArray status = exchange("L,03;O,01;I;");
  ASSERT_EQ(status.size(), 23);
  EXPECT_EQ(status.mid(2, 11), "00014250000");  // positions 3 to 13
  EXPECT_EQ(status.mid(14, 2), "03");           // positions 15 to 16
  EXPECT_EQ(status.mid(20, 2), "01");           // positions 21 to 22

  const QByteArray sweep = exchange("Q,02;");
  // The offsets step over each one-byte comma. The number starts at 2, the start field at 5 (after
  // the comma at 4) and the stop field at 17 (5 + 11 + 1).
  ASSERT_EQ(sweep.size(), 50);
  EXPECT_EQ(sweep.mid(2, 2), "02");
  EXPECT_EQ(sweep.mid(5, 11), "00007000000");
  EXPECT_EQ(sweep.mid(17, 11), "00007300000");
  EXPECT_EQ(sweep.mid(29, 11), "00000001000");
  EXPECT_EQ(sweep.mid(41, 5), "00050");
  EXPECT_EQ(sweep.mid(47, 2), "01");
}

TEST_F(Rz7SimMainFirmware, AnswersTheOperateTabsWriteWithStatusAndAllTwelveMemories) {
  ASSERT_TRUE(connect());
  QByteArray expected = kDefaultStatus;
  // rightJustified pads the index to two digits, so n = 7 gives "M,07,00018120000;".
  for (int n = 0; n < kFactoryMemories.size(); ++n) {
    expected += "M," + QByteArray::number(n).rightJustified(2, '0') + "," +
                kFactoryMemories[n] + ";";
  }
  const QByteArray request = "I;m,00;m,01;m,02;m,03;m,04;m,05;m,06;m,07;m,08;m,09;m,10;m,11;";
  EXPECT_EQ(exchange(request), expected);
}

TEST_F(Rz7SimMainFirmware, FrequencyLevelOutputAndRecallChangeTheStatus) {
  ASSERT_TRUE(connect());
  // Write commands send no reply, so each exchange returns only the I; record.
  EXPECT_EQ(exchange("F,00007100000;I;"), "I,00007100000,00,00,00;");
  EXPECT_EQ(exchange("L,02;O,01;I;"), "I,00007100000,02,00,01;");
  EXPECT_EQ(exchange("O,00;I;"), "I,00007100000,02,00,00;");
  // Recall copies memory 10's frequency into the status and leaves level and output as they were.
  EXPECT_EQ(exchange("C,10;I;"), "I,00050120000,02,00,00;");
}

TEST_F(Rz7SimMainFirmware, WrittenMemoryIsReadBackAndRecalledUntilFactoryReset) {
  ASSERT_TRUE(connect());
  EXPECT_EQ(exchange("M,05,00014070000;m,05;"), "M,05,00014070000;");
  EXPECT_EQ(exchange("C,05;I;"), "I,00014070000,00,00,00;");
  // Y puts memory 5 back to its factory value.
  EXPECT_EQ(exchange("Y;m,05;"), "M,05,00014020000;");
}

TEST_F(Rz7SimMainFirmware, WrittenSweepMemoryIsReadBack) {
  ASSERT_TRUE(connect());
  const QByteArray written = "Q,02,00007000000,00007200000,00000000500,00250,00;";
  const QByteArray replies = exchange(written + "Q,01;Q,02;");
  // A Q with all its fields is a write and gets no reply. The two reads return the untouched Q,01
  // and the written Q,02, byte for byte.
  EXPECT_EQ(replies, kDefaultSweep1 + written);
}

TEST_F(Rz7SimMainFirmware, WrittenOtherSettingsAreReadBack) {
  ASSERT_TRUE(connect());
  EXPECT_EQ(exchange("B,-1.25;P,0120;G,03;B;P;G;"), "B,-1.25;P,0120;G,03;");
  // An empty value is taken and read back empty.
  EXPECT_EQ(exchange("B,;B;"), "B,;");
}

TEST_F(Rz7SimMainFirmware, StartsASweepWithoutReplying) {
  ASSERT_TRUE(connect());
  EXPECT_EQ(exchange("S,01;S,02;I;"), kDefaultStatus);
}

TEST_F(Rz7SimMainFirmware, JoinsACommandSplitAcrossWrites) {
  ASSERT_TRUE(connect());
  send("m,0");
  EXPECT_EQ(reply(), "");
  // "m,0" waited unanswered; "3;" completes it. The trailing "I" again waits for its ";".
  EXPECT_EQ(exchange("3;I"), "M,03,00007020000;");
  EXPECT_EQ(exchange(";"), kDefaultStatus);
}

TEST_F(Rz7SimMainFirmware, RefusesUnknownAndMalformedCommandsAndKeepsItsState) {
  ASSERT_TRUE(connect());
  // These are wrong case, wrong field widths, indices out of range, a non-digit, a leading space
  // and a carriage return, each answered "?;".
  const char* refused[] = {
      "X;",   "v;",      "I,00;",       "m,12;",   "m,5;",      "M,12,00014070000;",
      "M,05,1407;",      "C,12;",       "F,7100000;",           "F,0000710000x;",
      "L,04;",           "O,02;",       "S,00;",   "S,03;",     "Q,03;",
      "Q,01,00014000000,00014350000,00000001000,100,00;",      "B,123456;",
      "P,30;", "G,04;",  " I;",         "I\r;",
  };
  for (const char* request : refused) {
    EXPECT_EQ(exchange(request), "?;") << request;
  }
  // None of the refused commands changed any state.
  EXPECT_EQ(exchange("I;m,00;B;P;G;"),
            kDefaultStatus + "M,00,00001820000;B,0;P,0030;G,01;");
}

TEST_F(Rz7SimMainFirmware, KeepsTalkingAfterThePortIsClosedAndReopened) {
  ASSERT_TRUE(connect());
  EXPECT_EQ(exchange("F,00003600000;I;"), "I,00003600000,00,00,00;");
  port.close();
  ASSERT_TRUE(port.open());
  // The frequency written before the close is still there after the port reopens.
  EXPECT_EQ(exchange("I;"), "I,00003600000,00,00,00;");
}

TEST_F(Rz7SimMainFirmware, TranscriptHoldsEveryByteInOrder) {
  ASSERT_TRUE(connect());
  EXPECT_EQ(exchange(";;"), ";;");
  EXPECT_EQ(exchange("V;"), "V,0105;");
  // That is nine bytes: ";;" plus "V,0105;". The sent transcript must hold them all before it is
  // compared.
  ASSERT_TRUE(sim.waitForSent(9));
  EXPECT_EQ(sim.received(), ";;V;");
  EXPECT_EQ(sim.sent(), ";;V,0105;");

  sim.clearTranscript();
  send("F,00003500000;");
  // The frequency write is 14 bytes and gets no answer, so the sent side stays empty.
  ASSERT_TRUE(sim.waitForReceived(14));
  EXPECT_EQ(sim.received(), "F,00003500000;");
  EXPECT_EQ(sim.sent(), "");

  const QList<SimulatorProcess::Chunk> chunks = sim.chunks();
  ASSERT_EQ(chunks.size(), 1);
  EXPECT_TRUE(chunks[0].received);
  EXPECT_GT(chunks[0].micros, 0);
}

}  // namespace
