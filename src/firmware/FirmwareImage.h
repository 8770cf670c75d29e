#pragma once

#include "firmware/IntelHex.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The firmware image the boot loader takes, built from a firmware file's data records.
// Pure: records in, blocks or the reason the file cannot make the image out.
//
// The generator loads the window 0x0800-0x7DBF in blocks of 64 bytes, each made of four
// 16-byte records at consecutive addresses starting on a multiple of 64; the block at
// 0x0800 comes first and carries the image's checksum word in its first two bytes. Data
// below the window and from 0x7DC0 up is not loaded, and the first record at 0x20000 or
// above ends the image.
namespace firmware {

constexpr quint32 kImageStart = 0x0800;
constexpr quint32 kImageWindowEnd = 0x7DC0;  // exclusive
constexpr quint32 kImageEnd = 0x20000;       // the first record from here ends the image
constexpr int kImageRecordBytes = 16;
constexpr int kBlockDataBytes = 64;
constexpr int kBootBlockBytes = 68;
// Byte 0 of the first block while the checksum word is still to be computed.
constexpr quint8 kUnwrittenChecksumMarker = 0xAA;
// Byte 66 of the final block.
constexpr quint8 kFinalBlockMarker = 2;

// The largest firmware file the program takes, downloaded or loaded: one limit, so that
// every file the download puts in place can also be loaded. The window holds 30 kB of
// image, about 85 kB as Intel HEX; even data at every address the load reads (up to
// 0x20000) in 16-byte records is under 400 kB. 1 MiB leaves room for other records and
// blank lines, and a larger file is no RZ7 firmware.
constexpr qint64 kMaxFirmwareFileBytes = 1 << 20;
static_assert(kMaxFirmwareFileBytes % (1 << 20) == 0, "the refusal names the limit in MiB");

struct ImageBlock {
  quint32 address = 0;
  QByteArray data;  // 64 bytes
};

struct ImageLayout {
  // The blocks in file order, the first at 0x0800.
  QList<ImageBlock> blocks;
  // Why the file cannot make the image, with the line of the file where it was found
  // when there is one ("the block at 0x0840 is incomplete (line 5)"); empty when it can.
  QString reason;
  int problemLine = 0;
  // The address of the last data record the load reads (the retry lines quote it).
  quint32 lastAddressRead = 0;

  bool ok() const { return reason.isEmpty(); }
};

// Checks that the records inside the window form whole blocks in ascending order from
// 0x0800, and gathers them. Refused: no block at 0x0800, a record of another length or
// out of place inside the window, a record reaching into the window from below, a block
// left incomplete, and window data after the record that ends the image. Sent as they
// stand, such files would leave an image on the generator that differs from the file.
ImageLayout layoutImage(const QList<HexRecord>& records);

struct BlockPlan {
  // The ordinary blocks as sent, 68 bytes each with their checksum byte. When the file
  // leaves the checksum word 0, the first block carries the marker 0xAA in byte 0.
  QList<QByteArray> blocks;
  // The first block's first two bytes as the file has them.
  quint16 checksumWord = 0;
  // The file left the checksum word 0: the load computes it.
  bool checksumComputed = false;
  // The computed word: it makes the image's 16-bit words sum to 0 modulo 65536.
  quint16 computedWord = 0;
  // The word was to be computed, but the image's other words already sum to 0: no word
  // can be put in (0 would read as "not yet written").
  bool checksumError = false;
  // The first block again, with the final checksum word and 2 in byte 66; empty on a
  // checksum error.
  QByteArray finalBlock;
};

// Turns the blocks of a sound layout into what goes on the wire.
BlockPlan planBlocks(const QList<ImageBlock>& blocks);

// A 68-byte block: the 64 data bytes, the address's three low bytes (least significant
// first, `marker` in place of the third when it is not 0) and the checksum byte.
QByteArray makeBootBlock(const QByteArray& data, quint32 address, quint8 marker = 0);

// The byte that makes the first `count` bytes of `block` sum to 0 modulo 256.
quint8 blockChecksum(const QByteArray& block, int count);

}  // namespace firmware
