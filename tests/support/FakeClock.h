#pragma once

#include "platform/Clock.h"
#include "support/ClockTimers.h"

#include <QCoreApplication>

#include <functional>
#include <utility>

// A clock that moves only when the code under test waits: sleeps, event-loop runs and
// poll slices advance it at once, so a one-second time-out takes no real time. Its
// timers run when its event loop runs and its time has reached them.
class FakeClock : public platform::Clock {
 public:
  qint64 ticks() const override { return m_microseconds * 60 / 1'000'000; }
  qint64 microseconds() const override { return m_microseconds; }
  void sleepMs(int ms) override {
    advanceMs(ms);
    ++sleepCount;
    sleptMs += ms;
  }
  void runEventLoopOnce() override {
    ++eventLoopRuns;
    const platform::EventRunScope running;
    QCoreApplication::processEvents();
    m_timers.runDue(m_microseconds);
  }
  void runEventLoopFor(int ms) override {
    ++eventLoopRuns;
    advanceMs(ms);
    const platform::EventRunScope running;
    QCoreApplication::processEvents();
    m_timers.runDue(m_microseconds);
  }
  int pollWaitMs(int ms) override {
    advanceMs(ms);
    ++pollCount;
    return 0;
  }

  void singleShot(int ms, QObject* context, std::function<void()> action) override {
    m_timers.add(m_microseconds + qint64(ms) * 1000, context, std::move(action));
  }

  void advanceMs(int ms) { m_microseconds += qint64(ms) * 1000; }

  int sleepCount = 0;
  qint64 sleptMs = 0;
  int eventLoopRuns = 0;
  int pollCount = 0;

 private:
  qint64 m_microseconds = 1'000'000;
  ClockTimers m_timers;
};
