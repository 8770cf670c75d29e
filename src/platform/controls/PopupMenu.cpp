/*
 * Turns QComboBox's index changes into Change, using m_quiet to hold back changes made by row
 * edits and by setListIndex itself.
 */
#include "platform/controls/PopupMenu.h"

namespace platform {

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_quiet) {
      Q_EMIT change();
    }
  });
}

void PopupMenu::setListIndex(int index) {
  m_quiet = true;
  // An index past the rows chooses none: with 3 rows, 5 gives -1.
  setCurrentIndex(index >= 0 && index < count() ? index : -1);
  m_quiet = false;
  // Raised here rather than from the index signal, so it comes once, even when the index did not
  // move.
  Q_EMIT change();
}

void PopupMenu::addRow(const QString& text) {
  m_quiet = true;
  const int chosen = currentIndex();
  addItem(text);
  // Adding to an empty combo box chooses its first row; putting back the earlier index, -1 when
  // empty, leaves no row chosen.
  setCurrentIndex(chosen);
  m_quiet = false;
}

void PopupMenu::removeAllRows() {
  m_quiet = true;
  clear();
  m_quiet = false;
}

}  // namespace platform
