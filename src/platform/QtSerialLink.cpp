#include "platform/QtSerialLink.h"

#include "platform/Clock.h"
#include "platform/Services.h"

#include <QFile>

#include <algorithm>
#include <utility>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A byte on the wire: a start bit, eight data bits and a stop bit.
constexpr qint64 kBitsPerByte = 10;
// Beyond the wire's own time, for the system to hand the bytes over.
constexpr qint64 kCloseWaitSlackMs = 50;
constexpr qint64 kCloseWaitLimitMs = 1000;

}  // namespace

int closeWaitMs(qint64 bytes, int bitsPerSecond) {
  if (bitsPerSecond <= 0) {
    return static_cast<int>(kCloseWaitLimitMs);
  }
  // Capped before it is multiplied, so that no count of bytes overflows.
  const qint64 wireMs =
      std::min(bytes, kCloseWaitLimitMs * bitsPerSecond) * kBitsPerByte * 1000 / bitsPerSecond;
  return static_cast<int>(std::min(wireMs + kCloseWaitSlackMs, kCloseWaitLimitMs));
}

QtSerialLink::QtSerialLink(QObject* parent) : SerialLink(parent) {
  m_port.setBaudRate(kDefaultBaudRate);
  m_port.setDataBits(QSerialPort::Data8);
  m_port.setParity(QSerialPort::NoParity);
  m_port.setStopBits(QSerialPort::OneStop);
  m_port.setFlowControl(QSerialPort::NoFlowControl);
  m_port.setReadBufferSize(kReadBufferBytes);
  connect(&m_port, &QSerialPort::readyRead, this, [this] { announceData(); });
  connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialLink::onError);
}

void QtSerialLink::onError(QSerialPort::SerialPortError error) {
  // A vanished device fails every read and write at once from now on; an open port
  // would have Qt retry them in a tight loop. Closing it leaves the program idle until
  // the user chooses the port again.
  if (!m_port.isOpen() || error == QSerialPort::NoError || error == QSerialPort::TimeoutError) {
    return;
  }
  // The reason is taken from the device as it is now, never from Qt's error text: a read
  // of a device that has hung up finds nothing and leaves no system error behind, so that
  // text is whatever an earlier, unrelated call left.
  const short events = pendingDeviceEvents(POLLIN);
  if ((events & POLLHUP) != 0) {
    lose(hangUpReason());
  } else if (error == QSerialPort::ResourceError || (events & (POLLERR | POLLNVAL)) != 0) {
    lose({});
  }
}

void QtSerialLink::lose(const QString& reason) {
  m_port.close();
  if (m_writing) {
    // Closing dropped the write's bytes with the port's queue: none of them went out.
    m_lostInWrite = reason.isEmpty() ? deviceGoneReason() : reason;
  }
  Q_EMIT lost(reason);
}

short QtSerialLink::pendingDeviceEvents(short wanted) const {
  pollfd device{static_cast<int>(m_port.handle()), wanted, 0};
  return ::poll(&device, 1, 0) == 1 ? device.revents : short(0);
}

QString hangUpReason() {
  return QStringLiteral("it hung up: unplugged or switched off");
}

QString deviceGoneReason() {
  return QStringLiteral("the device is gone");
}

PortDevice portDevice(const QString& devicePath) {
  struct stat item {};
  if (::stat(QFile::encodeName(devicePath).constData(), &item) != 0) {
    return PortDevice::Missing;
  }
  if (!S_ISCHR(item.st_mode)) {
    return PortDevice::NotADevice;
  }
  return ::access(QFile::encodeName(devicePath).constData(), R_OK | W_OK) == 0
             ? PortDevice::Usable
             : PortDevice::NotPermitted;
}

QString openFailureReason(QSerialPort::SerialPortError error, PortDevice device) {
  if (device == PortDevice::Missing || error == QSerialPort::DeviceNotFoundError) {
    return QStringLiteral("no such device: the adapter may have been unplugged");
  }
  // Qt finds out only when it sets the port up that the device takes no serial settings.
  if (device == PortDevice::NotADevice || error == QSerialPort::UnsupportedOperationError) {
    return QStringLiteral("it is not a serial port");
  }
  switch (error) {
    case QSerialPort::PermissionError:
      // Qt says "permission" both for a device the user may not use and for one that
      // another program holds, by its lock file or by its exclusive open.
      return device == PortDevice::NotPermitted
                 ? QStringLiteral(
                       "permission denied: the user must be in the \"dialout\" group")
                 : QStringLiteral("the port is busy: another program holds it");
    case QSerialPort::ResourceError:
      return QStringLiteral("the device reported a fault");
    default:
      return QStringLiteral("the system refused it for a reason the program does not know");
  }
}

void QtSerialLink::setPortName(const QString& name) {
  m_name = name;
  m_port.setPortName(name);
}

QString QtSerialLink::portName() const {
  // As set: Qt's own name leaves "/dev/" out, and the log names a port as the user chose it.
  return m_name;
}

bool QtSerialLink::open() {
  close();
  if (!m_port.open(QIODevice::ReadWrite)) {
    const QString device = m_port.portName().startsWith(u'/')
                               ? m_port.portName()
                               : QStringLiteral("/dev/") + m_port.portName();
    m_openFailure = openFailureReason(m_port.error(), portDevice(device));
    return false;
  }
  m_openFailure.clear();
  portOpened();
  // A pseudo-terminal has no request-to-send line; that is not a failure to open.
  m_port.setRequestToSend(m_requestToSend);
  m_port.clearError();
  return true;
}

void QtSerialLink::close() {
  if (!m_port.isOpen()) {
    return;
  }
  // Closing drops what is still in the program's buffer without a word, whereas the
  // system's queue drains by itself.
  const qint64 unsent = waitForWritesToLeave();
  if (!m_port.isOpen()) {
    return;  // lost meanwhile, and told so
  }
  m_port.close();
  if (unsent > 0) {
    Q_EMIT closedWithBytesUnsent(unsent);
  }
}

qint64 QtSerialLink::waitForWritesToLeave() {
  if (m_port.bytesToWrite() == 0) {
    return 0;
  }
  // The waits would hand what arrives to the receive road inside the close; it goes with
  // the port.
  const ExclusiveRead closing(*this);
  Clock& time = clock();
  const qint64 waitMicros =
      qint64(closeWaitMs(m_port.bytesToWrite() + systemQueuedBytes(), m_port.baudRate())) * 1000;
  const qint64 start = time.microseconds();
  while (m_port.isOpen() && m_port.bytesToWrite() > 0 &&
         time.microseconds() - start < waitMicros) {
    // A device that takes nothing more now ends a slice with a time-out; any other
    // failure is no reason to wait on.
    if (!m_port.waitForBytesWritten(time.pollWaitMs(kPollSliceMs)) &&
        m_port.error() != QSerialPort::TimeoutError) {
      break;
    }
  }
  return m_port.isOpen() ? m_port.bytesToWrite() : 0;
}

qint64 QtSerialLink::systemQueuedBytes() const {
  int queued = 0;
  return ::ioctl(static_cast<int>(m_port.handle()), TIOCOUTQ, &queued) == 0 ? queued : 0;
}

bool QtSerialLink::isOpen() const {
  return m_port.isOpen();
}

QString QtSerialLink::errorText() const { return m_openFailure; }

void QtSerialLink::setBaudRate(int bitsPerSecond) {
  m_port.setBaudRate(bitsPerSecond);
}

int QtSerialLink::baudRate() const {
  return m_port.baudRate();
}

void QtSerialLink::reset() {
  // QSerialPort applies a new speed to an open port at once; nothing more to do.
}

void QtSerialLink::setRequestToSend(bool on) {
  m_requestToSend = on;
  if (m_port.isOpen()) {
    m_port.setRequestToSend(on);
    m_port.clearError();
  }
}

qint64 QtSerialLink::writeNow(const QByteArray& bytes) {
  if (!m_port.isOpen()) {
    return -1;
  }
  // The line that a loss writes lets events run, and a handler there may write on a
  // port opened again: each write keeps its own account.
  const bool outerWriting = std::exchange(m_writing, true);
  const QString outerLost = std::exchange(m_lostInWrite, {});
  const qint64 written = m_port.write(bytes);
  // A device that takes nothing now (its output is full) gets the bytes from the event
  // loop once it can: pushing them anyway fails with the same error as a vanished device,
  // and the port would be closed for it. A device that has failed or hung up is pushed,
  // so the failure shows at once.
  if (pendingDeviceEvents(POLLOUT) != 0) {
    m_port.flush();
  }
  m_writing = outerWriting;
  const QString lostIn = std::exchange(m_lostInWrite, outerLost);
  if (!lostIn.isEmpty()) {
    refuseWrite(lostIn);
    return -1;
  }
  return written;
}

bool QtSerialLink::waitUntilSent(int timeoutMs) {
  if (!m_port.isOpen()) {
    return false;
  }
  while (m_port.bytesToWrite() > 0) {
    if (!m_port.waitForBytesWritten(timeoutMs)) {
      return false;
    }
  }
  return true;
}

QByteArray QtSerialLink::readAll() {
  return m_port.isOpen() ? m_port.readAll() : QByteArray();
}

QByteArray QtSerialLink::read(qint64 maxBytes) {
  return m_port.isOpen() ? m_port.read(maxBytes) : QByteArray();
}

bool QtSerialLink::waitForBytes(int timeoutMs) {
  if (!m_port.isOpen()) {
    return false;
  }
  if (m_port.bytesAvailable() > 0) {
    return true;
  }
  // A device that has hung up wakes the wait with a read that fails: onError closes the
  // port there, so the exchange sees it closed at once.
  return m_port.waitForReadyRead(timeoutMs);
}

void QtSerialLink::discardInput() {
  if (m_port.isOpen()) {
    m_port.clear(QSerialPort::Input);
    m_port.readAll();
  }
}

}  // namespace platform
