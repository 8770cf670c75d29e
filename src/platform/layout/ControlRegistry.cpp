/*
 * Keeps the entries in creation order in a vector, plus a hash from name and index to a position
 * in that vector.
 */
#include "platform/layout/ControlRegistry.h"

namespace platform {

int ControlRegistry::add(ControlEntry entry) {
  const int position = static_cast<int>(m_entries.size());
  // If the same name and index are added again, the hash points to the newer entry, while the
  // vector keeps both entries.
  m_byNameAndIndex.insert({QString::fromUtf8(entry.decl.name), entry.decl.index}, position);
  m_entries.push_back(std::move(entry));
  return position;
}

QWidget* ControlRegistry::find(const QString& name, int index) const {
  const int at = position(name, index);
  return at < 0 ? nullptr : m_entries.at(static_cast<size_t>(at)).widget;
}

int ControlRegistry::position(const QString& name, int index) const {
  return m_byNameAndIndex.value({name, index}, -1);
}

}  // namespace platform
