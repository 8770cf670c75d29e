// The banner line with this system's version.
#include "core/OSVersion.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using OSXVersionInfo::OSVersionInfo;

TEST(OSVersion, ReadsTheLeadingThreeNumbersOfAVersionText) {
  struct Case {
    const char* text;
    qint64 major, minor, patch;
  };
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

TEST(OSVersion, WritesTheLineInItsOwnForm) {
  EXPECT_EQ(OSXVersionInfo::versionLine({10, 13, 6}), "OS X Version 10.13.6");
  EXPECT_TRUE(QRegularExpression("^OS X Version \\d+\\.\\d+\\.\\d+$")
                  .match(OSXVersionInfo::versionLine())
                  .hasMatch());
  EXPECT_GT(OSXVersionInfo::OSVersion().major, 0);
}

}  // namespace
