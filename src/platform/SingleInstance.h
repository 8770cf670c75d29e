#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QObject>
#include <QPointer>

#include <type_traits>

namespace platform {

// A window class of which at most one window is open at a time. `instance()` returns
// the open window or makes one; the new window counts as existing from the moment it
// is made, so code that runs inside its Open event (and asks for the window again)
// gets the same window. Closing the window ends the instance: the next access makes a
// fresh one from its layout.
//
//   class AboutWindow : public platform::SingleInstanceWindow<AboutWindow, QDialog> {...};
//   AboutWindow::instance().show();
template <typename Derived, typename Base>
class SingleInstanceWindow : public Base {
 public:
  static Derived& instance() {
    if (Derived* open = s_current.data()) {
      return *open;
    }
    auto* window = new Derived();
    s_current = window;
    auto* base = static_cast<SingleInstanceWindow*>(window);
    if constexpr (std::is_base_of_v<QDialog, Base>) {
      // A dialog ended by accept or reject gets no close event of its own.
      QObject::connect(window, &QDialog::finished, window, [base] { base->closed(); });
    }
    base->eventOpen();
    // A window closed inside its own Open event (the user quit while it started) is no
    // longer the instance; the caller still gets the window it made, which lives at
    // least until the event loop runs again.
    return *window;
  }

  // The open window, or nullptr; never makes one.
  static Derived* existing() { return s_current.data(); }

 protected:
  using Base::Base;

  // The window's Open event: runs once, inside the access that made the window.
  virtual void eventOpen() {}
  // The window's Close event: runs once, when the window has closed.
  virtual void eventClose() {}
  // Whether a closed window deletes itself. A window whose closing ends the program
  // keeps its object instead: a long operation that lets events run may be in the
  // middle of one of its handlers when the user quits, and must return to a live object.
  virtual bool deleteWhenClosed() const { return true; }

  void closeEvent(QCloseEvent* event) override {
    Base::closeEvent(event);
    if (event->isAccepted()) {
      closed();
    }
  }

 private:
  void closed() {
    if (m_closed) {
      return;
    }
    m_closed = true;
    eventClose();
    if (s_current.data() == static_cast<Derived*>(this)) {
      s_current = nullptr;
    }
    if (deleteWhenClosed()) {
      this->deleteLater();
    }
  }

  static inline QPointer<Derived> s_current;
  bool m_closed = false;
};

}  // namespace platform
