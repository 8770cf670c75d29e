#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SystemClock, CountsSixtyTicksASecond) {
  platform::SystemClock clock;
  const qint64 startTicks = clock.ticks();
  const qint64 startMicroseconds = clock.microseconds();
  clock.sleepMs(100);
  const qint64 ticks = clock.ticks() - startTicks;
  EXPECT_GE(clock.microseconds() - startMicroseconds, 100'000);
  EXPECT_GE(ticks, 5);
  EXPECT_LE(ticks, 60);
}

TEST(SystemClock, ASpedUpClockPassesASecondQuickly) {
  platform::SystemClock clock(100);
  QElapsedTimer real;
  real.start();
  const qint64 start = clock.ticks();
  clock.sleepMs(1000);
  EXPECT_GE(clock.ticks() - start, 60);
  EXPECT_LT(real.elapsed(), 500);
}

TEST(SystemClock, RunningTheEventLoopForATimeHandlesTimers) {
  platform::SystemClock clock;
  bool fired = false;
  QTimer::singleShot(10, [&] { fired = true; });
  clock.runEventLoopFor(100);
  EXPECT_TRUE(fired);
}

// A one-shot timer runs from the event loop once the clock's time has passed, here a
// second of a clock sped up a hundred times, and never for a context gone before.
TEST(SystemClock, ATimerRunsOnTheClocksTimeAndNeverForAContextGoneFirst) {
  platform::SystemClock clock(100);
  QObject kept;
  auto gone = std::make_unique<QObject>();
  int keptRuns = 0;
  int goneRuns = 0;
  clock.singleShot(1000, &kept, [&] { ++keptRuns; });
  clock.singleShot(1000, gone.get(), [&] { ++goneRuns; });
  gone.reset();
  EXPECT_EQ(keptRuns, 0);
  // Both timers fall due long before the loop's own end, whatever the machine's load.
  clock.runEventLoopFor(20'000);
  EXPECT_EQ(keptRuns, 1);
  EXPECT_EQ(goneRuns, 0);
}

}  // namespace
