#include "mainwindow/MenuBar1.h"

#include "mainwindow/ProgramWindows.h"
#include "platform/Notifier.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <utility>

namespace {

MenuBar1* g_instance = nullptr;

}  // namespace

MenuBar1::MenuBar1() {
  g_instance = this;
  Untitled0();
  Untitled1();
  Untitled2();
  // Shortcuts are matched after a ShortcutOverride event has gone to the focus; the
  // enabled states are brought up to date first, so a disabled item's shortcut is inert.
  qApp->installEventFilter(this);
  // The message boxes carry the items' shortcuts as the program's other windows do.
  platform::setMessageBoxPreparer(joinProgram);
}

MenuBar1::~MenuBar1() {
  platform::setMessageBoxPreparer({});
  qApp->removeEventFilter(this);
  for (QMenu* menu : m_menus) {
    delete menu;
  }
  if (g_instance == this) {
    g_instance = nullptr;
  }
}

MenuBar1& MenuBar1::instance() {
  if (g_instance == nullptr) {
    // Left for the end of the process: its menus are widgets, which must not outlive
    // the application object, and nothing deletes them before it goes.
    new MenuBar1();
  }
  return *g_instance;
}

void MenuBar1::Untitled0() {
  addMenu("FileMenu", "File");
  addItem("FileMenu", "FileQuit", "Quit", "Ctrl+Q", Kind::Quit, true);
  addItem("FileMenu", "FileSaveAs", "Save As", "Ctrl+S", Kind::Plain, false);
}

void MenuBar1::Untitled1() {
  addMenu("ViewMenu", "View");
  addItem("ViewMenu", "ViewTraceMenu", "Trace", "", Kind::Checkable, true);
}

void MenuBar1::Untitled2() {
  addMenu("HelpMenu", "Help");
  addItem("HelpMenu", "HelpRZ7UtilHelp", "RZ7 Utility Help", "Ctrl+?", Kind::Plain, true);
  addItem("HelpMenu", "HelpReleaseNotes", "RZ7 Firmware Release Notes", "", Kind::Plain, true);
  addItem("HelpMenu", "HelpAboutRZ7Util", "About RZ7 Utility", "", Kind::ApplicationMenu, true);
  addItem("HelpMenu", "UntitledSeparator", "-", "", Kind::Separator, true);
  addItem("HelpMenu", "BrowserHelp", "Open Help In Browser", "", Kind::Plain, true);
}

void MenuBar1::addMenu(const char* name, const char* caption) {
  auto* menu = new QMenu(QString::fromUtf8(caption));
  menu->setObjectName(QString::fromUtf8(name));
  menu->menuAction()->setObjectName(QString::fromUtf8(name));
  connect(menu, &QMenu::aboutToShow, this, &MenuBar1::updateMenuItems);
  m_menus.push_back(menu);
  m_items.push_back({menu->menuAction(), true});
}

void MenuBar1::addItem(const char* menuName, const char* name, const char* caption,
                       const char* shortcut, Kind kind, bool autoEnable) {
  QMenu* menu = nullptr;
  for (QMenu* candidate : m_menus) {
    if (candidate->objectName() == QLatin1String(menuName)) {
      menu = candidate;
    }
  }
  Q_ASSERT(menu != nullptr);
  QAction* action = kind == Kind::Separator ? menu->addSeparator()
                                            : menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(QString::fromUtf8(name));
  action->setShortcut(QKeySequence(QString::fromUtf8(shortcut)));
  action->setCheckable(kind == Kind::Checkable);
  switch (kind) {
    case Kind::Quit:
      action->setMenuRole(QAction::QuitRole);
      break;
    case Kind::ApplicationMenu:
      action->setMenuRole(QAction::AboutRole);
      break;
    default:
      action->setMenuRole(QAction::NoRole);
      break;
  }
  action->setEnabled(autoEnable);
  if (kind != Kind::Separator) {
    connect(action, &QAction::triggered, this, [this, action] { choose(action); });
  }
  m_items.push_back({action, autoEnable});
}

void MenuBar1::setOn(QWidget& window) {
  if (auto* mainWindow = qobject_cast<QMainWindow*>(&window)) {
    QMenuBar* bar = mainWindow->menuBar();
    for (QMenu* menu : m_menus) {
      bar->addMenu(menu);
    }
    return;
  }
  // A shortcut fires only in the window that holds its action, so every window holds
  // the items; Qt shares one action between all of them.
  for (const Item& item : m_items) {
    if (!item.action->isSeparator() && item.action->menu() == nullptr) {
      window.addAction(item.action);
    }
  }
}

QAction* MenuBar1::item(const QString& name) const {
  for (const Item& item : m_items) {
    if (item.action->objectName() == name) {
      return item.action;
    }
  }
  return nullptr;
}

void MenuBar1::addHandler(QObject* window, const QString& itemName,
                          std::function<bool()> handler) {
  m_bindings.push_back({window, itemName, std::move(handler)});
}

void MenuBar1::setEnableMenuItemsHandler(QObject* window, std::function<void()> handler) {
  m_enableHandlers.push_back({window, std::move(handler)});
}

void MenuBar1::updateMenuItems() {
  for (const Item& item : m_items) {
    item.action->setEnabled(item.autoEnable);
  }
  QWidget* front = QApplication::activeWindow();
  for (const EnableHandler& entry : m_enableHandlers) {
    if (!entry.window.isNull() && entry.window == front) {
      entry.handler();
    }
  }
}

void MenuBar1::choose(QAction* action) {
  // The check mark is the handler's to change: Qt has already flipped it for the choice,
  // so put it back as it stood.
  if (action->isCheckable()) {
    action->setChecked(!action->isChecked());
  }
  bool handled = false;
  // Copied: a handler may bind or close windows while it runs.
  const std::vector<Binding> bindings = m_bindings;
  for (const Binding& binding : bindings) {
    if (!binding.window.isNull() && binding.itemName == action->objectName()) {
      handled = binding.handler() || handled;
    }
  }
  if (!handled && action->menuRole() == QAction::QuitRole) {
    quitApplication();
  }
}

void MenuBar1::quitApplication() {
  // Closing the windows first lets the main window's close handler save the preferences.
  QApplication::closeAllWindows();
  QCoreApplication::quit();
}

bool MenuBar1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    updateMenuItems();
  }
  return QObject::eventFilter(watched, event);
}
