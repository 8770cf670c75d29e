// The banner lines with the system the program runs on.
#include "core/OSVersion.h"
#include "support/FakeSystemInfo.h"

#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

namespace {

using OSXVersionInfo::OSVersionInfo;

TEST(OSVersion, ReadsTheLeadingThreeNumbersOfAVersionText) {
  struct Case {
    const char* text;
    qint64 major, minor, patch;
  };
  // Reading stops at the first non-digit after a number, so "6.1.0-18-amd64" gives 6, 1, 0. Parts
  // that are missing become 0, a fourth number is dropped, and text with no leading number gives
  // 0, 0, 0.
  const Case cases[] = {
      {"6.1.0-18-amd64", 6, 1, 0},    {"6.18.44-fc-v1607", 6, 18, 44}, {"10.13.6", 10, 13, 6},
      {"12", 12, 0, 0},              {"5.10", 5, 10, 0},             {"1.2.3.4", 1, 2, 3},
      {"", 0, 0, 0},                 {"unknown", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const OSVersionInfo v = OSXVersionInfo::parseVersionNumbers(c.text);
    EXPECT_EQ(v.major, c.major) << c.text;
    EXPECT_EQ(v.minor, c.minor) << c.text;
    EXPECT_EQ(v.patch, c.patch) << c.text;
  }
}

TEST(OSVersion, TheBannerNamesTheSystemAndItsVersion) {
  struct Case {
    const char* kernel;
    const char* kernelRelease;
    const char* product;
    const char* banner;
    const char* version;
  };
  // Each case names which of the fake's texts the version line comes from. Linux and Windows take
  // the kernel release (6.18.44, 10.0.22631) and ignore the product. macOS takes the product
  // (14.2.1) instead of the Darwin number (23.2.0). A short product such as "13.1" is padded to
  // three parts, giving 13.1.0.
  const Case cases[] = {
      {"linux", "6.18.44-fc-v1607", "12", "Quillmet RZ7 Utility for Linux Revision 1.0.0",
       "Linux Version 6.18.44"},
      // The Darwin kernel's number is not the release a Mac's user knows.
      {"darwin", "23.2.0", "14.2.1", "Quillmet RZ7 Utility for macOS Revision 1.0.0",
       "macOS Version 14.2.1"},
      {"darwin", "22.1.0", "13.1", "Quillmet RZ7 Utility for macOS Revision 1.0.0",
       "macOS Version 13.1.0"},
      {"winnt", "10.0.22631", "11", "Quillmet RZ7 Utility for Windows Revision 1.0.0",
       "Windows Version 10.0.22631"},
      {"freebsd", "14.0-RELEASE", "14.0", "Quillmet RZ7 Utility for freebsd Revision 1.0.0",
       "freebsd Version 14.0.0"},
  };
  for (const Case& c : cases) {
    // A fresh fake for each case, so nothing set for one system is left over for the next.
    FakeSystemInfo system;
    system.kernel = QString::fromLatin1(c.kernel);
    system.kernelRelease = QString::fromLatin1(c.kernelRelease);
    system.product = QString::fromLatin1(c.product);
    const ScopedSystemInfo useSystem(system);
    EXPECT_EQ(OSXVersionInfo::bannerLine(QStringLiteral("1.0.0")).toStdString(), c.banner);
    EXPECT_EQ(OSXVersionInfo::versionLine().toStdString(), c.version);
  }
}

// The real system's texts are unknown here, so only the line's shape and a nonzero major number
// are checked, plus the name on Linux.
TEST(OSVersion, TheRunningSystemIsNamed) {
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\S+ Version \\d+\\.\\d+\\.\\d+$"))
                  .match(OSXVersionInfo::versionLine())
                  .hasMatch())
      << OSXVersionInfo::versionLine().toStdString();
  EXPECT_GT(OSXVersionInfo::OSVersion().major, 0);
#ifdef Q_OS_LINUX
  EXPECT_TRUE(OSXVersionInfo::versionLine().startsWith(QStringLiteral("Linux Version ")));
  EXPECT_TRUE(OSXVersionInfo::bannerLine(QStringLiteral("1.0.0"))
                  .startsWith(QStringLiteral("Quillmet RZ7 Utility for Linux Revision ")));
#endif
}

}  // namespace
