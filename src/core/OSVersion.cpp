#include "core/OSVersion.h"

#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

namespace OSXVersionInfo {

OSVersionInfo OSVersion() {
  return parseVersionNumbers(QSysInfo::kernelVersion());
}

OSVersionInfo parseVersionNumbers(const QString& text) {
  // Only the leading "N.N.N" counts; a release suffix such as "-18-amd64" ends it.
  static const QRegularExpression leadingVersion(QStringLiteral("^\\s*(\\d+(?:\\.\\d+){0,2})"));
  const QRegularExpressionMatch match = leadingVersion.match(text);
  const QStringList parts =
      match.hasMatch() ? match.captured(1).split(u'.') : QStringList();
  qint64 numbers[3] = {0, 0, 0};
  for (int i = 0; i < parts.size() && i < 3; ++i) {
    numbers[i] = parts.at(i).toLongLong();
  }
  return {numbers[0], numbers[1], numbers[2]};
}

QString versionLine(const OSVersionInfo& version) {
  return QStringLiteral("OS X Version %1.%2.%3").arg(version.major).arg(version.minor).arg(version.patch);
}

}  // namespace OSXVersionInfo
