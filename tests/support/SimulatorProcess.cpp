#include "support/SimulatorProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSerialPort>
#include <QThread>

namespace {

// Start-up of the simulator: open a pseudo-terminal and print one line.
constexpr int kStartTimeoutMs = 5000;
// After its standard input closes the simulator ends within a poll round.
constexpr int kStopTimeoutMs = 1000;
constexpr int kTranscriptPollMs = 2;
// How often a pseudo-terminal whose lock another test program still holds is tried again.
constexpr int kLockRetryMs = 10;

// Waits until the serial port's lock on `path` is free. Another test program that has
// just closed a pseudo-terminal of the same number removes its lock file only after the
// close, and the system may give the number out again in between: opening the port then
// finds it held by a live program for a moment.
bool waitForPortLockFree(const QString& path, const QDeadlineTimer& deadline) {
  for (;;) {
    QSerialPort probe(path);
    if (probe.open(QIODevice::ReadWrite)) {
      probe.close();
      return true;
    }
    if (probe.error() != QSerialPort::PermissionError || deadline.hasExpired()) {
      return false;
    }
    QThread::msleep(kLockRetryMs);
  }
}

}  // namespace

SimulatorProcess::~SimulatorProcess() {
  stop();
}

QString SimulatorProcess::transcriptPath() const {
  return m_folder.filePath(QStringLiteral("rz7sim-transcript.txt"));
}

bool SimulatorProcess::start(const QStringList& flags) {
  stop();
  if (!m_folder.isValid()) {
    return false;
  }
  m_mark = 0;
  m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_process.start(QStringLiteral(RZ7SIM_PATH),
                  flags + QStringList{QStringLiteral("--log"), transcriptPath()});
  if (!m_process.waitForStarted(kStartTimeoutMs)) {
    return false;
  }
  const QDeadlineTimer deadline(kStartTimeoutMs);
  while (!m_process.canReadLine()) {
    if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime()))) {
      stop();
      return false;
    }
  }
  const QByteArray line = m_process.readLine().trimmed();
  const QByteArray prefix = "pty: ";
  if (!line.startsWith(prefix)) {
    stop();
    return false;
  }
  m_ptyPath = QString::fromUtf8(line.mid(prefix.size()));
  if (!waitForPortLockFree(m_ptyPath, deadline)) {
    stop();
    return false;
  }
  return true;
}

void SimulatorProcess::stop() {
  if (m_process.state() == QProcess::NotRunning) {
    return;
  }
  m_process.closeWriteChannel();
  if (!m_process.waitForFinished(kStopTimeoutMs)) {
    m_process.kill();
    m_process.waitForFinished(kStopTimeoutMs);
  }
}

bool SimulatorProcess::isRunning() {
  if (m_process.state() == QProcess::NotRunning) {
    return false;
  }
  // Takes note of an end the event loop has not yet reported.
  m_process.waitForFinished(0);
  return m_process.state() != QProcess::NotRunning;
}

QByteArray SimulatorProcess::transcriptAfterMark() const {
  QFile file(transcriptPath());
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  QByteArray text = file.readAll().mid(m_mark);
  // The simulator writes each line whole, but a read may still meet the last one half
  // written: leave it for the next read.
  text.truncate(text.lastIndexOf('\n') + 1);
  return text;
}

QList<SimulatorProcess::Chunk> SimulatorProcess::chunks() const {
  QList<Chunk> result;
  const QByteArray text = transcriptAfterMark();
  for (const QByteArray& line : text.split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3 || (parts[1] != "RX" && parts[1] != "TX")) {
      continue;  // the simulator's own event lines, and the empty tail
    }
    result.append(Chunk{parts[0].toLongLong(), parts[1] == "RX", QByteArray::fromHex(parts[2])});
  }
  return result;
}

QList<SimulatorProcess::Event> SimulatorProcess::events() const {
  QList<Event> result;
  const QByteArray text = transcriptAfterMark();
  for (const QByteArray& line : text.split('\n')) {
    const qsizetype time = line.indexOf(' ');
    if (time < 0 || line.mid(time + 1, 3) != "EV ") {
      continue;
    }
    result.append(Event{line.left(time).toLongLong(), line.mid(time + 4)});
  }
  return result;
}

QByteArray SimulatorProcess::received() const {
  QByteArray bytes;
  for (const Chunk& chunk : chunks()) {
    if (chunk.received) {
      bytes += chunk.bytes;
    }
  }
  return bytes;
}

QByteArray SimulatorProcess::sent() const {
  QByteArray bytes;
  for (const Chunk& chunk : chunks()) {
    if (!chunk.received) {
      bytes += chunk.bytes;
    }
  }
  return bytes;
}

void SimulatorProcess::clearTranscript() {
  QFile file(transcriptPath());
  if (!file.open(QIODevice::ReadOnly)) {
    return;
  }
  const QByteArray text = file.readAll();
  m_mark = text.lastIndexOf('\n') + 1;
}

bool SimulatorProcess::waitForReceived(qsizetype count, int timeoutMs) const {
  return waitForBytes(true, count, timeoutMs);
}

bool SimulatorProcess::waitForSent(qsizetype count, int timeoutMs) const {
  return waitForBytes(false, count, timeoutMs);
}

bool SimulatorProcess::waitForBytes(bool received, qsizetype count, int timeoutMs) const {
  const QDeadlineTimer deadline(timeoutMs);
  while ((received ? this->received() : sent()).size() < count) {
    if (deadline.hasExpired()) {
      return false;
    }
    QThread::msleep(kTranscriptPollMs);
  }
  return true;
}
