// The Intel HEX reader and the firmware load's layout check. The input is a firmware
// file. Must hold: the verdict (the records, or the fault and its line) is the same
// whether the file is read whole or record by record as the load walks it, whatever
// follows the end-of-file record, and as a second reader written here from the format
// gives it; a file cut short is never taken for a different sound file; every data
// record's address is the offset in force plus its own address without wrapping, and
// its data fits the load's record buffer; the layout's blocks are whole, in the window,
// ascending, and hold exactly the bytes of the records at their addresses; the blocks
// planned for the wire have their length and checksums.
#include "FuzzSupport.h"

#include "firmware/FirmwareImage.h"
#include "firmware/IntelHex.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>

namespace {

using firmware::HexProblem;
using firmware::HexReadResult;
using firmware::HexRecord;
using firmware::IntelHexReader;

// The load's buffer holds a record's data and its checksum byte.
constexpr qsizetype kLoaderRecordBuffer = 256;
// The highest extended address offset a type 04 record can set.
constexpr quint64 kHighestOffset = 0xFFFF0000u;

QStringList describeRecords(const QList<HexRecord>& records) {
  QStringList texts;
  for (const HexRecord& record : records) {
    texts << QStringLiteral("%1@%2/%3:%4 line %5")
                 .arg(record.type)
                 .arg(record.address, 0, 16)
                 .arg(record.recordAddress, 0, 16)
                 .arg(QString::fromLatin1(record.data.toHex()))
                 .arg(record.line);
  }
  return texts;
}

QStringList describeProblems(const QList<HexProblem>& problems) {
  QStringList texts;
  for (const HexProblem& problem : problems) {
    texts << QStringLiteral("fault %1 line %2").arg(static_cast<int>(problem.fault)).arg(problem.line);
  }
  return texts;
}

QStringList describe(const HexReadResult& result) {
  return describeRecords(result.records) + describeProblems(result.problems);
}

int lineCount(const QByteArray& bytes) {
  // A CR LF pair is one line end, as the reader counts them.
  return static_cast<int>(bytes.count('\r') + bytes.count('\n') - bytes.count("\r\n")) + 1;
}

// The format read again by a second, independent reader: line ends are first taken out
// (each kept character remembers its line), then the records are read from what is
// left. The program's reader must give the same records, or the same first fault on the
// same line.
HexReadResult readByReference(const QByteArray& bytes) {
  struct Character {
    int code;
    int line;
  };
  QList<Character> characters;
  int line = 1;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes.at(i);
    if (c == '\r' || (c == '\n' && (i == 0 || bytes.at(i - 1) != '\r'))) {
      ++line;
    } else if (c != '\n') {
      characters.append(Character{static_cast<unsigned char>(c), line});
    }
  }
  const Character endOfData{-1, line};
  qsizetype next = 0;
  const auto take = [&] { return next < characters.size() ? characters.at(next++) : endOfData; };

  HexReadResult result;
  const auto fault = [&result](firmware::HexFault what, int where) {
    result.problems.append(HexProblem{what, where});
    return result;
  };
  quint32 offset = 0;
  for (;;) {
    const Character start = take();
    if (start.code != ':') {
      return fault(start.code < 0 ? firmware::HexFault::MissingEndOfFile
                                  : firmware::HexFault::MissingStartCharacter,
                   start.line);
    }
    int badLine = 0;
    const auto readByte = [&] {
      int value = 0;
      for (int digit = 0; digit < 2; ++digit) {
        const Character c = take();
        const int nibble = QByteArray("0123456789abcdef").indexOf(
            static_cast<char>(c.code >= 'A' && c.code <= 'F' ? c.code - 'A' + 'a' : c.code));
        if (c.code < 0 || nibble < 0) {
          badLine = badLine == 0 ? c.line : badLine;
        }
        value = value * 16 + qMax(nibble, 0);
      }
      return value;
    };
    HexRecord record;
    record.line = start.line;
    const int count = readByte();
    record.recordAddress = static_cast<quint16>(readByte() << 8);
    record.recordAddress = static_cast<quint16>(record.recordAddress | readByte());
    record.type = static_cast<quint8>(readByte());
    int sum = count + (record.recordAddress >> 8) + (record.recordAddress & 0xFF) + record.type;
    for (int i = 0; i < count; ++i) {
      const int value = readByte();
      record.data.append(static_cast<char>(value));
      sum += value;
    }
    record.checksum = static_cast<quint8>(readByte());
    sum += record.checksum;
    if (badLine != 0) {
      return fault(firmware::HexFault::BadCharacter, badLine);
    }
    if (sum % 256 != 0) {
      return fault(firmware::HexFault::ChecksumMismatch, record.line);
    }
    if (record.type > 5) {
      return fault(firmware::HexFault::UnknownRecordType, record.line);
    }
    if (record.type == 1) {
      return result;
    }
    if (record.type == 2 || record.type == 4) {
      if (count < 2) {
        return fault(firmware::HexFault::MalformedAddressRecord, record.line);
      }
      const quint32 base = static_cast<quint8>(record.data.at(0)) * 256u +
                           static_cast<quint8>(record.data.at(1));
      offset = base * (record.type == 2 ? 16u : 65536u);
    }
    if (record.type == 0) {
      record.address = offset + record.recordAddress;
      result.records.append(record);
    }
  }
}

// Reads the file the way the load does: one record per call, and past the end.
HexReadResult readRecordByRecord(const QByteArray& bytes) {
  IntelHexReader reader(bytes);
  HexReadResult result;
  for (;;) {
    const IntelHexReader::Step step = reader.readNext();
    const HexRecord& record = reader.record();
    FUZZ_CHECK(record.data.size() < kLoaderRecordBuffer);
    FUZZ_CHECK(quint64{reader.offset()} <= kHighestOffset);
    if (step == IntelHexReader::Step::DataRecord) {
      // The absolute address is the offset plus the record's own, and never wraps.
      FUZZ_CHECK_EQUAL(qint64{record.address},
                       static_cast<qint64>(quint64{reader.offset()} + record.recordAddress));
      FUZZ_CHECK(!reader.failed());
      result.records.append(record);
      continue;
    }
    if (step == IntelHexReader::Step::EndOfFile) {
      FUZZ_CHECK(reader.atEndOfFile());
      FUZZ_CHECK(!reader.failed());
      // Past the end the reader stays there.
      FUZZ_CHECK(reader.readNext() == IntelHexReader::Step::EndOfFile);
      return result;
    }
    FUZZ_CHECK(reader.failed());
    result.problems = reader.problems();
    // A failed reader stays failed without reading further.
    FUZZ_CHECK(reader.readNext() == IntelHexReader::Step::Failed);
    FUZZ_CHECK_EQUAL(describeProblems(reader.problems()), describeProblems(result.problems));
    return result;
  }
}

void checkVerdict(const QByteArray& bytes, const HexReadResult& whole) {
  FUZZ_CHECK_EQUAL(describe(readRecordByRecord(bytes)), describe(whole));
  const HexReadResult reference = readByReference(bytes);
  FUZZ_CHECK_EQUAL(describeRecords(reference.records), describeRecords(whole.records));
  FUZZ_CHECK_EQUAL(describeProblems(reference.problems),
                   describeProblems(whole.problems.mid(0, 1)));

  int previousLine = 0;
  for (const HexRecord& record : whole.records) {
    FUZZ_CHECK(record.type == 0);
    FUZZ_CHECK(record.line >= previousLine);
    previousLine = record.line;
  }
  const int lines = lineCount(bytes);
  for (const HexProblem& problem : whole.problems) {
    FUZZ_CHECK(problem.fault != firmware::HexFault::None);
    FUZZ_CHECK(problem.line >= 1 && problem.line <= lines);
  }
  if (!whole.problems.isEmpty()) {
    // Problems come in the order found, all within the failing record or at its end.
    FUZZ_CHECK(whole.problems.first().line >= previousLine);
  }

  // Whatever follows the end-of-file record is not read.
  if (whole.ok()) {
    FUZZ_CHECK_EQUAL(describe(firmware::readIntelHex(bytes + ":zz\x01garbage")), describe(whole));
  }

  // A copy cut short is never a different sound file: a sound prefix is the same file.
  if (!bytes.isEmpty()) {
    const auto cut = static_cast<qsizetype>(qHash(bytes) % static_cast<size_t>(bytes.size()));
    const HexReadResult prefix = firmware::readIntelHex(bytes.left(cut));
    if (prefix.ok()) {
      FUZZ_CHECK_EQUAL(describe(prefix), describe(whole));
    }
  }
}

// The bytes of the records that lie in the window, by address, as the load would write
// them; false when two records give the same address.
bool windowBytes(const QList<HexRecord>& records, QMap<quint32, char>& bytes) {
  bool ended = false;
  for (const HexRecord& record : records) {
    if (record.address >= firmware::kImageEnd) {
      ended = true;
    }
    if (ended || record.address < firmware::kImageStart ||
        record.address >= firmware::kImageWindowEnd) {
      continue;
    }
    for (qsizetype i = 0; i < record.data.size(); ++i) {
      const quint32 address = record.address + static_cast<quint32>(i);
      if (bytes.contains(address)) {
        return false;
      }
      bytes.insert(address, record.data.at(i));
    }
  }
  return true;
}

void checkLayout(const QList<HexRecord>& records) {
  const firmware::ImageLayout layout = firmware::layoutImage(records);
  if (!layout.ok()) {
    FUZZ_CHECK(layout.blocks.isEmpty() || layout.problemLine > 0);
    FUZZ_CHECK(layout.problemLine >= 0);
    return;
  }
  FUZZ_CHECK(!layout.blocks.isEmpty());
  FUZZ_CHECK(layout.blocks.first().address == firmware::kImageStart);
  QMap<quint32, char> fileBytes;
  FUZZ_CHECK(windowBytes(records, fileBytes));
  FUZZ_CHECK_EQUAL(static_cast<qint64>(fileBytes.size()),
                   static_cast<qint64>(layout.blocks.size()) * firmware::kBlockDataBytes);
  quint32 previous = 0;
  for (const firmware::ImageBlock& block : layout.blocks) {
    FUZZ_CHECK(block.address % firmware::kBlockDataBytes == 0);
    FUZZ_CHECK(block.address >= firmware::kImageStart);
    FUZZ_CHECK(block.address + firmware::kBlockDataBytes <= firmware::kImageWindowEnd);
    FUZZ_CHECK(block.address > previous || block.address == firmware::kImageStart);
    previous = block.address;
    FUZZ_CHECK(block.data.size() == firmware::kBlockDataBytes);
    for (int i = 0; i < firmware::kBlockDataBytes; ++i) {
      const auto at = fileBytes.constFind(block.address + static_cast<quint32>(i));
      FUZZ_CHECK(at != fileBytes.constEnd());
      FUZZ_CHECK(*at == block.data.at(i));
    }
  }

  const firmware::BlockPlan plan = firmware::planBlocks(layout.blocks);
  FUZZ_CHECK(plan.blocks.size() == layout.blocks.size());
  for (const QByteArray& block : plan.blocks) {
    FUZZ_CHECK(block.size() == firmware::kBootBlockBytes);
    FUZZ_CHECK(firmware::blockChecksum(block, firmware::kBootBlockBytes) == 0);
  }
  if (plan.checksumError) {
    FUZZ_CHECK(plan.finalBlock.isEmpty());
  } else {
    FUZZ_CHECK(plan.finalBlock.size() == firmware::kBootBlockBytes);
    FUZZ_CHECK(firmware::blockChecksum(plan.finalBlock, firmware::kBootBlockBytes) == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzzsupport::bytesOf(data, size);
  const HexReadResult whole = firmware::readIntelHex(bytes);
  checkVerdict(bytes, whole);
  // The load lays out only sound files; the check must take any records all the same.
  checkLayout(whole.records);
  return 0;
}
