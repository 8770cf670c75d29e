/*
 * Checks how firmware records become the blocks sent to the generator. readIntelHex parses the
 * file. layoutImage keeps only whole 64-byte blocks, in ascending order from 0x0800, and names a
 * problem with the line of the record at fault. planBlocks turns those blocks into 68-byte sends,
 * plus a final block that repeats the first one and carries the image's checksum word.
 * blockChecksum gives the byte that makes a block sum to 0.
 */
#include "firmware/FirmwareImage.h"

#include "HexFiles.h"
#include "firmware/IntelHex.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace hexfiles;

// A failed read is reported, but layout still runs on whatever records came back.
firmware::ImageLayout layoutOf(const QByteArray& file) {
  const auto read = firmware::readIntelHex(file);
  EXPECT_TRUE(read.ok());
  return firmware::layoutImage(read.records);
}

// Adds the bytes modulo 256; a planned block must come to 0.
quint8 byteSum(const QByteArray& bytes) {
  quint8 sum = 0;
  for (const char b : bytes) {
    sum = static_cast<quint8>(sum + static_cast<quint8>(b));
  }
  return sum;
}

// The sum of the big-endian words of the data bytes of blocks, as the generator adds
// its image up.
quint16 imageWordSum(const QList<QByteArray>& blocks) {
  quint16 sum = 0;
  for (const QByteArray& block : blocks) {
    // Only the 64 data bytes count, not the address, flag or checksum bytes. The bytes 0x12, 0x34
    // add 0x1234, and the sum wraps at 65536.
    for (int k = 0; k < 64; k += 2) {
      sum = static_cast<quint16>(sum + (static_cast<quint8>(block[k]) << 8 |
                                        static_cast<quint8>(block[k + 1])));
    }
  }
  return sum;
}

const QByteArray kBlock(64, '\x11');

struct LayoutCase {
  const char* name;
  QByteArray file;
  const char* problem;  // a part of the reason; nullptr when the file is sound
  int blocks;
};

class ImageLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Gaps between whole blocks are allowed. A record from 0x07F8 is refused, because its 16 bytes run
// to 0x0807, across the window's start.
TEST_P(ImageLayoutTest, TakesWholeAscendingBlocksFrom0x0800Only) {
  const LayoutCase& c = GetParam();
  const firmware::ImageLayout layout = layoutOf(c.file);
  if (c.problem == nullptr) {
    EXPECT_TRUE(layout.ok()) << layout.reason.toStdString();
    EXPECT_EQ(layout.blocks.size(), c.blocks);
  } else {
    EXPECT_FALSE(layout.ok());
    EXPECT_TRUE(layout.reason.contains(QString::fromLatin1(c.problem)))
        << layout.reason.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImageLayoutTest,
    ::testing::Values(
        LayoutCase{"FullWindow", firmwareFile(windowImage(0x1234)), nullptr, 471},
        LayoutCase{"OutsideWindowSkipped",
                   firmwareFile(windowImage(0), dataRecords(0x0000, QByteArray(64, 'a')),
                                dataRecords(0x7DC0, QByteArray(64, 'b'))),
                   nullptr, 471},
        // A data record at 0x20000 ends the image; data there and after it is not loaded.
        LayoutCase{"EndsAt0x20000",
                   dataRecords(0x0800, kBlock) + record(0, 4, "0002") +
                       dataRecords(0x0000, kBlock) + record(0, 4, "0000") +
                       dataRecords(0x9000, kBlock) + endOfFile(),
                   nullptr, 1},
        LayoutCase{"GapBetweenBlocks", dataRecords(0x0800, kBlock) + dataRecords(0x0900, kBlock) +
                                           endOfFile(),
                   nullptr, 2},
        LayoutCase{"NoData", dataRecords(0x0000, kBlock) + endOfFile(), "no data at 0x0800", 0},
        LayoutCase{"NoBlockAt0x0800", dataRecords(0x0840, kBlock) + endOfFile(),
                   "does not start at 0x0800 (line 1)", 0},
        LayoutCase{"PartialBlock",
                   dataRecords(0x0800, kBlock) + dataRecords(0x0840, QByteArray(32, 'x')) +
                       endOfFile(),
                   "block at 0x0840 is incomplete (line 5)", 0},
        LayoutCase{"ShortRecord", dataRecords(0x0800, kBlock, 8) + endOfFile(),
                   "holds 8 bytes, not 16 (line 1)", 0},
        LayoutCase{"RecordsOutOfOrder",
                   dataRecord(0x0800, QByteArray(16, 'a')) + dataRecord(0x0820, QByteArray(16, 'b')) +
                       dataRecord(0x0810, QByteArray(16, 'c')) +
                       dataRecord(0x0830, QByteArray(16, 'd')) + endOfFile(),
                   "record at 0x0820 is out of order (line 2)", 0},
        LayoutCase{"BlocksDescending", dataRecords(0x0800, kBlock) + dataRecords(0x0900, kBlock) +
                                           dataRecords(0x0880, kBlock) + endOfFile(),
                   "record at 0x0880 is out of order", 0},
        LayoutCase{"BlockRepeated", dataRecords(0x0800, kBlock) + dataRecords(0x0800, kBlock) +
                                        endOfFile(),
                   "out of order", 0},
        LayoutCase{"ReachesInFromBelow",
                   dataRecord(0x07F8, QByteArray(16, 'a')) + dataRecords(0x0800, kBlock) +
                       endOfFile(),
                   "record at 0x07F8 reaches into 0x0800", 0},
        LayoutCase{"WindowDataAfterTheEnd",
                   dataRecords(0x0800, kBlock) + record(0, 4, "0002") +
                       dataRecords(0x0000, kBlock) + record(0, 4, "0000") +
                       dataRecords(0x0840, kBlock) + endOfFile(),
                   "data at 0x0840 follows the end of the image", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockPlan, FileChecksumWordIsSentAsItIsAndRepeatedInTheFinalBlock) {
  const auto layout = layoutOf(firmwareFile(windowImage(0x1234)));
  const firmware::BlockPlan plan = firmware::planBlocks(layout.blocks);
  ASSERT_EQ(plan.blocks.size(), 471);
  EXPECT_EQ(plan.checksumWord, 0x1234);
  EXPECT_FALSE(plan.checksumComputed);
  // Each block is 64 data bytes, the address low then high byte, a flag byte, and a last byte that
  // brings the byte sum to 0. Block 1, for instance, carries 0x40, 0x08 for address 0x0840.
  for (qsizetype i = 0; i < plan.blocks.size(); ++i) {
    const QByteArray& block = plan.blocks[i];
    ASSERT_EQ(block.size(), 68);
    EXPECT_EQ(byteSum(block), 0) << i;
    const quint32 address = 0x0800 + 64 * static_cast<quint32>(i);
    EXPECT_EQ(block.mid(0, 64), windowImage(0x1234).mid(64 * i, 64)) << i;
    EXPECT_EQ(static_cast<quint8>(block[64]), address & 0xFF) << i;
    EXPECT_EQ(static_cast<quint8>(block[65]), address >> 8) << i;
    EXPECT_EQ(static_cast<quint8>(block[66]), 0) << i;
  }
  // The final block repeats the first block's data and address and differs only in its flag, 2
  // instead of 0.
  const QByteArray& final = plan.finalBlock;
  EXPECT_EQ(final.left(66), plan.blocks.first().left(66));
  EXPECT_EQ(static_cast<quint8>(final[66]), 2);
  EXPECT_EQ(byteSum(final), 0);
}

TEST(BlockPlan, ChecksumWordLeftZeroIsMarkedThenComputed) {
  const auto layout = layoutOf(firmwareFile(windowImage(0x0000)));
  const firmware::BlockPlan plan = firmware::planBlocks(layout.blocks);
  ASSERT_FALSE(plan.checksumError);
  ASSERT_TRUE(plan.checksumComputed);
  const QByteArray& first = plan.blocks.first();
  // With the word at 0x0800 left 0, the first block goes out with the marker 0xAA 0x00 in its
  // place.
  EXPECT_EQ(static_cast<quint8>(first[0]), 0xAA);
  EXPECT_EQ(static_cast<quint8>(first[1]), 0x00);
  EXPECT_EQ(byteSum(first), 0);

  // The final block carries the computed word big-endian in its first two bytes, then the rest of
  // the first block's data, address 0x0800 as 0x00, 0x08, and flag 2.
  const QByteArray& final = plan.finalBlock;
  EXPECT_EQ(static_cast<quint8>(final[0]), plan.computedWord >> 8);
  EXPECT_EQ(static_cast<quint8>(final[1]), plan.computedWord & 0xFF);
  EXPECT_EQ(final.mid(2, 62), first.mid(2, 62));
  EXPECT_EQ(final.mid(64, 3), QByteArray("\x00\x08\x02", 3));
  EXPECT_EQ(byteSum(final), 0);
  // The image as finally written, the final block in place of the first, sums to 0.
  QList<QByteArray> written = plan.blocks;
  written.first() = final;
  EXPECT_EQ(imageWordSum(written), 0);
}

TEST(BlockPlan, ZeroWordWithAZeroSumCannotBeCompleted) {
  // A single all-zero block with a zero word: the plan keeps the block but makes no final block.
  const auto layout = layoutOf(dataRecords(0x0800, QByteArray(64, '\0')) + endOfFile());
  const firmware::BlockPlan plan = firmware::planBlocks(layout.blocks);
  EXPECT_TRUE(plan.checksumError);
  EXPECT_TRUE(plan.finalBlock.isEmpty());
  EXPECT_EQ(plan.blocks.size(), 1);
}

TEST(BlockPlan, ChecksumByteMakesTheBlockSumZero) {
  // The byte returned makes the first n bytes sum to 0 modulo 256. 0x01 + 0x02 = 0x03 needs 0xFD,
  // while 0x80 + 0x80 already wraps to 0x00 and needs 0.
  EXPECT_EQ(firmware::blockChecksum(QByteArray(), 0), 0);
  EXPECT_EQ(firmware::blockChecksum(QByteArray("\x01\x02", 2), 2), 0xFD);
  EXPECT_EQ(firmware::blockChecksum(QByteArray("\x80\x80", 2), 2), 0x00);
}

}  // namespace
