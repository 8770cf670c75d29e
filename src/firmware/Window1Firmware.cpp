// The Firmware tab: the firmware folder, the revision checks, the download and the load.
#include "mainwindow/Window1.h"

#include "core/Globals.h"
#include "dialogs/MessageWindow.h"
#include "firmware/FirmwareFolder.h"
#include "firmware/ReleaseNotes.h"
#include "firmware/RevisionChecks.h"
#include "firmware/RevisionedFilename.h"
#include "link/RadioState.h"
#include "link/StillTalking.h"
#include "platform/Notifier.h"
#include "platform/Services.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextField.h"

#include <QFileInfo>
#include <QLabel>

namespace {

// Each attempt waits up to a second for the generator; two more follow a failure.
constexpr qint64 kRevisionCheckRetries = 2;

const QString kNoFirmwareFile = QStringLiteral("-");
// The installed revision when the generator gave none.
const QString kNoInstalledRevision = QStringLiteral("---");

const QString kInvalidFolder =
    QStringLiteral("The firmware folder path is invalid.  It will be set to the default.");
const QString kNoDefaultFolder = QStringLiteral(
    "Unable to create default folder.. Something appears to wrong with your hard drive!! You "
    "may be out of disk space.");

void warn(const QString& text) {
  platform::notifier().beep();
  platform::notifier().messageBox(text);
}

// The default folder is not there and could not be made: the reason in the activity
// log, then the notice, so that the log already says why when the notice appears.
void refuseDefaultFolder(const QString& why) {
  Globals.SetStatusText(firmware::defaultFolderFailureLine(why), false);
  warn(kNoDefaultFolder);
}

// Falls back to the default firmware folder, made where it is missing. False, after
// telling the user, when there is none to fall back to.
bool useDefaultFolder() {
  warn(kInvalidFolder);
  const QString folder = firmware::defaultFirmwareFolder();
  QString why;
  const bool made = firmware::createDefaultFirmwareFolder(&why);
  if (!folder.isEmpty()) {
    Globals.m_FolderPath = folder;
  }
  if (!made) {
    refuseDefaultFolder(why);
    return false;
  }
  return true;
}

}  // namespace

void Window1::Checklocalfiles() {
  // Only a folder holds firmware: a setting that names a file is as invalid as one
  // that names nothing.
  if (!QFileInfo(Globals.m_FolderPath).isDir()) {
    if (!useDefaultFolder()) {
      return;
    }
  }
  FolderPath()->setValue(Globals.m_FolderPath);

  qsizetype position = -1;
  const QStringList names = firmware::regularFileNames(Globals.m_FolderPath);
  hmcuRevision = firmware::GetNewestRevision(firmware::kFirmwarePrefix, names, position);
  MCUavailableText()->setText(firmware::availableRevisionText(hmcuRevision));
  if (hmcuRevision.isEmpty()) {
    RevisionedFilename.m_mstrPath = kNoFirmwareFile;
    SendRZ7Button()->setEnabled(false);
  } else {
    RevisionedFilename.m_mstrPath = names.at(position);
  }
}

bool Window1::CheckRZ7Revision() {
  const bool answered = RadioState.Refresh(kRevisionCheckRetries);
  const QString line =
      firmware::revisionCheckLine(Globals.m_FirmwareStatus, Globals.m_strMcuRevision,
                                  SerialPortMenu()->currentText(), Globals.m_dwBaudRate);
  if (!line.isEmpty()) {
    Globals.SetStatusText(line, false);
  }
  if (answered) {
    MCUinstalledText()->setText(Globals.m_strMcuRevision);
  } else if (!mStartup) {
    // During start-up the label keeps its "??.??": nothing has been asked yet that the
    // user could read as an answer.
    MCUinstalledText()->setText(kNoInstalledRevision);
  }
  return answered;
}

void Window1::CheckNewRevision() {
  const bool newer =
      firmware::isNewerFirmware(MCUavailableText()->text(), MCUinstalledText()->text());
  SendRZ7Button()->setEnabled(true);
  if (!newer || sameText(Globals.m_FirmwareStatus, QStringLiteral("Unknown"))) {
    return;
  }
  if (sameText(Globals.m_FirmwareStatus, QStringLiteral("Main")) && !mStartup) {
    platform::notifier().beep();
    MessageWindow& notice = MessageWindow::instance();
    notice.move(frameGeometry().center() - notice.rect().center());
    notice.exec();
  }
  Globals.SetStatusText(QStringLiteral("New firmware is available for your RZ7"), false);
}

bool Window1::ShowReleaseNotes() {
  return firmware::showReleaseNotes(Globals.m_FolderPath);
}

void Window1::checkRevisionsOfDevice() {
  if (refusedWhileTalking(Serial1(), QStringLiteral("The revision check"))) {
    return;
  }
  CheckRZ7Revision();
  CheckNewRevision();
}

void Window1::GetRevButton_Action() {
  GetRevButton()->setEnabled(false);
  Checklocalfiles();
  checkRevisionsOfDevice();
  GetRevButton()->setEnabled(true);
}
