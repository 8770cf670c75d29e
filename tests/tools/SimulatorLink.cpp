#include "SimulatorLink.h"

#include <QDeadlineTimer>

bool SimulatorLink::connect(const QStringList& flags) {
  if (!sim.start(flags)) {
    return false;
  }
  port.setPortName(sim.ptyPath());
  if (!port.open(QIODevice::ReadWrite)) {
    return false;
  }
  // A pseudo-terminal ignores the speed, but the program sets it, so the tests do too.
  port.setBaudRate(QSerialPort::Baud9600);
  return true;
}

void SimulatorLink::send(const QByteArray& bytes) {
  port.write(bytes);
  port.waitForBytesWritten(kReplyTimeoutMs);
}

QByteArray SimulatorLink::exchange(const QByteArray& request, qsizetype replyLength) {
  send(request);
  QByteArray reply = readAtLeast(replyLength);
  while (port.waitForReadyRead(kSurplusWaitMs)) {
    reply += port.readAll();
  }
  return reply + port.readAll();
}

QByteArray SimulatorLink::readFor(int ms) {
  const QDeadlineTimer deadline(ms);
  QByteArray bytes = port.readAll();
  while (!deadline.hasExpired()) {
    port.waitForReadyRead(int(deadline.remainingTime()));
    bytes += port.readAll();
  }
  return bytes;
}

QByteArray SimulatorLink::readAtLeast(qsizetype count) {
  const QDeadlineTimer deadline(kReplyTimeoutMs);
  QByteArray bytes = port.readAll();
  while (bytes.size() < count && !deadline.hasExpired()) {
    port.waitForReadyRead(int(deadline.remainingTime()));
    bytes += port.readAll();
  }
  return bytes;
}
