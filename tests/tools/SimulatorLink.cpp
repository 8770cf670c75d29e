#include "SimulatorLink.h"

#include <QDeadlineTimer>

bool SimulatorLink::connect(const QStringList& flags) {
  port.close();
  m_answered.reset();
  if (!sim.start(flags)) {
    return false;
  }
  m_answered.emplace(sim);
  m_answered->watch(&port);
  port.setPortName(sim.ptyPath());
  // A pseudo-terminal ignores the speed, but the program sets it, so the tests do too.
  port.setBaudRate(9600);
  return port.open();
}

void SimulatorLink::send(const QByteArray& bytes) {
  port.write(bytes);
  port.waitUntilSent(SimulatorProcess::kWaitLimitMs);
}

QByteArray SimulatorLink::reply() {
  m_answered->waitUntilSimulatorSettled();
  // The pseudo-terminal holds the whole reply by now.
  QByteArray bytes = port.readAll();
  while (port.waitForBytes(0)) {
    bytes += port.readAll();
  }
  return bytes;
}

QByteArray SimulatorLink::readSoon(qsizetype count) {
  const QDeadlineTimer deadline(SimulatorProcess::kWaitLimitMs);
  QByteArray bytes = port.readAll();
  while (bytes.size() < count && !deadline.hasExpired()) {
    port.waitForBytes(int(deadline.remainingTime()));
    bytes += port.readAll();
  }
  return bytes;
}

QByteArray SimulatorLink::exchange(const QByteArray& request) {
  send(request);
  return reply();
}
