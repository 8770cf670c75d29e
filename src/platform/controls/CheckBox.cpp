#include "platform/controls/CheckBox.h"

namespace platform {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
  // `clicked` comes only from the user; code raises the Action itself.
  connect(this, &QCheckBox::clicked, this, &CheckBox::action);
}

void CheckBox::setValue(bool checked) {
  setChecked(checked);
  Q_EMIT action();
}

void CheckBox::setValueQuietly(bool checked) {
  setChecked(checked);
}

}  // namespace platform
