// The program's start-up and shutdown on a scripted port: what it reads, opens and
// shows, and what it writes back when the window closes.
#include "support/StartupEnvironment.h"

#include "core/Globals.h"
#include "core/InitWin.h"
#include "dialogs/MyMsgBoxWin.h"
#include "firmware/FTP.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/FakeSystemInfo.h"
#include "support/WindowFixtures.h"

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

// The keys of a file the program writes from scratch, in their order.
QStringList keysWrittenFromScratch(bool withFirst) {
  // The order a close writes into a file made from scratch: the four place keys, "First" only
  // after an accepted agreement, six settings, all fifteen captions before any command, then the
  // two FTP keys, so 42 keys, or 43 with "First".
  QStringList keys{"winLEFT", "winWIDTH", "winTOP", "winHEIGHT"};
  if (withFirst) {
    keys << "First";
  }
  keys << QStringList{"Tab", "FolderPath", "Port", "PortName", "Verbose", "StepSize"};
  // Numbered from 1, so the keys run from "Macro1Button" to "Macro15Button"; a test that compares
  // whole key lists fails on any change in this order.
  for (int n = 1; n <= 15; ++n) {
    keys << QStringLiteral("Macro%1Button").arg(n);
  }
  for (int n = 1; n <= 15; ++n) {
    keys << QStringLiteral("Macro%1Command").arg(n);
  }
  keys << QStringList{"FTPHost", "FTPPassword"};
  return keys;
}

// Member order matters: the environment, clock and system fakes are built before the window, so it
// starts up with them in place, and the window is destroyed before them.
class Window1Startup : public ::testing::Test {
 protected:
  Window1Startup() {
    // Attached before any test opens the window, so every open and write that start-up makes
    // reaches the fake; the pointer is kept to read its writes, openCount and flags.
    link = useFakeSerial1(*window);
  }
  // A notice box left up by a test is closed here, before the members, the window among them, are
  // destroyed.
  ~Window1Startup() override {
    if (MyMsgBoxWin* notice = MyMsgBoxWin::existing()) {
      notice->close();
    }
  }

  // The status field's text split into its lines, so a test can check one line by position or look
  // for a whole line.
  QStringList log() const { return logLines(window->StatusField()->text()); }
  // The speed and mode probes the revision check writes, in the order written.
  bool sensed() const { return link->writes.contains(";;"); }

  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
  FakeSystemInfo system;  // Linux, kernel 6.18.44
  ScopedSystemInfo useSystem{system};
  WindowHolder<StartingWindow1> window;
  // Stays null until the constructor attaches the fake link.
  FakeSerialLink* link = nullptr;
};

// With no stored file, every setting takes its default, and the close then writes every key in the
// fixed order.
TEST_F(Window1Startup, AFirstStartUsesTheDefaultsAndACloseWritesEveryKeyInOrder) {
  window->open();

  EXPECT_TRUE(QFile::exists(env.prefsPath()));  // made at once, empty
  EXPECT_FALSE(window->mStartup);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(initWin::existing(), nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillmet RZ7 Utility Revision " RZ7_VERSION_TEXT));
  // -1 stands for no port chosen, and the close writes it back as "-1".
  EXPECT_EQ(window->m_Port, -1);
  EXPECT_TRUE(window->m_PortName.isEmpty());
  EXPECT_EQ(Globals.m_FolderPath, env.defaultFirmwareFolder());
  EXPECT_TRUE(QDir(env.defaultFirmwareFolder()).exists());
  EXPECT_EQ(window->FolderPath()->text(), env.defaultFirmwareFolder());
  EXPECT_FALSE(Globals.m_Verbose);
  EXPECT_FALSE(window->ViewTraceMenu()->isChecked());
  EXPECT_EQ(Globals.m_TabPanel, 0);
  EXPECT_EQ(window->StepSize()->text(), QStringLiteral("0.001000"));
  ASSERT_EQ(window->mCommandMacroButtonText.size(), 15);
  ASSERT_EQ(window->mCommandMacroCommandText.size(), 15);
  EXPECT_EQ(window->CommandMacroButton(6)->text(), QStringLiteral("Macro 7"));
  EXPECT_EQ(window->mCommandMacroCommandText.at(14), QString());
  EXPECT_EQ(window->MCUavailableText()->text(), QStringLiteral("Missing"));
  EXPECT_FALSE(window->SendRZ7Button()->isEnabled());
  EXPECT_EQ(window->MCUinstalledText()->text(), QStringLiteral("??.??"));  // nothing sensed
  // With no port name stored, nothing is written to the link.
  EXPECT_FALSE(sensed());
  // Only the program line and the kernel line taken from the fake system info.
  ASSERT_EQ(log().size(), 2);
  EXPECT_EQ(log().at(0), QStringLiteral("Quillmet RZ7 Utility for Linux Revision " RZ7_VERSION_TEXT));
  EXPECT_EQ(log().at(1), QStringLiteral("Linux Version 6.18.44"));
  EXPECT_TRUE(env.notifier.messages.isEmpty());

  // Taken while the window is still open, since the close writes this place into "winLEFT" and the
  // other place keys.
  const QRect place = window->geometry();
  window->close();

  // No "First" here, since this test never sets the agreement.
  EXPECT_EQ(env.prefKeys(), keysWrittenFromScratch(false));
  EXPECT_EQ(env.pref(QStringLiteral("FTPHost")), FtpModule::kDefaultServerHost);
  EXPECT_EQ(env.pref(QStringLiteral("FTPPassword")), FtpModule::kDefaultLogonPassword);
  EXPECT_EQ(env.pref("winLEFT"), QString::number(place.x()));
  EXPECT_EQ(env.pref("winHEIGHT"), QString::number(place.height()));
  EXPECT_EQ(env.pref("Tab"), "0");
  EXPECT_EQ(env.pref("FolderPath"), env.defaultFirmwareFolder());
  EXPECT_EQ(env.pref("Port"), "-1");
  EXPECT_EQ(env.pref("PortName"), "");
  EXPECT_EQ(env.pref("Verbose"), "false");
  EXPECT_EQ(env.pref("StepSize"), "0.001000");
  EXPECT_EQ(env.pref("Macro15Button"), "Macro 15");
  EXPECT_EQ(env.pref("Macro1Command"), "");
}

TEST_F(Window1Startup, AnAcceptedAgreementWritesFirstAfterThePlaceOfTheWindow) {
  window->open();
  // Set between open and close, so only the write at close sees it.
  window->m_Agree = true;
  window->close();
  EXPECT_EQ(env.prefKeys(), keysWrittenFromScratch(true));
  EXPECT_EQ(env.pref("First"), "1");
}

// Every key holds a value unlike its default, so each value that comes back shows it was read and
// not defaulted.
TEST_F(Window1Startup, StoredSettingsComeBackAndAreWrittenBackAsTheyWere) {
  const QString folder = env.makeFolder(QStringLiteral("my firmware"));
  QList<std::pair<QString, QString>> pairs{
      {"winLEFT", "40"},     {"winWIDTH", "640"},    {"winTOP", "30"},
      {"winHEIGHT", "610"},  {"First", "1"},         {"Tab", "0"},
      {"FolderPath", folder}, {"Port", "0"},         {"PortName", "/dev/ttyUSB0"},
      {"Verbose", "TRUE"},   {"StepSize", "0.010000"}};
  for (int n = 1; n <= 15; ++n) {
    pairs.append({QStringLiteral("Macro%1Button").arg(n), QStringLiteral("Button %1").arg(n)});
  }
  for (int n = 1; n <= 15; ++n) {
    pairs.append({QStringLiteral("Macro%1Command").arg(n), QStringLiteral("m,%1;").arg(n)});
  }
  pairs.append({QStringLiteral("FTPHost"), QStringLiteral("ftp.example.net:2121")});
  pairs.append({QStringLiteral("FTPPassword"), QStringLiteral("someone@example.net")});
  env.writePrefs(pairs);
  // The file's bytes before start-up, to compare with what the close writes.
  const QByteArray before = env.prefsFileBytes();
  // The stored port is listed, so start-up finds it and opens it.
  env.ports.ports = {QStringLiteral("/dev/ttyUSB0")};

  window->open();
  EXPECT_TRUE(Globals.m_Verbose);  // "TRUE" in capitals reads as true
  EXPECT_TRUE(window->ViewTraceMenu()->isChecked());
  EXPECT_EQ(Globals.m_FolderPath, folder);
  EXPECT_TRUE(QDir(env.defaultFirmwareFolder()).exists());  // made at every start
  EXPECT_EQ(window->StepSize()->text(), QStringLiteral("0.010000"));
  EXPECT_EQ(window->CommandMacroButton(6)->text(), QStringLiteral("Button 7"));
  EXPECT_EQ(window->mCommandMacroCommandText.at(6), QStringLiteral("m,7;"));
  // Stored as left, top, width and height: 40, 30, 640 and 610 give QRect(40, 30, 640, 610).
  EXPECT_EQ(window->geometry(), QRect(40, 30, 640, 610));
  EXPECT_EQ(link->portName(), QStringLiteral("/dev/ttyUSB0"));
  EXPECT_EQ(FTP.m_serverHost, QStringLiteral("ftp.example.net:2121"));
  EXPECT_EQ(FTP.m_logonPassword, QStringLiteral("someone@example.net"));

  // The replace matches "TRUE" only between two newlines, so the check expects the value alone on
  // its line; any other difference in the file fails it.
  window->close();
  // The same file, but for the Boolean, which goes back in the program's own spelling.
  EXPECT_EQ(QString::fromUtf8(env.prefsFileBytes()),
            QString::fromUtf8(before).replace(QStringLiteral("\nTRUE\n"), QStringLiteral("\ntrue\n")));
}

// "FolderPath" names an existing file, not a folder: start-up shows one notice, switches to the
// default folder and still shows the window, and the close writes the default back.
TEST_F(Window1Startup, AStoredFolderSettingThatNamesAFileGivesWayToTheDefaultFolder) {
  const QString file = env.makeFolder(QStringLiteral("firmware")) + QStringLiteral("rz7_0105.hex");
  StartupEnvironment::makeFile(file);
  env.writePrefs({{"First", "1"}, {"FolderPath", file}});
  window->open();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(env.notifier.messages,
            QStringList{"The firmware folder path is invalid.  It will be set to the default."});
  EXPECT_EQ(Globals.m_FolderPath, env.defaultFirmwareFolder());
  EXPECT_EQ(window->FolderPath()->text(), env.defaultFirmwareFolder());
  window->close();
  EXPECT_EQ(env.pref("FolderPath"), env.defaultFirmwareFolder());
}

// The remembered port is not among the listed ones: nothing is selected, opened or written, and
// the stored tab 2 gives way to tab 0.
TEST_F(Window1Startup, AMissingRememberedPortShowsThePortTabSensesNothingAndKeepsTheName) {
  env.writePrefs({{"Tab", "2"}, {"PortName", "/dev/ttyUSB9"}});
  env.ports.ports = {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")};
  window->open();

  EXPECT_EQ(window->SerialPortMenu()->count(), 2);
  EXPECT_EQ(window->SerialPortMenu()->listIndex(), -1);
  EXPECT_EQ(link->openCount, 0);
  EXPECT_TRUE(link->writes.isEmpty());
  EXPECT_EQ(window->TabPanel1()->value(), 0);
  EXPECT_EQ(Globals.m_TabPanel, 0);  // the tab shown, not the one stored
  EXPECT_FALSE(link->requestToSend);

  window->close();
  // The name is written back unchanged though it was not found, while "Port" and "Tab" record what
  // start-up actually used.
  EXPECT_EQ(env.pref("PortName"), "/dev/ttyUSB9");
  EXPECT_EQ(env.pref("Port"), "-1");
  EXPECT_EQ(env.pref("Tab"), "0");
}

// The stored "modem" matches the listed "MODEM", so port names compare without regard to case.
TEST_F(Window1Startup, AModemInCapitalsIsChosenButNotOpenedAndTheChecksStillRun) {
  env.writePrefs({{"PortName", "modem"}, {"Tab", "3"}});
  env.ports.ports = {QStringLiteral("/dev/ttyS0"), QStringLiteral("MODEM")};
  window->open();

  // Index 1 in the list, the second port.
  EXPECT_EQ(window->m_Port, 1);
  EXPECT_EQ(window->SerialPortMenu()->listIndex(), 1);
  EXPECT_EQ(link->openCount, 0);
  // The test expects the probes among the link's writes though openCount stays 0, and the
  // generator then counts as not responding.
  EXPECT_TRUE(sensed());
  EXPECT_TRUE(log().contains(QStringLiteral("RZ7 is not responding.")));
  EXPECT_EQ(Globals.m_TabPanel, 3);
  // Memory editing stays off when no generator answered.
  EXPECT_FALSE(window->EditFrequencyMemories()->isEnabled());  // nothing answered
}

// "/dev/ttyacm0" matches index 0 and index 2 alike once case is ignored; the later match, index 2,
// wins.
TEST_F(Window1Startup, OfTwoPortsWithTheRememberedNameTheLaterOneIsOpenedAndNamedAsOpened) {
  env.writePrefs({{"PortName", "/dev/ttyacm0"}});
  env.ports.ports = {QStringLiteral("/dev/ttyACM0"), QStringLiteral("/dev/ttyS1"),
                     QStringLiteral("/DEV/TTYACM0")};
  window->open();

  EXPECT_EQ(window->m_Port, 2);
  EXPECT_EQ(window->SerialPortMenu()->listIndex(), 2);
  EXPECT_EQ(link->openCount, 1);
  // The port is opened under its listed spelling, not the stored one.
  EXPECT_EQ(link->portName(), QStringLiteral("/DEV/TTYACM0"));

  // A write it refuses and its loss name it in the same way, as it was opened.
  link->refuseWritesWith = QStringLiteral("it hung up: unplugged or switched off");
  // The Info button sends a request, which the fake refuses with the reason set above.
  window->Info()->push();
  // The link is closed and then reports its loss, as a device that hangs up would.
  link->close();
  Q_EMIT link->lost(QStringLiteral("it hung up: unplugged or switched off"));
  const QStringList lines = log();
  EXPECT_TRUE(lines.contains(QStringLiteral(
      "Information request not sent: the serial port /DEV/TTYACM0 refused it (it hung up: "
      "unplugged or switched off).")))
      << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral(
      "Serial port /DEV/TTYACM0 closed: the device is gone (it hung up: unplugged or switched "
      "off). Choose the port again once it is back.")))
      << lines.join(u'\n').toStdString();
}

// The remembered port is listed, but opening it fails.
TEST_F(Window1Startup, APortThatWillNotOpenIsReportedAndStartUpGoesOn) {
  env.writePrefs({{"PortName", "/dev/ttyUSB0"}, {"Tab", "1"}});
  env.ports.ports = {QStringLiteral("/dev/ttyUSB0")};
  link->opens = false;
  window->open();

  // One notice and one beep, while the port stays selected at index 0.
  EXPECT_EQ(env.notifier.messages, QStringList{"Error opening serial port"});
  EXPECT_EQ(env.notifier.beeps, 1);
  EXPECT_EQ(window->SerialPortMenu()->listIndex(), 0);
  // The checks still run; nothing is written to the port that did not open.
  EXPECT_TRUE(log().contains(QStringLiteral("RZ7 is not responding.")));
  EXPECT_FALSE(sensed());
  // The stored tab 1 is still restored, and start-up ends with the window shown.
  EXPECT_EQ(window->TabPanel1()->value(), 1);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(Window1Startup, RepliesWaitingWhenStartUpEndsReachTheRestoredOperateTab) {
  env.writePrefs({{"PortName", "/dev/ttyUSB0"}, {"Tab", "2"}});
  env.ports.ports = {QStringLiteral("/dev/ttyUSB0")};
  // The generator in its main firmware. The replies to the Operate tab's request wait in
  // the port, unannounced: they came while start-up kept the receive road shut.
  link->responder = [](const QByteArray& written) -> QByteArray {
    // Exact match: the revision request arrives alone and gets revision 0105 back.
    if (written == "V;") {
      return "V,0105;";
    }
    // A prefix match, since the Operate tab sends its status request and all twelve memory
    // requests in one write, as the check below shows.
    if (written.startsWith("I;")) {
      return "I,00007100000,01,00,01;M,05,00007050000;";
    }
    // Anything else, the speed and mode probes among them, comes back exactly as written.
    return written;
  };
  window->open();

  EXPECT_EQ(link->writes.last(),
            QByteArray("I;m,00;m,01;m,02;m,03;m,04;m,05;m,06;m,07;m,08;m,09;m,10;m,11;"));
  // The status reply's "00007100000" is shown as 7.100000, that is 7100000 divided by a million.
  EXPECT_EQ(window->CurrentFreq()->text(), QStringLiteral("7.100000"));
  // "M,05,00007050000" fills memory 5 in the same way.
  EXPECT_EQ(window->FreqMemory(5)->text(), QStringLiteral("7.050000"));
  // No reply is left unread in the fake port.
  EXPECT_TRUE(link->pending().isEmpty());
}

// The stored "Tab" and the tab start-up shows, which the shared state then records.
struct TabCase {
  // The text written as "Tab", read back as start-up reads it.
  const char* stored;
  // The tab expected to be shown and recorded.
  int shown;
};

// Names each case by its stored text in the test's output.
void PrintTo(const TabCase& c, std::ostream* out) { *out << "Tab " << c.stored; }

// Reuses the whole start-up fixture, so each case starts with a fresh file and a fresh window.
class RestoredTab : public Window1Startup, public ::testing::WithParamInterface<TabCase> {};

TEST_P(RestoredTab, TheRecordedTabIsTheTabShown) {
  env.writePrefs({{"PortName", "/dev/ttyUSB0"}, {"Tab", GetParam().stored}});
  env.ports.ports = {QStringLiteral("/dev/ttyUSB0")};
  window->open();
  EXPECT_EQ(window->TabPanel1()->value(), GetParam().shown);
  EXPECT_EQ(Globals.m_TabPanel, GetParam().shown);
}

// Tabs 0 to 4 come back as stored, while 7 and -1 fall back to 0. 4294967298 is 2^32 + 2, and
// expecting 0 rather than 2 shows the stored number is not cut down to 32 bits.
INSTANTIATE_TEST_SUITE_P(StoredTabs, RestoredTab,
                         ::testing::Values(TabCase{"3", 3}, TabCase{"4", 4}, TabCase{"0", 0},
                                           TabCase{"7", 0}, TabCase{"-1", 0},
                                           TabCase{"4294967298", 0}));  // 2 in 32 bits

// A negative left and top put the window partly above and left of the screen.
TEST_F(Window1Startup, AWindowAboveAndLeftOfTheScreenOpensInItsCorner) {
  env.writePrefs({{"winLEFT", "-50"}, {"winWIDTH", "620"}, {"winTOP", "-20"}, {"winHEIGHT", "610"}});
  window->open();
  // The available area, which leaves out what the desktop reserves.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The window's frame, title bar and all, starts in the screen's corner.
  EXPECT_EQ(window->frameGeometry().topLeft(), screen.topLeft());
  // Only the place moves; the stored size of 620 × 610 is kept.
  EXPECT_EQ(window->size(), QSize(620, 610));
}

TEST_F(Window1Startup, AWindowWithoutASizeFarOffOpensAtItsMinimumSizeOnTheScreen) {
  // Zero width and height, and a place far past the screen's far edges.
  env.writePrefs({{"winLEFT", "5000"}, {"winWIDTH", "0"}, {"winTOP", "4000"}, {"winHEIGHT", "0"}});
  window->open();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect opened = window->geometry();
  // A size of 0 gives way to the window's minimum size hint.
  EXPECT_EQ(opened.size(), window->minimumSizeHint());
  // Pulled back until its far edges meet the screen's.
  EXPECT_EQ(opened.right(), screen.right());
  EXPECT_EQ(opened.bottom(), screen.bottom());
}

// The zero-delay timer fires at the first point where start-up lets events run inside open, and it
// closes the splash if the splash is up.
TEST_F(Window1Startup, ASplashClosedByTheUserLetsStartUpFinish) {
  bool closedByUser = false;
  QTimer::singleShot(0, [&closedByUser] {
    if (initWin* splash = initWin::existing(); splash != nullptr && splash->isVisible()) {
      // close() returns whether the splash actually closed; if it was not up, the flag stays false
      // and the assert below fails with its message.
      closedByUser = splash->close();
    }
  });
  window->open();
  ASSERT_TRUE(closedByUser) << "the splash was not up when start-up first let events run";
  // Start-up still finishes: the splash is gone, the start-up flag is cleared and the window is
  // shown.
  EXPECT_EQ(initWin::existing(), nullptr);
  EXPECT_FALSE(window->mStartup);
  EXPECT_TRUE(window->isVisible());
}

}  // namespace
