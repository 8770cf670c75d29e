/*
 * Builds a fresh popup menu from the items, separators included, and shows it at the given screen
 * point until the user chooses or dismisses it. It returns the chosen item's text, or an empty
 * string when nothing is chosen.
 */
#include "platform/ContextMenu.h"

#include <QAction>
#include <QMenu>

namespace platform {

QString SystemContextMenuChooser::choose(const QList<ContextMenuItem>& items,
                                         const QPoint& globalPosition) {
  QMenu menu;
  for (const ContextMenuItem& item : items) {
    if (item.isSeparator()) {
      menu.addSeparator();
      continue;
    }
    menu.addAction(item.text)->setEnabled(item.enabled);
  }
  const QAction* chosen = menu.exec(globalPosition);
  return chosen != nullptr ? chosen->text() : QString();
}

}  // namespace platform
