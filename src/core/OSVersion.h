#pragma once

#include <QString>

// The version of the operating system the program runs on, for the second line of the
// start-up banner.
namespace OSXVersionInfo {

struct OSVersionInfo {
  qint64 major = 0;
  qint64 minor = 0;
  qint64 patch = 0;
};

// This system's version: the kernel release ("6.1.0-18-amd64" gives 6, 1, 0). On
// Linux it is the one version with three meaningful numbers; the distribution's own
// version is often a single number ("12" on Debian).
OSVersionInfo OSVersion();

// The leading numbers of a dotted version text; a missing or unreadable part is 0.
OSVersionInfo parseVersionNumbers(const QString& text);

// The banner line: "OS X Version " + major.minor.patch, in the form the log has always
// used.
QString versionLine(const OSVersionInfo& version = OSVersion());

}  // namespace OSXVersionInfo
