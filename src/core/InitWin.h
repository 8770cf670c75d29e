#pragma once

#include "platform/SingleInstance.h"

#include <QDialog>

class QLabel;

// The splash window that stands on the screen with "Initializing..." while start-up
// prepares the firmware folder, opens the port and asks the generator for its revision.
// It is visible from the moment it is made; `initWin::instance()` returns the open one
// or makes a new one.
class initWin : public platform::SingleInstanceWindow<initWin, QDialog> {
  Q_OBJECT

 public:
  initWin();

  QLabel& StaticText1() { return *m_staticText1; }

 private:
  QLabel* m_staticText1;
};
