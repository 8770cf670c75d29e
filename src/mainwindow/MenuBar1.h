#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QWidget;
class QMenu;

// The program's one menu bar: File, View and Help. Its menus and items are made once
// and every window shows the same ones in a bar of its own. Items are found by name at
// any depth; a window binds its handlers to item names.
//
// Before a menu opens and before a shortcut is matched, each item's enabled state is
// recomputed: an item with automatic enabling is enabled, one without it disabled, and
// then the front window's enable-menu-items handler may enable more.
class MenuBar1 : public QObject {
  Q_OBJECT

 public:
  // The program makes one as it starts; it becomes the instance until it is destroyed.
  MenuBar1();
  ~MenuBar1() override;
  MenuBar1(const MenuBar1&) = delete;
  MenuBar1& operator=(const MenuBar1&) = delete;

  // The menu bar; made on first use when the program has not made one, and then kept
  // to the end of the process.
  static MenuBar1& instance();

  // Shows the menus in the window's own bar; a window without a bar of its own (a
  // dialog) takes the items' shortcuts, with the same enabling rules.
  void setOn(QWidget& window);
  // The menu or item of that name, at any depth; nullptr when there is none. A menu is
  // found as its own item, the one that opens it.
  QAction* item(const QString& name) const;

  // Binds a window's handler to an item; the binding lasts as long as the window. The
  // handler returns whether it handled the command.
  void addHandler(QObject* window, const QString& itemName, std::function<bool()> handler);
  // The window's enable-menu-items event, raised while that window is in front.
  void setEnableMenuItemsHandler(QObject* window, std::function<void()> handler);
  // Recomputes the enabled states at once.
  void updateMenuItems();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Kind { Plain, Checkable, Quit, ApplicationMenu, Separator };

  struct Item {
    QAction* action;
    bool autoEnable;
  };
  struct Binding {
    QPointer<QObject> window;
    QString itemName;
    std::function<bool()> handler;
  };
  struct EnableHandler {
    QPointer<QObject> window;
    std::function<void()> handler;
  };

  // The builders of the File, View and Help menus, in that order.
  void Untitled0();
  void Untitled1();
  void Untitled2();
  void addMenu(const char* name, const char* caption);
  void addItem(const char* menuName, const char* name, const char* caption,
               const char* shortcut, Kind kind, bool autoEnable);
  void choose(QAction* action);
  void quitApplication();

  std::vector<QMenu*> m_menus;
  std::vector<Item> m_items;
  std::vector<Binding> m_bindings;
  std::vector<EnableHandler> m_enableHandlers;
};
