#pragma once

#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <utility>
#include <vector>

namespace platform {

// Disables widgets for the life of the object and gives each back the enabled state
// it had, on every way out of the scope.
class WidgetsDisabled {
 public:
  explicit WidgetsDisabled(std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets) {
      m_saved.emplace_back(widget, widget->isEnabled());
      widget->setEnabled(false);
    }
  }
  ~WidgetsDisabled() {
    for (const auto& [widget, enabled] : m_saved) {
      if (!widget.isNull()) {
        widget->setEnabled(enabled);
      }
    }
  }
  WidgetsDisabled(const WidgetsDisabled&) = delete;
  WidgetsDisabled& operator=(const WidgetsDisabled&) = delete;

 private:
  std::vector<std::pair<QPointer<QWidget>, bool>> m_saved;
};

}  // namespace platform
