// The link helpers and the receive road against the device simulator, over its
// pseudo-terminal and a real serial port. The link tests run on the simulator's clock,
// whose time moves only once the simulator has answered all it was sent: what the
// helpers see, and how often they try, cannot depend on how busy the machine is, and a
// silent generator costs no real time. On that clock every reply comes in time, however
// late the simulator sends it, so the tests of a generator that answers late run on the
// real clock, as do those of how replies arrive in pieces.
#include "RecordingReplyTargets.h"

#include "core/Globals.h"
#include "link/RadioState.h"
#include "link/ReceiveRoad.h"
#include "link/TerminalText.h"
#include "platform/QtSerialLink.h"
#include "platform/SerialLink.h"
#include "platform/Services.h"
#include "platform/controls/TextArea.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"
#include "support/SimulatorClock.h"
#include "support/SimulatorProcess.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr qint64 kOneSecondMicros = 1'000'000;
// A real clock this many times slower gives a busy machine seconds for each reply.
constexpr int kPatient = 5;

class LinkOnSimulator : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals.statusSink = [this] { statusLines << Globals.m_StatusMsg; };
  }
  void TearDown() override {
    closeLink();
    sim.stop();
  }

  // The simulator with `flags`, on the simulator's clock.
  bool start(const QStringList& flags) {
    closeLink();
    if (!sim.start(flags)) {
      return false;
    }
    simulatorClock.emplace(sim);
    auto port = std::make_unique<SimulatorPort>();
    simulatorClock->clock.watch(port.get());
    link = std::move(port);
    link->setPortName(sim.ptyPath());
    return openLink();
  }

  // The simulator with `flags` on a plain serial port, in real time made `slowDown`
  // times slower.
  bool startInRealTime(const QStringList& flags, int slowDown = kPatient) {
    closeLink();
    if (!sim.start(flags)) {
      return false;
    }
    slowClock.emplace(slowDown);
    link = std::make_unique<platform::QtSerialLink>();
    link->setPortName(sim.ptyPath());
    return openLink();
  }

  // Everything the simulator has received, once it has noted `count` bytes.
  QByteArray receivedBySimulator(qsizetype count) const {
    sim.waitForReceived(count);
    return sim.received();
  }

  void expectLinkState(const char* status, double baudRate, const char* revisionText,
                       double revision) {
    EXPECT_EQ(Globals.m_FirmwareStatus, status);
    EXPECT_EQ(Globals.m_dwBaudRate, baudRate);
    EXPECT_EQ(Globals.m_strMcuRevision, revisionText);
    EXPECT_EQ(Globals.m_dwMcuRevision, revision);
  }

  FreshGlobals fresh;
  SimulatorProcess sim;
  std::unique_ptr<platform::QtSerialLink> link;
  QStringList statusLines;

 private:
  bool openLink() {
    if (!link->open()) {
      return false;
    }
    RadioState.attach(link.get());
    return true;
  }
  void closeLink() {
    RadioState.attach(nullptr);
    if (link) {
      link->close();
    }
    link.reset();
    simulatorClock.reset();
    slowClock.reset();
  }

  struct ScopedSimulatorClock {
    explicit ScopedSimulatorClock(SimulatorProcess& sim) : clock(sim) {}
    SimulatorClock clock;
    ScopedClock use{clock};
  };
  std::optional<ScopedSimulatorClock> simulatorClock;
  std::optional<ScopedSlowSystemClock> slowClock;
};

TEST_F(LinkOnSimulator, MainFirmwareAnswersAtTheFirstAttemptWithItsRevision) {
  ASSERT_TRUE(start({}));
  EXPECT_TRUE(RadioState.Refresh(2));
  expectLinkState("Main", 9600, "01.05", 105);
  EXPECT_EQ(receivedBySimulator(5), ";;;V;");
}

TEST_F(LinkOnSimulator, RevisionFieldOfThreeOrFiveCharactersIsNotAvailable) {
  for (const char* width : {"3", "5"}) {
    ASSERT_TRUE(start({"--revision-width", width}));
    EXPECT_TRUE(RadioState.Refresh(2)) << width;
    expectLinkState("Main", 9600, "N/A", 9999);
    EXPECT_EQ(RadioState.strRevisionResult, "99.99");
  }
}

TEST_F(LinkOnSimulator, RepliesSplitIntoPiecesAreJoinedBeforeTheyAreCut) {
  ASSERT_TRUE(startInRealTime({"--split-replies", "--revision", "1234"}));
  EXPECT_TRUE(RadioState.Refresh(0));
  expectLinkState("Main", 9600, "12.34", 1234);
}

TEST_F(LinkOnSimulator, BootLoaderGetsElevenAttemptsWithTenRetries) {
  ASSERT_TRUE(start({"--boot-loader"}));
  EXPECT_FALSE(RadioState.Refresh(10));
  expectLinkState("BootLoader", 9600, "--", 0);
  EXPECT_EQ(receivedBySimulator(33), QByteArray(";;;").repeated(11));
}

TEST_F(LinkOnSimulator, SilentGeneratorLeavesTheLinkUnknownAfterEveryAttempt) {
  ASSERT_TRUE(start({"--silent"}));
  EXPECT_FALSE(RadioState.Refresh(1));
  expectLinkState("Unknown", 0, "--", 0);
  EXPECT_EQ(receivedBySimulator(4), ";;;;");

  ASSERT_TRUE(start({"--silent"}));
  EXPECT_FALSE(RadioState.Refresh(0));
  EXPECT_EQ(receivedBySimulator(2), ";;");
}

TEST_F(LinkOnSimulator, OneSemicolonToTheSpeedProbeWaitsTheFullSecondAndCounts) {
  ASSERT_TRUE(start({"--single-semicolon"}));
  const qint64 begin = platform::clock().microseconds();
  EXPECT_TRUE(RadioState.SenseStatus(1));
  EXPECT_GE(platform::clock().microseconds() - begin, kOneSecondMicros);
  EXPECT_EQ(Globals.m_FirmwareStatus, "Main");
  EXPECT_EQ(Globals.m_dwBaudRate, 9600);
}

TEST_F(LinkOnSimulator, ModeProbeAnsweredWithMoreOrNotAtAllIsTheBootLoader) {
  for (const char* flag : {"--mode-probe-extra", "--mode-probe-silent"}) {
    ASSERT_TRUE(start({flag}));
    EXPECT_FALSE(RadioState.Refresh(0)) << flag;
    expectLinkState("BootLoader", 9600, "--", 0);
    EXPECT_EQ(receivedBySimulator(3), ";;;") << flag;
  }
}

// A generator that answers late, on the real clock, with the one retry "Test
// Communications" makes: each exchange waits one second for its reply. One that answers
// every request within that is read as one that answers at once; one that takes longer
// is not responding: its reply comes after the helpers stopped listening, and is
// dropped when the next attempt starts, half a second later.
TEST_F(LinkOnSimulator, OnTheRealClockAGeneratorIsReadOnlyIfItAnswersWithinTheTimeOut) {
  const struct {
    const char* replyDelayMs;
    bool answered;
    const char* status;
    double baudRate;
    const char* revision;
  } cases[] = {{"100", true, "Main", 9600, "01.05"}, {"1250", false, "Unknown", 0, "--"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(startInRealTime({"--reply-delay-ms", c.replyDelayMs}, 1));
    EXPECT_EQ(RadioState.Refresh(1), c.answered) << "replies " << c.replyDelayMs << " ms late";
    expectLinkState(c.status, c.baudRate, c.revision, c.answered ? 105 : 0);
  }
}

TEST_F(LinkOnSimulator, TraceShowsTheRevisionQueryAndItsReply) {
  ASSERT_TRUE(start({}));
  Globals.m_Verbose = true;
  EXPECT_TRUE(RadioState.Refresh(0));
  ASSERT_EQ(statusLines.size(), 2);
  EXPECT_EQ(statusLines[0], "Send \"V;\"");
  EXPECT_TRUE(QRegularExpression("^Response \"V,0105;\"   \\d+ msec$")
                  .match(statusLines[1])
                  .hasMatch())
      << statusLines[1].toStdString();
}

// The receive road on the Operate tab, with a link test running Trace lines (which run
// the event loop) in between: the exchange keeps its replies, the road gets only the
// replies that are its own.
class ReceiveRoadOnSimulator : public LinkOnSimulator {
 protected:
  void connectRoad() {
    QObject::connect(link.get(), &platform::SerialLink::dataAvailable,
                     [this] { routeReceivedData(*link, false, targets, feed); });
  }
  bool waitUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(SimulatorProcess::kWaitLimitMs);
    while (!done() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done();
  }

  RecordingReplyTargets targets;
  platform::TextArea terminal;
  TerminalFeed feed{terminal};
};

TEST_F(ReceiveRoadOnSimulator, LinkTestKeepsItsRepliesFromTheRoad) {
  ASSERT_TRUE(start({}));
  connectRoad();
  Globals.m_TabPanel = MainTab::Operate;
  Globals.m_Verbose = true;
  EXPECT_TRUE(RadioState.Refresh(0));
  EXPECT_EQ(Globals.m_strMcuRevision, "01.05");
  QCoreApplication::processEvents();
  EXPECT_TRUE(Globals.m_RZ7data.isEmpty());
  EXPECT_TRUE(targets.calls.isEmpty());
}

TEST_F(ReceiveRoadOnSimulator, ParsesTheStatusAndAllMemoriesWhateverTheReadsAre) {
  for (const QStringList& flags : {QStringList{}, QStringList{"--split-replies"}}) {
    ASSERT_TRUE(startInRealTime(flags));
    Globals = GlobalState{};
    targets.calls.clear();
    connectRoad();
    Globals.m_TabPanel = MainTab::Operate;
    link->write("I;m,00;m,01;m,02;m,03;m,04;m,05;m,06;m,07;m,08;m,09;m,10;m,11;");
    ASSERT_TRUE(waitUntil([] { return !Globals.m_FreqMemories[11].isEmpty(); }));
    // The output is off as the check box already shows: the box is left alone.
    EXPECT_EQ(targets.calls.mid(0, 2), QStringList({"frequency 14.250000", "level 0"}));
    EXPECT_EQ(targets.calls.size(), 2 + 12);
    EXPECT_EQ(targets.calls.last(), "caption 11 144.220000");
    EXPECT_EQ(Globals.m_FreqMemories[5], "00014020000");
    EXPECT_TRUE(Globals.m_RZ7data.isEmpty());
  }
}

TEST_F(ReceiveRoadOnSimulator, CommandTesterShowsTheRawReply) {
  ASSERT_TRUE(startInRealTime({}));
  connectRoad();
  Globals.m_TabPanel = MainTab::CommandTester;
  link->write("V;");
  ASSERT_TRUE(waitUntil([this] { return terminal.text().endsWith(';'); }));
  EXPECT_EQ(terminal.text(), "V,0105;");
}

}  // namespace
