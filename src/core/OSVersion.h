#pragma once

#include <QString>

// The operating system the program runs on, for the two lines of the start-up banner.
namespace OSXVersionInfo {

struct OSVersionInfo {
  qint64 major = 0;
  qint64 minor = 0;
  qint64 patch = 0;
};

// The system's name as its users know it: "Linux", "macOS", "Windows"; any other
// system by the kernel type it gives ("freebsd").
QString systemName();

// This system's version. On Linux the kernel release ("6.1.0-18-amd64" gives 6, 1, 0):
// the one version there with three meaningful numbers, where a distribution's own is
// often a single one ("12" on Debian). On macOS the product version, as the kernel's
// Darwin number means nothing to its users; elsewhere the kernel's version.
OSVersionInfo OSVersion();

// The leading numbers of a dotted version text; a missing or unreadable part is 0.
OSVersionInfo parseVersionNumbers(const QString& text);

// The banner's first line: "Quillmet RZ7 Utility for " + the system's name +
// " Revision " + the program's version.
QString bannerLine(const QString& programVersion);

// The banner's second line: the system's name, " Version " and the three numbers
// joined by "." (a missing one as 0), so that a log sent in with a fault report tells
// on which system and release the program ran.
QString versionLine();
QString versionLine(const QString& name, const OSVersionInfo& version);

}  // namespace OSXVersionInfo
