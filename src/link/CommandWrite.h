#pragma once

#include <QByteArray>
#include <QString>

namespace platform {
class SerialLink;
}

// The commands that the user's clicks and keys write to the generator. A port that is not
// open takes nothing, and one that fails refuses what it is given: the program's own port
// object drops the write without a word, so the user would see a control change and
// believe the generator followed. Each such command says so in one activity-log line
// instead, naming what was not sent and why.

// Writes the command's bytes to the port as one write. `what` names it as the user knows
// it, for the line of a write that is held during a blocking exchange and cannot go out
// when the exchange ends. False when nothing went out: no port is open, or the open port
// refused it (the port's writeErrorText says why).
bool writeCommand(platform::SerialLink& port, const QByteArray& command, const QString& what);

// The activity-log line for something not sent because no port is open, named as the
// user knows it: "Frequency 7.101000 MHz not sent: no serial port is open."
QString noPortOpenLine(const QString& what);

// The line for something the open port refused, with the port's reason:
// "Command \"V;\" not sent: the serial port /dev/ttyUSB0 refused it (it hung up:
// unplugged or switched off)."
QString portRefusedLine(const QString& what, const QString& portName, const QString& reason);

// The line for something held back during a blocking exchange that found the port closed
// when the exchange ended: "Command \"I;\" not sent: the serial port closed before it
// went out."
QString closedBeforeSentLine(const QString& what);

// The line for the write of `what` that `port` has just not taken: refused by the open
// port, or no port open.
QString portNotSentLine(const platform::SerialLink& port, const QString& what);

// The line for a held write that did not go out when its exchange ended (as the port's
// heldWriteNotSent tells it): named by `what`, or by its command when it has no name.
QString heldWriteNotSentLine(const platform::SerialLink& port, const QByteArray& command,
                             const QString& what, const QString& refusal);

// writeCommand, and the line naming `what` when it did not go out. An empty command sends
// nothing on any port, so it loses nothing and says nothing. False when something the
// user asked for did not go out.
bool writeCommandOrSay(platform::SerialLink& port, const QByteArray& command,
                       const QString& what);

// The name of a command that its caller gives no other, and of one typed on the Command
// Tester: "Command \"V;\"".
QString commandName(const QString& command);

// A command as a log line names it: in double quotes, and cut to its first 40 characters
// followed by "..." when it is longer, so that a pasted megabyte is not copied into the
// log: "\"I;m,00;\"".
QString quotedCommand(const QString& command);
