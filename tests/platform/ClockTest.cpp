#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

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

}  // namespace
