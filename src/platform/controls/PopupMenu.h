#pragma once

#include <QComboBox>
#include <QString>

namespace platform {

// A pop-up menu whose Change is raised when the user picks another row and whenever
// code sets the list index, even to the row already chosen. Adding and removing rows
// raise nothing and choose no row: a refilled menu never reports a row of its own.
class PopupMenu : public QComboBox {
  Q_OBJECT

 public:
  explicit PopupMenu(QWidget* parent = nullptr);

  // The chosen row, -1 for none.
  int listIndex() const { return currentIndex(); }
  void setListIndex(int index);
  void addRow(const QString& text);
  void removeAllRows();
  // Raises Close: the window calls it as it closes, while the menu still holds its rows.
  void raiseClose() { Q_EMIT closing(); }

 Q_SIGNALS:
  void change();
  void closing();

 private:
  bool m_quiet = false;
};

}  // namespace platform
