// The Firmware tab's firmware load: "Send Firmware to RZ7" and the windows it opens.
#include "mainwindow/Window1.h"

#include "firmware/LoadStart.h"
#include "firmware/RevisionedFilename.h"

void Window1::SendRZ7Button_Action() {
  firmware::sendFirmwareToRZ7(*this);
}

bool Window1::LoadMcu() {
  return firmware::loadMcu(*this);
}

bool Window1::HasRequiredFiles() {
  return RevisionedFilename.m_mstrPath != QStringLiteral("-");
}
