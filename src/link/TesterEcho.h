#pragma once

#include <QColor>
#include <QString>

namespace platform {
class TextArea;
}

// The sending side of the Command Tester: what a typed command or a macro sends, and
// how the terminal shows what was sent.

// Sent commands show in olive, the replies in black.
inline const QColor kEchoColour(128, 128, 0);

// ";", Return ("\r") and Enter ("\x03") send what the entry field holds.
bool isSendingKey(const QString& key);

// What goes to the port for the field's text sent with a sending key: the two joined,
// without white space at either end. ";" stays ("V ;" sends "V ;"); Return is white
// space and is dropped ("V" sends "V"). Enter (character 3) is dropped like Return: the
// generator has no use for a control character after a command.
QString typedCommandToSend(const QString& fieldText, const QString& key);

// What the terminal shows for it: a line end, the field's text as it was, then the
// key: ";" as itself, Return and Enter as a line end, so the reply starts a fresh line.
QString typedCommandEcho(const QString& fieldText, const QString& key);

// What the activity log names a command that did not go out: the typed command,
// "Command \"V;\"", and a macro by its caption and its text,
// "Macro \"Status\" (\"I;m,00;\")". A long text is cut as quotedCommand cuts it.
QString typedCommandPurpose(const QString& command);
QString macroPurpose(const QString& caption, const QString& macroText);

// The echoes go at the end of the terminal, in olive, and the terminal scrolls to its
// end. The insertion point is put at the end first: the user may have clicked into the
// terminal, and an echo must never replace what is selected there.

// A typed command: the whole echo is coloured.
void echoTypedCommandInTerminal(platform::TextArea& terminal, const QString& fieldText,
                                const QString& key);
// A macro: a line end, then its text, of which only the text is coloured.
void echoMacroInTerminal(platform::TextArea& terminal, const QString& macroText);
