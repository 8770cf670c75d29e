#include "platform/WidgetsDisabled.h"

#include <QEvent>

namespace platform {

namespace {

// Disables the widget and leaves Qt::WA_ForceDisabled, the record of what code last
// asked for, as it was.
void disableKeepingTheAsk(QWidget& widget) {
  const bool askedDisabled = widget.testAttribute(Qt::WA_ForceDisabled);
  widget.setEnabled(false);
  widget.setAttribute(Qt::WA_ForceDisabled, askedDisabled);
}

}  // namespace

WidgetsDisabled::WidgetsDisabled(std::initializer_list<QWidget*> widgets) {
  for (QWidget* widget : widgets) {
    m_held.emplace_back(widget);
    disableKeepingTheAsk(*widget);
    widget->installEventFilter(this);
  }
}

WidgetsDisabled::~WidgetsDisabled() {
  for (const QPointer<QWidget>& widget : m_held) {
    if (!widget.isNull()) {
      widget->removeEventFilter(this);
      widget->setEnabled(!widget->testAttribute(Qt::WA_ForceDisabled));
    }
  }
}

bool WidgetsDisabled::eventFilter(QObject* watched, QEvent* event) {
  // A held widget that comes back enabled (asked for by code, or by a parent that was
  // enabled) goes off again at once. Disabling raises the same event with the widget
  // disabled, so this never runs twice for one change.
  if (event->type() == QEvent::EnabledChange) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->isEnabled()) {
      disableKeepingTheAsk(*widget);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform
