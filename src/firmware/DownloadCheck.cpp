#include "firmware/DownloadCheck.h"

#include <QList>

namespace firmware {

bool isSoundFirmwareFile(const QByteArray& bytes, QString* why) {
  const auto fail = [why](qsizetype line, const QString& reason) {
    if (why != nullptr) {
      *why = QStringLiteral("line %1: %2").arg(line).arg(reason);
    }
    return false;
  };
  const QList<QByteArray> lines = bytes.split('\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray line = lines.at(i).trimmed();
    if (line.isEmpty()) {
      continue;
    }
    if (line.at(0) != ':' || line.size() < 11 || line.size() % 2 == 0) {
      return fail(i + 1, QStringLiteral("not a record"));
    }
    const QByteArray record = QByteArray::fromHex(line.mid(1));
    if (record.toHex().toUpper() != line.mid(1).toUpper()) {
      return fail(i + 1, QStringLiteral("not hexadecimal"));
    }
    const int count = static_cast<unsigned char>(record.at(0));
    if (record.size() != count + 5) {
      return fail(i + 1, QStringLiteral("wrong byte count"));
    }
    unsigned sum = 0;
    for (const char byte : record) {
      sum += static_cast<unsigned char>(byte);
    }
    if ((sum & 0xff) != 0) {
      return fail(i + 1, QStringLiteral("wrong checksum"));
    }
    const int type = static_cast<unsigned char>(record.at(3));
    if (type > 5) {
      return fail(i + 1, QStringLiteral("unrecognized record type"));
    }
    if (type == 1) {
      return true;
    }
  }
  return fail(lines.size(), QStringLiteral("no end-of-file record"));
}

}  // namespace firmware
