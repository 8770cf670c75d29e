// The Firmware tab: the firmware folder, the revision checks, the download and the load.
#include "mainwindow/Window1.h"

void Window1::Checklocalfiles() {}

bool Window1::CheckRZ7Revision() {
  return false;
}

void Window1::CheckNewRevision() {}

bool Window1::ShowReleaseNotes() {
  return false;
}

bool Window1::FolderPath_KeyDown(const QString& /*key*/) {
  return false;
}

void Window1::DefaultButton_Action() {}

void Window1::BrowseButton_Action() {}

void Window1::GetRevButton_Action() {}

void Window1::CopyNewFilesButton_Action() {}

void Window1::SendRZ7Button_Action() {}
