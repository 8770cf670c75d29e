#include "link/CommandWrite.h"

#include "core/Globals.h"
#include "platform/SerialLink.h"

namespace {

constexpr qsizetype kQuotedCommandLength = 40;

}  // namespace

bool writeCommand(platform::SerialLink& port, const QByteArray& command) {
  return port.write(command) >= 0;
}

QString noPortOpenLine(const QString& what) {
  return QStringLiteral("%1 not sent: no serial port is open.").arg(what);
}

void sayNoPortOpen(const QString& what) {
  Globals.SetStatusText(noPortOpenLine(what), false);
}

bool writeCommandOrSay(platform::SerialLink& port, const QByteArray& command,
                       const QString& what) {
  if (writeCommand(port, command) || command.isEmpty()) {
    return true;
  }
  sayNoPortOpen(what);
  return false;
}

QString quotedCommand(const QString& command) {
  if (command.size() <= kQuotedCommandLength) {
    return u'"' + command + u'"';
  }
  // A character made of two halves is not cut in two.
  qsizetype length = kQuotedCommandLength;
  if (command.at(length - 1).isHighSurrogate()) {
    --length;
  }
  return u'"' + command.left(length) + QStringLiteral("...\"");
}
