// The simulator's boot loader, driven through a real serial port: its answers to the
// probes, download mode, blocks good and bad, re-synchronisation with fill characters,
// the final block, the restart into the main firmware and the block faults.
#include <QElapsedTimer>
#include <QList>

#include "SimulatorLink.h"

namespace {

constexpr int kQuietMs = 100;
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
  bool enterDownloadMode() { return exchange("D", 1) == "D"; }

  // Sends fill characters one at a time, as the program's re-synchronisation does,
  // until one is answered; the number sent, or -1.
  int fillsUntilAnswer(int limit) {
    for (int sent = 1; sent <= limit; ++sent) {
      send(kFill);
      if (!readFor(sent == limit ? kQuietMs : 20).isEmpty()) {
        return sent;
      }
    }
    return -1;
  }

  // After the restart delay the main firmware answers the mode probe; probes sent
  // while it restarts are not heard.
  bool waitForMainFirmware(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
      send(";");
      if (readFor(20) == ";") {
        return true;
      }
    }
    return false;
  }

  SmallImage image;
};

TEST_F(Rz7SimBootLoader, ProbesSeeABootLoader) {
  ASSERT_TRUE(connect({"--boot-loader"}));
  EXPECT_EQ(exchange(";;", 4), "?;?;");
  EXPECT_EQ(exchange(";", 2), "?;");
  EXPECT_EQ(exchange("V;", 4), "?V?;");
  EXPECT_EQ(exchange("d", 2), "?d");
}

TEST_F(Rz7SimBootLoader, LoadsAnImageAndRestartsWithTheLoadedRevision) {
  ASSERT_TRUE(connect({"--boot-loader", "--revision", "0105", "--loaded-revision", "0107",
                       "--restart-delay-ms", "300"}));
  ASSERT_TRUE(enterDownloadMode());
  QByteArray everything = "D";
  for (const QByteArray& b : image.blocks()) {
    EXPECT_EQ(exchange(b, 1), "A");
    everything += b;
  }
  QElapsedTimer sinceFinal;
  EXPECT_EQ(exchange(image.finalBlock(), 1), "B");
  sinceFinal.start();
  everything += image.finalBlock();
  ASSERT_TRUE(sim.waitForSent(5));
  EXPECT_EQ(sim.received(), everything);
  EXPECT_EQ(sim.sent(), "DAAAB");

  send(";;");
  EXPECT_EQ(readFor(kQuietMs), "");
  ASSERT_TRUE(waitForMainFirmware(2000));
  EXPECT_GE(sinceFinal.elapsed(), 250);
  EXPECT_EQ(exchange(";;", 2), ";;");
  EXPECT_EQ(exchange("V;", 7), "V,0107;");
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
    EXPECT_EQ(exchange(c.bytes, 1), kNak) << c.what;
  }
  // Every refused block was whole, so the loader is still at a block boundary.
  EXPECT_EQ(exchange(block(0x7D80, image.second), 1), "A");
}

TEST_F(Rz7SimBootLoader, RefusesAFinalBlockWhoseImageChecksumIsWrong) {
  ASSERT_TRUE(connect({"--boot-loader", "--restart-delay-ms", "0"}));
  ASSERT_TRUE(enterDownloadMode());
  for (const QByteArray& b : image.blocks()) {
    ASSERT_EQ(exchange(b, 1), "A");
  }
  EXPECT_EQ(exchange(image.finalBlock(1), 1), kNak);
  EXPECT_EQ(exchange(image.finalBlock(), 1), "B");
}

TEST_F(Rz7SimBootLoader, LostBytesLeaveItMidBlockUntilFillsCompleteIt) {
  ASSERT_TRUE(connect({"--boot-loader", "--lose-bytes-block", "1"}));
  ASSERT_TRUE(enterDownloadMode());
  const QList<QByteArray> blocks = image.blocks();
  EXPECT_EQ(exchange(blocks[0], 1), "A");
  send(blocks[1]);
  EXPECT_EQ(readFor(kQuietMs), "");
  // Three bytes were lost: the third fill is the block's 68th byte.
  EXPECT_EQ(fillsUntilAnswer(kBlockBytes), 3);
  EXPECT_EQ(exchange(blocks[1], 1), "A");
  EXPECT_EQ(exchange(blocks[2], 1), "A");
}

TEST_F(Rz7SimBootLoader, NakBlockIsAnsweredNakThenTakenWhenSentAgain) {
  ASSERT_TRUE(connect({"--boot-loader", "--nak-block", "0"}));
  ASSERT_TRUE(enterDownloadMode());
  const QByteArray first = image.blocks()[0];
  EXPECT_EQ(exchange(first, 1), kNak);
  // At a block boundary a whole block of fills is needed before the loader answers.
  send(kFill.repeated(kBlockBytes - 1));
  EXPECT_EQ(readFor(kQuietMs), "");
  EXPECT_EQ(exchange(kFill, 1), kNak);
  EXPECT_EQ(exchange(first, 1), "A");
}

TEST_F(Rz7SimBootLoader, SilentBlockFaultRepeatsForTheNumberOfSendsAsked) {
  ASSERT_TRUE(connect({"--boot-loader", "--silent-block", "1", "--fault-repeat", "2"}));
  ASSERT_TRUE(enterDownloadMode());
  const QList<QByteArray> blocks = image.blocks();
  EXPECT_EQ(exchange(blocks[0], 1), "A");
  for (int attempt = 1; attempt <= 2; ++attempt) {
    send(blocks[1]);
    EXPECT_EQ(readFor(kQuietMs), "") << "send " << attempt;
    EXPECT_EQ(exchange(kFill.repeated(kBlockBytes), 1), kNak) << "send " << attempt;
  }
  EXPECT_EQ(exchange(blocks[1], 1), "A");
}

TEST_F(Rz7SimBootLoader, BlockFaultsCountTheFinalBlockToo) {
  ASSERT_TRUE(connect({"--boot-loader", "--nak-block", "3", "--restart-delay-ms", "0"}));
  ASSERT_TRUE(enterDownloadMode());
  for (const QByteArray& b : image.blocks()) {
    ASSERT_EQ(exchange(b, 1), "A");
  }
  EXPECT_EQ(exchange(image.finalBlock(), 1), kNak);
  EXPECT_EQ(exchange(kFill.repeated(kBlockBytes), 1), kNak);
  EXPECT_EQ(exchange(image.finalBlock(), 1), "B");
}

TEST_F(Rz7SimBootLoader, NoEchoIgnoresTheDownloadCommand) {
  ASSERT_TRUE(connect({"--boot-loader", "--no-echo"}));
  send("D");
  EXPECT_EQ(readFor(kQuietMs), "");
  EXPECT_EQ(exchange(";", 2), "?;");
}

TEST_F(Rz7SimBootLoader, NoRestartStaysInTheBootLoaderAfterTheFinalBlock) {
  ASSERT_TRUE(connect({"--boot-loader", "--no-restart", "--restart-delay-ms", "0"}));
  ASSERT_TRUE(enterDownloadMode());
  for (const QByteArray& b : image.blocks()) {
    ASSERT_EQ(exchange(b, 1), "A");
  }
  EXPECT_EQ(exchange(image.finalBlock(), 1), "B");
  EXPECT_EQ(exchange(";", 2), "?;");
}

TEST_F(Rz7SimBootLoader, SilentBootLoaderAnswersNothing) {
  ASSERT_TRUE(connect({"--boot-loader", "--silent"}));
  send(";;");
  send("D");
  EXPECT_EQ(readFor(kQuietMs), "");
  ASSERT_TRUE(sim.waitForReceived(3));
  EXPECT_EQ(sim.received(), ";;D");
}

}  // namespace
