#pragma once

#include <QObject>
#include <QPointer>
#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The one-shot timers of a test clock whose time moves only when the program waits:
// each runs when the clock's event loop runs and the clock's time has reached it.
class ClockTimers {
 public:
  void add(qint64 dueMicroseconds, QObject* context, std::function<void()> action) {
    m_timers.push_back({dueMicroseconds, m_added++, context, std::move(action)});
  }

  // Runs the timers due by `nowMicroseconds`, the earliest first (those started first
  // among equals), skipping those whose context is gone. A timer started by one that
  // runs here runs too, once it is due.
  void runDue(qint64 nowMicroseconds) {
    for (;;) {
      const auto next = std::min_element(m_timers.begin(), m_timers.end(), runsBefore);
      if (next == m_timers.end() || next->due > nowMicroseconds) {
        return;
      }
      const Timer timer = std::move(*next);
      m_timers.erase(next);
      if (!timer.context.isNull()) {
        timer.action();
      }
    }
  }

 private:
  struct Timer {
    qint64 due = 0;
    quint64 order = 0;
    QPointer<QObject> context;
    std::function<void()> action;
  };
  static bool runsBefore(const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  }

  std::vector<Timer> m_timers;
  quint64 m_added = 0;
};
