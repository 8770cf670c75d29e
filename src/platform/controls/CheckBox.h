#pragma once

#include <QCheckBox>

namespace platform {

// A check box whose Action is raised whenever its value is set: by a click, and by
// `setValue` from code even when the value does not change. `setValueQuietly` changes
// the value without raising it, for code that only shows a state it was told.
class CheckBox : public QCheckBox {
  Q_OBJECT

 public:
  explicit CheckBox(QWidget* parent = nullptr);

  bool value() const { return isChecked(); }
  void setValue(bool checked);
  void setValueQuietly(bool checked);

 Q_SIGNALS:
  void action();
};

}  // namespace platform
