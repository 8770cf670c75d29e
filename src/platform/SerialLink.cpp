#include "platform/SerialLink.h"

#include "platform/Clock.h"

#include <QSerialPortInfo>
#include <QThread>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// A pause that runs the event loop looks at the port this often.
constexpr int kOpenCheckSliceMs = 100;

void waitPollSlice(SerialLink& link, Clock& clock) {
  const int wait = clock.pollWaitMs(kPollSliceMs);
  if (link.isOpen()) {
    link.waitForBytes(wait);
  } else if (wait > 0) {
    // A closed port never answers; still take the slice so a time-out is not a busy loop.
    QThread::msleep(static_cast<unsigned long>(wait));
  }
}

}  // namespace

qint64 SerialLink::write(const QByteArray& bytes, const QString& what) {
  if (hasExclusiveReader() && eventRunDepth() > m_exchangeRunDepth) {
    m_writeError.clear();
    // Nothing is held for a port that is not open: it would be dropped when the exchange
    // ends, after the caller had been told that it went out.
    if (!isOpen()) {
      return -1;
    }
    if (!bytes.isEmpty()) {
      m_heldWrites.append({bytes, what, m_openings});
    }
    return bytes.size();
  }
  return writeNowTold(bytes);
}

qint64 SerialLink::writeNowTold(const QByteArray& bytes) {
  m_writeError.clear();
  return writeNow(bytes);
}

void SerialLink::beginExclusive() {
  if (m_exclusiveDepth++ == 0) {
    m_exchangeRunDepth = eventRunDepth();
  }
}

void SerialLink::endExclusive() {
  if (--m_exclusiveDepth > 0) {
    return;
  }
  // The port may have closed, or failed, while the exchange ran: the callers of these
  // writes were told they were taken, so each one that is not is told now. One made before
  // the user chose a port meanwhile, maybe another device, is not tried there. After the
  // first that does not go out, the rest are not tried: they would follow a write that is
  // missing, and a port the user opens again while a report runs the event loop (maybe to
  // another device) would get them after the user's newer writes.
  const QList<HeldWrite> held = std::exchange(m_heldWrites, {});
  qsizetype firstUnsent = 0;
  bool closedMeanwhile = false;
  while (firstUnsent < held.size()) {
    closedMeanwhile = held.at(firstUnsent).opening != m_openings;
    if (closedMeanwhile || writeNowTold(held.at(firstUnsent).bytes) < 0) {
      break;
    }
    ++firstUnsent;
  }
  // The reason stands for the rest as well; a copy, as the reports may write again.
  const QString refusal = closedMeanwhile ? QString() : m_writeError;
  for (qsizetype i = firstUnsent; i < held.size(); ++i) {
    Q_EMIT heldWriteNotSent(held.at(i).bytes, held.at(i).what, refusal);
  }
}

QByteArray pollBytes(SerialLink& link, Clock& clock) {
  waitPollSlice(link, clock);
  return link.readAll();
}

QByteArray pollUntil(SerialLink& link, Clock& clock, qint64 startTicks, qint64 timeoutTicks,
                     const std::function<bool(const QByteArray& reply)>& complete) {
  QByteArray reply;
  // A port that closes meanwhile will bring nothing more.
  do {
    reply += pollBytes(link, clock);
  } while (!complete(reply) && link.isOpen() && clock.ticks() - startTicks <= timeoutTicks);
  return reply;
}

QByteArray pollOneByte(SerialLink& link, Clock& clock) {
  waitPollSlice(link, clock);
  return link.read(1);
}

void runEventLoopWhileOpen(SerialLink& link, Clock& clock, int ms) {
  const qint64 endMicros = clock.microseconds() + qint64(ms) * 1000;
  while (link.isOpen()) {
    const qint64 leftMs = (endMicros - clock.microseconds()) / 1000;
    if (leftMs <= 0) {
      break;
    }
    clock.runEventLoopFor(static_cast<int>(std::min<qint64>(leftMs, kOpenCheckSliceMs)));
  }
}

QStringList SystemPortLister::portNames() const {
  QStringList names;
  const auto ports = QSerialPortInfo::availablePorts();
  for (const QSerialPortInfo& info : ports) {
    names << info.systemLocation();
  }
  return names;
}

}  // namespace platform
