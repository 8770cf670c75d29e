// The main window's side of the menus: the item accessors, the handler bindings, the
// enable-menu-items event and the menu commands.
#include "mainwindow/Window1.h"

#include "core/Globals.h"
#include "dialogs/AboutWindow.h"
#include "dialogs/UniHelpEngine.h"
#include "mainwindow/MenuBar1.h"
#include "platform/Desktop.h"
#include "platform/Notifier.h"
#include "platform/Services.h"

#include <QAction>
#include <QDir>
#include <QUrl>

namespace {

// The help home page, in the help folder.
const QString kHelpHomePage = QStringLiteral("RZ7Utility.htm");

QAction* menuItem(const char* name) { return MenuBar1::instance().item(QString::fromLatin1(name)); }

}  // namespace

QAction* Window1::FileMenu() const { return menuItem("FileMenu"); }
QAction* Window1::FileQuit() const { return menuItem("FileQuit"); }
QAction* Window1::FileSaveAs() const { return menuItem("FileSaveAs"); }
QAction* Window1::ViewMenu() const { return menuItem("ViewMenu"); }
QAction* Window1::ViewTraceMenu() const { return menuItem("ViewTraceMenu"); }
QAction* Window1::HelpMenu() const { return menuItem("HelpMenu"); }
QAction* Window1::HelpRZ7UtilHelp() const { return menuItem("HelpRZ7UtilHelp"); }
QAction* Window1::HelpReleaseNotes() const { return menuItem("HelpReleaseNotes"); }
QAction* Window1::HelpAboutRZ7Util() const { return menuItem("HelpAboutRZ7Util"); }
QAction* Window1::UntitledSeparator() const { return menuItem("UntitledSeparator"); }
QAction* Window1::BrowserHelp() const { return menuItem("BrowserHelp"); }

void Window1::AddMenuHandlers() {
  MenuBar1& bar = MenuBar1::instance();
  bar.addHandler(this, QStringLiteral("HelpRZ7UtilHelp"),
                 [this] { return _HelpRZ7UtilHelp_Action(); });
  bar.addHandler(this, QStringLiteral("HelpReleaseNotes"),
                 [this] { return _HelpReleaseNotes_Action(); });
  bar.addHandler(this, QStringLiteral("HelpAboutRZ7Util"),
                 [this] { return _HelpAboutRZ7Util_Action(); });
  bar.addHandler(this, QStringLiteral("ViewTraceMenu"), [this] { return _ViewTraceMenu_Action(); });
  bar.addHandler(this, QStringLiteral("BrowserHelp"), [this] { return _BrowserHelp_Action(); });
  bar.setEnableMenuItemsHandler(this, [this] { Event_EnableMenuItems(); });
}

void Window1::Event_EnableMenuItems() { HelpAboutRZ7Util()->setEnabled(true); }

bool Window1::_HelpRZ7UtilHelp_Action() {
  runHelpOnHomePage();
  return false;
}

bool Window1::_HelpReleaseNotes_Action() { return ShowReleaseNotes(); }

bool Window1::_HelpAboutRZ7Util_Action() {
  showAboutWindow();
  MenuBar1::instance().updateMenuItems();
  return false;
}

bool Window1::_ViewTraceMenu_Action() {
  if (mStartup) {
    return false;
  }
  // The check mark decides, and the Trace flag follows it.
  QAction* trace = ViewTraceMenu();
  const bool on = !trace->isChecked();
  trace->setChecked(on);
  Globals.m_Verbose = on;
  return false;
}

bool Window1::_BrowserHelp_Action() {
  // The page is handed over whether it exists or not; the browser tells. When no
  // browser could be started, nothing else would.
  const QString page = QDir(Globals.appHelpFolder).filePath(kHelpHomePage);
  if (!platform::desktop().openUrl(QUrl::fromLocalFile(page))) {
    platform::notifier().messageBox(platform::cannotOpenFileAlert(kHelpHomePage));
  }
  return false;
}
