#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// Reading firmware files in the Intel HEX format. Pure: bytes in, records or a fault
// with its line out; no files, no messages, no globals.
//
// What the reader accepts: every record starts with ":", then the byte count, the
// 16-bit address, the type, the data and the checksum, each byte two hex digits (either
// case). Carriage returns and line feeds are skipped wherever they stand, even inside a
// record; any other character out of place is a fault. Types 02 and 04 set the
// extended address offset, 03 and 05 are skipped, 01 ends the file; data records carry
// their absolute address (offset + record address, a 32-bit sum).
namespace firmware {

enum class HexFault {
  None,
  // A record does not start with ":" (a blank, a tab or any other character).
  MissingStartCharacter,
  // A character inside a record that is no hex digit, or the data ending inside a record.
  BadCharacter,
  // The bytes of a record do not sum to 0 modulo 256.
  ChecksumMismatch,
  // A record type above 05.
  UnknownRecordType,
  // An extended address record (type 02 or 04) without its two address bytes: where the
  // data that follows belongs cannot be known.
  MalformedAddressRecord,
  // The data ends where a record should start, before any end-of-file record: an empty
  // file, or a copy cut short at a record boundary.
  MissingEndOfFile,
};

struct HexRecord {
  quint8 type = 0;
  quint16 recordAddress = 0;
  // Data records: the extended address offset in force + the record address.
  quint32 address = 0;
  QByteArray data;
  quint8 checksum = 0;
  int line = 0;  // 1-based line on which the record's ":" stands
};

// One fault and the 1-based line on which it was found.
struct HexProblem {
  HexFault fault = HexFault::None;
  int line = 0;
};

// Reads a file's records one call at a time, the way the firmware load walks a file.
class IntelHexReader {
 public:
  enum class Step { DataRecord, EndOfFile, Failed };

  explicit IntelHexReader(QByteArray fileBytes);

  // Reads records until a data record, the end-of-file record or a fault. Once failed,
  // every further call fails at once without reading; after the end-of-file record,
  // every further call gives EndOfFile again.
  Step readNext();

  // The last record read (the one in which a fault was found, after a failure).
  const HexRecord& record() const { return m_record; }
  // What went wrong, in the order found. A record with bad characters is still read to
  // its end and checked, so its checksum or type may add a second problem; the first is
  // the cause.
  const QList<HexProblem>& problems() const { return m_problems; }
  bool failed() const { return !m_problems.isEmpty(); }
  bool atEndOfFile() const { return m_endOfFile; }
  quint32 offset() const { return m_offset; }

 private:
  bool readRecord();
  // The next character with line ends skipped; -1 at the end of the data.
  int readChar();
  int nibble(int character);
  quint8 readByte();
  void fail(HexFault fault, int line);

  QByteArray m_bytes;
  qsizetype m_position = 0;
  int m_line = 1;
  quint32 m_offset = 0;
  quint8 m_sum = 0;
  bool m_endOfFile = false;
  bool m_badCharacterInRecord = false;
  HexRecord m_record;
  QList<HexProblem> m_problems;
};

struct HexReadResult {
  // The data records in file order, up to the end-of-file record.
  QList<HexRecord> records;
  // Empty when the file is sound; otherwise the first is the cause.
  QList<HexProblem> problems;

  bool ok() const { return problems.isEmpty(); }
  HexFault fault() const { return ok() ? HexFault::None : problems.first().fault; }
  int faultLine() const { return ok() ? 0 : problems.first().line; }
};

// Reads a whole file. Sound means: every record well formed up to and including the
// end-of-file record (whatever follows it is not read). A file without the end-of-file
// record is not sound, even when its last record is whole.
HexReadResult readIntelHex(const QByteArray& fileBytes);

// The activity-log line for a fault. Bad characters are told in a message box, not in
// the log, so their line is empty.
QString hexFaultText(HexFault fault);

// The message box the load shows for a bad character.
QString badCharacterMessage();

// Why a file is refused, for the load and the download alike: the fault in the words the
// user has just seen for it (its log line, or the message box's), and the line of the
// file where it was found: "Intel Hex checksum verification failed (line 12)".
QString hexProblemReason(const HexProblem& problem);

}  // namespace firmware
