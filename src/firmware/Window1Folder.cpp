// The Firmware tab's folder: the typed path, "Default" and "Browse".
#include "mainwindow/Window1.h"

#include "core/Globals.h"
#include "dialogs/MyYesWindow.h"
#include "firmware/FirmwareFolder.h"
#include "firmware/TypedFolder.h"
#include "platform/FolderChooser.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextField.h"

#include <QFileInfo>

namespace {

const QString kReturnKey = QStringLiteral("\r");
const QString kEnterKey = QStringLiteral("\x03");
const QString kTabKey = QStringLiteral("\t");

// A typed path that cannot become the firmware folder: the reason in the activity log,
// then the notice, and the folder in use back in the field. The line comes first, as
// for every failure, so that the log already says why when the notice appears.
void refuseTypedFolder(Window1& window, const QString& why, const QString& notice) {
  Globals.SetStatusText(firmware::refusedFolderLine(why), false);
  window.MyMsgBox(notice);
  window.FolderPath()->setValue(Globals.m_FolderPath);
}

}  // namespace

bool Window1::FolderPath_KeyDown(const QString& key) {
  const bool applies = key == kReturnKey || key == kEnterKey || key == kTabKey;
  if (!applies) {
    return false;
  }
  // Paths here tell letter case apart, so a change of case is a change of folder.
  if (FolderPath()->text() != Globals.m_FolderPath) {
    CheckFolderPath();
  } else {
    Checklocalfiles();
  }
  if (key == kTabKey) {
    return false;
  }
  TabPanel1()->setFocus();
  return true;
}

void Window1::CheckFolderPath() {
  const QString text = FolderPath()->text();
  const QString existing = firmware::existingFolderSetting(text);
  if (!existing.isEmpty()) {
    Globals.m_FolderPath = existing;
    Checklocalfiles();
    return;
  }
  // Where a file or another item already stands no folder can be made: nothing to ask.
  const QString notAFolder = firmware::whyNotAFolder(text);
  if (!notAFolder.isEmpty()) {
    refuseTypedFolder(*this, notAFolder, firmware::refusedFolderNotice());
    return;
  }
  const bool yes = askYesOrCancel(
      m_MyYesWindowResponse,
      QStringLiteral("The folder path entered does not exist\nDo you want to create this folder?"),
      text);
  if (!yes) {
    FolderPath()->setValue(Globals.m_FolderPath);
    Checklocalfiles();
    return;
  }
  if (text.isEmpty()) {
    FolderPath()->setValue(Globals.m_FolderPath);
    return;
  }
  const firmware::FolderWalk walk = firmware::createTypedFolder(text);
  switch (walk.result) {
    case firmware::FolderWalk::Result::NoVolume:
      refuseTypedFolder(*this, firmware::notAFullPath(text), firmware::noVolumeNotice(walk.volume));
      return;
    case firmware::FolderWalk::Result::Failed:
      refuseTypedFolder(*this, walk.why, firmware::refusedFolderNotice());
      return;
    case firmware::FolderWalk::Result::Reached:
      Globals.m_FolderPath = walk.setting;
      Checklocalfiles();
      return;
  }
}

void Window1::DefaultButton_Action() {
  const QString folder = firmware::defaultFirmwareFolder();
  if (!folder.isEmpty()) {
    Globals.m_FolderPath = folder;
    FolderPath()->setValue(Globals.m_FolderPath);
  }
  Checklocalfiles();
  checkRevisionsOfDevice();
}

void Window1::BrowseButton_Action() {
  const QString initial =
      QFileInfo(Globals.m_FolderPath).isDir() ? Globals.m_FolderPath : QString();
  const QString chosen = platform::folderChooser().chooseFolder(
      QStringLiteral("Select Firmware Folder"), QStringLiteral("Select"), initial);
  if (!chosen.isEmpty()) {
    Globals.m_FolderPath = firmware::folderSetting(chosen);
    FolderPath()->setValue(Globals.m_FolderPath);
  }
  Checklocalfiles();
  CheckNewRevision();
}
