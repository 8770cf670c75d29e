// Start-up against the device simulator on its pseudo-terminal, through the main
// window's real serial port: what start-up finds and logs, and the Operate tab it
// restores. The program's time moves only once the simulator has answered all it was
// sent: a busy machine never turns a late answer into a silent generator, and a silent
// one costs no real time. On this clock every reply comes in time, however late the
// simulator sends it: a generator that itself answers late is tested on the real clock,
// with the link helpers and "Check Revisions Now".
#include "support/StartupEnvironment.h"

#include "core/Globals.h"
#include "dialogs/MessageWindow.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "support/FakeServices.h"
#include "support/SimulatorClock.h"
#include "support/SimulatorProcess.h"
#include "support/WindowFixtures.h"

#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <utility>

namespace {

struct GeneratorCase {
  const char* what;
  QStringList flags;
  const char* logLine;  // "%1" stands for the port's name
  const char* installed;
  bool newFirmwareLogged;
};

void PrintTo(const GeneratorCase& c, std::ostream* out) { *out << c.what; }

class StartupOnSimulator : public ::testing::TestWithParam<GeneratorCase> {
 protected:
  void TearDown() override {
    window.reset();
    sim.stop();
  }

  // Starts the simulator and remembers its port as the one to open; the window opens it
  // at start-up.
  void startGenerator(const QStringList& flags, QList<std::pair<QString, QString>> prefs = {}) {
    ASSERT_TRUE(sim.start(flags));
    env.ports.ports = {QStringLiteral("/dev/ttyS0"), sim.ptyPath()};
    prefs.append({QStringLiteral("PortName"), sim.ptyPath()});
    env.writePrefs(prefs);
    window = std::make_unique<WindowHolder<StartingWindow1>>();
    port = useClosedSimulatorPort(main());
    clock.watch(port);
  }
  StartingWindow1& main() { return **window; }

  StartupEnvironment env;
  SimulatorProcess sim;
  SimulatorClock clock{sim};
  ScopedClock useClock{clock};
  std::unique_ptr<WindowHolder<StartingWindow1>> window;
  SimulatorPort* port = nullptr;
};

TEST_P(StartupOnSimulator, LogsWhatAnswersOnTheRememberedPort) {
  const GeneratorCase& c = GetParam();
  // A newer firmware file waits in the folder: only a generator that answered hears of it.
  const QString folder = env.makeFolder(QStringLiteral("firmware"));
  StartupEnvironment::makeFile(folder + QStringLiteral("rz7_0110.hex"));
  startGenerator(c.flags, {{QStringLiteral("FolderPath"), folder}});
  main().open();

  const QStringList log = logLines(main().StatusField()->text());
  ASSERT_GE(log.size(), 3) << c.what;
  QString expected = QString::fromLatin1(c.logLine);
  expected.replace(QStringLiteral("%1"), sim.ptyPath());
  EXPECT_EQ(log.at(2), expected) << c.what;
  EXPECT_EQ(log.contains(QStringLiteral("New firmware is available for your RZ7")),
            c.newFirmwareLogged)
      << c.what;
  EXPECT_EQ(MessageWindow::existing(), nullptr) << c.what;  // never the notice at start
  EXPECT_EQ(main().MCUinstalledText()->text(), QString::fromLatin1(c.installed)) << c.what;
  EXPECT_EQ(main().MCUavailableText()->text(), QStringLiteral("01.10")) << c.what;
  EXPECT_TRUE(main().SendRZ7Button()->isEnabled()) << c.what;
  EXPECT_TRUE(main().Serial1().isOpen()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Generators, StartupOnSimulator,
    ::testing::Values(
        GeneratorCase{"main firmware", {}, "RZ7 Revision 01.05. %1 RS232 speed is 9600 bps.",
                      "01.05", true},
        GeneratorCase{"boot loader", {"--boot-loader"},
                      "RZ7 boot loader is waiting for firmware load.", "??.??", true},
        GeneratorCase{"silent", {"--silent"}, "RZ7 is not responding.", "??.??", false}));

TEST_F(StartupOnSimulator, ARestoredOperateTabAsksForTheStatusAndMemoriesAndShowsTheReplies) {
  startGenerator({"--revision", "0105"}, {{QStringLiteral("Tab"), QStringLiteral("2")}});
  main().open();
  EXPECT_EQ(main().TabPanel1()->value(), 2);

  letSimulatorAnswer(clock, *port);
  EXPECT_EQ(sim.received(),
            QByteArray(";;;V;I;m,00;m,01;m,02;m,03;m,04;m,05;m,06;m,07;m,08;m,09;m,10;m,11;"));
  // The layout's captions are the generator's factory memories: the copies the replies
  // leave in the shared state tell that they were read.
  EXPECT_EQ(Globals.m_FreqMemories[11], QStringLiteral("00144220000"));
  EXPECT_EQ(main().FreqMemory(11)->text(), QStringLiteral("144.220000"));
  EXPECT_EQ(main().CurrentFreq()->text(), QStringLiteral("14.250000"));
}

}  // namespace
