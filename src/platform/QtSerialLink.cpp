#include "platform/QtSerialLink.h"

namespace platform {

QtSerialLink::QtSerialLink(QObject* parent) : SerialLink(parent) {
  m_port.setBaudRate(kDefaultBaudRate);
  m_port.setDataBits(QSerialPort::Data8);
  m_port.setParity(QSerialPort::NoParity);
  m_port.setStopBits(QSerialPort::OneStop);
  m_port.setFlowControl(QSerialPort::NoFlowControl);
  connect(&m_port, &QSerialPort::readyRead, this, [this] { announceData(); });
}

void QtSerialLink::setPortName(const QString& name) {
  m_port.setPortName(name);
}

QString QtSerialLink::portName() const {
  return m_port.portName();
}

bool QtSerialLink::open() {
  if (m_port.isOpen()) {
    m_port.close();
  }
  if (!m_port.open(QIODevice::ReadWrite)) {
    return false;
  }
  // A pseudo-terminal has no request-to-send line; that is not a failure to open.
  m_port.setRequestToSend(m_requestToSend);
  m_port.clearError();
  return true;
}

void QtSerialLink::close() {
  if (m_port.isOpen()) {
    m_port.close();
  }
}

bool QtSerialLink::isOpen() const {
  return m_port.isOpen();
}

QString QtSerialLink::errorText() const {
  return m_port.errorString();
}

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

qint64 QtSerialLink::write(const QByteArray& bytes) {
  if (!m_port.isOpen()) {
    return -1;
  }
  const qint64 written = m_port.write(bytes);
  m_port.flush();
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
  return m_port.waitForReadyRead(timeoutMs);
}

void QtSerialLink::discardInput() {
  if (m_port.isOpen()) {
    m_port.clear(QSerialPort::Input);
    m_port.readAll();
  }
}

}  // namespace platform
