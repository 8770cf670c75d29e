#pragma once

#include "platform/SerialLink.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <functional>
#include <utility>

// A scripted serial port. Each write is recorded; a responder may queue the answer that
// the next reads take. `arrive` delivers bytes as if they came over the wire.
class FakeSerialLink : public platform::SerialLink {
 public:
  // Called with every write; returns the bytes the device answers (may be empty).
  using Responder = std::function<QByteArray(const QByteArray& written)>;

  void setPortName(const QString& name) override { m_name = name; }
  QString portName() const override { return m_name; }
  bool open() override {
    ++openCount;
    m_open = opens;
    if (m_open) {
      portOpened();
    }
    return m_open;
  }
  // Drops what is set in bytesLeftAtClose, as a port whose device takes nothing more does.
  void close() override {
    const bool wasOpen = std::exchange(m_open, false);
    if (wasOpen && bytesLeftAtClose > 0) {
      Q_EMIT closedWithBytesUnsent(std::exchange(bytesLeftAtClose, 0));
    }
  }
  bool isOpen() const override { return m_open; }
  QString errorText() const override { return QStringLiteral("fake error"); }
  void setBaudRate(int bitsPerSecond) override { m_baud = bitsPerSecond; }
  int baudRate() const override { return m_baud; }
  void reset() override { ++resetCount; }
  void setRequestToSend(bool on) override { requestToSend = on; }

  bool waitUntilSent(int) override { return true; }
  QByteArray readAll() override { return take(m_input.size()); }
  QByteArray read(qint64 maxBytes) override { return take(maxBytes); }
  bool waitForBytes(int) override { return !m_input.isEmpty(); }
  void discardInput() override {
    ++discardCount;
    m_input.clear();
  }

  // Bytes that arrive from the device now, with the data-available event.
  void arrive(const QByteArray& bytes) {
    m_input += bytes;
    announceData();
  }
  // Bytes waiting to be read.
  const QByteArray& pending() const { return m_input; }
  QByteArray written() const { return writes.join(); }

  Responder responder;
  QByteArrayList writes;
  // When set, the open port refuses every write with this reason, as a failing device does.
  QString refuseWritesWith;
  bool opens = true;
  qint64 bytesLeftAtClose = 0;
  bool requestToSend = true;
  int openCount = 0;
  int resetCount = 0;
  int discardCount = 0;

 protected:
  // A closed port takes nothing, as the system's does.
  qint64 writeNow(const QByteArray& bytes) override {
    if (!m_open) {
      return -1;
    }
    if (!refuseWritesWith.isEmpty()) {
      refuseWrite(refuseWritesWith);
      return -1;
    }
    writes.append(bytes);
    if (responder) {
      m_input += responder(bytes);
    }
    return bytes.size();
  }

 private:
  QByteArray take(qint64 count) {
    const QByteArray part = m_input.left(count);
    m_input.remove(0, part.size());
    return part;
  }

  QString m_name;
  bool m_open = true;
  int m_baud = kDefaultBaudRate;
  QByteArray m_input;
};
