// The simulator's boot loader, driven through a real serial port: its answers to the
// probes, download mode, blocks good and bad, re-synchronisation with fill characters,
// the final block, the restart into the main firmware and the block faults.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>

#include "SimulatorLink.h"
#include "support/SimulatorProcess.h"

namespace {

// Pause between two probes while the simulator restarts.
constexpr int kRestartPollMs = 10;
constexpr int kBlockBytes = 68;
const QByteArray kNak = "N";
const QByteArray kFill = "N";

// A block as the program sends it: 64 data bytes, the address in three bytes (the
// third replaced by the final-block marker 2 when `final`), and the checksum byte that
// makes all 68 bytes sum to 0.
QByteArray block(quint32 address, const QByteArray& data, bool final = false) {
  QByteArray bytes = data.leftJustified(64, '\0', true);
  bytes += char(address & 0xFF);
  bytes += char((address >> 8) & 0xFF);
  bytes += final ? char(2) : char((address >> 16) & 0xFF);
  quint8 sum = 0;
  for (char byte : bytes) {
    sum = quint8(sum + quint8(byte));
  }
  bytes += char(quint8(0 - sum));
  return bytes;
}

QByteArray patternedData(int seed) {
  QByteArray data;
  for (int i = 0; i < 64; ++i) {
    data += char((seed * 37 + i * 11) & 0xFF);
  }
  return data;
}

quint16 wordSum(const QByteArray& data, int firstByte = 0) {
  quint16 sum = 0;
  for (int k = firstByte; k + 1 < data.size(); k += 2) {
    sum = quint16(sum + ((quint8(data[k]) << 8) | quint8(data[k + 1])));
  }
  return sum;
}

// A small image of three blocks: the first goes out with the place-holder 0xAA 0x00
// where its checksum word belongs, and the final block carries the word that makes the
// image's 16-bit words sum to 0.
struct SmallImage {
  QByteArray first = patternedData(1);
  QByteArray second = patternedData(2);
  QByteArray third = patternedData(3);

  SmallImage() {
    first[0] = char(0xAA);
    first[1] = 0;
  }
  QList<QByteArray> blocks() const {
    return {block(0x0800, first), block(0x0840, second), block(0x0880, third)};
  }
  QByteArray finalBlock(quint16 adjust = 0) const {
    const quint16 others = quint16(wordSum(first, 2) + wordSum(second) + wordSum(third));
    const quint16 word = quint16(0 - others + adjust);
    QByteArray data = first;
    data[0] = char(word >> 8);
    data[1] = char(word & 0xFF);
    return block(0x0800, data, true);
  }
};

class Rz7SimBootLoader : public SimulatorLink {
 protected:
  bool enterDownloadMode() { return exchange("D") == "D"; }

  // Sends fill characters one at a time, as the program's re-synchronisation does,
  // until one is answered; the number sent, or -1.
  int fillsUntilAnswer(int limit) {
    for (int sent = 1; sent <= limit; ++sent) {
      if (!exchange(kFill).isEmpty()) {
        return sent;
      }
    }
    return -1;
  }

  // After the restart delay the main firmware answers the mode probe; probes sent
  // while it restarts are not heard.
  bool waitForMainFirmware() {
    const QDeadlineTimer deadline(SimulatorProcess::kWaitLimitMs);
    while (!deadline.hasExpired()) {
      if (exchange(";") == ";") {
        return true;
      }
      QThread::msleep(kRestartPollMs);
    }
    return false;
  }

  SmallImage image;
};

TEST_F(Rz7SimBootLoader, ProbesSeeABootLoader) {
  ASSERT_TRUE(connect({"--boot-loader"}));
  EXPECT_EQ(exchange(";;"), "?;?;");
  EXPECT_EQ(exchange(";"), "?;");
  EXPECT_EQ(exchange("V;"), "?V?;");
  EXPECT_EQ(exchange("d"), "?d");
}

TEST_F(Rz7SimBootLoader, LoadsAnImageAndRestartsWithTheLoadedRevision) {
  ASSERT_TRUE(connect({"--boot-loader", "--revision", "0105", "--loaded-revision", "0107",
                       "--restart-delay-ms", "300"}));
  ASSERT_TRUE(enterDownloadMode());
  QByteArray everything = "D";
  for (const QByteArray& b : image.blocks()) {
    EXPECT_EQ(exchange(b), "A");
    everything += b;
  }
  // "B" comes before the restart; the simulator is idle only once it has restarted, so
  // the probe goes out while it restarts.
  send(image.finalBlock());
  EXPECT_EQ(readSoon(1), "B");
  send(";;");
  everything += image.finalBlock() + ";;";
  ASSERT_TRUE(waitForMainFirmware());

  // On the simulator's own clock: the restart came the delay after the final block was
  // read, and nothing heard meanwhile was answered.
  const QList<SimulatorProcess::Chunk> chunks = sim.chunks();
  const QList<SimulatorProcess::Event> events = sim.events();
  const auto restart = std::find_if(events.begin(), events.end(), [](const auto& event) {
    return event.text == "main firmware 0107";
  });
  ASSERT_NE(restart, events.end());
  const auto answerB = std::find_if(chunks.begin(), chunks.end(), [](const auto& chunk) {
    return !chunk.received && chunk.bytes == "B";
  });
  ASSERT_TRUE(answerB != chunks.begin() && answerB != chunks.end());
  const auto finalBlockRead = answerB - 1;  // the read that completed the final block
  EXPECT_GE(restart->micros - finalBlockRead->micros, 300'000);
  for (auto chunk = answerB + 1; chunk != chunks.end() && chunk->micros < restart->micros;
       ++chunk) {
    EXPECT_TRUE(chunk->received) << "answered while restarting: " << chunk->bytes.toStdString();
  }
  EXPECT_TRUE(sim.received().startsWith(everything));
  EXPECT_TRUE(sim.sent().startsWith("DAAAB"));
  EXPECT_EQ(exchange(";;"), ";;");
  EXPECT_EQ(exchange("V;"), "V,0107;");
}

TEST_F(Rz7SimBootLoader, RefusesBlocksWithABadChecksumOrAddress) {
  ASSERT_TRUE(connect({"--boot-loader"}));
  ASSERT_TRUE(enterDownloadMode());
  QByteArray badChecksum = block(0x0840, image.second);
  badChecksum[67] = char(badChecksum[67] + 1);
  QByteArray thirdAddressByte = block(0x0840, image.second);
  thirdAddressByte[66] = 1;
  thirdAddressByte[67] = char(thirdAddressByte[67] - 1);
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"bad checksum", badChecksum},
      {"address not on a block boundary", block(0x0810, image.second)},
      {"address below the image", block(0x07C0, image.second)},
      {"address beyond the image", block(0x7DC0, image.second)},
      {"address at 0x10840", thirdAddressByte},
      {"final block for another address", block(0x0840, image.second, true)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exchange(c.bytes), kNak) << c.what;
  }
  // Every refused block was whole, so the loader is still at a block boundary.
  EXPECT_EQ(exchange(block(0x7D80, image.second)), "A");
}

TEST_F(Rz7SimBootLoader, RefusesAFinalBlockWhoseImageChecksumIsWrong) {
  ASSERT_TRUE(connect({"--boot-loader", "--restart-delay-ms", "0"}));
  ASSERT_TRUE(enterDownloadMode());
  for (const QByteArray& b : image.blocks()) {
    ASSERT_EQ(exchange(b), "A");
  }
  EXPECT_EQ(exchange(image.finalBlock(1)), kNak);
  EXPECT_EQ(exchange(image.finalBlock()), "B");
}

TEST_F(Rz7SimBootLoader, LostBytesLeaveItMidBlockUntilFillsCompleteIt) {
  ASSERT_TRUE(connect({"--boot-loader", "--lose-bytes-block", "1"}));
  ASSERT_TRUE(enterDownloadMode());
  const QList<QByteArray> blocks = image.blocks();
  EXPECT_EQ(exchange(blocks[0]), "A");
  send(blocks[1]);
  EXPECT_EQ(reply(), "");
  // Three bytes were lost: the third fill is the block's 68th byte.
  EXPECT_EQ(fillsUntilAnswer(kBlockBytes), 3);
  EXPECT_EQ(exchange(blocks[1]), "A");
  EXPECT_EQ(exchange(blocks[2]), "A");
}

TEST_F(Rz7SimBootLoader, NakBlockIsAnsweredNakThenTakenWhenSentAgain) {
  ASSERT_TRUE(connect({"--boot-loader", "--nak-block", "0"}));
  ASSERT_TRUE(enterDownloadMode());
  const QByteArray first = image.blocks()[0];
  EXPECT_EQ(exchange(first), kNak);
  // At a block boundary a whole block of fills is needed before the loader answers.
  send(kFill.repeated(kBlockBytes - 1));
  EXPECT_EQ(reply(), "");
  EXPECT_EQ(exchange(kFill), kNak);
  EXPECT_EQ(exchange(first), "A");
}

TEST_F(Rz7SimBootLoader, SilentBlockFaultRepeatsForTheNumberOfSendsAsked) {
  ASSERT_TRUE(connect({"--boot-loader", "--silent-block", "1", "--fault-repeat", "2"}));
  ASSERT_TRUE(enterDownloadMode());
  const QList<QByteArray> blocks = image.blocks();
  EXPECT_EQ(exchange(blocks[0]), "A");
  for (int attempt = 1; attempt <= 2; ++attempt) {
    send(blocks[1]);
    EXPECT_EQ(reply(), "") << "send " << attempt;
    EXPECT_EQ(exchange(kFill.repeated(kBlockBytes)), kNak) << "send " << attempt;
  }
  EXPECT_EQ(exchange(blocks[1]), "A");
}

TEST_F(Rz7SimBootLoader, BlockFaultsCountTheFinalBlockToo) {
  ASSERT_TRUE(connect({"--boot-loader", "--nak-block", "3", "--restart-delay-ms", "0"}));
  ASSERT_TRUE(enterDownloadMode());
  for (const QByteArray& b : image.blocks()) {
    ASSERT_EQ(exchange(b), "A");
  }
  EXPECT_EQ(exchange(image.finalBlock()), kNak);
  EXPECT_EQ(exchange(kFill.repeated(kBlockBytes)), kNak);
  EXPECT_EQ(exchange(image.finalBlock()), "B");
}

TEST_F(Rz7SimBootLoader, NoEchoIgnoresTheDownloadCommand) {
  ASSERT_TRUE(connect({"--boot-loader", "--no-echo"}));
  send("D");
  EXPECT_EQ(reply(), "");
  EXPECT_EQ(exchange(";"), "?;");
}

TEST_F(Rz7SimBootLoader, NoRestartStaysInTheBootLoaderAfterTheFinalBlock) {
  ASSERT_TRUE(connect({"--boot-loader", "--no-restart", "--restart-delay-ms", "0"}));
  ASSERT_TRUE(enterDownloadMode());
  for (const QByteArray& b : image.blocks()) {
    ASSERT_EQ(exchange(b), "A");
  }
  EXPECT_EQ(exchange(image.finalBlock()), "B");
  EXPECT_EQ(exchange(";"), "?;");
}

TEST_F(Rz7SimBootLoader, SilentBootLoaderAnswersNothing) {
  ASSERT_TRUE(connect({"--boot-loader", "--silent"}));
  send(";;");
  send("D");
  EXPECT_EQ(reply(), "");
  ASSERT_TRUE(sim.waitForReceived(3));
  EXPECT_EQ(sim.received(), ";;D");
}

}  // namespace
