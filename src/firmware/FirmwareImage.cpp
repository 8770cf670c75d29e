/*
 * Checks a hex file's records and lays the data inside the image window out as whole, ascending
 * blocks (layoutImage), then turns those blocks into boot blocks of data, address, marker and
 * checksum bytes (planBlocks, makeBootBlock). planBlocks expects layoutImage's blocks, the first
 * at kImageStart. When the image's first word is zero, planBlocks computes that word so all words
 * sum to zero, and it builds a final block from the first block.
 */
#include "firmware/FirmwareImage.h"

namespace firmware {

namespace {

QString hexAddress(quint32 address) {
  // Gives at least four uppercase digits: 0x800 reads "0x0800", and 0x12345 reads "0x12345".
  return QStringLiteral("0x") + QString::number(address, 16).toUpper().rightJustified(4, u'0');
}

bool insideWindow(quint32 address) {
  return address >= kImageStart && address < kImageWindowEnd;
}

// Whether any byte of the record lies inside the window.
bool reachesIntoWindow(const HexRecord& record) {
  // The 64-bit sum keeps start plus size from wrapping, so a record starting 8 bytes below the
  // window with 16 bytes ends inside it and counts.
  const quint64 start = record.address;
  const quint64 end = start + static_cast<quint64>(record.data.size());
  return start < kImageWindowEnd && end > kImageStart;
}

quint16 wordAt(const QByteArray& bytes, int k) {
  // The casts to quint8 keep a byte above 0x7F from being sign-extended into the high byte of the
  // word.
  return static_cast<quint16>(static_cast<quint8>(bytes.at(k)) << 8 |
                              static_cast<quint8>(bytes.at(k + 1)));
}

}  // namespace

ImageLayout layoutImage(const QList<HexRecord>& records) {
  ImageLayout layout;
  // A refusal keeps the blocks gathered so far and lastAddressRead alongside its reason and line.
  const auto refuse = [&layout](const QString& reason, int line) {
    layout.reason = reason;
    layout.problemLine = line;
    return layout;
  };

  bool ended = false;
  ImageBlock block;
  int blockLine = 0;
  for (const HexRecord& record : records) {
    if (ended) {
      if (reachesIntoWindow(record)) {
        return refuse(QStringLiteral("data at %1 follows the end of the image (line %2)")
                          .arg(hexAddress(record.address))
                          .arg(record.line),
                      record.line);
      }
      continue;
    }
    layout.lastAddressRead = record.address;
    // The record that ends the image still sets lastAddressRead.
    if (record.address >= kImageEnd) {
      ended = true;
      continue;
    }
    if (!insideWindow(record.address)) {
      if (reachesIntoWindow(record)) {
        return refuse(QStringLiteral("the record at %1 reaches into 0x0800 (line %2)")
                          .arg(hexAddress(record.address))
                          .arg(record.line),
                      record.line);
      }
      continue;
    }
    if (record.data.size() != kImageRecordBytes) {
      return refuse(QStringLiteral("the record at %1 holds %2 bytes, not 16 (line %3)")
                        .arg(hexAddress(record.address))
                        .arg(record.data.size())
                        .arg(record.line),
                    record.line);
    }

    if (block.data.isEmpty()) {
      // Each block starts on a kBlockDataBytes boundary above the previous block, so gaps between
      // blocks pass, but the first block must sit at kImageStart.
      if (layout.blocks.isEmpty() && record.address != kImageStart) {
        return refuse(QStringLiteral("its data does not start at 0x0800 (line %1)").arg(record.line),
                      record.line);
      }
      const bool startsABlock = record.address % kBlockDataBytes == 0;
      const bool ascending =
          layout.blocks.isEmpty() || record.address > layout.blocks.last().address;
      if (!startsABlock || !ascending) {
        return refuse(QStringLiteral("the record at %1 is out of order (line %2)")
                          .arg(hexAddress(record.address))
                          .arg(record.line),
                      record.line);
      }
      block.address = record.address;
      blockLine = record.line;
    } else if (record.address != block.address + static_cast<quint32>(block.data.size())) {
      return refuse(QStringLiteral("the record at %1 is out of order (line %2)")
                        .arg(hexAddress(record.address))
                        .arg(record.line),
                    record.line);
    }
    block.data.append(record.data);
    if (block.data.size() == kBlockDataBytes) {
      layout.blocks.append(block);
      block = ImageBlock{};
    }
  }

  if (!block.data.isEmpty()) {
    return refuse(QStringLiteral("the block at %1 is incomplete (line %2)")
                      .arg(hexAddress(block.address))
                      .arg(blockLine),
                  blockLine);
  }
  if (layout.blocks.isEmpty()) {
    return refuse(QStringLiteral("it holds no data at 0x0800"), 0);
  }
  return layout;
}

BlockPlan planBlocks(const QList<ImageBlock>& blocks) {
  BlockPlan plan;
  if (blocks.isEmpty()) {
    return plan;
  }
  // A zero first word (big-endian) means the word is computed here; any other value is kept.
  plan.checksumWord = wordAt(blocks.first().data, 0);
  plan.checksumComputed = plan.checksumWord == 0;

  quint16 wordSum = 0;
  QByteArray firstBlock;
  for (const ImageBlock& block : blocks) {
    QByteArray bytes = makeBootBlock(block.data, block.address);
    const bool isFirst = block.address == kImageStart;
    int k0 = 0;
    if (isFirst && plan.checksumComputed) {
      // Byte 1 is already 0 here, since the whole word was zero.
      bytes[0] = static_cast<char>(kUnwrittenChecksumMarker);
      // The word still to be computed is left out of the sum.
      k0 = 2;
    }
    for (int k = k0; k < kBlockDataBytes; k += 2) {
      // This sums the data's big-endian words over all blocks, modulo 0x10000.
      wordSum = static_cast<quint16>(wordSum + wordAt(bytes, k));
    }
    bytes[kBootBlockBytes - 1] = static_cast<char>(blockChecksum(bytes, kBootBlockBytes - 1));
    if (isFirst) {
      firstBlock = bytes;
    }
    plan.blocks.append(bytes);
  }

  QByteArray final = firstBlock;
  if (plan.checksumComputed) {
    // With a sum of 0, the result 0x10000 - 0 would truncate to 0, which is the unwritten value,
    // so no final block is made.
    if (wordSum == 0) {
      plan.checksumError = true;
      return plan;
    }
    // A sum of 0x1234 gives 0xEDCC, because 0x1234 + 0xEDCC = 0x10000.
    plan.computedWord = static_cast<quint16>(0x10000 - wordSum);
    final[0] = static_cast<char>(plan.computedWord >> 8);
    final[1] = static_cast<char>(plan.computedWord & 0xFF);
  }
  // The final marker goes in the byte after the two address bytes, and the checksum is then
  // redone.
  final[kBlockDataBytes + 2] = static_cast<char>(kFinalBlockMarker);
  final[kBootBlockBytes - 1] = static_cast<char>(blockChecksum(final, kBootBlockBytes - 1));
  plan.finalBlock = final;
  return plan;
}

QByteArray makeBootBlock(const QByteArray& data, quint32 address, quint8 marker) {
  // Longer data is cut and shorter data is padded with zeros. Then come the low and middle address
  // bytes, the marker (or the address's high byte when the marker is 0), and the checksum.
  QByteArray bytes = data.left(kBlockDataBytes);
  bytes.resize(kBlockDataBytes, '\0');
  bytes.append(static_cast<char>(address & 0xFF));
  bytes.append(static_cast<char>((address >> 8) & 0xFF));
  bytes.append(static_cast<char>(marker != 0 ? marker : (address >> 16) & 0xFF));
  bytes.append(static_cast<char>(blockChecksum(bytes, kBootBlockBytes - 1)));
  return bytes;
}

quint8 blockChecksum(const QByteArray& block, int count) {
  quint8 sum = 0;
  for (int i = 0; i < count && i < block.size(); ++i) {
    sum = static_cast<quint8>(sum + static_cast<quint8>(block.at(i)));
  }
  // Bytes summing to 0x1F3 give 0x0D, since 0xF3 + 0x0D = 0x100; a count beyond the block's size
  // is ignored.
  return static_cast<quint8>(0 - sum);
}

}  // namespace firmware
