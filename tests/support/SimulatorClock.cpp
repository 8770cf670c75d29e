#include "support/SimulatorClock.h"

#include "mainwindow/Window1.h"
#include "support/SimulatorProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// A write to the transcript wakes the clock's wait for the simulator at once; it looks
// this often anyway, for a simulator that ended and a port write still to go out.
constexpr int kSettleLookMs = 2;
// How long a port write may take to leave the program while the clock waits.
constexpr int kSendSliceMs = 1;
// Sleeps and runs of the event loop pass their time in steps; a run of the event loop
// handles events after each.
constexpr int kTimeStepMs = 10;

}  // namespace

qint64 SimulatorPort::writeNow(const QByteArray& bytes) {
  ++m_writeAttempts;
  const qint64 written = QtSerialLink::writeNow(bytes);
  if (written > 0) {
    m_bytesWritten += written;
  }
  return written;
}

SimulatorPort* useSimulatorPort(Window1& window, const SimulatorProcess& sim) {
  SimulatorPort* port = useClosedSimulatorPort(window);
  port->setPortName(sim.ptyPath());
  return port->open() ? port : nullptr;
}

SimulatorPort* useClosedSimulatorPort(Window1& window) {
  auto port = std::make_unique<SimulatorPort>();
  SimulatorPort* counted = port.get();
  window.setSerial1ForTesting(std::move(port));
  return counted;
}

SimulatorClock::SimulatorClock(SimulatorProcess& sim) : m_sim(sim) {}

SimulatorClock::~SimulatorClock() {
  if (m_transcriptWatch >= 0) {
    ::close(m_transcriptWatch);
  }
}

void SimulatorClock::watch(SimulatorPort* port) {
  readTranscript();
  m_port = port;
  m_receivedAtWatch = m_bytesReceived;
  m_writtenAtWatch = port != nullptr ? port->bytesWritten() : 0;
}

qint64 SimulatorClock::ticks() const {
  return m_microseconds * 60 / 1'000'000;
}

qint64 SimulatorClock::microseconds() const {
  return m_microseconds;
}

void SimulatorClock::sleepMs(int ms) {
  // The time passes a step at a time, as outside the program, but no event is handled.
  for (int left = ms; left > 0; left -= kTimeStepMs) {
    waitUntilSimulatorSettled();
    advanceMs(std::min(left, kTimeStepMs));
  }
}

void SimulatorClock::runEventLoopOnce() {
  const platform::EventRunScope running;
  QCoreApplication::processEvents();
  m_timers.runDue(m_microseconds);
}

void SimulatorClock::runEventLoopFor(int ms) {
  const platform::EventRunScope running;
  int left = ms;
  do {
    const int step = std::min(left, kTimeStepMs);
    waitUntilSimulatorSettled();
    advanceMs(step);
    QCoreApplication::processEvents();
    m_timers.runDue(m_microseconds);
    left -= step;
  } while (left > 0);
}

int SimulatorClock::pollWaitMs(int ms) {
  ++polls;
  waitUntilSimulatorSettled();
  advanceMs(ms);
  return 0;
}

void SimulatorClock::singleShot(int ms, QObject* context, std::function<void()> action) {
  m_timers.add(m_microseconds + qint64(ms) * 1000, context, std::move(action));
}

void SimulatorClock::advanceMs(int ms) {
  if (ms <= 0) {
    return;
  }
  m_microseconds += qint64(ms) * 1000;
  if (onTimeMoved) {
    onTimeMoved();
  }
}

void SimulatorClock::waitUntilSimulatorSettled() {
  const QDeadlineTimer deadline(kSettleLimitMs);
  while (!simulatorSettled()) {
    if (deadline.hasExpired()) {
      ADD_FAILURE() << "the simulator did not settle within " << kSettleLimitMs << " ms";
      return;
    }
    if (!m_port.isNull()) {
      // A write the pseudo-terminal could not take at once is still in the program.
      m_port->waitUntilSent(kSendSliceMs);
    }
    waitForTranscript();
  }
}

void SimulatorClock::waitForTranscript() {
  if (m_transcriptWatch < 0) {
    QThread::msleep(kSettleLookMs);
    return;
  }
  // A write made since the transcript was last read is already queued: no wake-up is lost.
  pollfd watch{m_transcriptWatch, POLLIN, 0};
  if (::poll(&watch, 1, kSettleLookMs) > 0) {
    char events[4096];
    while (::read(m_transcriptWatch, events, sizeof events) > 0) {
    }
  }
}

bool SimulatorClock::simulatorSettled() {
  readTranscript();
  const qint64 written = m_port.isNull() ? 0 : m_port->bytesWritten() - m_writtenAtWatch;
  if (m_bytesReceived - m_receivedAtWatch >= written && m_idleSinceLastRead) {
    return true;
  }
  // A simulator that has gone says nothing more.
  return !m_sim.isRunning();
}

void SimulatorClock::readTranscript() {
  if (!m_transcript.isOpen()) {
    m_transcript.setFileName(m_sim.transcriptPath());
    if (!m_transcript.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
      return;
    }
    // Watched before its first read, so that every later write wakes a wait.
    m_transcriptWatch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_transcriptWatch >= 0 &&
        ::inotify_add_watch(m_transcriptWatch, QFile::encodeName(m_transcript.fileName()).constData(),
                            IN_MODIFY) < 0) {
      ::close(m_transcriptWatch);
      m_transcriptWatch = -1;
    }
  }
  m_partialLine += m_transcript.readAll();
  qsizetype start = 0;
  for (qsizetype end = m_partialLine.indexOf('\n'); end >= 0;
       end = m_partialLine.indexOf('\n', start)) {
    const QByteArray line = m_partialLine.mid(start, end - start);
    start = end + 1;
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() >= 3 && parts[1] == "RX") {
      m_bytesReceived += parts[2].size() / 2;
      m_idleSinceLastRead = false;
    } else if (parts.size() == 3 && parts[1] == "EV" && parts[2] == "idle") {
      m_idleSinceLastRead = true;
    }
  }
  m_partialLine.remove(0, start);
}

void letSimulatorAnswer(SimulatorClock& clock, SimulatorPort& port) {
  qint64 answered = -1;
  while (answered != port.bytesWritten()) {
    answered = port.bytesWritten();
    clock.waitUntilSimulatorSettled();
    // The pseudo-terminal holds every reply by now: one run of the event loop hands
    // them to the port's reader.
    QCoreApplication::processEvents();
  }
}
