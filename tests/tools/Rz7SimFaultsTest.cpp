// The main firmware's faults, each switched on by its flag, seen through a real
// serial port and the transcript.
#include "SimulatorLink.h"
#include "support/SimulatorProcess.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <gtest/gtest.h>

namespace {

class Rz7SimFaults : public SimulatorLink {
 protected:
  QList<QByteArray> sentChunks() const {
    QList<QByteArray> result;
    for (const SimulatorProcess::Chunk& chunk : sim.chunks()) {
      if (!chunk.received) {
        result.append(chunk.bytes);
      }
    }
    return result;
  }
  QByteArrayList eventTexts() const {
    QByteArrayList texts;
    for (const SimulatorProcess::Event& event : sim.events()) {
      texts.append(event.text);
    }
    return texts;
  }
};

TEST_F(Rz7SimFaults, SilentAnswersNothingButHearsEverything) {
  ASSERT_TRUE(connect({"--silent"}));
  send(";;");
  send(";");
  send("V;I;");
  EXPECT_EQ(reply(), "");
  ASSERT_TRUE(sim.waitForReceived(7));
  EXPECT_EQ(sim.received(), ";;;V;I;");
  EXPECT_EQ(sim.sent(), "");
}

TEST_F(Rz7SimFaults, SingleSemicolonAnswersTheSpeedProbeWithOneSemicolon) {
  ASSERT_TRUE(connect({"--single-semicolon"}));
  EXPECT_EQ(exchange(";;"), ";");
  EXPECT_EQ(exchange(";"), ";");
}

TEST_F(Rz7SimFaults, ModeProbeSilentAnswersOnlyTheSpeedProbe) {
  ASSERT_TRUE(connect({"--mode-probe-silent"}));
  EXPECT_EQ(exchange(";;"), ";;");
  send(";");
  EXPECT_EQ(reply(), "");
  EXPECT_EQ(exchange("V;"), "V,0105;");
}

TEST_F(Rz7SimFaults, ModeProbeExtraFollowsTheSemicolonInTheSameWrite) {
  ASSERT_TRUE(connect({"--mode-probe-extra"}));
  EXPECT_EQ(exchange(";;"), ";;");
  sim.clearTranscript();
  EXPECT_EQ(exchange(";"), ";X");
  ASSERT_TRUE(sim.waitForSent(2));
  EXPECT_EQ(sentChunks(), QList<QByteArray>{";X"});
}

TEST_F(Rz7SimFaults, RevisionWidthGivesAFieldOfThreeOrFiveCharacters) {
  const struct {
    const char* width;
    QByteArray reply;
  } cases[] = {{"3", "V,105;"}, {"4", "V,0105;"}, {"5", "V,01050;"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(connect({"--revision-width", c.width}));
    EXPECT_EQ(exchange("V;"), c.reply) << c.width;
    port.close();
    sim.stop();
  }
}

TEST_F(Rz7SimFaults, SplitRepliesArriveWholeInSeveralWrites) {
  ASSERT_TRUE(connect({"--split-replies"}));
  EXPECT_EQ(exchange("I;B;"), "I,00014250000,00,00,00;B,0;");
  ASSERT_TRUE(sim.waitForSent(27));
  const QList<QByteArray> pieces = sentChunks();
  EXPECT_GE(pieces.size(), 9);
  for (const QByteArray& piece : pieces) {
    EXPECT_LE(piece.size(), 3);
  }
}

TEST_F(Rz7SimFaults, RepliesAreOneWriteUnlessSplit) {
  ASSERT_TRUE(connect());
  EXPECT_EQ(exchange("I;B;"), "I,00014250000,00,00,00;B,0;");
  ASSERT_TRUE(sim.waitForSent(27));
  EXPECT_EQ(sentChunks(), QList<QByteArray>{"I,00014250000,00,00,00;B,0;"});
}

// Only the first such read goes unanswered, in the middle of a write that answers the
// rest; a write command is still applied.
TEST_F(Rz7SimFaults, LoseReplyDropsOnlyTheFirstReplyToThatCommand) {
  ASSERT_TRUE(connect({"--lose-reply", "Q,01"}));
  EXPECT_EQ(exchange("Q,01;Q,02;"), "Q,02,00007000000,00007300000,00000001000,00050,01;");
  EXPECT_EQ(exchange("Q,01;"), "Q,01,00014000000,00014350000,00000001000,00100,00;");
  EXPECT_EQ(eventTexts().count("reply to Q,01 lost"), 1);
  port.close();
  sim.stop();

  ASSERT_TRUE(connect({"--lose-reply", "B,5"}));
  EXPECT_EQ(exchange("B,5;B;"), "B,5;");
}

// The first such read gets the given text, sent as it stands; later ones the reply,
// and the command is still applied.
TEST_F(Rz7SimFaults, GarbleReplySendsTheGivenTextOnceInsteadOfTheReply) {
  ASSERT_TRUE(connect({"--garble-reply", "Q,01=Q,01,0001,5;"}));
  EXPECT_EQ(exchange("Q,01;Q,02;"),
            "Q,01,0001,5;Q,02,00007000000,00007300000,00000001000,00050,01;");
  EXPECT_EQ(exchange("Q,01;"), "Q,01,00014000000,00014350000,00000001000,00100,00;");
  EXPECT_EQ(eventTexts().count("reply to Q,01 garbled"), 1);
  port.close();
  sim.stop();

  ASSERT_TRUE(connect({"--garble-reply=B,5=X"}));
  EXPECT_EQ(exchange("B,5;B;"), "XB,5;");
}

// Bytes a command line cannot carry (a NUL), or that a test's text would send in another
// encoding (a soft hyphen, 0xAD), go in as "\xHH", a backslash as "\\"; a text with any
// other backslash is refused.
TEST_F(Rz7SimFaults, GarbleReplyTakesAnyByteWrittenAsAnEscape) {
  ASSERT_TRUE(connect({"--garble-reply", "B=B,12\\xAD3\\x00\\\\;"}));
  EXPECT_EQ(exchange("B;"), QByteArray("B,12\xAD" "3\0\\;", 9));
  EXPECT_EQ(exchange("B;"), "B,0;");
  port.close();
  sim.stop();

  for (const char* refused : {"B=B,\\q;", "B=B,\\xA;", "B=B,\\xG0;", "B=B,\\"}) {
    EXPECT_FALSE(sim.start({"--garble-reply", QString::fromLatin1(refused)})) << refused;
  }
}

// A slow generator's reply comes late, but whole before the simulator is idle again:
// what a test that waits for that sees does not depend on the simulator's speed.
TEST_F(Rz7SimFaults, DelayedRepliesComeWholeBeforeTheSimulatorIsIdle) {
  ASSERT_TRUE(connect({"--reply-delay-ms", "100", "--split-replies"}));
  EXPECT_EQ(exchange("V;"), "V,0105;");
  const QList<SimulatorProcess::Chunk> chunks = sim.chunks();
  ASSERT_GE(chunks.size(), 2);
  ASSERT_TRUE(chunks.first().received);
  EXPECT_FALSE(chunks[1].received);
  EXPECT_GE(chunks[1].micros - chunks.first().micros, 100'000);
}

TEST_F(Rz7SimFaults, PacedRepliesTakeAboutOneMillisecondPerByte) {
  ASSERT_TRUE(connect({"--pace-9600"}));
  EXPECT_EQ(exchange("I;"), "I,00014250000,00,00,00;");
  ASSERT_TRUE(sim.waitForSent(23));
  QList<SimulatorProcess::Chunk> written;
  qint64 requestMicros = -1;
  for (const SimulatorProcess::Chunk& chunk : sim.chunks()) {
    if (!chunk.received) {
      written.append(chunk);
    } else if (written.isEmpty()) {
      requestMicros = chunk.micros;
    }
  }
  ASSERT_EQ(written.size(), 23);
  ASSERT_GE(requestMicros, 0);
  // The last byte's slot is 22 byte times of 1.042 ms after the first byte's, which
  // comes after the request was read; a busy machine can only make it later. (The first
  // byte's own note may come late, so the span between the notes proves nothing.)
  EXPECT_GE(written.last().micros - requestMicros, 22 * 1042);
}

}  // namespace
