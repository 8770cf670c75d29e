#pragma once

#include "platform/SerialLink.h"

#include <QSerialPort>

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

  qint64 write(const QByteArray& bytes) override;
  bool waitUntilSent(int timeoutMs) override;
  QByteArray readAll() override;
  QByteArray read(qint64 maxBytes) override;
  bool waitForBytes(int timeoutMs) override;
  void discardInput() override;

 private:
  QSerialPort m_port;
  bool m_requestToSend = false;
};

}  // namespace platform
