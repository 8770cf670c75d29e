/*
 * Parses Intel HEX bytes one record at a time. readChar drops line ends and counts lines, readByte
 * turns two hex digits into a byte and adds it to a running sum, and readRecord reads one record,
 * checks that sum and applies address records to the offset that later data records use. Faults
 * only pile up in m_problems, so once one is recorded the reader stays failed. readIntelHex drives
 * the reader over a whole file, and the text functions put a fault into the words the user sees.
 */
#include "firmware/IntelHex.h"

#include <utility>

namespace firmware {

namespace {

constexpr int kEndOfData = -1;

constexpr quint8 kDataRecord = 0x00;
constexpr quint8 kEndOfFileRecord = 0x01;
constexpr quint8 kExtendedSegmentAddress = 0x02;
constexpr quint8 kStartSegmentAddress = 0x03;
constexpr quint8 kExtendedLinearAddress = 0x04;
constexpr quint8 kStartLinearAddress = 0x05;

// A segment address counts in paragraphs of 16 bytes, a linear address in 64 KB pages.
constexpr quint32 kSegmentUnit = 16;
constexpr quint32 kLinearUnit = 65536;

const QString kBadCharacterWords = QStringLiteral("Bad character in BIN file");

}  // namespace

IntelHexReader::IntelHexReader(QByteArray fileBytes) : m_bytes(std::move(fileBytes)) {}

IntelHexReader::Step IntelHexReader::readNext() {
  if (failed()) {
    return Step::Failed;
  }
  while (!m_endOfFile) {
    if (!readRecord()) {
      return Step::Failed;
    }
    // Address, start and end-of-file records are used up inside this loop; it stops once a type 01
    // record sets m_endOfFile.
    if (m_record.type == kDataRecord) {
      return Step::DataRecord;
    }
  }
  return Step::EndOfFile;
}

bool IntelHexReader::readRecord() {
  // readByte also adds the checksum byte, so a sound record leaves m_sum at 0: in :0100000001FE
  // the bytes 01+00+00+00+01+FE make 0x100, which is 0 in eight bits.
  m_sum = 0;
  m_badCharacterInRecord = false;
  const int start = readChar();
  // Reset only after readChar has skipped the line ends, so m_line is already the line of the ":".
  m_record = HexRecord{};
  m_record.line = m_line;
  if (start == kEndOfData) {
    fail(HexFault::MissingEndOfFile, m_line);
    return false;
  }
  if (start != ':') {
    fail(HexFault::MissingStartCharacter, m_line);
    return false;
  }

  // If the data ends inside a record, readChar gives -1 and nibble records a BadCharacter, so a
  // cut-short record is not read as whole.
  const quint8 count = readByte();
  const quint8 addressHigh = readByte();
  const quint8 addressLow = readByte();
  m_record.recordAddress = static_cast<quint16>(addressHigh << 8 | addressLow);
  m_record.type = readByte();
  m_record.data.reserve(count);
  for (int i = 0; i < count; ++i) {
    m_record.data.append(static_cast<char>(readByte()));
  }
  m_record.checksum = readByte();

  // The sum is checked even after a bad character, and the bad digits count as 0.
  if (m_sum != 0) {
    fail(HexFault::ChecksumMismatch, m_record.line);
    return false;
  }

  const auto data = [this](int i) { return static_cast<quint8>(m_record.data.at(i)); };
  switch (m_record.type) {
    case kDataRecord:
      // The sum is 32-bit. After a type 04 record with 0001, a record at 0x0800 lands at 0x10800.
      m_record.address = m_offset + m_record.recordAddress;
      break;
    case kEndOfFileRecord:
      // Its byte count is not looked at: an end-of-file record with data still ends it.
      m_endOfFile = true;
      break;
    case kExtendedSegmentAddress:
    case kExtendedLinearAddress:
      if (m_record.data.size() < 2) {
        fail(HexFault::MalformedAddressRecord, m_record.line);
        return false;
      }
      // Only the first two data bytes are read. With 12 34, type 02 gives 0x1234*16 = 0x12340, and
      // type 04 with 00 01 gives 0x10000.
      m_offset = quint32(data(0) << 8 | data(1)) *
                 (m_record.type == kExtendedSegmentAddress ? kSegmentUnit : kLinearUnit);
      break;
    case kStartSegmentAddress:
    case kStartLinearAddress:
      break;
    default:
      fail(HexFault::UnknownRecordType, m_record.line);
      return false;
  }
  // Fails when a bad character was recorded earlier in this record, even though its sum and type
  // passed.
  return !failed();
}

int IntelHexReader::readChar() {
  while (m_position < m_bytes.size()) {
    const char c = m_bytes.at(m_position++);
    if (c == '\r') {
      ++m_line;
    } else if (c == '\n') {
      // A CR LF pair is one line end.
      if (m_position < 2 || m_bytes.at(m_position - 2) != '\r') {
        ++m_line;
      }
    } else {
      return static_cast<unsigned char>(c);
    }
  }
  return kEndOfData;
}

int IntelHexReader::nibble(int character) {
  if (character >= '0' && character <= '9') {
    return character - '0';
  }
  if (character >= 'a' && character <= 'f') {
    return character - 'a' + 10;
  }
  if (character >= 'A' && character <= 'F') {
    return character - 'A' + 10;
  }
  // The record is still read to its end; the digit counts as 0. Only the first bad
  // character of a record is recorded: one is enough to refuse the file.
  if (!m_badCharacterInRecord) {
    m_badCharacterInRecord = true;
    fail(HexFault::BadCharacter, m_line);
  }
  return 0;
}

quint8 IntelHexReader::readByte() {
  const int high = nibble(readChar());
  const int low = nibble(readChar());
  // For example, 'A' then '5' gives 0xA5.
  const auto value = static_cast<quint8>(high << 4 | low);
  m_sum = static_cast<quint8>(m_sum + value);
  return value;
}

void IntelHexReader::fail(HexFault fault, int line) {
  m_problems.append(HexProblem{fault, line});
}

HexReadResult readIntelHex(const QByteArray& fileBytes) {
  IntelHexReader reader(fileBytes);
  HexReadResult result;
  for (;;) {
    switch (reader.readNext()) {
      case IntelHexReader::Step::DataRecord:
        // Copied now, because the next readNext overwrites m_record.
        result.records.append(reader.record());
        break;
      case IntelHexReader::Step::EndOfFile:
        return result;
      case IntelHexReader::Step::Failed:
        result.problems = reader.problems();
        return result;
    }
  }
}

QString hexFaultText(HexFault fault) {
  switch (fault) {
    case HexFault::None:
    case HexFault::BadCharacter:
      return {};
    case HexFault::MissingStartCharacter:
    case HexFault::MissingEndOfFile:
      return QStringLiteral("Expected start character \":\" not found");
    case HexFault::ChecksumMismatch:
      return QStringLiteral("Intel Hex checksum verification failed");
    case HexFault::UnknownRecordType:
      return QStringLiteral("Intel Hex file contains an unrecognized record type");
    case HexFault::MalformedAddressRecord:
      return QStringLiteral("Intel Hex extended address record lacks its address");
  }
  return {};
}

QString badCharacterMessage() {
  return QStringLiteral("ERROR: ") + kBadCharacterWords;
}

QString hexProblemReason(const HexProblem& problem) {
  switch (problem.fault) {
    case HexFault::None:
      return {};
    case HexFault::BadCharacter:
      return kBadCharacterWords + QStringLiteral(" (line %1)").arg(problem.line);
    case HexFault::MissingEndOfFile:
      // The same line as a record that starts wrongly; where it stands tells the user
      // that the file is cut short.
      return hexFaultText(problem.fault) +
             QStringLiteral(" (line %1, at the end of the file)").arg(problem.line);
    default:
      return hexFaultText(problem.fault) + QStringLiteral(" (line %1)").arg(problem.line);
  }
}

}  // namespace firmware
