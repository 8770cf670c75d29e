#include "platform/WidgetsDisabled.h"

#include <QEvent>

namespace platform {

WidgetsDisabled::WidgetsDisabled(std::initializer_list<QWidget*> widgets) {
  for (QWidget* widget : widgets) {
    m_held.push_back({widget, widget->isEnabled()});
    widget->setEnabled(false);
    widget->installEventFilter(this);
  }
}

WidgetsDisabled::~WidgetsDisabled() {
  for (const Held& held : m_held) {
    if (!held.widget.isNull()) {
      held.widget->removeEventFilter(this);
      held.widget->setEnabled(held.wanted);
    }
  }
}

bool WidgetsDisabled::eventFilter(QObject* watched, QEvent* event) {
  // Qt reports changes only: code that enables a held widget is seen here, code that
  // disables it again is not (it is disabled already). So the last enabling asked for
  // during the hold is what the widget gets at the end.
  if (event->type() == QEvent::EnabledChange && !m_disabling) {
    for (Held& held : m_held) {
      if (held.widget == watched && held.widget->isEnabled()) {
        held.wanted = true;
        m_disabling = true;
        held.widget->setEnabled(false);
        m_disabling = false;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform
