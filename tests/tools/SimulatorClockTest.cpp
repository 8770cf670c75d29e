// The simulator's clock itself, with the program's link helpers on a real serial port
// over the simulator's pseudo-terminal: its time stands still while the simulator works,
// however late that is, and a wait for a simulator that does not answer fails the test
// once and quickly.
#include "core/Globals.h"
#include "link/RadioState.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"
#include "support/SimulatorClock.h"
#include "support/SimulatorProcess.h"

#include <QElapsedTimer>
#include <QStringList>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using ::testing::HasSubstr;

class SimulatorClockOnTheLink : public ::testing::Test {
 protected:
  void TearDown() override {
    RadioState.attach(nullptr);
    port.close();
    sim.stop();
  }

  // Starts the simulator with `flags` and the link helpers on a port to it, on a clock
  // that waits at most `settleLimitMs` for the simulator.
  void start(const QStringList& flags, int settleLimitMs = SimulatorClock::kSettleLimitMs) {
    ASSERT_TRUE(sim.start(flags));
    clock.emplace(sim, settleLimitMs);
    useClock.emplace(*clock);
    clock->watch(&port);
    port.setPortName(sim.ptyPath());
    ASSERT_TRUE(port.open());
    RadioState.attach(&port);
  }

  FreshGlobals fresh;
  SimulatorProcess sim;
  SimulatorPort port;
  std::optional<SimulatorClock> clock;
  std::optional<ScopedClock> useClock;
};

// The simulator holds its reply back 1.2 s of real time, longer than the program waits
// for one, yet on this clock the reply comes in time: the clock's time does not move
// while the simulator works. That is what keeps the verdicts of the tests on this clock
// the same on a busy machine, and why none of them can tell how the program meets a
// generator slower than its time-out: on the real clock it gives up after one second.
TEST_F(SimulatorClockOnTheLink, StandsStillWhileTheSimulatorIsLate) {
  start({"--reply-delay-ms", "1200"});
  Globals.m_FirmwareStatus = QStringLiteral("Main");
  QElapsedTimer real;
  real.start();
  const qint64 begin = clock->microseconds();

  EXPECT_TRUE(RadioState.ReadFirmWareRevisions());
  EXPECT_EQ(Globals.m_strMcuRevision, "01.05");
  EXPECT_GE(real.elapsed(), 1200);
  EXPECT_LT(clock->microseconds() - begin, 100'000);
}

// A simulator that does not answer within the clock's limit (here it holds every reply
// back 10 s, the clock waits 1 s): the test fails once, saying what was awaited and what
// the simulator last did, and the clock stops waiting, so the program's time-outs run out
// at once and the link check ends as on a silent generator.
TEST_F(SimulatorClockOnTheLink, AWaitThatFailsFailsTheTestOnceAndWaitsNoMore) {
  constexpr int kClockLimitMs = 1000;
  start({"--reply-delay-ms", "10000"}, kClockLimitMs);
  QElapsedTimer real;
  real.start();

  bool answered = true;
  ::testing::TestPartResultArray failures;
  {
    const ::testing::ScopedFakeTestPartResultReporter intercept(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    answered = RadioState.Refresh(2);
  }

  EXPECT_LT(real.elapsed(), 5 * kClockLimitMs);
  EXPECT_TRUE(clock->gaveUp());
  EXPECT_FALSE(answered);
  EXPECT_EQ(Globals.m_FirmwareStatus, "Unknown");
  ASSERT_EQ(failures.size(), 1);
  const std::string message = failures.GetTestPartResult(0).message();
  EXPECT_THAT(message, HasSubstr("The simulator has not answered within 1000 ms: it has read "
                                 "all 2 bytes the port wrote but has not finished answering "
                                 "them (no \"idle\" since), the last write being \";;\"."));
  EXPECT_THAT(message, HasSubstr("\n  RX \";;\"\n"));
  EXPECT_THAT(message, HasSubstr("The clock waits for the simulator no more"));
}

}  // namespace
