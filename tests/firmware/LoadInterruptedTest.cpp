// A load whose port goes away, or that the user quits, ends at once in every phase:
// nothing more is written to the port or waited for, and the program is free to end.
// The whole road from "Send Firmware to RZ7", against the simulator's boot loader over a
// real pseudo-terminal. The program's time moves only once the simulator has answered
// all it was sent (SimulatorClock), so the verdicts are in the program's own time and no
// answer is ever late, however busy the machine.
#include "LoadDialogDriver.h"
#include "LoadFixture.h"

#include "firmware/HexFiles.h"
#include "firmware/LoadWindow.h"
#include "firmware/PrepareRZ7.h"
#include "platform/SerialLink.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"
#include "support/FakeServices.h"
#include "support/SimulatorClock.h"
#include "support/SimulatorProcess.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QObject>
#include <QProgressBar>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace hexfiles;

// "D" and the 471 blocks of a window image; the final block follows them.
constexpr qint64 kBlockBytes = 68;
constexpr qint64 kBlocksBytes = 1 + 471 * kBlockBytes;
constexpr qint64 kDownloadBytes = kBlocksBytes + kBlockBytes;
const QString kWaitingForRestart = QStringLiteral("Waiting for RZ7 reset to complete");
// The lines that follow a lost port, as patterns: they lead the user back to the port and
// the load, never to powering the generator off.
const QString kLoadAgain = QRegularExpression::escape(QStringLiteral(
    "RZ7 firmware load stopped: the serial port is closed. Connect the RZ7 again, choose its "
    "port on the Port tab, then click \"Send Firmware to RZ7\" again."));
const QString kReadTheRevision = QRegularExpression::escape(QStringLiteral(
    "RZ7 firmware load stopped: the serial port is closed. The RZ7 accepted all of the "
    "firmware: connect it again, choose its port on the Port tab and click \"Test "
    "Communications\" to read its revision."));
// Ends the application's loop of a test whose Quit never ends it. A load takes about a
// second of real time here; the limit is far beyond that on a busy machine, beyond the
// clock's own wait for the simulator (whose failure says more), and well within the
// test's time limit, so that its message is seen.
constexpr int kLoopDeadlineMs = 45'000;
static_assert(kLoopDeadlineMs > SimulatorClock::kSettleLimitMs);

// Where a load stands, in the program's time, as a test sees it from outside.
struct LoadProgress {
  qint64 bytesWritten = 0;
  qint64 nowMs = 0;
  qint64 restartWaitFromMs = -1;  // since the line before the restart wait
  qint64 firstProbeAtMs = -1;     // the first byte after the final block
};

class InterruptedLoad : public ::testing::Test {
 protected:
  void start(const QStringList& flags) {
    ASSERT_TRUE(sim.start(QStringList{"--boot-loader", "--restart-delay-ms", "100"} + flags));
    port = useSimulatorPort(*fixture.window, sim);
    ASSERT_NE(port, nullptr);
    fixture.window->m_PortName = sim.ptyPath();  // as chosen on the Port tab
    clock.watch(port);
    fixture.addFirmware(firmwareFile(windowImage(0)));
    fixture.window->show();
    QObject::connect(fixture.window->StatusField(), &platform::TextArea::textChange,
                     fixture.window.get(), [this] {
                       if (progress.restartWaitFromMs < 0 &&
                           fixture.window->StatusField()->text().contains(kWaitingForRestart)) {
                         progress.restartWaitFromMs = nowMs();
                       }
                     });
  }
  void TearDown() override {
    if (fixture.window.get() != nullptr) {
      fixture.window->hide();
    }
    sim.stop();
  }

  qint64 nowMs() const { return clock.microseconds() / 1000; }
  const LoadProgress& noteProgress() {
    progress.bytesWritten = port->bytesWritten();
    progress.nowMs = nowMs();
    if (progress.firstProbeAtMs < 0 && progress.bytesWritten > kDownloadBytes) {
      progress.firstProbeAtMs = progress.nowMs;
    }
    return progress;
  }

  SimulatorProcess sim;
  SimulatorClock clock{sim};
  ScopedClock useClock{clock};
  LoadFixture fixture;
  SimulatorPort* port = nullptr;
  LoadProgress progress;
};

// The generator's end of the line goes away at a moment of the load (the simulator
// ends, as a device that is unplugged): the program notes the lost port with the
// hang-up as its reason, and the load ends at once as after a failed step, with the
// step's own line and one that says what happened and what to do; the load window shows
// its failure state within a second.
struct LossCase {
  const char* phase;
  QStringList flags;
  bool (*due)(const LoadProgress& progress);
  // The log after the lost port's line, up to "RZ7 firmware load failed" and "Ready", as
  // patterns.
  QStringList linesAfterTheLoss;
};

void PrintTo(const LossCase& c, std::ostream* out) {
  *out << c.phase;
}

class PortLostDuringALoad : public InterruptedLoad, public ::testing::WithParamInterface<LossCase> {};

TEST_P(PortLostDuringALoad, EndsItAtOnceAsAFailedStep) {
  const LossCase& c = GetParam();
  start(c.flags);
  bool gone = false;
  clock.onTimeMoved = [&] {
    if (!gone && c.due(noteProgress())) {
      gone = true;
      sim.stop();
    }
  };
  qint64 lostAtMs = -1;
  int writesAtLoss = 0;
  int pollsAtLoss = 0;
  QObject::connect(port, &platform::SerialLink::lost, port, [&] {
    lostAtMs = nowMs();
    writesAtLoss = port->writeAttempts();
    pollsAtLoss = clock.polls;
  });
  qint64 failureShownAtMs = -1;
  QString caption;
  int bar = 0;
  const DialogDriver driver([](PrepareRZ7& w) { w.PushButton1()->push(); },
                            [&](LoadWindow& w) {
                              failureShownAtMs = nowMs();
                              caption = w.CloseIt()->text();
                              bar = w.ProgressBar1()->value();
                            });

  fixture.window->SendRZ7Button()->push();

  const QStringList lines = fixture.log();
  ASSERT_GE(lostAtMs, 0) << lines.join(u'\n').toStdString();
  ASSERT_TRUE(driver.loadEndSeen);
  EXPECT_LT(failureShownAtMs - lostAtMs, 1000);
  EXPECT_EQ(caption, QStringLiteral("Close"));
  EXPECT_EQ(bar, 100);
  // Nothing more is written to the closed port or waited for on it.
  EXPECT_EQ(port->writeAttempts(), writesAtLoss) << lines.join(u'\n').toStdString();
  EXPECT_EQ(clock.polls, pollsAtLoss);

  const qsizetype lost = lines.indexOf(
      QStringLiteral("Serial port ") + sim.ptyPath() +
      QStringLiteral(" closed: the device is gone (it hung up: unplugged or switched off). "
                     "Choose the port again once it is back."));
  ASSERT_GE(lost, 0) << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines.filter(QStringLiteral("the device is gone")).size(), 1);
  EXPECT_TRUE(lines.filter(QStringLiteral("power")).isEmpty()) << lines.join(u'\n').toStdString();
  const QStringList after = lines.mid(lost + 1);
  const QStringList expected =
      c.linesAfterTheLoss + QStringList{"RZ7 firmware load failed", "Ready"};
  ASSERT_EQ(after.size(), expected.size()) << lines.join(u'\n').toStdString();
  for (qsizetype i = 0; i < after.size(); ++i) {
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(expected[i]))
                    .match(after[i])
                    .hasMatch())
        << after[i].toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, PortLostDuringALoad,
    ::testing::Values(
        // The boot loader never echoes "D"; the port goes while the program waits for it.
        // The advice for a silent boot loader would be wrong here.
        LossCase{"EchoWait", {"--no-echo"},
                 [](const LoadProgress& p) { return p.bytesWritten >= 1; }, {kLoadAgain}},
        LossCase{"Blocks", {},
                 [](const LoadProgress& p) { return p.bytesWritten >= 1 + 100 * kBlockBytes; },
                 {"RZ7 Block write failed at address: \\d+", kLoadAgain}},
        LossCase{"FinalBlock", {"--silent-block", "471"},
                 [](const LoadProgress& p) { return p.bytesWritten >= kDownloadBytes; },
                 {"RZ7 firmware final block load failed\\.", kLoadAgain}},
        // Nothing can answer after the restart: no revision is compared, and nothing is
        // said to have answered.
        LossCase{"RestartWait", {},
                 [](const LoadProgress& p) {
                   return p.restartWaitFromMs >= 0 && p.nowMs >= p.restartWaitFromMs + 1000;
                 },
                 {kReadTheRevision}},
        // The generator, back in its main firmware, leaves the mode probe unanswered: the
        // port goes while the program waits for that answer.
        LossCase{"RevisionRead", {"--mode-probe-silent"},
                 [](const LoadProgress& p) {
                   return p.firstProbeAtMs >= 0 && p.nowMs >= p.firstProbeAtMs + 100;
                 },
                 {kReadTheRevision}},
        // The generator stays in its boot loader, and the port goes during the pause
        // between two attempts of the revision read.
        LossCase{"RevisionReadPause", {"--no-restart"},
                 [](const LoadProgress& p) {
                   return p.firstProbeAtMs >= 0 && p.nowMs >= p.firstProbeAtMs + 200;
                 },
                 {kReadTheRevision}}),
    [](const auto& info) { return std::string(info.param.phase); });

// Quit at a moment of the load: when `due` says so, the user chooses Quit; the program
// hears it at its next look at events.
struct QuitCase {
  const char* phase;
  QStringList flags;
  bool (*due)(const LoadProgress& progress);
};

void PrintTo(const QuitCase& c, std::ostream* out) {
  *out << c.phase;
}

class QuitDuringALoad : public InterruptedLoad, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitDuringALoad, EndsItAtOnceAndLetsTheProgramEnd) {
  start(GetParam().flags);
  qint64 chosenAtMs = -1;
  qint64 heardAtMs = -1;
  int writesWhenHeard = 0;
  int pollsWhenHeard = 0;
  clock.onTimeMoved = [&] {
    if (chosenAtMs < 0 && GetParam().due(noteProgress())) {
      chosenAtMs = nowMs();
      QTimer::singleShot(0, fixture.window.get(), [&] {
        heardAtMs = nowMs();
        writesWhenHeard = port->writeAttempts();
        pollsWhenHeard = clock.polls;
        fixture.window->FileQuit()->trigger();
      });
    }
  };
  const DialogDriver driver([](PrepareRZ7& w) { w.PushButton1()->push(); });
  QTimer::singleShot(0, fixture.window.get(), [this] { fixture.window->SendRZ7Button()->push(); });
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, qApp, &QCoreApplication::quit);
  deadline.start(kLoopDeadlineMs);
  QApplication::exec();
  const qint64 endedAtMs = nowMs();

  ASSERT_TRUE(deadline.isActive()) << "the event loop ended by the deadline, not by Quit";
  ASSERT_GE(heardAtMs, 0) << fixture.log().join(u'\n').toStdString();
  EXPECT_LT(heardAtMs - chosenAtMs, 200);
  EXPECT_EQ(port->writeAttempts(), writesWhenHeard);
  EXPECT_EQ(clock.polls, pollsWhenHeard);
  EXPECT_LT(endedAtMs - chosenAtMs, 5000);
  EXPECT_FALSE(fixture.window->isVisible());
  EXPECT_EQ(LoadWindow::existing(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, QuitDuringALoad,
    ::testing::Values(
        QuitCase{"Blocks", {},
                 [](const LoadProgress& p) { return p.bytesWritten >= 1 + 100 * kBlockBytes; }},
        // The final block goes unanswered: the program waits for its answer.
        QuitCase{"FinalBlock", {"--silent-block", "471"},
                 [](const LoadProgress& p) { return p.bytesWritten >= kDownloadBytes; }},
        QuitCase{"RestartWait", {},
                 [](const LoadProgress& p) {
                   return p.restartWaitFromMs >= 0 && p.nowMs >= p.restartWaitFromMs + 1000;
                 }},
        // The generator answers the link probes; Quit comes while they go back and forth.
        QuitCase{"RevisionRead", {},
                 [](const LoadProgress& p) { return p.firstProbeAtMs >= 0; }},
        // A generator left in its boot loader: the revision read tries again and again.
        QuitCase{"RevisionReadRetries", {"--no-restart"},
                 [](const LoadProgress& p) {
                   return p.firstProbeAtMs >= 0 && p.nowMs >= p.firstProbeAtMs + 200;
                 }}),
    [](const auto& info) { return std::string(info.param.phase); });

}  // namespace
