#include "support/SimulatorClock.h"

#include "mainwindow/Window1.h"
#include "support/SimulatorProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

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
// How many of the transcript's last lines a failure message shows, and how many bytes
// of each chunk.
constexpr qsizetype kTailLines = 8;
constexpr qsizetype kShownBytes = 48;

// Bytes as a quoted text, the unprintable ones as escapes: ";;" or "\x06". A long
// chunk shows its start and its size.
QString quotedBytes(const QByteArray& bytes) {
  QString text = QStringLiteral("\"");
  for (const char c : bytes.left(kShownBytes)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      text += u'\\';
      text += QChar(byte);
    } else if (byte >= 0x20 && byte < 0x7f) {
      text += QChar(byte);
    } else {
      text += QStringLiteral("\\x%1").arg(byte, 2, 16, QChar(u'0'));
    }
  }
  text += u'"';
  if (bytes.size() > kShownBytes) {
    text += QStringLiteral("... (%1 bytes)").arg(bytes.size());
  }
  return text;
}

// A transcript line as a reader wants it: "RX \";;\"", "EV idle".
QString readableTranscriptLine(const QList<QByteArray>& parts) {
  if (parts.size() == 3 && (parts[1] == "RX" || parts[1] == "TX")) {
    return QString::fromLatin1(parts[1]) + u' ' + quotedBytes(QByteArray::fromHex(parts[2]));
  }
  return QString::fromUtf8(parts.mid(1).join(' '));
}

}  // namespace

qint64 SimulatorPort::writeNow(const QByteArray& bytes) {
  ++m_writeAttempts;
  const qint64 written = QtSerialLink::writeNow(bytes);
  if (written > 0) {
    m_bytesWritten += written;
    m_lastWrite = bytes.left(written);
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

SimulatorClock::SimulatorClock(SimulatorProcess& sim, int settleLimitMs)
    : m_sim(sim), m_settleLimitMs(settleLimitMs) {}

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
  if (m_gaveUp) {
    return;
  }
  const QDeadlineTimer deadline(m_settleLimitMs);
  while (!simulatorSettled()) {
    if (deadline.hasExpired()) {
      // Waiting again would cost the same limit at every later step of the program's
      // time and end the test at its time limit: one failure, then no more waits.
      m_gaveUp = true;
      ADD_FAILURE() << unansweredReport();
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

std::string SimulatorClock::unansweredReport() const {
  const qint64 written = m_port.isNull() ? 0 : m_port->bytesWritten() - m_writtenAtWatch;
  const qint64 read = m_bytesReceived - m_receivedAtWatch;
  QString report = QStringLiteral("The simulator has not answered within %1 ms: ").arg(m_settleLimitMs);
  if (read < written) {
    report += QStringLiteral("it has read %1 of the %2 bytes the port wrote").arg(read).arg(written);
  } else {
    report += QStringLiteral("it has read all %1 bytes the port wrote but has not finished "
                             "answering them (no \"idle\" since)")
                  .arg(written);
  }
  if (!m_port.isNull() && written > 0) {
    report += QStringLiteral(", the last write being ") + quotedBytes(m_port->lastWrite());
  }
  report += QStringLiteral(".\nIts transcript ends with:\n  ");
  report += m_transcriptTail.isEmpty() ? QStringLiteral("(nothing)")
                                        : m_transcriptTail.join(QStringLiteral("\n  "));
  report += QStringLiteral(
      "\nThe clock waits for the simulator no more: the program's time-outs now run as if "
      "it were silent.");
  return report.toStdString();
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
    m_transcriptTail.append(readableTranscriptLine(parts));
    if (m_transcriptTail.size() > kTailLines) {
      m_transcriptTail.removeFirst();
    }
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
