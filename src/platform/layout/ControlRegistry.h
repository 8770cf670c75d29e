#pragma once

#include "platform/layout/ControlDecl.h"

#include <QHash>
#include <QRect>
#include <QString>

#include <utility>
#include <vector>

class QWidget;

namespace platform {

// A control a layout has made, with what the layout needs to keep placing it.
struct ControlEntry {
  ControlDecl decl;
  QWidget* widget = nullptr;
  // The entry whose window rectangle is the origin of this control's own geometry (its
  // group box, or the tab panel for a control on a page); -1 for the window itself.
  int holder = -1;
  // Where the control stands now, in window coordinates.
  QRect windowRect;
};

// The controls of one window in creation order, found by name, array members by name
// and index. The index is the member's own, kept as data beside its name.
class ControlRegistry {
 public:
  // Returns the new entry's place in the creation order.
  int add(ControlEntry entry);

  // The control of that name and index (-1 for a single control), or nullptr.
  QWidget* find(const QString& name, int index = -1) const;
  // The entry's place in the creation order, or -1.
  int position(const QString& name, int index = -1) const;

  const std::vector<ControlEntry>& entries() const { return m_entries; }
  std::vector<ControlEntry>& entries() { return m_entries; }

 private:
  std::vector<ControlEntry> m_entries;
  QHash<std::pair<QString, int>, int> m_byNameAndIndex;
};

}  // namespace platform
