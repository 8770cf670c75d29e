/*
 * Sends command bytes through a serial link and builds the activity-log lines for a command that
 * did not go out. writeCommandOrSay joins the two: it writes, and on failure logs a line chosen by
 * whether the port reported a refusal text. Long commands are quoted in shortened form for those
 * lines.
 */
#include "link/CommandWrite.h"

#include "core/Globals.h"
#include "platform/SerialLink.h"

namespace {

constexpr qsizetype kQuotedCommandLength = 40;

}  // namespace

bool writeCommand(platform::SerialLink& port, const QByteArray& command, const QString& what) {
  // Only a negative count from the link means failure; a write of zero bytes counts as sent.
  return port.write(command, what) >= 0;
}

QString noPortOpenLine(const QString& what) {
  return QStringLiteral("%1 not sent: no serial port is open.").arg(what);
}

QString portRefusedLine(const QString& what, const QString& portName, const QString& reason) {
  return QStringLiteral("%1 not sent: the serial port %2 refused it (%3).")
      .arg(what, portName, reason);
}

QString closedBeforeSentLine(const QString& what) {
  return QStringLiteral("%1 not sent: the serial port closed before it went out.").arg(what);
}

QString portNotSentLine(const platform::SerialLink& port, const QString& what) {
  const QString refusal = port.writeErrorText();
  // An empty error text is taken to mean that no port is open.
  return refusal.isEmpty() ? noPortOpenLine(what)
                           : portRefusedLine(what, port.portName(), refusal);
}

QString heldWriteNotSentLine(const platform::SerialLink& port, const QByteArray& command,
                             const QString& what, const QString& refusal) {
  // When no description is given, the command's own text names it, quoted and shortened.
  const QString name = what.isEmpty() ? commandName(QString::fromUtf8(command)) : what;
  return refusal.isEmpty() ? closedBeforeSentLine(name)
                           : portRefusedLine(name, port.portName(), refusal);
}

bool writeCommandOrSay(platform::SerialLink& port, const QByteArray& command,
                       const QString& what) {
  // An empty command counts as sent even when the write fails, so no line is logged for it.
  if (writeCommand(port, command, what) || command.isEmpty()) {
    return true;
  }
  Globals.SetStatusText(portNotSentLine(port, what), false);
  return false;
}

QString commandName(const QString& command) {
  return QStringLiteral("Command ") + quotedCommand(command);
}

QString quotedCommand(const QString& command) {
  if (command.size() <= kQuotedCommandLength) {
    return u'"' + command + u'"';
  }
  // A character made of two halves is not cut in two.
  qsizetype length = kQuotedCommandLength;
  // For example, in a 45-character command whose 40th character is a high surrogate, only 39 are
  // kept before the "...".
  if (command.at(length - 1).isHighSurrogate()) {
    --length;
  }
  return u'"' + command.left(length) + QStringLiteral("...\"");
}
