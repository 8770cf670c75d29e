#pragma once

#include "platform/ContextMenu.h"
#include "platform/Services.h"
#include "support/FakeServices.h"

#include <QList>
#include <QString>

#include <string>
#include <vector>

// Reads a context menu's rows instead of popping it up, and picks the row it was told
// to (none when the choice is empty). Rows read "Copy", "Copy (off)" or "-".
class FakeContextMenuChooser : public platform::ContextMenuChooser {
 public:
  QString choose(const QList<platform::ContextMenuItem>& items, const QPoint&) override {
    ++shown;
    rows.clear();
    for (const platform::ContextMenuItem& item : items) {
      rows.push_back(item.isSeparator()
                         ? "-"
                         : item.text.toStdString() + (item.enabled ? "" : " (off)"));
    }
    return choice;
  }
  QString choice;
  int shown = 0;
  std::vector<std::string> rows;
};

using ScopedContextMenuChooser =
    ScopedService<platform::ContextMenuChooser, platform::setContextMenuChooser>;
