/*
 * Opens the firmware folder's release notes through the platform's desktop service, and reports a
 * missing file or a failed open in a message box.
 */
#include "firmware/ReleaseNotes.h"

#include "firmware/FirmwareFolder.h"
#include "platform/Desktop.h"
#include "platform/Notifier.h"
#include "platform/Services.h"

#include <QFileInfo>

namespace firmware {

bool showReleaseNotes(const QString& folderSetting) {
  // The setting is joined to the file name as plain text, so it must already end in "/".
  const QString path = folderSetting + kReleaseNotesFile;
  // A folder of that name is no document to open.
  if (folderSetting.isEmpty() || !QFileInfo(path).isFile()) {
    platform::notifier().messageBox(QStringLiteral("ERROR: File not found! (rz7fwnotes.rtf)"));
    return false;
  }
  if (!platform::desktop().openFile(path)) {
    platform::notifier().messageBox(platform::cannotOpenFileAlert(kReleaseNotesFile));
    return false;
  }
  return true;
}

}  // namespace firmware
