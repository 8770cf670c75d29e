// The main window's receive road, reply parser and status output.
#include "mainwindow/Window1.h"

#include "core/Globals.h"
#include "core/OSVersion.h"
#include "dialogs/MyMsgBoxWin.h"
#include "firmware/LoadWindow.h"
#include "link/ReceiveRoad.h"
#include "link/ReplyParser.h"
#include "link/StatusLog.h"
#include "platform/controls/TextArea.h"

void Window1::Serial1_DataAvailable() {
  routeReceivedData(Serial1(), mStartup, *m_replyTargets, *m_terminalFeed);
}

void Window1::processRZ7data() {
  ::processRZ7data(*m_replyTargets);
}

void Window1::SetStatus() {
  // The load window's log is asked for only while a firmware load runs; a window that
  // has closed meanwhile is not made again.
  writeStatusLine(*StatusField(), [] {
    LoadWindow* loadWindow = LoadWindow::existing();
    return loadWindow != nullptr ? loadWindow->ActivityLog() : nullptr;
  });
}

void Window1::UpdateTimeStamp() {
  updateTimeStamp();
}

void Window1::MyMsgBox(const QString& text) {
  showNotice(text);
}

void Window1::GetOSRevision() {
  Globals.SetStatusText(OSXVersionInfo::versionLine(), false);
}
