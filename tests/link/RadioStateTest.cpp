// The link helpers on a scripted port and a clock that moves only while they wait:
// every row of the sensing table, the time-outs, the retries and the Trace lines.
#include "core/Globals.h"
#include "link/RadioState.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"
#include "support/GeneratorScripts.h"

#include <QByteArray>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

namespace gs = generator_scripts;

constexpr qint64 kOneSecondTicks = 60;

class LinkHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void reset() {
    FreshGlobals::reset();
    link.writes.clear();
    RadioState.attach(&link);
    Globals.statusSink = [this] { statusLines << Globals.m_StatusMsg; };
  }

  int speedProbes() const { return int(link.writes.count(";;")); }

  FreshGlobals fresh;
  FakeClock clock;
  ScopedClock useClock{clock};
  FakeSerialLink link;
  QStringList statusLines;
};

struct RefreshRow {
  const char* generator;
  gs::Responder responder;
  qint64 retries;
  bool result;
  const char* status;
  double baudRate;
  const char* revisionText;
  double revision;
  int attempts;
};

// Every attempt starts from "Unknown", so the link state describes the last attempt.
TEST_F(LinkHelpersTest, RefreshEndsInTheRowOfTheGeneratorOnThePort) {
  const RefreshRow rows[] = {
      {"none", gs::silence, 2, false, "Unknown", 0, "--", 0, 3},
      {"none, no retries", gs::silence, 0, false, "Unknown", 0, "--", 0, 1},
      {"boot loader", gs::bootLoaderAnswer, 10, false, "BootLoader", 9600, "--", 0, 11},
      {"main, 0105", gs::mainFirmware("V,0105;"), 2, true, "Main", 9600, "01.05", 105, 1},
      {"main, 1234", gs::mainFirmware("V,1234;"), 0, true, "Main", 9600, "12.34", 1234, 1},
      {"main, three", gs::mainFirmware("V,105;"), 2, true, "Main", 9600, "N/A", 9999, 1},
      {"main, five", gs::mainFirmware("V,01050;"), 2, true, "Main", 9600, "N/A", 9999, 1},
      {"main, no reply", gs::mainFirmware(""), 2, true, "Main", 9600, "N/A", 9999, 1},
  };
  for (const RefreshRow& row : rows) {
    reset();
    Globals.m_strMcuRevision = "stale";
    link.responder = row.responder;
    EXPECT_EQ(RadioState.Refresh(row.retries), row.result) << row.generator;
    EXPECT_EQ(Globals.m_FirmwareStatus, row.status) << row.generator;
    EXPECT_EQ(Globals.m_dwBaudRate, row.baudRate) << row.generator;
    EXPECT_EQ(Globals.m_strMcuRevision, row.revisionText) << row.generator;
    EXPECT_EQ(Globals.m_dwMcuRevision, row.revision) << row.generator;
    EXPECT_EQ(speedProbes(), row.attempts) << row.generator;
    EXPECT_EQ(link.baudRate(), 9600) << row.generator;
  }
}

TEST_F(LinkHelpersTest, RefreshWaitsHalfASecondBetweenAttempts) {
  link.responder = gs::bootLoaderAnswer;
  RadioState.Refresh(10);
  // Every speed probe is answered, so there is no 30 ms pause between probes.
  EXPECT_EQ(clock.sleptMs, 10 * 500);
}

// No generator answers on a closed port: the attempts end with the port, nothing more
// is written and there is no pause before an attempt that cannot be made.
TEST_F(LinkHelpersTest, RefreshEndsItsAttemptsWhenThePortCloses) {
  struct Case {
    const char* when;
    int closesAtProbe;  // 0: closed before Refresh
    int attempts;
    qint64 pausedMs;
  };
  for (const Case& c : {Case{"before", 0, 0, 0}, Case{"in the first attempt", 1, 1, 0},
                        Case{"in the third attempt", 3, 3, 2 * 500}}) {
    reset();
    const qint64 sleptBefore = clock.sleptMs;
    const int pollsBefore = clock.pollCount;
    Globals.m_strMcuRevision = "stale";
    link.open();
    if (c.closesAtProbe == 0) {
      link.close();
    }
    link.responder = [&](const QByteArray& written) {
      if (speedProbes() == c.closesAtProbe) {
        link.close();
      }
      return gs::bootLoaderAnswer(written);
    };
    EXPECT_FALSE(RadioState.Refresh(10)) << c.when;
    EXPECT_EQ(speedProbes(), c.attempts) << c.when;
    EXPECT_EQ(clock.sleptMs - sleptBefore, c.pausedMs) << c.when;
    EXPECT_EQ(Globals.m_strMcuRevision, "--") << c.when;
    if (c.closesAtProbe == 0) {
      EXPECT_EQ(Globals.m_FirmwareStatus, "Unknown");
      EXPECT_EQ(clock.pollCount, pollsBefore);
    }
  }
}

// The load's revision read pauses in the event loop, so a Quit is heard between its
// attempts; the generator hears the same bytes as with the pauses slept.
TEST_F(LinkHelpersTest, RefreshCanPauseInTheEventLoopWithTheSameBytesOnTheWire) {
  link.responder = gs::bootLoaderAnswer;
  qint64 start = clock.microseconds();
  EXPECT_FALSE(RadioState.Refresh(10));
  const qint64 sleptTookUs = clock.microseconds() - start;
  const QByteArrayList sleptWrites = link.writes;

  reset();
  link.responder = gs::bootLoaderAnswer;
  const qint64 sleptBefore = clock.sleptMs;
  const int runsBefore = clock.eventLoopRuns;
  start = clock.microseconds();
  EXPECT_FALSE(RadioState.Refresh(10, LinkHelpers::RetryPause::RunEventLoop));
  EXPECT_EQ(link.writes, sleptWrites);
  EXPECT_EQ(clock.microseconds() - start, sleptTookUs);
  EXPECT_EQ(clock.sleptMs, sleptBefore);
  EXPECT_GE(clock.eventLoopRuns - runsBefore, 10);
  EXPECT_EQ(Globals.m_FirmwareStatus, "BootLoader");
}

TEST_F(LinkHelpersTest, PortClosedDuringAnEventLoopPauseEndsThePauseAndTheAttempts) {
  link.responder = gs::bootLoaderAnswer;
  // Raised at the pause's first run of the event loop, as a Quit or a lost device is.
  QTimer::singleShot(0, [this] { link.close(); });
  const qint64 start = clock.microseconds();
  EXPECT_FALSE(RadioState.Refresh(10, LinkHelpers::RetryPause::RunEventLoop));
  EXPECT_EQ(speedProbes(), 1);
  EXPECT_LT(clock.microseconds() - start, 500'000);
  EXPECT_EQ(Globals.m_FirmwareStatus, "Unknown");
  EXPECT_EQ(Globals.m_strMcuRevision, "--");
}

TEST_F(LinkHelpersTest, SingleSemicolonToTheSpeedProbeWaitsTheFullSecond) {
  link.responder = gs::mainFirmware("V,0105;", ";");
  bool found = false;
  const qint64 start = clock.ticks();
  EXPECT_TRUE(RadioState.TestBaudRate(9600, 9600, found));
  EXPECT_GT(clock.ticks() - start, kOneSecondTicks);
  EXPECT_TRUE(found);
  EXPECT_EQ(Globals.m_dwBaudRate, 9600);
}

// The late reply of an attempt that gave up is in the port when the next one starts: it
// is not this probe's answer. Taken for one, a slow main firmware would be read as the
// boot loader, whose mode probe then meets its own reply's lateness.
TEST_F(LinkHelpersTest, ALateReplyToAnEarlierProbeIsNotTheSpeedProbesAnswer) {
  link.responder = gs::silence;
  link.arrive(";;");
  bool found = false;
  EXPECT_FALSE(RadioState.TestBaudRate(9600, 9600, found));
  EXPECT_FALSE(found);
  EXPECT_EQ(speedProbes(), 1);
  EXPECT_TRUE(link.pending().isEmpty());
}

TEST_F(LinkHelpersTest, ModeProbeAnswerOtherThanOneSemicolonIsTheBootLoader) {
  struct Case {
    const char* answer;
    const char* status;
  };
  for (const Case& c : {Case{";", "Main"}, Case{";X", "BootLoader"}, Case{"", "BootLoader"},
                        Case{"?;", "BootLoader"}}) {
    link.responder = gs::mainFirmware("V,0105;", ";;", c.answer);
    const qint64 start = clock.ticks();
    EXPECT_TRUE(RadioState.SenseStatus(1)) << c.answer;
    EXPECT_EQ(Globals.m_FirmwareStatus, c.status) << c.answer;
    // Only silence makes the mode probe wait out its second.
    EXPECT_EQ(clock.ticks() - start > kOneSecondTicks, QByteArray(c.answer).isEmpty()) << c.answer;
  }
}

TEST_F(LinkHelpersTest, SilentGeneratorCostsOneTimeOutPerSpeedProbe) {
  link.responder = gs::silence;
  const qint64 start = clock.ticks();
  EXPECT_EQ(RadioState.SenseBaudRate(3), 0);
  EXPECT_EQ(speedProbes(), 3);
  EXPECT_EQ(clock.sleptMs, 3 * 30);
  EXPECT_GT(clock.ticks() - start, 3 * kOneSecondTicks);
  EXPECT_LT(clock.ticks() - start, 3 * (kOneSecondTicks + 4));
}

// A count below 1 would keep probing until a generator answers: it counts as 1.
TEST_F(LinkHelpersTest, SpeedProbeCountBelowOneMakesOneProbe) {
  link.responder = gs::silence;
  for (const qint64 tries : {qint64(0), qint64(-3)}) {
    link.writes.clear();
    EXPECT_EQ(RadioState.SenseBaudRate(tries), 0) << tries;
    EXPECT_EQ(speedProbes(), 1) << tries;
  }
}

TEST_F(LinkHelpersTest, ReplyWithoutEndIsWaitedForThenCutLikeAnyOther) {
  Globals.m_FirmwareStatus = "Main";
  link.responder = [](const QByteArray&) { return QByteArray(" V,0105  "); };
  const qint64 start = clock.ticks();
  EXPECT_TRUE(RadioState.SendReadCommand("V;"));
  EXPECT_GT(clock.ticks() - start, kOneSecondTicks);
  EXPECT_EQ(RadioState.strResult, "0105");

  link.responder = [](const QByteArray&) { return QByteArray("V;"); };
  EXPECT_TRUE(RadioState.SendReadCommand("V;"));
  EXPECT_EQ(RadioState.strResult, "");
}

TEST_F(LinkHelpersTest, ReadCommandWithoutMainFirmwareWritesNothing) {
  RadioState.strResult = "kept";
  for (const char* status : {"BootLoader", "Unknown", "bootloader"}) {
    Globals.m_FirmwareStatus = status;
    link.arrive("leftover");
    EXPECT_FALSE(RadioState.SendReadCommand("V;")) << status;
    EXPECT_TRUE(link.writes.isEmpty()) << status;
    EXPECT_TRUE(link.pending().isEmpty()) << status;
    EXPECT_EQ(RadioState.strResult, "kept") << status;
  }
  // Letter case does not matter for the state either.
  Globals.m_FirmwareStatus = "MAIN";
  link.responder = gs::mainFirmware();
  EXPECT_TRUE(RadioState.SendReadCommand("V;"));
}

TEST_F(LinkHelpersTest, RevisionQueryWritesItsTwoTraceLinesOnlyWithTraceOn) {
  link.responder = gs::mainFirmware();
  RadioState.Refresh(0);
  EXPECT_TRUE(statusLines.isEmpty());
  EXPECT_EQ(clock.eventLoopRuns, 2);  // one per Trace line, shown or not

  Globals.m_Verbose = true;
  RadioState.Refresh(0);
  // The reply came within the first 5 ms poll slice.
  EXPECT_EQ(statusLines, QStringList({"Send \"V;\"", "Response \"V,0105;\"   5 msec"}));
}

TEST_F(LinkHelpersTest, ResponseLineShowsWhatCameBeforeTheTimeOutAndTheWholeMilliseconds) {
  Globals.m_Verbose = true;
  Globals.m_FirmwareStatus = "Main";
  link.responder = [](const QByteArray&) { return QByteArray("V,01"); };
  RadioState.SendReadCommand("V;");
  ASSERT_EQ(statusLines.size(), 1);
  // The time-out ends at the first 5 ms slice past 61 ticks (1016.7 ms).
  EXPECT_EQ(statusLines[0], "Response \"V,01\"   1020 msec");
}

TEST_F(LinkHelpersTest, HoldsThePortForItselfForTheWholeExchangeOnly) {
  bool alwaysExclusive = true;
  link.responder = [&](const QByteArray& written) {
    alwaysExclusive = alwaysExclusive && link.hasExclusiveReader();
    return gs::mainFirmware()(written);
  };
  Globals.m_Verbose = true;
  Globals.statusSink = [&] { alwaysExclusive = alwaysExclusive && link.hasExclusiveReader(); };
  EXPECT_TRUE(RadioState.Refresh(0));
  EXPECT_TRUE(alwaysExclusive);
  EXPECT_FALSE(link.hasExclusiveReader());
}

TEST_F(LinkHelpersTest, WithoutAPortEverySensingFailsAtOnce) {
  RadioState.attach(nullptr);
  EXPECT_FALSE(RadioState.Refresh(0));
  EXPECT_EQ(Globals.m_FirmwareStatus, "Unknown");
  EXPECT_EQ(Globals.m_strMcuRevision, "--");
}

}  // namespace
