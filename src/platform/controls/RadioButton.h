#pragma once

#include <QRadioButton>

namespace platform {

// A radio button whose Action is raised when it becomes selected: by a click, and by
// `setValue(true)` from code even when it was already selected. Deselecting raises
// nothing. The buttons of one parent form one group: selecting one deselects the rest.
class RadioButton : public QRadioButton {
  Q_OBJECT

 public:
  explicit RadioButton(QWidget* parent = nullptr);

  bool value() const { return isChecked(); }
  void setValue(bool selected);
  void setValueQuietly(bool selected);

 Q_SIGNALS:
  void action();
};

}  // namespace platform
