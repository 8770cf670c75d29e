// The Command Tester tab and the command macros.
#include "mainwindow/Window1.h"

bool Window1::TesterField_KeyDown(const QString& /*key*/) {
  return false;
}

void Window1::CommandMacroButton_Action(qint64 /*index*/) {}

void Window1::ProcessCommandMacro(qint64 /*index*/) {}

void Window1::EditMacrosButton1_Action() {}

void Window1::ClearButton_Action() {}
