#include "link/PortChoice.h"

#include "core/Globals.h"

qint64 rememberedPortIndex(const QStringList& ports, const QString& portName) {
  qint64 found = -1;
  for (qsizetype i = 0; i < ports.size(); ++i) {
    if (sameText(ports.at(i), portName)) {
      found = i;
    }
  }
  return found;
}

bool isModemPort(const QString& portName) {
  const QString modem = QStringLiteral("modem");
  return sameText(portName, modem) || sameText(portName.section(u'/', -1), modem);
}

QString portOpenFailureLine(const QString& portName, const QString& reason) {
  return QStringLiteral("Unable to open serial port ") + portName + QStringLiteral(": ") + reason;
}

QString portLostLine(const QString& portName, const QString& reason) {
  const QString why = reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + u')';
  return QStringLiteral("Serial port ") + portName + QStringLiteral(" closed: the device is gone") +
         why + QStringLiteral(". Choose the port again once it is back.");
}
