#pragma once

#include "mainwindow/Window1.h"
#include "platform/SerialLink.h"
#include "support/FakeSerialLink.h"
#include "support/FreshGlobals.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>
#include <ostream>
#include <utility>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

// Rectangles in failure messages as left, top, width and height.
inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << '(' << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height()
       << ')';
}

// Owns a test's window unless closing it has already handed it to deleteLater.
template <typename Window>
class WindowHolder {
 public:
  WindowHolder() : m_window(new Window) {}
  ~WindowHolder() { delete m_window.data(); }
  WindowHolder(const WindowHolder&) = delete;
  WindowHolder& operator=(const WindowHolder&) = delete;

  Window* operator->() const { return m_window.data(); }
  Window& operator*() const { return *m_window; }
  Window* get() const { return m_window.data(); }

 private:
  QPointer<Window> m_window;
};

// Puts a scripted port in place of the window's serial port. The window owns it; the
// test keeps the pointer to script it and read what was written.
inline FakeSerialLink* useFakeSerial1(Window1& window) {
  auto fake = std::make_unique<FakeSerialLink>();
  FakeSerialLink* link = fake.get();
  window.setSerial1ForTesting(std::move(fake));
  return link;
}
