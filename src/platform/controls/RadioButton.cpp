#include "platform/controls/RadioButton.h"

namespace platform {

RadioButton::RadioButton(QWidget* parent) : QRadioButton(parent) {
  connect(this, &QRadioButton::clicked, this, [this](bool checked) {
    if (checked) {
      Q_EMIT action();
    }
  });
}

void RadioButton::setValue(bool selected) {
  setValueQuietly(selected);
  if (selected) {
    Q_EMIT action();
  }
}

void RadioButton::setValueQuietly(bool selected) {
  if (selected || !isChecked()) {
    setChecked(selected);
    return;
  }
  // Qt refuses to clear the selected button of an exclusive group; lift the group
  // for the moment it takes.
  const bool exclusive = autoExclusive();
  setAutoExclusive(false);
  setChecked(false);
  setAutoExclusive(exclusive);
}

}  // namespace platform
