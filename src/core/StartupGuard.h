#pragma once

#include <QObject>

class QWidget;

// Keeps the main window safe while it starts, for the life of the guard.
//
// The window starts hidden, and it lets events run now and then (status lines, message
// boxes). A request to quit the application at such a moment must close the window, but
// Qt closes only the visible windows when the application quits: the guard closes the
// hidden window itself.
class StartupGuard : public QObject {
 public:
  explicit StartupGuard(QWidget& window);
  ~StartupGuard() override;
  StartupGuard(const StartupGuard&) = delete;
  StartupGuard& operator=(const StartupGuard&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& m_window;
};
