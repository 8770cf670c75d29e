// The menus: their items, Trace and its guard, the always disabled "Save As", Quit and
// the Help items' bindings.
#include "RecordingWindow1.h"

#include "core/Globals.h"
#include "mainwindow/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "platform/Services.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"
#include "support/WindowFixtures.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

namespace {

// One row of a menu as the tests compare it: the action's object name, its caption ("-" for a
// separator) and its shortcut.
struct MenuItem {
  QString name;
  QString caption;
  QKeySequence shortcut;
};

// Lists the actions of the submenu that menuItem opens, in menu order. menuItem must carry a
// submenu, since menu() is used unchecked.
QList<MenuItem> itemsOf(const QAction* menuItem) {
  QList<MenuItem> items;
  for (const QAction* action : menuItem->menu()->actions()) {
    const QString caption = action->isSeparator() ? QStringLiteral("-") : action->text();
    items.append({action->objectName(), caption, action->shortcut()});
  }
  return items;
}

// Field-by-field equality and a printer let EXPECT_EQ compare QList<MenuItem> values and show a
// mismatched row as name, quoted caption and shortcut.
bool operator==(const MenuItem& a, const MenuItem& b) {
  return a.name == b.name && a.caption == b.caption && a.shortcut == b.shortcut;
}

void PrintTo(const MenuItem& item, std::ostream* out) {
  *out << item.name.toStdString() << " \"" << item.caption.toStdString() << "\" "
       << item.shortcut.toString().toStdString();
}

class MenuBar1Test : public ::testing::Test {
 protected:
  // Each test starts with Trace unchecked, whatever state the window comes up in.
  MenuBar1Test() { window->ViewTraceMenu()->setChecked(false); }

  // Shows the window and waits until it is active, so the popups and key clicks below reach it.
  // The ASSERT fails the test if activation times out, though it returns only from this helper.
  void activate() {
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  FreshGlobals fresh;
  WindowHolder<RecordingWindow1> window;
};

TEST_F(MenuBar1Test, TheBarHoldsFileViewAndHelpWithTheirItems) {
  QStringList menus;
  for (const QAction* menu : window->menuBar()->actions()) {
    menus << menu->objectName() + QStringLiteral(" ") + menu->text();
  }
  EXPECT_EQ(menus, (QStringList{"FileMenu File", "ViewMenu View", "HelpMenu Help"}));

  EXPECT_EQ(itemsOf(window->FileMenu()),
            (QList<MenuItem>{{"FileQuit", "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                             {"FileSaveAs", "Save As", QKeySequence(Qt::CTRL | Qt::Key_S)}}));
  EXPECT_EQ(itemsOf(window->ViewMenu()), (QList<MenuItem>{{"ViewTraceMenu", "Trace", {}}}));
  EXPECT_EQ(itemsOf(window->HelpMenu()),
            (QList<MenuItem>{
                {"HelpRZ7UtilHelp", "RZ7 Utility Help", QKeySequence(Qt::CTRL | Qt::Key_Question)},
                {"HelpReleaseNotes", "RZ7 Firmware Release Notes", {}},
                {"HelpAboutRZ7Util", "About RZ7 Utility", {}},
                {"UntitledSeparator", "-", {}},
                {"BrowserHelp", "Open Help In Browser", {}}}));
  // Trace must be checkable for trigger to flip it. Quit and About carry the roles Qt uses to
  // place them in a platform's application menu.
  EXPECT_TRUE(window->ViewTraceMenu()->isCheckable());
  EXPECT_EQ(window->FileQuit()->menuRole(), QAction::QuitRole);
  EXPECT_EQ(window->HelpAboutRZ7Util()->menuRole(), QAction::AboutRole);
}

TEST_F(MenuBar1Test, TraceFlipsTheCheckMarkAndTheFlagTogether) {
  window->mStartup = false;
  window->ViewTraceMenu()->trigger();
  EXPECT_TRUE(window->ViewTraceMenu()->isChecked());
  EXPECT_TRUE(Globals.m_Verbose);
  window->ViewTraceMenu()->trigger();
  EXPECT_FALSE(window->ViewTraceMenu()->isChecked());
  EXPECT_FALSE(Globals.m_Verbose);

  // The check mark decides, whatever the flag says.
  window->ViewTraceMenu()->setChecked(true);
  window->ViewTraceMenu()->trigger();
  EXPECT_FALSE(window->ViewTraceMenu()->isChecked());
  EXPECT_FALSE(Globals.m_Verbose);
}

TEST_F(MenuBar1Test, TraceDoesNothingWhileTheWindowIsQuiet) {
  ASSERT_TRUE(window->mStartup);
  // Triggering a checkable action flips its check mark, yet the mark is expected to stay off:
  // while mStartup is true the change is undone and the flag left alone.
  window->ViewTraceMenu()->trigger();
  EXPECT_FALSE(window->ViewTraceMenu()->isChecked());
  EXPECT_FALSE(Globals.m_Verbose);
}

TEST_F(MenuBar1Test, OpeningAMenuRecomputesTheEnabledStates) {
  activate();
  // Each state is set against what the menu should show, so the checks below pass only if opening
  // the Help menu recomputed them.
  window->FileSaveAs()->setEnabled(true);
  window->BrowserHelp()->setEnabled(false);
  window->HelpAboutRZ7Util()->setEnabled(false);

  QMenu* help = window->HelpMenu()->menu();
  help->popup(window->mapToGlobal(QPoint(20, 20)));
  EXPECT_TRUE(window->BrowserHelp()->isEnabled());
  EXPECT_TRUE(window->HelpAboutRZ7Util()->isEnabled());
  EXPECT_FALSE(window->FileSaveAs()->isEnabled());
  // Hidden so no popup stays open into the next test.
  help->hide();
}

TEST_F(MenuBar1Test, SaveAsIsInertAndOtherShortcutsWork) {
  activate();
  int saves = 0;
  QObject owner;
  // Counts any call to a handler registered for FileSaveAs. The count stays 0 because the
  // recomputed, disabled action never fires.
  MenuBar1::instance().addHandler(&owner, QStringLiteral("FileSaveAs"), [&saves] {
    ++saves;
    return true;
  });
  // Even when something enabled it, the states are recomputed before the key is matched.
  window->FileSaveAs()->setEnabled(true);
  QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 0);
  EXPECT_FALSE(window->FileSaveAs()->isEnabled());
  // The key goes on as a plain key of the window.
  EXPECT_EQ(window->calls, QStringList{"Event_KeyDown(s)"});

  // Ctrl+? is matched as the help item's shortcut and reaches its handler, so other shortcuts
  // still work on the active window.
  window->calls.clear();
  QTest::keyClick(window.get(), Qt::Key_Question, Qt::ControlModifier);
  EXPECT_EQ(window->calls, QStringList{"_HelpRZ7UtilHelp_Action"});
}

TEST_F(MenuBar1Test, EachHelpItemReachesItsHandler) {
  // Each pair holds a Help item and the name RecordingWindow1 records when its handler runs. calls
  // is cleared before each trigger so only that one name is expected.
  const QList<std::pair<QAction*, QString>> items = {
      {window->HelpRZ7UtilHelp(), "_HelpRZ7UtilHelp_Action"},
      {window->HelpReleaseNotes(), "_HelpReleaseNotes_Action"},
      {window->HelpAboutRZ7Util(), "_HelpAboutRZ7Util_Action"},
      {window->BrowserHelp(), "_BrowserHelp_Action"},
  };
  for (const auto& [item, handler] : items) {
    window->calls.clear();
    item->trigger();
    EXPECT_EQ(window->calls, QStringList{handler});
  }
}

TEST_F(MenuBar1Test, QuitClosesTheWindowsSoTheCloseHandlerRuns) {
  window->show();
  window->FileQuit()->trigger();
  // Quitting closes the window, and the serial port is closed before the window's close handler
  // runs.
  EXPECT_EQ(window->calls, (QStringList{"SerialPortMenu_Close", "Event_Close"}));
  EXPECT_FALSE(window->isVisible());
}

TEST(Window1Menus, HelpInTheBrowserOpensTheHomePageOfTheHelpFolder) {
  FreshGlobals fresh;
  FakeDesktop desktop;
  // FakeDesktop records each URL it is asked to open; useDesktop installs it as the platform
  // desktop while it lives.
  ScopedService<platform::Desktop, platform::setDesktop> useDesktop(desktop);
  Globals.appHelpFolder = QStringLiteral("/opt/rz7/Help/");
  WindowHolder<Window1> window;
  // The action returns false even when the page opens. The URL is the folder joined with
  // RZ7Utility.htm, with the folder's trailing slash not doubled.
  EXPECT_FALSE(window->_BrowserHelp_Action());
  EXPECT_EQ(desktop.openedUrls,
            QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/opt/rz7/Help/RZ7Utility.htm"))});
}

TEST(Window1Menus, HelpInTheBrowserSaysSoWhenNoBrowserOpensIt) {
  FreshGlobals fresh;
  FakeDesktop desktop;
  // With opens false the desktop reports failure. The one open attempt is still made, and the
  // notifier gets an error naming the file alone, not its folder.
  desktop.opens = false;
  ScopedService<platform::Desktop, platform::setDesktop> useDesktop(desktop);
  FakeNotifier notifier;
  ScopedNotifier useNotifier(notifier);
  Globals.appHelpFolder = QStringLiteral("/opt/rz7/Help/");
  WindowHolder<Window1> window;
  EXPECT_FALSE(window->_BrowserHelp_Action());
  EXPECT_EQ(desktop.openedUrls.size(), 1);
  EXPECT_EQ(notifier.messages, QStringList{"ERROR: Cannot open file! (RZ7Utility.htm)\n"
                                           "The system found no program to open it."});
}

}  // namespace
