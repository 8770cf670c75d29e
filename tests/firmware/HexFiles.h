#pragma once

#include <QByteArray>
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
