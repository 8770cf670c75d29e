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
