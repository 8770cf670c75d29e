// The help page on errors quotes the messages the user reads word for word, so that a
// message found in the log can be found on the page; where the program builds a message
// from parts, the page's quote is built by the same code, with the page's placeholders.
#include "firmware/DownloadTexts.h"
#include "firmware/FTPSessionClass.h"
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
  const QString file = QStringLiteral("<file>");
  const QString reason = QStringLiteral("<reason>");
  const QString number = QStringLiteral("<number>");
  const QString server = QStringLiteral("<server>");
  const QString folder = QStringLiteral("<folder>");
  const QStringList messages = {
      // The serial port.
      portOpenFailureLine(port, platform::openFailureReason(QSerialPort::PermissionError, false, {})),
      portOpenFailureLine(port, platform::openFailureReason(QSerialPort::PermissionError, true, {})),
      portOpenFailureLine(port, platform::openFailureReason(QSerialPort::DeviceNotFoundError, true, {})),
      portLostLine(port, platform::hangUpReason()),
      portLostLine(port, {}),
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
      QStringLiteral("RZ7 firmware load stopped: the serial port is closed. Connect the RZ7 "
                     "again, choose its port on the Port tab, then click \"Send Firmware to "
                     "RZ7\" again."),
      QStringLiteral("RZ7 firmware load stopped: the serial port is closed. The RZ7 accepted all "
                     "of the firmware: connect it again, choose its port on the Port tab and "
                     "click \"Test Communications\" to read its revision."),
      QStringLiteral("RZ7 firmware load failed"),
      // The download, and the reasons its lines end with.
      firmware::stepFailureLine(firmware::logonFailedMessage(), reason),
      firmware::stepFailureLine(firmware::serverFolderMissingMessage(), reason),
      firmware::stepFailureLine(firmware::listingFailedMessage(), reason),
      firmware::copyFailedLine(file, reason),
      firmware::verificationFailedLine(file),
      firmware::badCopyLine(file, QStringLiteral("<why>")),
      firmware::deletedLine(file),
      firmware::unableToCopyLine(file),
      firmware::notInPlaceLine(file, number, reason),
      firmware::deleteFailedLine(file, number),
      firmware::copyLeftLine(QStringLiteral("<copy>"), number, reason),
      firmware::programEndingReason(),
      firmware::connectionRefusedReason(server),
      firmware::couldNotConnectReason(server, reason),
      firmware::serverNotFoundReason(server),
      firmware::notAHostReason(QStringLiteral("<setting>")),
      firmware::noAnswerReason(QStringLiteral("<N>")),
      firmware::serverAnsweredReason(QStringLiteral("<reply>")),
      firmware::clientCouldNotStartReason(),
      firmware::connectionEndedReason(),
      firmware::listingTooLargeReason(QString::number(FTPSessionClass::kMaxListingBytes >> 20)),
      firmware::timedOutReason(QStringLiteral("<N>"), QStringLiteral("<M>")),
      firmware::folderNotWritableReason(folder, reason),
      firmware::folderMissingReason(folder),
      firmware::copyNotWrittenReason(reason),
      firmware::fileTooLargeReason(QString::number(FTPSessionClass::kMaxFileBytes >> 20)),
      firmware::noCopyLeftReason(),
      // The firmware folder.
      firmware::refusedFolderNotice(),
      firmware::refusedFolderLine(reason),
      firmware::notAFolderReason(QStringLiteral("<path>")),
      firmware::cannotCreateReason(QStringLiteral("<path>"), reason),
      firmware::noVolumeNotice(QStringLiteral("<name>")),
      firmware::refusedFolderLine(firmware::notAFullPath(QStringLiteral("<path>"))),
      QStringLiteral("The firmware folder path is invalid.  It will be set to the default."),
  };
  for (const QString& message : messages) {
    EXPECT_TRUE(page.contains(message.simplified())) << message.toStdString();
  }
}

}  // namespace
