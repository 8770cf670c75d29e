// The download's failure lines: each says what failed and why, and never ends on an
// empty reason.
#include "firmware/DownloadTexts.h"

#include <QString>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(DownloadTexts, AFailureLineAlwaysEndsWithAReason) {
  const QString file = QStringLiteral("rz7_0106.hex");
  const QString reason = QStringLiteral("the server answered \"550 No such file.\"");
  const std::vector<std::pair<QString, const char*>> cases = {
      {firmware::stepFailureLine(firmware::logonFailedMessage(), reason),
       "Logon to Quillmet FTP server failed: the server answered \"550 No such file.\"."},
      // The message box's full stop does not stand before the reason.
      {firmware::stepFailureLine(firmware::listingFailedMessage(), reason),
       "Error getting directory listing from ftp server: the server answered \"550 No such "
       "file.\"."},
      // A step that failed without a reason from the FTP client still says so.
      {firmware::stepFailureLine(firmware::logonFailedMessage(), {}),
       "Logon to Quillmet FTP server failed: the FTP client gave no reason."},
      {firmware::stepFailureLine(firmware::serverFolderMissingMessage(), {}),
       "Could not find /RZ7/firmware directory on Quillmet server: the FTP client gave no "
       "reason."},
      {firmware::stepFailureLine(firmware::listingFailedMessage(), {}),
       "Error getting directory listing from ftp server: the FTP client gave no reason."},
      {firmware::copyFailedLine(file, {}),
       "Could not copy \"rz7_0106.hex\" from Quillmet: the FTP client gave no reason."},
      // A folder is named as the reasons for files and folders name it, without its
      // closing separator.
      {firmware::copyFailedLine(file, firmware::folderMissingReason("/home/u/RZ7 Firmware/")),
       "Could not copy \"rz7_0106.hex\" from Quillmet: the folder \"/home/u/RZ7 Firmware\" "
       "does not exist."},
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(line.toStdString(), expected);
  }
}

}  // namespace
