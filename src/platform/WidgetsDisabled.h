#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace platform {

// Keeps widgets disabled for the life of the object, whoever enables them meanwhile:
// the one rule for their state while it lasts, so that no handler that runs during a
// long operation can hand them back early. At the end each widget gets the state that
// code last asked for during the hold (enabled or disabled), or the one it had before
// when nobody asked.
//
// Qt keeps what code last asked of a widget in Qt::WA_ForceDisabled: every setEnabled
// sets or clears it, even when the widget's state does not change (a disable asked for
// while the hold has the widget disabled already). The hold disables its widgets without
// touching that mark, so the mark still holds the last ask when the hold ends.
class WidgetsDisabled : public QObject {
 public:
  explicit WidgetsDisabled(std::initializer_list<QWidget*> widgets);
  ~WidgetsDisabled() override;
  WidgetsDisabled(const WidgetsDisabled&) = delete;
  WidgetsDisabled& operator=(const WidgetsDisabled&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QPointer<QWidget>> m_held;
};

}  // namespace platform
