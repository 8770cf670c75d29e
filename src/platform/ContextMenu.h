#pragma once

#include <QList>
#include <QPoint>
#include <QString>

namespace platform {

// One row of a context menu; the text "-" makes a separator.
struct ContextMenuItem {
  QString text;
  bool enabled = true;

  bool isSeparator() const { return text == QLatin1String("-"); }
};

// Pops up a context menu and waits for the user's choice. A real menu blocks until the
// user picks or dismisses it, so tests put in a chooser that reads the rows and picks.
class ContextMenuChooser {
 public:
  virtual ~ContextMenuChooser() = default;
  // The text of the chosen row; empty when the menu was dismissed without a choice.
  virtual QString choose(const QList<ContextMenuItem>& items, const QPoint& globalPosition) = 0;
};

class SystemContextMenuChooser : public ContextMenuChooser {
 public:
  QString choose(const QList<ContextMenuItem>& items, const QPoint& globalPosition) override;
};

}  // namespace platform
