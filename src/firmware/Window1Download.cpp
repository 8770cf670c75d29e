// The Firmware tab's "Copy New Files from Quillmet".
#include "mainwindow/Window1.h"

#include "core/Globals.h"
#include "firmware/FirmwareDownload.h"
#include "firmware/RevisionChecks.h"
#include "link/RadioState.h"
#include "link/StillTalking.h"
#include "platform/WidgetsDisabled.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextField.h"

#include <QLabel>

namespace {

// Each attempt waits up to a second for the generator; two more follow a failure.
constexpr qint64 kLinkCheckRetries = 2;
// The installed revision when the generator gave none after a download.
const QString kNoRevisionAfterDownload = QStringLiteral("--");

}  // namespace

void Window1::CopyNewFilesButton_Action() {
  CopyNewFilesButton()->setEnabled(false);
  Checklocalfiles();
  Globals.mRETR = false;
  DoMacDownload();
}

void Window1::DoMacDownload() {
  bool downloaded = false;
  {
    // Nothing may read or move the firmware folder, or start a load from it, while files
    // arrive in it. The waits let every other handler run (a tab switch, "Check Revisions
    // Now", the link test), and several of them enable the load: the hold overrules them
    // all until the transfers are over.
    const platform::WidgetsDisabled busy{SendRZ7Button(), DefaultButton(), BrowseButton(),
                                         FolderPath(), GetRevButton(), CopyNewFilesButton()};
    downloaded = firmware::downloadNewFirmware(Globals.m_FolderPath, hmcuRevision);
  }
  if (downloaded) {
    Checklocalfiles();
    // A download that began while the program talked to the generator ends inside that
    // exchange: its own check of the generator would nest in it.
    if (!refusedWhileTalking(Serial1(), QStringLiteral("The revision check after the download"))) {
      const bool refreshed = RadioState.Refresh(kLinkCheckRetries);
      const QString line =
          firmware::revisionCheckLine(Globals.m_FirmwareStatus, Globals.m_strMcuRevision,
                                      SerialPortMenu()->currentText(), Globals.m_dwBaudRate);
      if (!line.isEmpty()) {
        Globals.SetStatusText(line, false);
      }
      if (refreshed) {
        MCUinstalledText()->setText(Globals.m_strMcuRevision);
        CheckNewRevision();
      } else {
        MCUinstalledText()->setText(kNoRevisionAfterDownload);
      }
    }
  }
  CopyNewFilesButton()->setEnabled(true);
}
