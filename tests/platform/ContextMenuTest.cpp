// The system's context menu as the program fills it: the rows, their enabled states and
// the choice handed back. The popped-up menu is driven from a timer, never by a person.
#include "platform/ContextMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const QList<platform::ContextMenuItem> kItems = {
    {QStringLiteral("Cut"), false},
    {QStringLiteral("Copy"), true},
    {QStringLiteral("-"), true},
    {QStringLiteral("Select All"), true},
};

// Runs `act` on the menu once it is up, and closes a menu left open after a while, so a
// failed test cannot hang. Its timers end with the test.
class MenuDriver {
 public:
  explicit MenuDriver(std::function<void(QMenu&)> act) {
    m_act.setSingleShot(true);
    QObject::connect(&m_act, &QTimer::timeout, [act = std::move(act)] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        act(*menu);
      }
    });
    m_act.start(50);
    m_guard.setSingleShot(true);
    QObject::connect(&m_guard, &QTimer::timeout, [] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
      }
    });
    m_guard.start(3000);
  }

 private:
  QTimer m_act;
  QTimer m_guard;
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
  EXPECT_EQ(rows, (std::vector<std::string>{"Cut (off)", "Copy", "-", "Select All"}));
}

TEST(SystemContextMenuChooser, ADismissedMenuChoosesNothing) {
  MenuDriver driver([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
  platform::SystemContextMenuChooser chooser;
  EXPECT_TRUE(chooser.choose(kItems, QPoint(10, 10)).isEmpty());
}

}  // namespace
