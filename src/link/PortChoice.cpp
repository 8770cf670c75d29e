/*
 * Finds the remembered port in the system's list, spots modem ports, and words the activity-log
 * lines for a port that would not open, was lost, or closed with bytes unsent.
 */
#include "link/PortChoice.h"

#include "core/Globals.h"

qint64 rememberedPortIndex(const QStringList& ports, const QString& portName) {
  qint64 found = -1;
  // The loop does not stop at a match: ["COM1", "com1"] with "COM1" gives 1.
  for (qsizetype i = 0; i < ports.size(); ++i) {
    if (sameText(ports.at(i), portName)) {
      found = i;
    }
  }
  return found;
}

bool isModemPort(const QString& portName) {
  const QString modem = QStringLiteral("modem");
  // section(u'/', -1) keeps the text after the last slash: "/dev/modem" gives "modem".
  return sameText(portName, modem) || sameText(portName.section(u'/', -1), modem);
}

QString portOpenFailureLine(const QString& portName, const QString& reason) {
  return QStringLiteral("Unable to open serial port ") + portName + QStringLiteral(": ") + reason;
}

QString portClosedUnsentLine(const QString& portName, qint64 bytes) {
  // Exactly 1 takes the singular: "1 byte written to...".
  return QStringLiteral("%1 %2 written to the serial port %3 did not go out before it closed.")
      .arg(QString::number(bytes),
           bytes == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"), portName);
}

QString portLostLine(const QString& portName, const QString& reason) {
  const QString why = reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + u')';
  return QStringLiteral("Serial port ") + portName + QStringLiteral(" closed: the device is gone") +
         why + QStringLiteral(". Choose the port again once it is back.");
}
