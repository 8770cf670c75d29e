#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

class Clock;

// The program's one serial port, as the device link, the receive road and the boot
// loader use it. The framing is fixed (8 data bits, no parity, 1 stop bit, no flow
// control); only the speed changes. Bytes are counted and read as bytes, never as text.
class SerialLink : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDefaultBaudRate = 9600;

  using QObject::QObject;
  ~SerialLink() override = default;

  virtual void setPortName(const QString& name) = 0;
  virtual QString portName() const = 0;
  virtual bool open() = 0;
  // Bytes written and still waiting in the program (the device's queue in the system was
  // full) get a short time to go out first, bounded by what they need at the port's speed
  // and by a second; closedWithBytesUnsent tells of those that did not. The system's own
  // queue goes out after the close.
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // Why the last open failed, in the program's own words; empty after one that worked.
  virtual QString errorText() const = 0;

  virtual void setBaudRate(int bitsPerSecond) = 0;
  virtual int baudRate() const = 0;
  // Makes a newly set speed take effect.
  virtual void reset() = 0;
  // Request-to-send; a line the port cannot set (a pseudo-terminal) is not an error.
  virtual void setRequestToSend(bool on) = 0;

  // Queues the bytes and pushes out what the port takes at once; the order of writes
  // is the order on the wire. While a blocking exchange holds the port, a write from a
  // handler that runs during the exchange's waits is held back and goes out, in order,
  // when the exchange ends: the exchange's bytes are never interleaved with others. A
  // held write that cannot go out then is told by heldWriteNotSent, with `what`: the
  // name its caller gives it in the user's words, empty when it has none. It is meant for
  // the port open when it was made: once that has closed, it does not go out on a port
  // opened meanwhile.
  // Returns the number of bytes taken, or -1 when nothing was: the port is not open, or
  // it refused them (writeErrorText says why).
  qint64 write(const QByteArray& bytes, const QString& what = {});
  // Why the open port refused the last write, in the user's words; empty after a write
  // that was taken or that found no port open.
  QString writeErrorText() const { return m_writeError; }
  // Blocks until everything written has left, or the time is up.
  virtual bool waitUntilSent(int timeoutMs) = 0;
  // Everything that has arrived, without waiting.
  virtual QByteArray readAll() = 0;
  // At most maxBytes of what has arrived, without waiting.
  virtual QByteArray read(qint64 maxBytes) = 0;
  // Blocks up to timeoutMs until bytes are waiting; true when some are.
  virtual bool waitForBytes(int timeoutMs) = 0;
  // Drops everything received and not yet read.
  virtual void discardInput() = 0;

  // While a blocking exchange reads the port itself, the data-available event must not
  // hand the same bytes to the receive road (waiting for bytes raises it at once).
  bool hasExclusiveReader() const { return m_exclusiveDepth > 0; }

 Q_SIGNALS:
  // New bytes have arrived and no blocking exchange is reading the port.
  void dataAvailable();
  // The device has gone (unplugged, or its driver failed): the port has been closed.
  // Raised once per loss. `reason` says why in the user's words; empty when the system
  // gave no reason.
  void lost(const QString& reason);
  // A write held during a blocking exchange did not go out when the exchange ended,
  // after its caller had been told that it was taken. `refusal` is why the open port
  // refused it (as writeErrorText); empty when the port had closed meanwhile, also when
  // one has been opened again since. Once one held write has not gone out, the ones held
  // after it are told with the same reason and never tried.
  void heldWriteNotSent(const QByteArray& bytes, const QString& what, const QString& refusal);
  // The program closed the port (another port was chosen, or the program is quitting)
  // while `count` bytes written to it had not gone out in the time the close gives them:
  // they were dropped. Not raised for a port that was lost: lost says so.
  void closedWithBytesUnsent(qint64 count);

 protected:
  // Puts the bytes on the wire now; -1 when the port is not open, or when it refuses
  // them, after telling refuseWrite why.
  virtual qint64 writeNow(const QByteArray& bytes) = 0;
  void refuseWrite(const QString& reason) { m_writeError = reason; }
  // Told by each open that works: the writes held until then were meant for the port as
  // it was before.
  void portOpened() { ++m_openings; }

  void announceData() {
    if (!hasExclusiveReader()) {
      Q_EMIT dataAvailable();
    }
  }

 private:
  friend class ExclusiveRead;
  void beginExclusive();
  void endExclusive();
  // writeNow, with writeErrorText telling of this write alone.
  qint64 writeNowTold(const QByteArray& bytes);

  struct HeldWrite {
    QByteArray bytes;
    QString what;
    quint64 opening;  // the open it was made on
  };

  int m_exclusiveDepth = 0;
  // The event-run depth of the handler that began the outermost exchange: writes made
  // deeper come from handlers that run during its waits.
  int m_exchangeRunDepth = 0;
  QList<HeldWrite> m_heldWrites;
  quint64 m_openings = 0;
  QString m_writeError;
};

// Marks a blocking exchange for its whole scope, so the receive road stays out of it.
class ExclusiveRead {
 public:
  explicit ExclusiveRead(SerialLink& link) : m_link(link) { m_link.beginExclusive(); }
  ~ExclusiveRead() { m_link.endExclusive(); }
  ExclusiveRead(const ExclusiveRead&) = delete;
  ExclusiveRead& operator=(const ExclusiveRead&) = delete;

 private:
  SerialLink& m_link;
};

// The blocking read of a request-and-reply exchange: poll slice after slice until
// `complete` accepts what has come, or until the first slice that ends more than
// timeoutTicks after startTicks (the tick count taken when the request was written),
// or until the port is found closed. At least one slice always runs. Returns everything
// read.
QByteArray pollUntil(SerialLink& link, Clock& clock, qint64 startTicks, qint64 timeoutTicks,
                     const std::function<bool(const QByteArray& reply)>& complete);

// One step of a blocking exchange: wait a poll slice (5 ms) for bytes, take all that came.
QByteArray pollBytes(SerialLink& link, Clock& clock);
// The same, but takes at most one byte: the boot loader answers one character at a time.
QByteArray pollOneByte(SerialLink& link, Clock& clock);

// Runs the event loop for `ms` of the clock in short slices and ends early once the port
// is closed: a long pause in which the windows paint and a Quit is heard, with nothing
// left to wait for once the device has gone or the program is quitting.
void runEventLoopWhileOpen(SerialLink& link, Clock& clock, int ms);

constexpr int kPollSliceMs = 5;

// The system's serial ports, in the system's order. Pseudo-terminals are not listed by
// the system, so tests put their own list in.
class PortLister {
 public:
  virtual ~PortLister() = default;
  // The device paths of the ports ("/dev/ttyUSB0"), which also open them.
  virtual QStringList portNames() const = 0;
};

class SystemPortLister : public PortLister {
 public:
  QStringList portNames() const override;
};

}  // namespace platform
