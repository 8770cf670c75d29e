// The Command Tester tab and the command macros.
#include "mainwindow/Window1.h"

#include "link/CommandWrite.h"
#include "link/TerminalText.h"
#include "link/TesterEcho.h"
#include "platform/SerialLink.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"

bool Window1::TesterField_KeyDown(const QString& key) {
  if (!isSendingKey(key)) {
    return false;
  }
  const QString typed = TesterField()->value();
  // Received text still waiting for the terminal came before this command.
  terminalFeed().flush();
  echoTypedCommandInTerminal(*TesterTermField(), typed, key);
  const QString command = typedCommandToSend(typed, key);
  writeCommandOrSay(Serial1(), command.toUtf8(), typedCommandPurpose(command));
  TesterField()->setValue(QString());
  return true;
}

void Window1::CommandMacroButton_Action(qint64 index) {
  ProcessCommandMacro(index);
}

void Window1::ProcessCommandMacro(qint64 index) {
  // Sent exactly as stored: a macro may hold several commands, each with its own ";".
  const QString macro = mCommandMacroCommandText.value(index);
  terminalFeed().flush();
  echoMacroInTerminal(*TesterTermField(), macro);
  writeCommandOrSay(Serial1(), macro.toUtf8(),
                    macroPurpose(mCommandMacroButtonText.value(index), macro));
}

void Window1::ClearButton_Action() {
  // Received text still waiting belongs to what is cleared; later replies start anew.
  terminalFeed().flush();
  TesterTermField()->setText(QString());
}
