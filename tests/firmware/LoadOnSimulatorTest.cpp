// The firmware load against the simulator's boot loader, over its pseudo-terminal and
// the main window's real serial port. The program's time moves only once the simulator
// has answered all it was sent: the restart wait and the waits for silence take no real
// time, and however slow the machine, an answer is never taken for a silence.
#include "LoadFixture.h"

#include "core/Globals.h"
#include "firmware/HexFiles.h"
#include "firmware/MCULoader.h"
#include "support/FakeServices.h"
#include "support/SimulatorClock.h"
#include "support/SimulatorProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace hexfiles;

// What the boot loader must receive for a window image, worked out block by block:
// "D", the 471 blocks with their addresses and checksums (the first with 0xAA in byte
// 0 while its word is still to be computed), then the final block.
QByteArray expectedDownload(const QByteArray& image) {
  const auto checksummed = [](QByteArray block) {
    quint8 sum = 0;
    for (const char b : block) {
      sum = static_cast<quint8>(sum + static_cast<quint8>(b));
    }
    block.append(static_cast<char>(static_cast<quint8>(0x100 - sum)));
    return block;
  };
  const bool computeWord = image[0] == 0 && image[1] == 0;
  QByteArray wire = "D";
  QByteArray first;
  quint32 wordSum = 0;
  for (int i = 0; i < kWindowBytes / 64; ++i) {
    QByteArray data = image.mid(64 * i, 64);
    if (i == 0) {
      first = data;
      if (computeWord) {
        data[0] = static_cast<char>(0xAA);
      }
    }
    for (int k = (i == 0 && computeWord) ? 2 : 0; k < 64; k += 2) {
      wordSum += static_cast<quint8>(data[k]) << 8 | static_cast<quint8>(data[k + 1]);
    }
    const quint32 address = kWindowStart + 64 * static_cast<quint32>(i);
    data.append(static_cast<char>(address & 0xFF));
    data.append(static_cast<char>(address >> 8));
    data.append('\0');
    wire += checksummed(data);
  }
  if (computeWord) {
    const quint16 word = static_cast<quint16>(0x10000 - (wordSum & 0xFFFF));
    first[0] = static_cast<char>(word >> 8);
    first[1] = static_cast<char>(word & 0xFF);
  }
  wire += checksummed(first + QByteArray("\x00\x08\x02", 3));
  return wire;
}

class LoadOnSimulator : public ::testing::Test {
 protected:
  void TearDown() override { sim.stop(); }

  void start(const QStringList& flags) {
    ASSERT_TRUE(sim.start(QStringList{"--boot-loader", "--restart-delay-ms", "100"} + flags));
    SimulatorPort* port = useSimulatorPort(*fixture.window, sim);
    ASSERT_NE(port, nullptr);
    clock.watch(port);
  }
  // The bytes of the download itself: up to and with the final block.
  QByteArray downloaded(qsizetype count) const {
    sim.waitForReceived(count, 5000);
    return sim.received().left(count);
  }

  SimulatorProcess sim;
  SimulatorClock clock{sim};
  ScopedClock useClock{clock};
  LoadFixture fixture;
};

TEST_F(LoadOnSimulator, FullImageArrivesByteForByteWithTheComputedChecksumWord) {
  start({});
  const QByteArray image = windowImage(0);
  fixture.addFirmware(firmwareFile(image));
  EXPECT_TRUE(MCULoader.Load());
  const QByteArray expected = expectedDownload(image);
  ASSERT_EQ(expected.size(), 1 + 472 * 68);
  EXPECT_EQ(downloaded(expected.size()), expected);
  EXPECT_EQ(fixture.log().last(), QStringLiteral("RZ7 firmware load is complete"));
  EXPECT_EQ(fixture.installed(), QStringLiteral("01.05"));
  EXPECT_EQ(Globals.m_FirmwareStatus, QStringLiteral("Main"));
}

TEST_F(LoadOnSimulator, RecordsOutsideTheWindowAreNotSent) {
  start({});
  const QByteArray image = checkedWindowImage();
  ASSERT_NE(image.left(2), QByteArray(2, '\0'));
  fixture.addFirmware(firmwareFile(image, dataRecords(0x0000, QByteArray(0x800, '\x77')),
                                   dataRecords(0x7DC0, QByteArray(0x240, '\x66')) +
                                       record(0, 4, "0002") + dataRecords(0, QByteArray(64, 'x'))));
  EXPECT_TRUE(MCULoader.Load());
  const QByteArray expected = expectedDownload(image);
  EXPECT_EQ(downloaded(expected.size()), expected);
}

TEST_F(LoadOnSimulator, RefusedBlockIsSentAgainAfterTheBootLoaderIsBackAtABoundary) {
  start({"--nak-block", "5"});
  fixture.addFirmware(firmwareFile(windowImage(0)));
  EXPECT_TRUE(MCULoader.Load());
  const QStringList lines = fixture.log();
  // From a block boundary it takes a whole block of fill characters to get an answer.
  const quint32 address = 0x0800 + 5 * 64 + 48;
  EXPECT_TRUE(lines.contains(QStringLiteral("Retry 1 successful at addresss x%1, 67 fill bytes")
                                 .arg(QString::number(address, 16).toUpper())))
      << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("Retry 1 successful at address %1").arg(address)));
  EXPECT_EQ(lines.last(), QStringLiteral("RZ7 firmware load is complete"));
}

TEST_F(LoadOnSimulator, BlockWithLostBytesIsCompletedByFillCharactersAndSentAgain) {
  start({"--lose-bytes-block", "3"});
  fixture.addFirmware(firmwareFile(checkedWindowImage()));
  EXPECT_TRUE(MCULoader.Load());
  const quint32 address = 0x0800 + 3 * 64 + 48;
  EXPECT_TRUE(fixture.log().contains(QStringLiteral("Retry 1 successful at addresss x%1, 2 fill bytes")
                                         .arg(QString::number(address, 16).toUpper())));
}

TEST_F(LoadOnSimulator, SilentBootLoaderFailsAfterTheEchoWait) {
  start({"--silent"});
  fixture.addFirmware(firmwareFile(windowImage(0)));
  EXPECT_FALSE(MCULoader.Load());
  EXPECT_EQ(fixture.log().mid(1),
            (QStringList{"RZ7 Bootstrap Loader did not echo \"D\"",
                         "Remove RZ7 power and retry firmware load"}));
  EXPECT_EQ(downloaded(1), "D");
}

TEST_F(LoadOnSimulator, UnansweredBlockIsSentAgainAndTheLoadCompletes) {
  start({"--silent-block", "2"});
  fixture.addFirmware(firmwareFile(windowImage(0)));
  EXPECT_TRUE(MCULoader.Load());
  // The unanswered block's bytes reached the loader, which is at a boundary again: the
  // fill characters make a block of their own, and its refusal shows the boundary.
  const quint32 address = 0x0800 + 2 * 64 + 48;
  EXPECT_TRUE(fixture.log().contains(QStringLiteral("Retry 1 successful at addresss x%1, 67 fill bytes")
                                         .arg(QString::number(address, 16).toUpper())));
  EXPECT_EQ(fixture.log().last(), QStringLiteral("RZ7 firmware load is complete"));
}

TEST_F(LoadOnSimulator, RevisionAfterTheRestartIsCompared) {
  start({"--loaded-revision", "0106"});
  fixture.addFirmware(firmwareFile(windowImage(0)));
  EXPECT_FALSE(MCULoader.Load());
  const QStringList lines = fixture.log();
  EXPECT_TRUE(lines.contains(QStringLiteral("Loaded RZ7 firmware revision 01.05")));
  EXPECT_TRUE(lines.contains(QStringLiteral("RZ7 responded with revision 01.06")));
  EXPECT_EQ(lines.last(), QStringLiteral("RZ7 verification failed. Reload RZ7 firmware."));
  EXPECT_EQ(fixture.installed(), QStringLiteral("01.06"));
}

TEST_F(LoadOnSimulator, GeneratorThatDoesNotRestartFailsTheVerification) {
  start({"--no-restart"});
  fixture.addFirmware(firmwareFile(windowImage(0)));
  EXPECT_FALSE(MCULoader.Load());
  EXPECT_TRUE(fixture.log().contains(QStringLiteral("RZ7 responded with revision 00.00")));
  EXPECT_EQ(fixture.log().last(), QStringLiteral("RZ7 verification failed. Reload RZ7 firmware."));
}

}  // namespace
