/*
 * Turns what the Command Tester sends into three things: the text for the port, the echo for the
 * terminal and the name the activity log gives it. Both echo functions go through echoInTerminal,
 * which differs between them only in how many of the echo's last characters it colours.
 */
#include "link/TesterEcho.h"

#include "link/CommandWrite.h"
#include "platform/controls/TextArea.h"

namespace {

const QString kReturnKey = QStringLiteral("\r");
const QString kEnterKey = QString(QChar(3));
const QString kSemicolonKey = QStringLiteral(";");
const QString kLineEnd = QStringLiteral("\n");

// Writes `echo` at the end and colours its last `colouredLength` characters.
void echoInTerminal(platform::TextArea& terminal, const QString& echo, int colouredLength) {
  terminal.setSelection(terminal.textLength());
  terminal.replaceSelection(echo);
  // The coloured range is counted back from the selection start read after the insertion, so it
  // ends where the echo ends.
  const int end = terminal.selectionStart();
  terminal.setRangeColour(end - colouredLength, colouredLength, kEchoColour);
  terminal.setScrollLine(terminal.lineOfPosition(terminal.textLength()));
}

}  // namespace

bool isSendingKey(const QString& key) {
  // Keys are compared as whole strings, so a key of more than one character, such as "\r\n", is
  // never a sending key.
  return key == kSemicolonKey || key == kReturnKey || key == kEnterKey;
}

QString typedCommandToSend(const QString& fieldText, const QString& key) {
  const QString sent = key == kSemicolonKey ? fieldText + key : fieldText;
  return sent.trimmed();
}

QString typedCommandEcho(const QString& fieldText, const QString& key) {
  // For field "V" with Return the echo is "\nV\n", three characters, and all three are coloured;
  // with ";" it is "\nV;".
  return kLineEnd + fieldText + (key == kSemicolonKey ? key : kLineEnd);
}

void echoMacroInTerminal(platform::TextArea& terminal, const QString& macroText) {
  // The leading line end is left out of the count: macro "I;" gives the echo "\nI;", and only its
  // last two characters are coloured.
  echoInTerminal(terminal, kLineEnd + macroText, static_cast<int>(macroText.size()));
}

void echoTypedCommandInTerminal(platform::TextArea& terminal, const QString& fieldText,
                                const QString& key) {
  const QString echo = typedCommandEcho(fieldText, key);
  echoInTerminal(terminal, echo, static_cast<int>(echo.size()));
}

QString typedCommandPurpose(const QString& command) {
  return commandName(command);
}

QString macroPurpose(const QString& caption, const QString& macroText) {
  return QStringLiteral("Macro \"%1\" (%2)").arg(caption, quotedCommand(macroText));
}
