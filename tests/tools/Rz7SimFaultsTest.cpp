// The main firmware's faults, each switched on by its flag, seen through a real
// serial port and the transcript.
#include "SimulatorLink.h"

namespace {

// Long enough for any reply the simulator would send at once.
constexpr int kQuietMs = 100;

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
};

TEST_F(Rz7SimFaults, SilentAnswersNothingButHearsEverything) {
  ASSERT_TRUE(connect({"--silent"}));
  send(";;");
  send(";");
  send("V;I;");
  EXPECT_EQ(readFor(kQuietMs), "");
  ASSERT_TRUE(sim.waitForReceived(7));
  EXPECT_EQ(sim.received(), ";;;V;I;");
  EXPECT_EQ(sim.sent(), "");
}

TEST_F(Rz7SimFaults, SingleSemicolonAnswersTheSpeedProbeWithOneSemicolon) {
  ASSERT_TRUE(connect({"--single-semicolon"}));
  EXPECT_EQ(exchange(";;", 1), ";");
  EXPECT_EQ(exchange(";", 1), ";");
}

TEST_F(Rz7SimFaults, ModeProbeSilentAnswersOnlyTheSpeedProbe) {
  ASSERT_TRUE(connect({"--mode-probe-silent"}));
  EXPECT_EQ(exchange(";;", 2), ";;");
  send(";");
  EXPECT_EQ(readFor(kQuietMs), "");
  EXPECT_EQ(exchange("V;", 7), "V,0105;");
}

TEST_F(Rz7SimFaults, ModeProbeExtraFollowsTheSemicolonInTheSameWrite) {
  ASSERT_TRUE(connect({"--mode-probe-extra"}));
  EXPECT_EQ(exchange(";;", 2), ";;");
  sim.clearTranscript();
  EXPECT_EQ(exchange(";", 2), ";X");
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
    EXPECT_EQ(exchange("V;", c.reply.size()), c.reply) << c.width;
    port.close();
    sim.stop();
  }
}

TEST_F(Rz7SimFaults, SplitRepliesArriveWholeInSeveralWrites) {
  ASSERT_TRUE(connect({"--split-replies"}));
  EXPECT_EQ(exchange("I;B;", 27), "I,00014250000,00,00,00;B,0;");
  ASSERT_TRUE(sim.waitForSent(27));
  const QList<QByteArray> pieces = sentChunks();
  EXPECT_GE(pieces.size(), 9);
  for (const QByteArray& piece : pieces) {
    EXPECT_LE(piece.size(), 3);
  }
}

TEST_F(Rz7SimFaults, RepliesAreOneWriteUnlessSplit) {
  ASSERT_TRUE(connect());
  EXPECT_EQ(exchange("I;B;", 27), "I,00014250000,00,00,00;B,0;");
  ASSERT_TRUE(sim.waitForSent(27));
  EXPECT_EQ(sentChunks(), QList<QByteArray>{"I,00014250000,00,00,00;B,0;"});
}

TEST_F(Rz7SimFaults, PacedRepliesTakeAboutOneMillisecondPerByte) {
  ASSERT_TRUE(connect({"--pace-9600"}));
  EXPECT_EQ(exchange("I;", 23), "I,00014250000,00,00,00;");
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
