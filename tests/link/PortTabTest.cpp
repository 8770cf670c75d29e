// The Port tab: choosing a port, refreshing the list and testing the link.
#include "support/StartupEnvironment.h"

#include "core/Globals.h"
#include "dialogs/MessageWindow.h"
#include "dialogs/MyMsgBoxWin.h"
#include "mainwindow/Window1.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/GeneratorScripts.h"
#include "support/SimulatorClock.h"
#include "support/SimulatorProcess.h"
#include "support/WindowFixtures.h"

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>

#include <memory>

namespace {

// Gives a marker when no notice is open, so a missing notice fails an equality check with a
// readable value.
QString noticeText() {
  MyMsgBoxWin* notice = MyMsgBoxWin::existing();
  return notice == nullptr ? QStringLiteral("<no notice>") : notice->MyMsgBoxText().text();
}

// Closes a notice left open by a test, so it cannot show up in the next test's check.
void closeNotice() {
  if (MyMsgBoxWin* notice = MyMsgBoxWin::existing()) {
    notice->close();
  }
}

class PortTab : public ::testing::Test {
 protected:
  // Puts a fake link under the window's port. mStartup is cleared because while it is set,
  // choosing a row opens nothing.
  PortTab() {
    link = useFakeSerial1(*window);
    window->mStartup = false;
  }
  ~PortTab() override { closeNotice(); }

  // The menu filled with the system's ports, as "Refresh Port List" fills it.
  void listPorts(const QStringList& ports) {
    env.ports.ports = ports;
    window->RefreshPortButton()->push();
  }
  // Reads the menu's rows in order, for comparison with the system's port list.
  QStringList rows() const {
    QStringList texts;
    for (int i = 0; i < window->SerialPortMenu()->count(); ++i) {
      texts << window->SerialPortMenu()->itemText(i);
    }
    return texts;
  }
  QStringList log() const { return logLines(window->StatusField()->text()); }

  StartupEnvironment env;
  // Declared before window, so the fake clock is in use while the window is built and outlives it.
  FakeClock clock;
  ScopedClock useClock{clock};
  WindowHolder<Window1> window;
  FakeSerialLink* link = nullptr;
};

TEST_F(PortTab, AChosenRowOpensThePortOfItsNameAndLeavesTheLinkStateAlone) {
  listPorts({QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")});
  Globals.m_FirmwareStatus = QStringLiteral("Main");
  // The first adapter is unplugged after the menu was filled: the system's list now
  // holds the other one alone, at index 0.
  env.ports.ports = {QStringLiteral("/dev/ttyUSB1")};

  // Row 0 opens the menu's own text, /dev/ttyUSB0, and not index 0 of the system's current list,
  // which is now /dev/ttyUSB1.
  window->SerialPortMenu()->setListIndex(0);
  EXPECT_EQ(link->portName(), QStringLiteral("/dev/ttyUSB0"));
  EXPECT_EQ(link->openCount, 1);
  EXPECT_EQ(window->m_Port, 0);
  EXPECT_EQ(window->m_PortName, QStringLiteral("/dev/ttyUSB0"));
  EXPECT_EQ(Globals.m_FirmwareStatus, QStringLiteral("Main"));
  EXPECT_TRUE(link->writes.isEmpty());  // nothing is sensed
  EXPECT_TRUE(env.notifier.messages.isEmpty());
}

// Bytes the closed port had not sent out when another port was chosen are counted in the
// log, naming the port they were written to.
TEST_F(PortTab, ChoosingAnotherPortTellsOfBytesTheClosedPortDidNotSend) {
  listPorts({QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")});
  window->SerialPortMenu()->setListIndex(0);
  // Each count is set before the close it is meant for: 300 when row 1 closes /dev/ttyUSB0, and 1
  // when row 0 closes /dev/ttyUSB1. The log must hold exactly these two lines, the second with the
  // singular "byte".
  link->bytesLeftAtClose = 300;
  window->SerialPortMenu()->setListIndex(1);
  link->bytesLeftAtClose = 1;
  window->SerialPortMenu()->setListIndex(0);
  window->SerialPortMenu()->setListIndex(1);

  EXPECT_EQ(log().filter(QStringLiteral("did not go out")),
            (QStringList{QStringLiteral("300 bytes written to the serial port /dev/ttyUSB0 did "
                                        "not go out before it closed."),
                         QStringLiteral("1 byte written to the serial port /dev/ttyUSB1 did not "
                                        "go out before it closed.")}));
  EXPECT_TRUE(link->isOpen());
  EXPECT_EQ(link->portName(), QStringLiteral("/dev/ttyUSB1"));
}

TEST_F(PortTab, APortThatWillNotOpenIsNamedAndStaysChosen) {
  listPorts({QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")});
  // The next open fails. The choice is still recorded in m_Port and m_PortName, and the notifier
  // names the port.
  link->opens = false;
  window->SerialPortMenu()->setListIndex(1);
  EXPECT_EQ(env.notifier.messages, QStringList{"Unable to open serial port /dev/ttyUSB1"});
  EXPECT_FALSE(link->isOpen());
  EXPECT_EQ(window->m_Port, 1);
  EXPECT_EQ(window->m_PortName, QStringLiteral("/dev/ttyUSB1"));
}

TEST_F(PortTab, NoRowOrTheQuietFlagChoosesNothing) {
  listPorts({QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")});
  window->SerialPortMenu()->setListIndex(1);
  ASSERT_EQ(link->openCount, 1);

  // Neither -1 nor 5 is a row. Row 0 with mStartup set is ignored, so the open count stays 1 and
  // /dev/ttyUSB1 stays open.
  window->SerialPortMenu()->setListIndex(-1);
  window->SerialPortMenu()->setListIndex(5);  // past the end: no row either
  window->mStartup = true;
  window->SerialPortMenu()->setListIndex(0);
  window->mStartup = false;

  EXPECT_EQ(link->openCount, 1);
  EXPECT_TRUE(link->isOpen());
  EXPECT_EQ(link->portName(), QStringLiteral("/dev/ttyUSB1"));
  EXPECT_EQ(window->m_Port, 1);
  EXPECT_EQ(window->m_PortName, QStringLiteral("/dev/ttyUSB1"));
}

TEST_F(PortTab, ARefreshListsThePortsAgainAndKeepsTheOpenPort) {
  listPorts({QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")});
  window->SerialPortMenu()->setListIndex(1);

  // The refresh refills the menu from the system's list in order and clears its selection to -1.
  // It keeps the open port and m_Port; only the menu's close sets m_Port to -1.
  listPorts({QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB1"),
             QStringLiteral("/dev/ttyACM0")});
  EXPECT_EQ(rows(), env.ports.ports);
  EXPECT_EQ(window->SerialPortMenu()->listIndex(), -1);
  EXPECT_FALSE(window->mStartup);
  EXPECT_EQ(link->openCount, 1);
  EXPECT_TRUE(link->isOpen());
  EXPECT_EQ(link->portName(), QStringLiteral("/dev/ttyUSB1"));
  EXPECT_EQ(window->m_Port, 1);

  // The menu's close records that no row is chosen.
  window->SerialPortMenu()->raiseClose();
  EXPECT_EQ(window->m_Port, -1);
}

// After a refresh no row is chosen, so nothing stands between the "\n" and " RS232" in the notice.
// The log line drops the "\n" and keeps both spaces.
TEST_F(PortTab, ATestRightAfterARefreshGivesNoPortName) {
  listPorts({QStringLiteral("/dev/ttyUSB0")});
  link->responder = generator_scripts::mainFirmware();
  window->TestCommunicationsButton()->push();
  EXPECT_EQ(noticeText(), QStringLiteral("RZ7 Revision 01.05. \n RS232 speed is 9600 bps."));
  EXPECT_EQ(log(), QStringList{"RZ7 Revision 01.05.  RS232 speed is 9600 bps"});
  EXPECT_EQ(window->MCUinstalledText()->text(), QStringLiteral("01.05"));
}

TEST_F(PortTab, ASecondClickWhileTheTestRunsStartsNoSecondTest) {
  link->responder = generator_scripts::mainFirmware();
  // The click arrives while the test lets events run (at its first status line).
  QTimer::singleShot(0, [this] { window->TestCommunicationsButton()->push(); });
  window->TestCommunicationsButton()->push();
  EXPECT_EQ(link->writes.count(";;"), 1);
  EXPECT_EQ(link->writes.count("V;"), 1);
  EXPECT_EQ(log().filter(QStringLiteral("RZ7 Revision")).size(), 1);

  window->TestCommunicationsButton()->push();  // once it has ended, a click tests again
  EXPECT_EQ(link->writes.count(";;"), 2);
}

TEST_F(PortTab, NewerFirmwareFoundByATestIsLoggedWithoutTheNotice) {
  // A firmware file named for revision 01.10 makes Checklocalfiles report it as available. That is
  // newer than the 01.05 the scripted firmware reports.
  Globals.m_FolderPath = env.makeFolder(QStringLiteral("firmware"));
  StartupEnvironment::makeFile(Globals.m_FolderPath + QStringLiteral("rz7_0110.hex"));
  window->Checklocalfiles();
  ASSERT_EQ(window->MCUavailableText()->text(), QStringLiteral("01.10"));
  link->responder = generator_scripts::mainFirmware();

  window->TestCommunicationsButton()->push();
  // The newer firmware gets a log line only: no message window and no beep, and the send button is
  // enabled.
  EXPECT_EQ(log().last(), QStringLiteral("New firmware is available for your RZ7"));
  EXPECT_EQ(MessageWindow::existing(), nullptr);
  EXPECT_EQ(env.notifier.beeps, 0);
  EXPECT_TRUE(window->SendRZ7Button()->isEnabled());
  EXPECT_FALSE(window->mStartup);
}

// "Test Communications" against the device simulator, on the simulator's clock: the
// verdict cannot depend on how fast the simulator runs.
struct LinkTestCase {
  const char* what;
  QStringList flags;
  const char* notice;   // "%1" stands for the port's name
  const char* logLine;  // nullptr: none
  const char* installed;
};

void PrintTo(const LinkTestCase& c, std::ostream* out) { *out << c.what; }

class PortTabOnSimulator : public ::testing::TestWithParam<LinkTestCase> {
 protected:
  // The window is released before the simulator stops, so its port goes before the simulator's pty
  // does.
  void TearDown() override {
    closeNotice();
    window.reset();
    sim.stop();
  }

  StartupEnvironment env;
  SimulatorProcess sim;
  // Built on sim, so waits in the window's code follow the simulator's time once watch is given
  // the port.
  SimulatorClock clock{sim};
  ScopedClock useClock{clock};
  std::unique_ptr<WindowHolder<Window1>> window;
};

TEST_P(PortTabOnSimulator, TellsWhatAnswersInANoticeAndTheLog) {
  const LinkTestCase& c = GetParam();
  ASSERT_TRUE(sim.start(c.flags));
  // Created only after the simulator has started with the case's flags, which is why the fixture
  // holds it by pointer.
  window = std::make_unique<WindowHolder<Window1>>();
  Window1& main = **window;
  SimulatorPort* port = useSimulatorPort(main, sim);
  ASSERT_NE(port, nullptr);
  clock.watch(port);
  main.mStartup = false;
  // The pty is the only listed port, so after the refresh row 0 opens it.
  env.ports.ports = {sim.ptyPath()};
  main.RefreshPortButton()->push();
  main.SerialPortMenu()->setListIndex(0);
  ASSERT_TRUE(main.Serial1().isOpen());

  main.TestCommunicationsButton()->push();
  QString notice = QString::fromLatin1(c.notice);
  notice.replace(QStringLiteral("%1"), sim.ptyPath());
  EXPECT_EQ(noticeText(), notice) << c.what;
  QString logLine = c.logLine == nullptr ? QString() : QString::fromLatin1(c.logLine);
  logLine.replace(QStringLiteral("%1"), sim.ptyPath());
  // With no log line expected, the log must be empty.
  EXPECT_EQ(logLines(main.StatusField()->text()),
            c.logLine == nullptr ? QStringList{} : QStringList{logLine})
      << c.what;
  EXPECT_EQ(main.MCUinstalledText()->text(), QString::fromLatin1(c.installed)) << c.what;
}

// A silent device gives no log line and "--". A five-digit revision is unreadable and gives "N/A",
// as does any revision field whose width is not four.
INSTANTIATE_TEST_SUITE_P(
    Generators, PortTabOnSimulator,
    ::testing::Values(
        LinkTestCase{"main firmware", {},
                     "RZ7 Revision 01.05. \n%1 RS232 speed is 9600 bps.",
                     "RZ7 Revision 01.05. %1 RS232 speed is 9600 bps", "01.05"},
        LinkTestCase{"boot loader", {"--boot-loader"},
                     "RZ7 boot loader is ready for firmware load. RS232 9600 bps.",
                     "RZ7 boot loader is ready for firmware load.", "--"},
        LinkTestCase{"silent", {"--silent"}, "RZ7 is not responding.", nullptr, "--"},
        LinkTestCase{"unreadable revision", {"--revision-width", "5"},
                     "RZ7 Revision N/A. \n%1 RS232 speed is 9600 bps.",
                     "RZ7 Revision N/A. %1 RS232 speed is 9600 bps", "N/A"}));

}  // namespace
