#include "firmware/FirmwareDownload.h"

#include "core/Globals.h"
#include "firmware/DownloadTexts.h"
#include "firmware/FTP.h"
#include "firmware/FTPSessionClass.h"
#include "firmware/FirmwareFolder.h"
#include "platform/Notifier.h"
#include "platform/Services.h"

#include <QStringList>

namespace firmware {

namespace {

// A step that ends the download: the log says why, then the message box says what.
void fail(const QString& message) {
  Globals.SetStatusText(stepFailureLine(message, FTP.failureReason()), false);
  platform::notifier().messageBox(message);
}

}  // namespace

bool downloadNewFirmware(const QString& folder, const QString& localRevision) {
  if (!FTP.FTPLogon()) {
    fail(logonFailedMessage());
    return false;
  }
  if (!FTP.FTPChangeDir(kServerFirmwareFolder)) {
    fail(serverFolderMissingMessage());
    return false;
  }
  const QString listing = FTP.FTPGetDirectory();
  if (listing == QStringLiteral("ERROR")) {
    fail(listingFailedMessage());
    return false;
  }
  const QStringList names = listing.split(u'\n');
  FTP.Session->SetLocalDirectoryPathName(folder);

  // `fetches` says whether the server had newer firmware; `copied` counts only what
  // arrived sound and took its name. The release notes belong to the firmware: they
  // come only with a firmware file that was put in place, so that failed firmware
  // never leaves notes of a revision the folder does not hold.
  qint64 fetches = 0;
  const bool firmwareInPlace = FTP.FTPGetNewHexRevision(names, fetches, localRevision, folder);
  qint64 copied = firmwareInPlace ? 1 : 0;
  if (fetches > 0) {
    if (firmwareInPlace && FTP.FTPGetFileIntoPlace(kReleaseNotesFile, folder)) {
      ++copied;
    }
    Globals.SetStatusText(
        QStringLiteral("Copied %1 files from Quillmet to \"%2\"").arg(copied).arg(folder), false);
  } else {
    Globals.SetStatusText(
        QStringLiteral("Your folder has the most recent RZ7 firmware files from Quillmet."), false);
  }
  FTP.FTPLogoff();
  return true;
}

}  // namespace firmware
