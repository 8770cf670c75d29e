// Tab switching and the Port tab.
#include "mainwindow/Window1.h"

#include "core/Globals.h"
#include "link/CommandWrite.h"
#include "link/LinkTestReport.h"
#include "link/PortChoice.h"
#include "link/RadioState.h"
#include "link/StillTalking.h"
#include "platform/Notifier.h"
#include "platform/SerialLink.h"
#include "platform/Services.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"

#include <QByteArray>
#include <QGroupBox>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStringList>

namespace {

// Opening the Operate tab asks for the generator's status and its twelve frequency
// memories in one write; the replies come back through the receive road.
const QByteArray kOperateTabRequest =
    QByteArrayLiteral("I;m,00;m,01;m,02;m,03;m,04;m,05;m,06;m,07;m,08;m,09;m,10;m,11;");
const QString kOperateTabRequestPurpose =
    QStringLiteral("The Operate tab's request for the status and the frequency memories");

// The link test tries once more after a failure.
constexpr qint64 kLinkTestRetries = 1;

// The installed revision after a link test that got none.
const QString kNoRevision = QStringLiteral("--");

const QString kLinkTest = QStringLiteral("The link test");

QString portChangeName(const QString& portName) {
  return QStringLiteral("The change to the serial port ") + portName;
}

bool isMainFirmware() {
  return sameText(Globals.m_FirmwareStatus, QStringLiteral("Main"));
}

bool isBootLoader() {
  return sameText(Globals.m_FirmwareStatus, QStringLiteral("BootLoader"));
}

}  // namespace

void Window1::TabPanel1_Change() {
  Globals.m_TabPanel = TabPanel1()->value();
  const bool main = isMainFirmware();
  switch (Globals.m_TabPanel) {
    case MainTab::CommandTester:
      // The group box passes its state on to the fifteen macro buttons; "Edit Macros"
      // lies outside it and stays enabled.
      MacroButtonsGroupBox()->setEnabled(main);
      TesterField()->setEnabled(main);
      ClearButton()->setEnabled(main);
      if (main) {
        TesterField()->setFocus();
      }
      break;
    case MainTab::Configuration:
      EditFrequencyMemories()->setEnabled(main);
      EditSweepMemories()->setEnabled(main);
      EditOtherSettings()->setEnabled(main);
      break;
    case MainTab::Operate:
      if (main) {
        writeCommandOrSay(Serial1(), kOperateTabRequest, kOperateTabRequestPurpose);
      }
      break;
    case MainTab::Firmware:
      SendRZ7Button()->setEnabled(main || isBootLoader());
      // The copy keys act on the activity log at once.
      StatusField()->setFocus();
      break;
    default:
      break;
  }
}

void Window1::SerialPortMenu_Change() {
  if (mStartup) {
    return;
  }
  // No row, or a row the menu does not have, chooses no port.
  const int row = SerialPortMenu()->listIndex();
  if (row < 0 || row >= SerialPortMenu()->count()) {
    return;
  }
  // An exchange with the generator would go on with the device on the new port, and its
  // report would name that port for what the old one said.
  if (refusedWhileTalking(Serial1(), portChangeName(SerialPortMenu()->itemText(row)))) {
    showPortInUse();
    return;
  }
  // The port is opened by the name the row shows, never by its place in the system's
  // list: that list may have changed since the menu was filled.
  m_Port = row;
  m_PortName = SerialPortMenu()->itemText(row);
  platform::SerialLink& port = Serial1();
  port.close();
  port.setPortName(m_PortName);
  if (!port.open()) {
    Globals.SetStatusText(portOpenFailureLine(m_PortName, port.errorText()), false);
    platform::notifier().messageBox(QStringLiteral("Unable to open serial port ") + m_PortName);
  }
}

void Window1::showPortInUse() {
  QStringList rows;
  for (int i = 0; i < SerialPortMenu()->count(); ++i) {
    rows << SerialPortMenu()->itemText(i);
  }
  // Quiet: setting the row raises the change handler, which would refuse it once more.
  const QScopedValueRollback<bool> quiet(mStartup, true);
  SerialPortMenu()->setListIndex(
      static_cast<int>(rememberedPortIndex(rows, Serial1().portName())));
}

void Window1::SerialPortMenu_Close() {
  m_Port = SerialPortMenu()->listIndex();
}

void Window1::RefreshPortButton_Action() {
  // Quiet from before the rows go until the last is in: nothing the menu does meanwhile
  // may reopen a port.
  mStartup = true;
  SerialPortMenu()->removeAllRows();
  const QStringList ports = platform::portLister().portNames();
  for (const QString& port : ports) {
    SerialPortMenu()->addRow(port);
  }
  mStartup = false;
}

void Window1::TestCommunicationsButton_Action() {
  // The test lets events run while it waits, so a second click can arrive meanwhile; one
  // during another exchange, such as a revision check, would nest the test inside it.
  if (m_linkTestRunning || refusedWhileTalking(Serial1(), kLinkTest)) {
    return;
  }
  const QScopedValueRollback<bool> running(m_linkTestRunning, true);

  const bool answered = RadioState.Refresh(kLinkTestRetries);
  const LinkTestReport report =
      linkTestReport(Globals.m_FirmwareStatus, Globals.m_strMcuRevision,
                     SerialPortMenu()->currentText(), Globals.m_dwBaudRate);
  MyMsgBox(report.notice);
  if (!report.logLine.isEmpty()) {
    Globals.SetStatusText(report.logLine, false);
  }
  MCUinstalledText()->setText(answered ? Globals.m_strMcuRevision : kNoRevision);

  // Newer firmware is only logged here: the notice window stays for the Firmware tab.
  mStartup = true;
  CheckNewRevision();
  mStartup = false;
}
