#include "core/StartupGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

// Installed on the application, the filter sees the events of every object, the
// application's own among them.
StartupGuard::StartupGuard(QWidget& window) : m_window(window) {
  QCoreApplication::instance()->installEventFilter(this);
}

StartupGuard::~StartupGuard() {
  QCoreApplication::instance()->removeEventFilter(this);
}

bool StartupGuard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
    // The application goes on to close its visible windows and to quit.
    m_window.close();
    return false;
  }
  return false;
}
