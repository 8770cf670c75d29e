#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {

// What the user hears and sees of modal messages: the system beep and the message box.
// Tests replace it to read the messages instead of blocking on a modal box.
class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void beep() = 0;
  // A modal message box with an OK button; returns when the user has closed it.
  virtual void messageBox(const QString& text) = 0;
};

class SystemNotifier : public Notifier {
 public:
  void beep() override;
  void messageBox(const QString& text) override;
};

// Called on every system message box before it shows, so the program can make it one of
// its own windows (its shortcuts, Quit among them, then work there too). Empty: none.
void setMessageBoxPreparer(std::function<void(QWidget&)> prepare);

}  // namespace platform
