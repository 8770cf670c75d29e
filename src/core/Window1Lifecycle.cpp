// The main window's opening (the program's start-up) and closing.
#include "mainwindow/Window1.h"

#include "core/EasyPrefs.h"
#include "core/Globals.h"
#include "core/InitWin.h"
#include "core/OSVersion.h"
#include "core/PreferenceKeys.h"
#include "core/StartupGuard.h"
#include "core/WindowPlace.h"
#include "dialogs/LicenceAtFirstStart.h"
#include "firmware/FTP.h"
#include "firmware/FirmwareFolder.h"
#include "link/PortChoice.h"
#include "platform/Clock.h"
#include "platform/Notifier.h"
#include "platform/OneLineText.h"
#include "platform/SerialLink.h"
#include "platform/Services.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextField.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QRect>
#include <QScreen>
#include <QSize>

namespace {

const QString kVersion = QStringLiteral(RZ7_VERSION_TEXT);

// The splash stands this far right of the main window's left edge.
constexpr int kSplashOffset = 200;

// Until the agreement has been accepted once, "First" stays 0 and every start asks.
bool needsLicenceAgreement() {
  return EasyPrefs.GetPrefNumber(prefkeys::kFirst, 0) == 0;
}

// The tab to show at start: the remembered one, or the Port tab for a value no tab has.
int tabToRestore(qint64 remembered) {
  return remembered >= MainTab::Port && remembered <= MainTab::CommandTester
             ? static_cast<int>(remembered)
             : static_cast<int>(MainTab::Port);
}

void readSettings(Window1& window) {
  window.m_PortName = EasyPrefs.GetPrefString(prefkeys::kPortName, QString());
  Globals.m_FolderPath = EasyPrefs.GetPrefString(prefkeys::kFolderPath, QString());
  Globals.m_Verbose = EasyPrefs.GetPrefBoolean(prefkeys::kVerbose, false);
  window.ViewTraceMenu()->setChecked(Globals.m_Verbose);
  Globals.m_TabPanel = EasyPrefs.GetPrefNumber(prefkeys::kTab, MainTab::Port);
  Globals.m_StepSize = EasyPrefs.GetPrefString(prefkeys::kStepSize, prefkeys::kDefaultStepSize);
  FTP.m_serverHost = EasyPrefs.GetPrefString(prefkeys::kFTPHost, FtpModule::kDefaultServerHost);
  FTP.m_logonPassword =
      EasyPrefs.GetPrefString(prefkeys::kFTPPassword, FtpModule::kDefaultLogonPassword);
}

// A macro is kept as its editor's one-line field holds it, so that a value the file
// brings with a line end in it (a lone CR, a Unicode line separator), a blank of another
// kind or a character drawn as nothing (copied from a web page) is sent as the editor
// shows it.
void readMacros(Window1& window) {
  window.mCommandMacroButtonText.clear();
  window.mCommandMacroCommandText.clear();
  for (int n = 1; n <= prefkeys::kMacroCount; ++n) {
    window.mCommandMacroButtonText.append(platform::keptOnOneLine(
        EasyPrefs.GetPrefString(prefkeys::macroButtonKey(n), prefkeys::defaultMacroCaption(n))));
  }
  for (int n = 1; n <= prefkeys::kMacroCount; ++n) {
    window.mCommandMacroCommandText.append(
        platform::keptOnOneLine(EasyPrefs.GetPrefString(prefkeys::macroCommandKey(n), QString())));
  }
  for (int i = 0; i < prefkeys::kMacroCount; ++i) {
    window.CommandMacroButton(i)->setText(window.mCommandMacroButtonText.at(i));
  }
}

// The place and size the window had when it last closed, kept on the main screen.
void restorePlace(Window1& window) {
  const QRect now = window.geometry();
  QRect place(static_cast<int>(EasyPrefs.GetPrefNumber(prefkeys::kWindowLeft, now.x())),
              static_cast<int>(EasyPrefs.GetPrefNumber(prefkeys::kWindowTop, now.y())),
              static_cast<int>(EasyPrefs.GetPrefNumber(prefkeys::kWindowWidth, now.width())),
              static_cast<int>(EasyPrefs.GetPrefNumber(prefkeys::kWindowHeight, now.height())));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint());
    place = keepWindowOnScreen(place, screen->availableGeometry(), minimum);
  }
  window.setGeometry(place);
}

// What kept the preferences file from being read in full or saved goes to the
// activity log, so the user learns that settings were not kept.
void logPreferenceNotes() {
  for (const QString& note : EasyPrefs.takeNotes()) {
    Globals.SetStatusText(note, false);
  }
}

void showSplash(const Window1& window) {
  initWin& splash = initWin::instance();
  // Closing the splash must not end the program while the main window is still hidden.
  splash.setAttribute(Qt::WA_QuitOnClose, false);
  splash.move(window.geometry().x() + kSplashOffset, splash.y());
  splash.StaticText1().setText(QStringLiteral("Initializing..."));
  splash.show();
}

void closeSplash() {
  if (initWin* splash = initWin::existing()) {
    splash->close();
  }
}

// The default firmware folder is made at every start; it is the setting when there is
// none yet.
void prepareFirmwareFolder() {
  const QString folder = firmware::defaultFirmwareFolder();
  if (folder.isEmpty()) {
    return;
  }
  firmware::createDefaultFirmwareFolder();
  if (Globals.m_FolderPath.isEmpty()) {
    Globals.m_FolderPath = folder;
  }
}

// Fills the port menu with the system's ports and opens the remembered one, unless it
// leads to a modem. The remembered port's row, or -1.
qint64 openRememberedPort(Window1& window) {
  const QStringList ports = platform::portLister().portNames();
  platform::SerialLink& serial = window.Serial1();
  serial.setRequestToSend(false);
  for (const QString& port : ports) {
    window.SerialPortMenu()->addRow(port);
  }
  const qint64 row = rememberedPortIndex(ports, window.m_PortName);
  if (row >= 0 && !isModemPort(ports.at(row))) {
    serial.setPortName(ports.at(row));
    if (!serial.open()) {
      Globals.SetStatusText(portOpenFailureLine(ports.at(row), serial.errorText()), false);
      platform::notifier().beep();
      platform::notifier().messageBox(QStringLiteral("Error opening serial port"));
    }
  }
  return row;
}

}  // namespace

void Window1::Event_Open() {
  const StartupGuard guard(*this);
  // Events run at some steps below. When the program was asked to quit meanwhile, the
  // window has closed, saving nothing: start-up ends there and never shows it.
  const auto cutShort = [this] {
    if (!m_closedDuringStartup) {
      return false;
    }
    closeSplash();
    QCoreApplication::quit();
    return true;
  };

  // The program ends when this window closes (see endProgram), never because the last
  // visible window went: while this window is hidden during start-up, dismissing a
  // message box would otherwise end the program.
  QApplication::setQuitOnLastWindowClosed(false);
  mStartup = true;
  setWindowTitle(QStringLiteral("Quillmet RZ7 Utility Revision ") + kVersion);
  // Read only: a first start whose licence is declined must leave no file behind.
  EasyPrefs.load(prefkeys::kFileName);
  m_Port = -1;
  readSettings(*this);
  Globals.m_FirmwareStatus = QStringLiteral("Unknown");
  readMacros(*this);
  restorePlace(*this);

  if (needsLicenceAgreement()) {
    hide();
    const LicenceAnswer answer = askLicenceAtFirstStart(*this);
    if (answer == LicenceAnswer::Unreadable) {
      // The user has been told; the program ends as a failure, saving nothing.
      close();
      QCoreApplication::exit(kExitLicenceUnreadable);
      return;
    }
    if (answer != LicenceAnswer::Accepted) {
      // Declined: "Yes" alone sets m_Agree, and without it the program ends here.
      close();
      QCoreApplication::quit();
      return;
    }
  }
  EasyPrefs.createIfMissing();

  hide();
  showSplash(*this);
  platform::clock().runEventLoopOnce();
  if (cutShort()) {
    return;
  }

  prepareFirmwareFolder();
  FolderPath()->setValue(Globals.m_FolderPath);
  Globals.SetStatusText(OSXVersionInfo::bannerLine(kVersion), false);
  GetOSRevision();
  logPreferenceNotes();
  if (cutShort()) {
    return;
  }

  m_Port = openRememberedPort(*this);
  if (cutShort()) {
    return;
  }
  // The change handler stays quiet: the port is open already.
  SerialPortMenu()->setListIndex(static_cast<int>(m_Port));

  Checklocalfiles();
  if (cutShort()) {
    return;
  }
  if (m_Port >= 0) {
    CheckRZ7Revision();
    if (cutShort()) {
      return;
    }
    CheckNewRevision();
    if (cutShort()) {
      return;
    }
    // The tab's change handler records the tab and prepares it as a user's click would.
    TabPanel1()->setValue(tabToRestore(Globals.m_TabPanel));
  } else {
    TabPanel1()->setValue(static_cast<int>(MainTab::Port));
  }
  StepSize()->setValue(Globals.m_StepSize);
  mStartup = false;
  // Replies that came in while start-up kept the receive road shut (those to the
  // restored Operate tab's requests) raise no second data-available event: take them now.
  Serial1_DataAvailable();

  closeSplash();
  show();
}

void Window1::Event_Close() {
  if (mStartup) {
    // Closed before start-up finished: nothing is saved, and start-up stops.
    m_closedDuringStartup = true;
    return;
  }
  const QRect place = geometry();
  EasyPrefs.SetPrefNumber(prefkeys::kWindowLeft, place.x());
  EasyPrefs.SetPrefNumber(prefkeys::kWindowWidth, place.width());
  EasyPrefs.SetPrefNumber(prefkeys::kWindowTop, place.y());
  EasyPrefs.SetPrefNumber(prefkeys::kWindowHeight, place.height());
  if (m_Agree) {
    EasyPrefs.SetPrefNumber(prefkeys::kFirst, 1);
  }
  EasyPrefs.SetPrefNumber(prefkeys::kTab, Globals.m_TabPanel);
  EasyPrefs.SetPrefString(prefkeys::kFolderPath, Globals.m_FolderPath);
  EasyPrefs.SetPrefNumber(prefkeys::kPort, m_Port);
  EasyPrefs.SetPrefString(prefkeys::kPortName, m_PortName);
  EasyPrefs.SetPrefBoolean(prefkeys::kVerbose, Globals.m_Verbose);
  EasyPrefs.SetPrefString(prefkeys::kStepSize, Globals.m_StepSize);
  for (int n = 1; n <= prefkeys::kMacroCount; ++n) {
    EasyPrefs.SetPrefString(prefkeys::macroButtonKey(n), mCommandMacroButtonText.value(n - 1));
  }
  for (int n = 1; n <= prefkeys::kMacroCount; ++n) {
    EasyPrefs.SetPrefString(prefkeys::macroCommandKey(n), mCommandMacroCommandText.value(n - 1));
  }
  EasyPrefs.SetPrefString(prefkeys::kFTPHost, FTP.m_serverHost);
  EasyPrefs.SetPrefString(prefkeys::kFTPPassword, FTP.m_logonPassword);
  EasyPrefs.WritePrefsFile();
  logPreferenceNotes();
}
