// The check a fetched copy must pass before it takes a firmware file's name.
#include "firmware/DownloadCheck.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(DownloadCheck, TakesOnlyWholeIntelHexFiles) {
  struct Case {
    const char* bytes;
    bool sound;
  };
  const Case cases[] = {
      {":0400000001020304F2\r\n:00000001FF\r\n", true},
      {"\r\n:0400000001020304F2\n\n:00000001FF", true},
      {":00000001FF\r\n", true},
      {":0400000001020304F2\r\n", false},                 // no end-of-file record
      {":0400000001020304F3\r\n:00000001FF\r\n", false},  // checksum
      {":0400000001020304\r\n:00000001FF\r\n", false},    // short record
      {":04000000010203G4F2\r\n:00000001FF\r\n", false},  // not hexadecimal
      {":00000006FA\r\n:00000001FF\r\n", false},          // record type 06
      {"#0400000001020304F2\r\n#00000001FF\r\n", false},
      {"", false},
  };
  for (const Case& c : cases) {
    QString why;
    EXPECT_EQ(firmware::isSoundFirmwareFile(QByteArray(c.bytes), &why), c.sound) << c.bytes;
    EXPECT_EQ(why.isEmpty(), c.sound) << c.bytes;
  }
}

}  // namespace
