// The editing keys and context menus of the activity log and the command terminal, and
// the main window's own keys.
#include "mainwindow/Window1.h"

void Window1::StatusField_TextChange() {}

void Window1::StatusField_Open() {}

bool Window1::StatusField_KeyDown(const QString& /*key*/) {
  return false;
}

bool Window1::StatusField_MouseDown(const QPoint& /*position*/, bool /*contextualClick*/) {
  return false;
}

bool Window1::TesterTermField_KeyDown(const QString& /*key*/) {
  return false;
}

bool Window1::TesterTermField_MouseDown(const QPoint& /*position*/, bool /*contextualClick*/) {
  return false;
}

bool Window1::Event_KeyDown(const QString& /*key*/) {
  return false;
}
