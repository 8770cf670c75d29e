/*
 * Turns the platform's kernel type and version texts into the banner's system name and three
 * version numbers. systemName maps three known kernel types to familiar names. OSVersion picks
 * which version text to read, and parseVersionNumbers takes its leading digits. versionLine and
 * bannerLine format the results.
 */
#include "core/OSVersion.h"

#include "platform/SystemInfo.h"

#include <QRegularExpression>
#include <QStringList>

namespace OSXVersionInfo {
namespace {

const QString kLinux = QStringLiteral("linux");
const QString kDarwin = QStringLiteral("darwin");
const QString kWindows = QStringLiteral("winnt");

}  // namespace

QString systemName() {
  const QString kernel = platform::systemInfo().kernelType();
  if (kernel == kLinux) {
    return QStringLiteral("Linux");
  }
  if (kernel == kDarwin) {
    return QStringLiteral("macOS");
  }
  if (kernel == kWindows) {
    return QStringLiteral("Windows");
  }
  // Any other kernel type is passed through unchanged, in the platform's own spelling.
  return kernel;
}

OSVersionInfo OSVersion() {
  const platform::SystemInfo& system = platform::systemInfo();
  return parseVersionNumbers(system.kernelType() == kDarwin ? system.productVersion()
                                                            : system.kernelVersion());
}

OSVersionInfo parseVersionNumbers(const QString& text) {
  // Only the leading "N.N.N" counts; a release suffix such as "-18-amd64" ends it.
  static const QRegularExpression leadingVersion(QStringLiteral("^\\s*(\\d+(?:\\.\\d+){0,2})"));
  const QRegularExpressionMatch match = leadingVersion.match(text);
  // Text with no leading number, such as "" or "abc", leaves parts empty and gives 0.0.0; "10.15"
  // gives 10, 15, 0.
  const QStringList parts =
      match.hasMatch() ? match.captured(1).split(u'.') : QStringList();
  qint64 numbers[3] = {0, 0, 0};
  for (int i = 0; i < parts.size() && i < 3; ++i) {
    // A digit group too long for qint64 reads as 0, since toLongLong returns 0 on failure.
    numbers[i] = parts.at(i).toLongLong();
  }
  return {numbers[0], numbers[1], numbers[2]};
}

QString bannerLine(const QString& programVersion) {
  return QStringLiteral("Quillmet RZ7 Utility for %1 Revision %2").arg(systemName(), programVersion);
}

QString versionLine() { return versionLine(systemName(), OSVersion()); }

QString versionLine(const QString& name, const OSVersionInfo& version) {
  return name + QStringLiteral(" Version %1.%2.%3")
                    .arg(version.major)
                    .arg(version.minor)
                    .arg(version.patch);
}

}  // namespace OSXVersionInfo
