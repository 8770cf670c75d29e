// The system's context menu as the program fills it: the rows, their enabled states and
// the choice handed back. The popped-up menu is driven from a timer, never by a person.
#include "platform/ContextMenu.h"

#include <QAction>
#include <QApplication>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

const QList<platform::ContextMenuItem> kItems = {
    {QStringLiteral("Cut"), false},
    {QStringLiteral("Copy"), true},
    {QStringLiteral("-"), true},
    {QStringLiteral("Select All"), true},
};

// Runs `act` on the menu as soon as it is up, and closes a menu still open long after,
// so a failed test cannot hang. What it saw tells a test whether its key reached the
// menu: acted() once the menu was up, closedByGuard() when nothing else closed it.
class MenuDriver {
 public:
  explicit MenuDriver(std::function<void(QMenu&)> act) {
    QObject::connect(&m_poll, &QTimer::timeout, [this, act = std::move(act)] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        m_poll.stop();
        m_acted = true;
        act(*menu);
      }
    });
    m_poll.start(10);
    m_guard.setSingleShot(true);
    QObject::connect(&m_guard, &QTimer::timeout, [this] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        m_closedByGuard = true;
        popup->close();
      }
    });
    m_guard.start(kGuardMs);
  }

  bool acted() const { return m_acted; }
  bool closedByGuard() const { return m_closedByGuard; }

 private:
  // Far longer than a menu takes to come up on a busy machine.
  static constexpr int kGuardMs = 20000;
  QTimer m_poll;
  QTimer m_guard;
  bool m_acted = false;
  bool m_closedByGuard = false;
};

std::vector<std::string> rowsOf(const QMenu& menu) {
  std::vector<std::string> rows;
  for (const QAction* action : menu.actions()) {
    rows.push_back(action->isSeparator()
                       ? "-"
                       : action->text().toStdString() + (action->isEnabled() ? "" : " (off)"));
  }
  return rows;
}

TEST(SystemContextMenuChooser, ShowsTheRowsAndHandsBackTheChosenOne) {
  std::vector<std::string> rows;
  MenuDriver driver([&rows](QMenu& menu) {
    rows = rowsOf(menu);
    menu.setActiveAction(menu.actions().at(3));
    QTest::keyClick(&menu, Qt::Key_Return);
  });
  platform::SystemContextMenuChooser chooser;
  EXPECT_EQ(chooser.choose(kItems, QPoint(10, 10)), "Select All");
  EXPECT_TRUE(driver.acted());
  EXPECT_EQ(rows, (std::vector<std::string>{"Cut (off)", "Copy", "-", "Select All"}));
}

// Escape itself closes the menu, with no choice.
TEST(SystemContextMenuChooser, ADismissedMenuChoosesNothing) {
  bool closedByEscape = false;
  MenuDriver driver([&closedByEscape](QMenu& menu) {
    QTest::keyClick(&menu, Qt::Key_Escape);
    closedByEscape = !menu.isVisible();
  });
  platform::SystemContextMenuChooser chooser;
  EXPECT_TRUE(chooser.choose(kItems, QPoint(10, 10)).isEmpty());
  EXPECT_TRUE(driver.acted());
  EXPECT_TRUE(closedByEscape);
  EXPECT_FALSE(driver.closedByGuard());
}

}  // namespace
