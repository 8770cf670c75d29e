// The main window on the device simulator, through a real serial port: a generator that
// vanishes in the middle of a session, the Operate tab's commands after it has gone, and
// a tab switch in the middle of a link test, also one whose request the vanished
// generator never gets.
#include "support/StartupEnvironment.h"

#include "core/Globals.h"
#include "dialogs/MyMsgBoxWin.h"
#include "firmware/FTP.h"
#include "mainwindow/OperateCommands.h"
#include "mainwindow/Window1.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "platform/controls/UpDownArrows.h"
#include "support/FakeClock.h"
#include "support/FakeServices.h"
#include "support/LoopbackFtpServer.h"
#include "support/PseudoTerminal.h"
#include "support/SimulatorClock.h"
#include "support/SimulatorProcess.h"
#include "support/WindowFixtures.h"

#include <QByteArray>
#include <QDir>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace {

double processCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

class WindowOnSimulator : public ::testing::Test {
 protected:
  ~WindowOnSimulator() override {
    if (MyMsgBoxWin* notice = MyMsgBoxWin::existing()) {
      notice->close();
    }
  }

  // The window with the simulator's port chosen on the Port tab, as a user chooses it.
  bool choosePort(const SimulatorProcess& generator) {
    env.ports.ports = {generator.ptyPath()};
    window->RefreshPortButton()->push();
    window->SerialPortMenu()->setListIndex(0);
    return window->Serial1().isOpen();
  }
  // The simulator started and its port chosen as a user chooses it (`port`), with `clock`
  // standing in for the real one while the program waits for the simulator's replies.
  ::testing::AssertionResult startAndChooseWatchedPort(SimulatorClock& clock) {
    if (!sim.start()) {
      return ::testing::AssertionFailure() << "the simulator did not start";
    }
    window->mStartup = false;
    port = useSimulatorPort(*window, sim);
    if (port == nullptr) {
      return ::testing::AssertionFailure() << "the window did not take the simulator's port";
    }
    clock.watch(port);
    if (!choosePort(sim)) {
      return ::testing::AssertionFailure() << "the simulator's port did not open";
    }
    return ::testing::AssertionSuccess();
  }
  QStringList log() const { return logLines(window->StatusField()->text()); }
  // Runs `act` once, from the event loop, as soon as Trace shows the link test's revision
  // query: the user's clicks then arrive while that line lets events run. True once it ran.
  std::shared_ptr<bool> actDuringTheRevisionQuery(std::function<void()> act) {
    return actOnceTheLogShows(QStringLiteral("Send \"V;\""), std::move(act));
  }
  // The same, as soon as Trace shows `text`.
  std::shared_ptr<bool> actOnceTheLogShows(const QString& text, std::function<void()> act) {
    Globals.m_Verbose = true;
    auto acted = std::make_shared<bool>(false);
    QObject::connect(window->StatusField(), &platform::TextArea::textChange, window.get(),
                     [this, acted, text, act = std::move(act)] {
                       if (!*acted && window->StatusField()->text().contains(text)) {
                         *acted = true;
                         QTimer::singleShot(0, window.get(), act);
                       }
                     });
    return acted;
  }
  // The line for a simulator whose end of the line has closed, as an unplugged adapter's.
  static QString hungUpLine(const SimulatorProcess& generator) {
    return QStringLiteral("Serial port ") + generator.ptyPath() +
           QStringLiteral(" closed: the device is gone (it hung up: unplugged or switched off). "
                          "Choose the port again once it is back.");
  }

  StartupEnvironment env;
  SimulatorProcess sim;
  WindowHolder<Window1> window;
  SimulatorPort* port = nullptr;  // set by startAndChooseWatchedPort
};

TEST_F(WindowOnSimulator, AVanishedGeneratorClosesThePortOnceAndThePortCanBeChosenAgain) {
  FakeClock clock;
  ScopedClock useClock{clock};
  ASSERT_TRUE(sim.start());
  window->mStartup = false;
  ASSERT_TRUE(choosePort(sim));
  Globals.m_FirmwareStatus = QStringLiteral("Main");
  window->TabPanel1()->setValue(static_cast<int>(MainTab::Operate));

  sim.stop();
  window->FreqMemory(3)->push();
  window->TestCommunicationsButton()->push();
  // However long a busy machine takes to report the hang-up, the port closes.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->Serial1().isOpen(); },
                              SimulatorProcess::kWaitLimitMs));
  const double cpuBefore = processCpuSeconds();
  QTest::qWait(1000);
  EXPECT_LT(processCpuSeconds() - cpuBefore, 0.3);  // idle, not retrying the port

  EXPECT_FALSE(window->Serial1().isOpen());
  EXPECT_EQ(log().filter(QStringLiteral("the device is gone")).join(u'\n').toStdString(),
            hungUpLine(sim).toStdString());
  // The recall was the write that found the device gone: it says so, with the reason,
  // not that no port was open.
  EXPECT_EQ(log().filter(QStringLiteral("not sent")),
            QStringList{QStringLiteral("Recall of memory ") + window->FreqMemory(3)->text() +
                        QStringLiteral(" MHz not sent: the serial port ") + sim.ptyPath() +
                        QStringLiteral(" refused it (it hung up: unplugged or switched off).")});

  SimulatorProcess replacement;
  ASSERT_TRUE(replacement.start());
  ASSERT_TRUE(choosePort(replacement));
  window->FreqMemory(3)->push();
  EXPECT_TRUE(replacement.waitForReceived(1));
}

TEST_F(WindowOnSimulator, AnIdlePortWhoseGeneratorVanishesSaysItHungUp) {
  FakeClock clock;
  ScopedClock useClock{clock};
  ASSERT_TRUE(sim.start());
  window->mStartup = false;
  ASSERT_TRUE(choosePort(sim));

  // Nothing is written or waited for: only the port's own read notification sees it.
  sim.stop();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->Serial1().isOpen(); },
                              SimulatorProcess::kWaitLimitMs));

  EXPECT_EQ(log().filter(QStringLiteral("the device is gone")).join(u'\n').toStdString(),
            hungUpLine(sim).toStdString());
}

// The port closed with the generator: the arrows still step the field, and the frequency
// and the memory recall each say in the log that they were not sent.
TEST_F(WindowOnSimulator, CommandsAfterTheGeneratorVanishedSayNoPortIsOpen) {
  FakeClock clock;
  ScopedClock useClock{clock};
  FakeMouseButtonProbe mouse;
  ScopedMouseButtonProbe useMouse{mouse};
  ASSERT_TRUE(sim.start());
  window->mStartup = false;
  window->show();
  ASSERT_TRUE(choosePort(sim));
  Globals.m_FirmwareStatus = QStringLiteral("Main");
  window->TabPanel1()->setValue(static_cast<int>(MainTab::Operate));
  sim.stop();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->Serial1().isOpen(); },
                              SimulatorProcess::kWaitLimitMs));

  window->CurrentFreq()->setValue(QStringLiteral("7.1"));
  window->StepSize()->setValue(QStringLiteral("0.001"));
  QTest::mouseClick(window->UpDownArrows1()->upButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->MouseUpTimer()->isActive(); },
                              SimulatorProcess::kWaitLimitMs));
  window->FreqMemory(3)->push();

  EXPECT_EQ(window->CurrentFreq()->value(), QStringLiteral("7.101000"));
  EXPECT_EQ(log().filter(QStringLiteral("not sent")),
            (QStringList{QStringLiteral("Frequency 7.101000 MHz not sent: no serial port is open."),
                         QStringLiteral("Recall of memory ") + window->FreqMemory(3)->text() +
                             QStringLiteral(" MHz not sent: no serial port is open.")}));
  EXPECT_TRUE(window->FrequencyNotSent()->isVisible());
  EXPECT_EQ(window->FrequencyNotSent()->text(), QStringLiteral("Not sent: no serial port is open"));
}

TEST_F(WindowOnSimulator, ATabSwitchDuringTheLinkTestWaitsForTheTestsLastReply) {
  SimulatorClock clock{sim};
  ScopedClock useClock{clock};
  ASSERT_TRUE(startAndChooseWatchedPort(clock));
  const std::shared_ptr<bool> switched = actDuringTheRevisionQuery(
      [&] { window->TabPanel1()->setValue(static_cast<int>(MainTab::Operate)); });

  window->TestCommunicationsButton()->push();

  ASSERT_TRUE(*switched);
  EXPECT_EQ(window->MCUinstalledText()->text(), QStringLiteral("01.05"));
  clock.waitUntilSimulatorSettled();
  const QByteArray heard = sim.received();
  const qsizetype revisionQuery = heard.indexOf("V;");
  const qsizetype tabRequest = heard.indexOf("I;m,00;");
  ASSERT_GE(revisionQuery, 0);
  EXPECT_GT(tabRequest, revisionQuery) << heard.toStdString();
}

// The Operate tab's request and a frequency released on its arrows, made while the link
// test holds the port, wait for the test to end; the generator vanishes before that. They
// were taken then, so nothing said they were not sent: the log says so once the test ends,
// after the line for the lost port, and the line beside the frequency field says that the
// frequency it shows did not go out.
TEST_F(WindowOnSimulator, ARequestHeldDuringTheLinkTestSaysItWasNotSentWhenThePortClosedMeanwhile) {
  SimulatorClock clock{sim};
  ScopedClock useClock{clock};
  ASSERT_TRUE(startAndChooseWatchedPort(clock));
  const std::shared_ptr<bool> switched = actDuringTheRevisionQuery([&] {
    window->TabPanel1()->setValue(static_cast<int>(MainTab::Operate));
    window->CurrentFreq()->setValue(QStringLiteral("7.1"));
    window->MouseUpTimer_Action();  // an arrow's release, as its timer acts on it
    EXPECT_TRUE(window->FrequencyNotSent()->isHidden()) << "it was taken";
    sim.stop();
  });
  const qint64 writtenBefore = port->bytesWritten();

  window->TestCommunicationsButton()->push();

  ASSERT_TRUE(*switched);
  EXPECT_FALSE(window->Serial1().isOpen());
  const QStringList lines = log();
  const qsizetype lostAt = lines.indexOf(hungUpLine(sim));
  const qsizetype notSentAt = lines.indexOf(QStringLiteral(
      "The Operate tab's request for the status and the frequency memories not sent: the "
      "serial port closed before it went out."));
  const qsizetype frequencyAt = lines.indexOf(QStringLiteral(
      "Frequency 7.1 MHz not sent: the serial port closed before it went out."));
  ASSERT_GE(lostAt, 0) << lines.join(u'\n').toStdString();
  EXPECT_GT(notSentAt, lostAt) << lines.join(u'\n').toStdString();
  EXPECT_GT(frequencyAt, notSentAt) << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines.filter(QStringLiteral("not sent")).size(), 2)
      << lines.join(u'\n').toStdString();
  EXPECT_EQ(window->CurrentFreq()->value(), QStringLiteral("7.1"));
  EXPECT_FALSE(window->FrequencyNotSent()->isHidden());
  EXPECT_EQ(window->FrequencyNotSent()->text(),
            QStringLiteral("Not sent: the serial port closed before it went out"));
  EXPECT_FALSE(sim.received().contains("I;m,00;"));
  EXPECT_FALSE(sim.received().contains("F,00007100000;I;"));
  EXPECT_FALSE(port->lastWrite().contains("I;m,00;"));
  EXPECT_GT(port->bytesWritten(), writtenBefore);  // the link test's own probes went out
}

// Commands held during the link test were meant for the port the test runs on. The user
// chooses another port before the test ends: that port is not opened while the test talks
// to the generator, so they go out on the port they were meant for once the test has
// ended, and nothing reaches the other device.
TEST_F(WindowOnSimulator, CommandsHeldDuringTheLinkTestDoNotGoOutOnAPortChosenMeanwhile) {
  SimulatorClock clock{sim};
  ScopedClock useClock{clock};
  PseudoTerminal otherDevice;
  ASSERT_TRUE(otherDevice.open());
  ASSERT_TRUE(startAndChooseWatchedPort(clock));
  bool outputOn = false;
  // After the revision's reply, when the test writes nothing more.
  const std::shared_ptr<bool> acted = actOnceTheLogShows(QStringLiteral("Response \"V,"), [&] {
    window->TabPanel1()->setValue(static_cast<int>(MainTab::Operate));
    window->EnableOutput()->setValue(!window->EnableOutput()->value());
    outputOn = window->EnableOutput()->value();
    window->TabPanel1()->setValue(static_cast<int>(MainTab::Port));
    env.ports.ports = {sim.ptyPath(), otherDevice.slavePath()};
    window->RefreshPortButton()->push();
    window->SerialPortMenu()->setListIndex(1);
  });

  window->TestCommunicationsButton()->push();

  ASSERT_TRUE(*acted);
  EXPECT_EQ(window->Serial1().portName(), sim.ptyPath());
  const QByteArray reached = otherDevice.readFromProgram(1, 200);
  EXPECT_TRUE(reached.isEmpty()) << reached.toStdString();
  EXPECT_TRUE(log().filter(QStringLiteral("not sent")).isEmpty())
      << log().join(u'\n').toStdString();
  clock.waitUntilSimulatorSettled();
  const QByteArray heard = sim.received();
  const qsizetype revisionQuery = heard.indexOf("V;");
  const qsizetype tabRequest = heard.indexOf("I;m,00;");
  const qsizetype output = heard.indexOf(outputEnableCommand(outputOn).toUtf8(), tabRequest);
  ASSERT_GE(revisionQuery, 0) << heard.toStdString();
  EXPECT_GT(tabRequest, revisionQuery) << heard.toStdString();
  EXPECT_GT(output, tabRequest) << heard.toStdString();
}

// A click that would start another exchange with the generator while one runs.
struct NestedCase {
  const char* name;
  // Starts the exchange that runs first, as the user does.
  std::function<void(Window1&)> start;
  // The click made while that exchange waits for the revision's reply.
  std::function<void(Window1&)> click;
  // What the activity log says of the click.
  const char* line;
};

void PrintTo(const NestedCase& nested, std::ostream* out) {
  *out << nested.name;
}

class ClickDuringAnExchange : public WindowOnSimulator,
                              public ::testing::WithParamInterface<NestedCase> {};

void startTheLinkTest(Window1& window) {
  window.TestCommunicationsButton()->push();
}

void startTheRevisionCheck(Window1& window) {
  window.TabPanel1()->setValue(static_cast<int>(MainTab::Firmware));
  window.GetRevButton()->push();
}

// The click does not nest a second exchange in the first, whose probes would be held back
// until the first ends: that one would time out and say the generator is silent, and its
// probes would reach the generator afterwards. It says why in one line, and the first
// exchange reads the revision as if alone.
TEST_P(ClickDuringAnExchange, IsNotStartedAndTheLogSaysWhy) {
  SimulatorClock clock{sim};
  ScopedClock useClock{clock};
  ASSERT_TRUE(startAndChooseWatchedPort(clock));
  // Firmware folders, empty: their scans ask nothing, and a load would have no file.
  Globals.m_FolderPath = env.makeFolder(QStringLiteral("firmware"));
  QDir().mkpath(env.defaultFirmwareFolder());
  const std::shared_ptr<bool> clicked =
      actDuringTheRevisionQuery([&] { GetParam().click(*window); });

  GetParam().start(*window);

  ASSERT_TRUE(*clicked);
  clock.waitUntilSimulatorSettled();
  const QStringList lines = log();
  EXPECT_EQ(lines.filter(QStringLiteral("still talking")),
            QStringList{QString::fromUtf8(GetParam().line)})
      << lines.join(u'\n').toStdString();
  EXPECT_FALSE(lines.contains(QStringLiteral("RZ7 is not responding.")));
  EXPECT_EQ(window->MCUinstalledText()->text(), QStringLiteral("01.05"));
  const QByteArray heard = sim.received();
  EXPECT_EQ(heard.count("V;"), 1) << heard.toStdString();
  EXPECT_TRUE(heard.endsWith("V;")) << heard.toStdString();  // nothing came after the test
  EXPECT_TRUE(env.notifier.messages.isEmpty()) << env.notifier.messages.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    WindowOnSimulator, ClickDuringAnExchange,
    ::testing::Values(
        NestedCase{"CheckRevisionsNowDuringTheLinkTest", startTheLinkTest, startTheRevisionCheck,
                   "The revision check not started: the program is still talking to the "
                   "generator."},
        NestedCase{"DefaultFolderDuringTheLinkTest", startTheLinkTest,
                   [](Window1& w) { w.DefaultButton()->push(); },
                   "The revision check not started: the program is still talking to the "
                   "generator."},
        NestedCase{"SendFirmwareDuringTheLinkTest", startTheLinkTest,
                   [](Window1& w) { w.SendRZ7Button()->push(); },
                   "The firmware load not started: the program is still talking to the "
                   "generator."},
        NestedCase{"TestCommunicationsDuringTheRevisionCheck", startTheRevisionCheck,
                   [](Window1& w) {
                     w.TabPanel1()->setValue(static_cast<int>(MainTab::Port));
                     w.TestCommunicationsButton()->push();
                   },
                   "The link test not started: the program is still talking to the "
                   "generator."}),
    [](const ::testing::TestParamInfo<NestedCase>& info) { return std::string(info.param.name); });

// Leaves the download module as a fresh program has it, before the server goes.
struct FreshFtpAtEnd {
  FreshFtpAtEnd() = default;
  FreshFtpAtEnd(const FreshFtpAtEnd&) = delete;
  FreshFtpAtEnd& operator=(const FreshFtpAtEnd&) = delete;
  ~FreshFtpAtEnd() {
    FTP.reset();
    FTP = FtpModule{};
  }
};

// A copy from Quillmet started during the link test runs to its end inside the test: its
// files are looked for, but its own check of the generator is not started, so that the
// link test still reads the revision as if alone.
TEST_F(WindowOnSimulator, ACopyFromQuillmetDuringTheLinkTestDoesNotCheckTheGeneratorInsideIt) {
  LoopbackFtpServer server;
  ASSERT_TRUE(server.isRunning()) << server.startError().toStdString();
  server.makeFirmwareFolder();  // nothing newer to fetch
  const FreshFtpAtEnd freshFtp;
  FTP.m_serverHost = server.hostSetting();
  SimulatorClock clock{sim};
  ScopedClock useClock{clock};
  ASSERT_TRUE(startAndChooseWatchedPort(clock));
  Globals.m_FolderPath = env.makeFolder(QStringLiteral("firmware"));
  const std::shared_ptr<bool> copied = actDuringTheRevisionQuery([&] {
    window->TabPanel1()->setValue(static_cast<int>(MainTab::Firmware));
    window->CopyNewFilesButton()->push();
  });

  window->TestCommunicationsButton()->push();

  ASSERT_TRUE(*copied);
  clock.waitUntilSimulatorSettled();
  const QStringList lines = log();
  EXPECT_TRUE(lines.contains(
      QStringLiteral("Your folder has the most recent RZ7 firmware files from Quillmet.")))
      << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines.filter(QStringLiteral("still talking")),
            QStringList{QStringLiteral("The revision check after the download not started: the "
                                       "program is still talking to the generator.")})
      << lines.join(u'\n').toStdString();
  EXPECT_FALSE(lines.contains(QStringLiteral("RZ7 is not responding.")));
  EXPECT_EQ(window->MCUinstalledText()->text(), QStringLiteral("01.05"));
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
  const QByteArray heard = sim.received();
  EXPECT_EQ(heard.count("V;"), 1) << heard.toStdString();
  EXPECT_TRUE(heard.endsWith("V;")) << heard.toStdString();
}

// A port chosen while the link test talks to the generator is not opened: the test would
// go on with the other device and name it for what the first one said. The menu shows the
// port in use again, the report names it with its own revision, and the other port can be
// chosen once the test has ended.
TEST_F(WindowOnSimulator, APortChosenDuringTheLinkTestIsNotOpenedAndTheReportNamesThePortTested) {
  SimulatorClock clock{sim};
  ScopedClock useClock{clock};
  PseudoTerminal otherDevice;
  ASSERT_TRUE(otherDevice.open());
  ASSERT_TRUE(startAndChooseWatchedPort(clock));
  const std::shared_ptr<bool> chosen = actDuringTheRevisionQuery([&] {
    env.ports.ports = {sim.ptyPath(), otherDevice.slavePath()};
    window->RefreshPortButton()->push();
    window->SerialPortMenu()->setListIndex(1);
  });

  window->TestCommunicationsButton()->push();

  ASSERT_TRUE(*chosen);
  EXPECT_EQ(window->Serial1().portName(), sim.ptyPath());
  EXPECT_TRUE(window->Serial1().isOpen());
  EXPECT_EQ(window->SerialPortMenu()->currentText(), sim.ptyPath());
  const QStringList lines = log();
  EXPECT_EQ(lines.filter(QStringLiteral("still talking")),
            QStringList{QStringLiteral("The change to the serial port ") +
                        otherDevice.slavePath() +
                        QStringLiteral(" not started: the program is still talking to the "
                                       "generator.")})
      << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("RZ7 Revision 01.05. ") + sim.ptyPath() +
                             QStringLiteral(" RS232 speed is 9600 bps")))
      << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines.filter(otherDevice.slavePath() + QStringLiteral(" RS232")).isEmpty());
  const QByteArray reached = otherDevice.readFromProgram(1, 200);
  EXPECT_TRUE(reached.isEmpty()) << reached.toStdString();

  window->SerialPortMenu()->setListIndex(1);
  EXPECT_EQ(window->Serial1().portName(), otherDevice.slavePath());
  EXPECT_TRUE(window->Serial1().isOpen());
}

}  // namespace
