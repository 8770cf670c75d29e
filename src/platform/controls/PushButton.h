#pragma once

#include <QPushButton>

namespace platform {

// A push button whose Action is raised by a click and by `push()` from code alike.
class PushButton : public QPushButton {
  Q_OBJECT

 public:
  explicit PushButton(QWidget* parent = nullptr);
  // Presses the button from code: raises its Action as a click would.
  void push();

 Q_SIGNALS:
  void action();
};

}  // namespace platform
