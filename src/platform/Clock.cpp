/*
 * Implements the real clock over one process-wide elapsed timer. Every requested wait is divided
 * by the speed-up and elapsed time is multiplied by it. A file-level counter of nested event-loop
 * runs is raised and lowered by EventRunScope.
 */
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// The timer starts on its first call; the constructor calls it, so time counts from the first
// SystemClock made.
const QElapsedTimer& processTimer() {
  static const QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return timer;
}

int g_eventRunDepth = 0;

}  // namespace

int eventRunDepth() {
  return g_eventRunDepth;
}

EventRunScope::EventRunScope() {
  ++g_eventRunDepth;
}

EventRunScope::~EventRunScope() {
  --g_eventRunDepth;
}

SystemClock::SystemClock(int speedUp) : m_speedUp(std::max(1, speedUp)) {
  processTimer();
}

qint64 SystemClock::ticks() const {
  // Example: 500,000 µs gives 500,000 × 60 / 1,000,000 = 30 ticks.
  return microseconds() * 60 / 1'000'000;
}

qint64 SystemClock::microseconds() const {
  return processTimer().nsecsElapsed() / 1000 * m_speedUp;
}

int SystemClock::realMs(int ms) const {
  if (ms <= 0) {
    return 0;
  }
  // A positive wait never drops to 0: 3 ms at a speed-up of 8 gives 1, and 1000 ms at a speed-up
  // of 4 gives 250.
  return std::max(1, ms / m_speedUp);
}

void SystemClock::sleepMs(int ms) {
  if (ms > 0) {
    QThread::msleep(static_cast<unsigned long>(realMs(ms)));
  }
}

void SystemClock::runEventLoopOnce() {
  const EventRunScope running;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SystemClock::runEventLoopFor(int ms) {
  if (ms <= 0) {
    runEventLoopOnce();
    return;
  }
  const EventRunScope running;
  QEventLoop loop;
  QTimer::singleShot(realMs(ms), &loop, &QEventLoop::quit);
  loop.exec();
}

int SystemClock::pollWaitMs(int ms) {
  return realMs(ms);
}

void SystemClock::singleShot(int ms, QObject* context, std::function<void()> action) {
  QTimer::singleShot(realMs(ms), context, std::move(action));
}

}  // namespace platform
