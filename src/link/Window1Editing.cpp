// The editing keys and context menus of the activity log and the command terminal, and
// the main window's own keys.
#include "mainwindow/Window1.h"

#include "core/Globals.h"
#include "link/TextAreaEditing.h"
#include "platform/controls/TextArea.h"

void Window1::StatusField_TextChange() {
  // New lines, cuts and pastes all leave the insertion point at the end of the log.
  StatusField()->setSelection(StatusField()->textLength());
}

void Window1::StatusField_Open() {
  StatusField()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool Window1::StatusField_KeyDown(const QString& key) {
  return handleEditingKey(*StatusField(), key);
}

bool Window1::StatusField_MouseDown(const QPoint& position, bool contextualClick) {
  return handleEditingMouseDown(*StatusField(), position, contextualClick);
}

bool Window1::TesterTermField_KeyDown(const QString& key) {
  return handleEditingKey(*TesterTermField(), key);
}

bool Window1::TesterTermField_MouseDown(const QPoint& position, bool contextualClick) {
  return handleEditingMouseDown(*TesterTermField(), position, contextualClick);
}

bool Window1::Event_KeyDown(const QString& key) {
  // The copy keys reach the log from anywhere on the Firmware tab; the key always goes
  // on to the rest of the window.
  if (Globals.m_TabPanel == MainTab::Firmware) {
    handleLogCopyKey(*StatusField(), key);
  }
  return false;
}
