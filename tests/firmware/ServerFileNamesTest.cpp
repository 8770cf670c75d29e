// What the download may take from a server's listing, and how it reads the host setting.
#include "firmware/FTPSessionClass.h"
#include "firmware/ServerFileNames.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Acceptance does not need a numeric revision: surrounding blanks, any letter case, a blank inside
// and an empty or lettered revision ("rz7_.hex", "Rz7_beta.Hex") all pass, so picking the newest
// is left to newestServerFirmware.
TEST(ServerFileNames, OnlyPlainFirmwareNamesMayBeFetched) {
  for (const char* name :
       {"rz7_0106.hex", "  RZ7_0107.HEX  ", "rz7_105 copy.hex", "rz7_.hex", "Rz7_beta.Hex"}) {
    EXPECT_TRUE(firmware::isFetchableFirmwareName(QString::fromLatin1(name))) << name;
  }
  // Refused are names with a path part of either slash kind, control characters (including CR LF,
  // which would start a second line on the FTP control connection), DEL, a C1 control, U+FFFD, a
  // doubled dot, and any name without both the "rz7_" start and the ".hex" end.
  const QStringList refused{"",
                            "   ",
                            "../rz7_999.hex",
                            "sub/rz7_999.hex",
                            "/rz7_999.hex",
                            "..\\rz7_999.hex",
                            "rz7_99\x01.hex",
                            "rz7_1\r\nDELE x.hex",
                            "rz7_1\tx.hex",
                            "rz7_1..hex",
                            QStringLiteral("rz7_1\u007f.hex"),
                            QStringLiteral("rz7_1\u0085.hex"),
                            QStringLiteral("rz7_1\uFFFD.hex"),
                            "rz7fwnotes.rtf",
                            "rz7_0106.hex.part",
                            "xrz7_0106.hex",
                            "rz7_0106.he",
                            ".hex",
                            "rz7_"};
  for (const QString& name : refused) {
    EXPECT_FALSE(firmware::isFetchableFirmwareName(name)) << name.toStdString();
  }
}

// Joined to the folder as the download joins them, plain names name a file directly
// inside it; ":name" would be one of Qt's resources instead.
TEST(ServerFileNames, APlainFileNameStaysInsideTheFolder) {
  const QString folder = QStringLiteral("/home/user/RZ7 Firmware/");
  for (const char* name : {"rz7_0106.hex", "rz7fwnotes.rtf", "a:b", "~", " x ", "-"}) {
    const QString text = QString::fromLatin1(name);
    EXPECT_TRUE(ftpkit::isPlainFileName(text)) << name;
    // cleanPath would fold away "." or ".." parts, so equality with folder + name shows the joined
    // path neither leaves the folder nor changes the name.
    EXPECT_EQ(QDir::cleanPath(QDir(folder).filePath(text)), folder + text) << name;
  }
  // A leading colon is refused along with "." and "..", since Qt reads ":..." as a resource path.
  for (const char* name : {":z7_0106.hex", ":/rz7.hex", "", ".", "..", "a/b", "a\\b"}) {
    EXPECT_FALSE(ftpkit::isPlainFileName(QString::fromLatin1(name))) << name;
  }
}

// The first call returns index 1: "rz7_106.hex" and "rz7_0106.hex" both read as 106, and the
// earlier one wins; "../" names, revision 0 and "beta" never count.
TEST(ServerFileNames, TheNewestRevisionWinsTheEarlierAmongEqualsAndZeroNever) {
  QString revision;
  EXPECT_EQ(firmware::newestServerFirmware({"rz7_0105.hex", "rz7_106.hex", "rz7_0106.hex",
                                            "../rz7_999.hex", "rz7_0.hex", "rz7_beta.hex"},
                                           &revision),
            1);
  EXPECT_EQ(revision, QStringLiteral("106"));

  // Cleared so the later emptiness check cannot pass or fail on the "106" left by the first call.
  revision.clear();
  EXPECT_EQ(
      firmware::newestServerFirmware({"rz7_0.hex", "rz7_.hex", "sub/rz7_5.hex", ""}, &revision),
      -1);
  EXPECT_TRUE(revision.isEmpty());
}

// host and port are only compared when valid is true.
struct HostCase {
  const char* setting;
  bool valid;
  const char* host;
  int port;
};

TEST(HostSetting, TakesAHostAndAnOptionalPortAndNothingElse) {
  // A setting without a port gets 21; brackets around an IPv6 address are stripped; ports 0 and
  // 70000, extra colons, '@', '/', blanks inside and an unclosed bracket are refused.
  const HostCase cases[] = {
      {"ftp.quillmet.com", true, "ftp.quillmet.com", 21},
      {" 127.0.0.1:2121 ", true, "127.0.0.1", 2121},
      {"[::1]:2121", true, "::1", 2121},
      {"[::1]", true, "::1", 21},
      {"", false, "", 0},
      {"host:", false, "", 0},
      {"host:0", false, "", 0},
      {"host:70000", false, "", 0},
      {"host:21x", false, "", 0},
      {"host:21:22", false, "", 0},
      {"user@host", false, "", 0},
      {"host/path", false, "", 0},
      {"host name", false, "", 0},
      {"ho\nst", false, "", 0},
      {"[::1]x", false, "", 0},
      {"[::1", false, "", 0},
  };
  for (const HostCase& c : cases) {
    QString host;
    int port = 0;
    EXPECT_EQ(ftpkit::parseHostSetting(QString::fromLatin1(c.setting), &host, &port), c.valid)
        << c.setting;
    // The outputs are not checked after a refused setting, so nothing here fixes what host and
    // port hold then.
    if (c.valid) {
      EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.setting;
      EXPECT_EQ(port, c.port) << c.setting;
    }
  }
}

}  // namespace
