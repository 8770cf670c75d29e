#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Firmware files for the tests, written record by record.
namespace hexfiles {

// One Intel HEX record with a right checksum, ending in CR LF. `dataHex` is the data
// as hex digits ("0102").
inline QByteArray record(quint16 address, quint8 type, const QByteArray& dataHex) {
  const QByteArray data = QByteArray::fromHex(dataHex);
  QByteArray bytes;
  bytes.append(static_cast<char>(data.size()));
  bytes.append(static_cast<char>(address >> 8));
  bytes.append(static_cast<char>(address & 0xFF));
  bytes.append(static_cast<char>(type));
  bytes.append(data);
  quint8 sum = 0;
  for (const char b : bytes) {
    sum = static_cast<quint8>(sum + static_cast<quint8>(b));
  }
  bytes.append(static_cast<char>(static_cast<quint8>(0x100 - sum)));
  return ':' + bytes.toHex().toUpper() + "\r\n";
}

inline QByteArray endOfFile() { return ":00000001FF\r\n"; }

// A data record of raw bytes.
inline QByteArray dataRecord(quint16 address, const QByteArray& bytes) {
  return record(address, 0, bytes.toHex());
}

}  // namespace hexfiles

namespace hexfiles {

// The window the generator loads: 0x0800 up to 0x7DBF, 471 blocks of 64 bytes.
constexpr quint32 kWindowStart = 0x0800;
constexpr int kWindowBytes = 0x7DC0 - 0x0800;

// Image bytes for the whole window, from 0x0800: a pattern that differs from block to
// block, with `checksumWord` in the first two bytes.
inline QByteArray windowImage(quint16 checksumWord) {
  QByteArray image(kWindowBytes, '\0');
  for (int i = 0; i < kWindowBytes; ++i) {
    const quint32 address = kWindowStart + static_cast<quint32>(i);
    image[i] = static_cast<char>((address * 7 + (address >> 8) * 13) & 0xFF);
  }
  image[0] = static_cast<char>(checksumWord >> 8);
  image[1] = static_cast<char>(checksumWord & 0xFF);
  return image;
}

// A window image whose first word is the checksum word a real firmware file carries: all
// its 16-bit big-endian words sum to 0 modulo 65536.
inline QByteArray checkedWindowImage() {
  QByteArray image = windowImage(0);
  quint16 sum = 0;
  for (int k = 2; k < kWindowBytes; k += 2) {
    sum = static_cast<quint16>(sum + (static_cast<quint8>(image[k]) << 8 |
                                      static_cast<quint8>(image[k + 1])));
  }
  const auto word = static_cast<quint16>(0x10000 - sum);
  image[0] = static_cast<char>(word >> 8);
  image[1] = static_cast<char>(word & 0xFF);
  return image;
}

// `bytes` from `start` on as 16-byte data records (the last may be shorter).
inline QByteArray dataRecords(quint32 start, const QByteArray& bytes, int perRecord = 16) {
  QByteArray file;
  for (qsizetype i = 0; i < bytes.size(); i += perRecord) {
    file += dataRecord(static_cast<quint16>(start + i), bytes.mid(i, perRecord));
  }
  return file;
}

// A firmware file for the whole window, with records before and after it as given.
inline QByteArray firmwareFile(const QByteArray& image, const QByteArray& before = {},
                               const QByteArray& after = {}) {
  return before + dataRecords(kWindowStart, image) + after + endOfFile();
}

// `file`, which ends with the end-of-file record, made exactly `bytes` long with line
// feeds before that record: the reader skips line ends wherever they stand.
inline QByteArray paddedTo(const QByteArray& file, qsizetype bytes) {
  const QByteArray last = endOfFile();
  return file.chopped(last.size()) + QByteArray(bytes - file.size(), '\n') + last;
}

// The file with the checksum of the record on the 1-based `line` made wrong.
inline QByteArray withBadChecksumOnLine(QByteArray file, int line) {
  QList<QByteArray> lines = file.split('\n');
  QByteArray& text = lines[line - 1];
  const qsizetype last = text.lastIndexOf('\r') - 1;  // the checksum's low digit
  text[last] = text[last] == '0' ? '1' : '0';
  return lines.join('\n');
}

}  // namespace hexfiles
