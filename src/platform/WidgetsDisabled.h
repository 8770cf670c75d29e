#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace platform {

// Keeps widgets disabled for the life of the object, whoever enables them meanwhile:
// the one rule for their state while it lasts, so that no handler that runs during a
// long operation can hand them back early. A widget that code enables during the hold
// is disabled again at once and noted as wanted enabled; at the end each widget gets the
// state it had before, or the enabled state asked for during the hold.
class WidgetsDisabled : public QObject {
 public:
  explicit WidgetsDisabled(std::initializer_list<QWidget*> widgets);
  ~WidgetsDisabled() override;
  WidgetsDisabled(const WidgetsDisabled&) = delete;
  WidgetsDisabled& operator=(const WidgetsDisabled&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Held {
    QPointer<QWidget> widget;
    bool wanted;
  };
  std::vector<Held> m_held;
  bool m_disabling = false;
};

}  // namespace platform
