#pragma once

#include "platform/SerialLink.h"

#include <QByteArray>
#include <QSerialPort>
#include <QString>

namespace platform {

// The serial link over a real QSerialPort.
class QtSerialLink : public SerialLink {
  Q_OBJECT

 public:
  explicit QtSerialLink(QObject* parent = nullptr);

  void setPortName(const QString& name) override;
  QString portName() const override;
  bool open() override;
  void close() override;
  bool isOpen() const override;
  QString errorText() const override;

  void setBaudRate(int bitsPerSecond) override;
  int baudRate() const override;
  void reset() override;
  void setRequestToSend(bool on) override;

  bool waitUntilSent(int timeoutMs) override;
  QByteArray readAll() override;
  QByteArray read(qint64 maxBytes) override;
  bool waitForBytes(int timeoutMs) override;
  void discardInput() override;

  // Bytes kept in the program for a reader that does not read; the rest waits in the
  // system, which drops what it cannot hold.
  static constexpr qint64 kReadBufferBytes = 64 * 1024;

 protected:
  qint64 writeNow(const QByteArray& bytes) override;

 private:
  void onError(QSerialPort::SerialPortError error);
  // Closes the port of a device that has gone and says so, once; `reason` may be empty.
  void lose(const QString& reason);
  // What the system reports of the device now, as poll() gives it for the `wanted`
  // events (POLLIN, POLLOUT): POLLHUP when it has hung up (unplugged, or the other end
  // of a pseudo-terminal closed), POLLERR or POLLNVAL when it fails; 0 when nothing is
  // pending.
  short pendingDeviceEvents(short wanted) const;
  // Lets bytes still waiting in the program go out for a bounded time (see closeWaitMs);
  // how many did not. None when the port was lost meanwhile.
  qint64 waitForWritesToLeave();
  // The bytes waiting in the system's output queue of the device, ahead of the program's.
  qint64 systemQueuedBytes() const;

  QSerialPort m_port;
  QString m_name;
  bool m_requestToSend = false;
  QString m_openFailure;
  // While a write pushes its bytes out, and why the port was lost meanwhile, if it was.
  bool m_writing = false;
  QString m_lostInWrite;
};

// How long closing a port waits for `bytes` still to go out at `bitsPerSecond` (8 data
// bits, no parity, 1 stop bit): the time the wire needs for them and a little more, never
// more than a second. The user has chosen another port, or is quitting, and the window
// stands still meanwhile.
int closeWaitMs(qint64 bytes, int bitsPerSecond);

// Why the port was lost when its device hung up, in the user's words.
QString hangUpReason();
// Why a write was refused by a device that failed without a reason from the system.
QString deviceGoneReason();

// What the file of a port's device is, as far as an open that failed can be explained
// by it.
enum class PortDevice {
  Usable,        // a device the user may read and write
  NotPermitted,  // a device the user may not read or write
  Missing,       // nothing of that name
  NotADevice,    // a file, a folder or another item that is no device
};
PortDevice portDevice(const QString& devicePath);

// Why a port could not be opened, in the program's words, with what to do where the
// words alone do not say it; never the system's text. Every error an open can end with
// has its reason.
QString openFailureReason(QSerialPort::SerialPortError error, PortDevice device);

}  // namespace platform
