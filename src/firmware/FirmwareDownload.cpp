#include "firmware/FirmwareDownload.h"

#include "core/Globals.h"
#include "firmware/FTP.h"
#include "firmware/FirmwareFolder.h"
#include "platform/Notifier.h"
#include "platform/Services.h"

#include <QStringList>

namespace firmware {

bool downloadNewFirmware(const QString& folder, const QString& localRevision) {
  if (!FTP.FTPLogon()) {
    platform::notifier().messageBox(QStringLiteral("Logon to Quillmet FTP server failed"));
    return false;
  }
  if (!FTP.FTPChangeDir(kServerFirmwareFolder)) {
    platform::notifier().messageBox(
        QStringLiteral("Could not find /RZ7/firmware directory on Quillmet server"));
    return false;
  }
  const QString listing = FTP.FTPGetDirectory();
  if (listing == QStringLiteral("ERROR")) {
    platform::notifier().messageBox(
        QStringLiteral("Error getting directory listing from ftp server."));
    return false;
  }
  const QStringList names = listing.split(u'\n');
  FTP.Session->SetLocalDirectoryPathName(folder);

  // `fetches` says whether the server had newer firmware; `copied` counts only what
  // arrived sound and took its name.
  qint64 fetches = 0;
  qint64 copied = FTP.FTPGetNewHexRevision(names, fetches, localRevision, folder) ? 1 : 0;
  if (fetches > 0) {
    if (FTP.FTPGetFileIntoPlace(kReleaseNotesFile, folder)) {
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
