#include "mainwindow/ProgramWindows.h"

#include "mainwindow/MenuBar1.h"
#include "mainwindow/Window1.h"

#include <QWidget>

void joinProgram(QWidget& window) {
  Window1* main = Window1::existing();
  if (main != nullptr && main != &window && window.parentWidget() == nullptr) {
    // setParent drops the window flags unless they are given again.
    window.setParent(main, window.windowFlags());
  }
  window.setAttribute(Qt::WA_QuitOnClose, false);
  MenuBar1::instance().setOn(window);
}
