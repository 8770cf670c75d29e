// The help page on errors quotes the messages the user reads word for word, so that a
// message found in the log can be found on the page; where the program builds a message
// from parts, the page's quote is built by the same code, with the page's placeholders.
#include "firmware/LoadStart.h"
#include "firmware/TypedFolder.h"
#include "link/PortChoice.h"
#include "platform/QtSerialLink.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The page as a reader sees it: entities decoded, every run of blanks and line ends one
// blank.
QString errorsPageText() {
  QFile file(QStringLiteral(RZ7_SHIPPED_HELP_FOLDER "/errors.htm"));
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  QTextDocument page;
  page.setHtml(QString::fromUtf8(file.readAll()));
  return page.toPlainText().simplified();
}

TEST(ErrorsHelpPage, QuotesEveryMessageTheUserCanMeet) {
  const QString page = errorsPageText();
  ASSERT_FALSE(page.isEmpty());
  const QString port = QStringLiteral("<port>");
  const QStringList messages = {
      // The serial port.
      portOpenFailureLine(port, platform::openFailureReason(QSerialPort::PermissionError, false, {})),
      portOpenFailureLine(port, platform::openFailureReason(QSerialPort::PermissionError, true, {})),
      portOpenFailureLine(port, platform::openFailureReason(QSerialPort::DeviceNotFoundError, true, {})),
      portLostLine(port, QStringLiteral("<reason>")),
      QStringLiteral("Error opening serial port"),
      QStringLiteral("RZ7 is not responding."),
      // The load.
      firmware::missingFirmwareText(),
      QStringLiteral("RZ7 firmware file \"<name>\" refused: <reason>. Remove it from the "
                     "firmware folder to load the next newest file."),
      QStringLiteral("Verification of RZ7 firmware file \"<name>\" failed"),
      QStringLiteral("RZ7 Bootstrap Loader did not echo \"D\""),
      QStringLiteral("Remove RZ7 power and retry firmware load"),
      QStringLiteral("RZ7 Block write failed at address: <address>"),
      QStringLiteral("RZ7 checksum error"),
      QStringLiteral("RZ7 firmware final block load failed."),
      QStringLiteral("RZ7 verification failed. Reload RZ7 firmware."),
      QStringLiteral("RZ7 firmware load cancelled"),
      QStringLiteral("RZ7 firmware load stopped: the serial port is closed"),
      QStringLiteral("RZ7 firmware load failed"),
      // The download.
      QStringLiteral("Logon to Quillmet FTP server failed: <reason>."),
      QStringLiteral("Could not find /RZ7/firmware directory on Quillmet server: <reason>."),
      QStringLiteral("Error getting directory listing from ftp server: <reason>."),
      QStringLiteral("Could not copy \"<file>\" from Quillmet: <reason>."),
      QStringLiteral("timed out after <N> s with <M> bytes received"),
      QStringLiteral("The copy of \"<file>\" is no sound Intel HEX file: <why>."),
      QStringLiteral("Unable to copy file \"<file>\""),
      QStringLiteral("Could not put \"<file>\" in place. Error <number> (<reason>)."),
      // The firmware folder.
      firmware::refusedFolderNotice(),
      firmware::refusedFolderLine(QStringLiteral("<reason>")),
      QStringLiteral("The firmware folder path is invalid.  It will be set to the default."),
  };
  for (const QString& message : messages) {
    EXPECT_TRUE(page.contains(message.simplified())) << message.toStdString();
  }
}

}  // namespace
