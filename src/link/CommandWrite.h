#pragma once

#include <QByteArray>
#include <QString>

namespace platform {
class SerialLink;
}

// The commands that the user's clicks and keys write to the generator. A port that is not
// open takes nothing: the program's own port object drops the write without a word, so
// the user would see a control change and believe the generator followed. Each such
// command says so in one activity-log line instead, naming what was not sent.

// Writes the command's bytes to the port as one write. False when no port is open: then
// nothing went out.
bool writeCommand(platform::SerialLink& port, const QByteArray& command);

// The activity-log line for something not sent because no port is open, named as the
// user knows it: "Frequency 7.101000 MHz not sent: no serial port is open."
QString noPortOpenLine(const QString& what);

// Writes that line to the activity log.
void sayNoPortOpen(const QString& what);

// writeCommand, and the line naming `what` when no port is open. An empty command sends
// nothing on any port, so it loses nothing and says nothing. False when something the
// user asked for did not go out.
bool writeCommandOrSay(platform::SerialLink& port, const QByteArray& command,
                       const QString& what);

// A command as a log line names it: in double quotes, and cut to its first 40 characters
// followed by "..." when it is longer, so that a pasted megabyte is not copied into the
// log: "\"I;m,00;\"".
QString quotedCommand(const QString& command);
