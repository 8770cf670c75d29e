/*
 * Raises one Action for clicks and code presses.
 */
#include "platform/controls/PushButton.h"

namespace platform {

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
  // Focus never makes this the dialog's default button.
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, &PushButton::action);
}

void PushButton::push() {
  Q_EMIT action();
}

}  // namespace platform
