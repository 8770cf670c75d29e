#pragma once

// The ways a user brings text into a one-line field other than by typing, each as the
// user does it: the paste keys, the context menu's "Paste", a drop and, where the
// system has a selection (X11), a middle click.
#include "platform/controls/TextField.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPoint>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

struct TextInputWay {
  const char* what;
  std::function<void(platform::TextField&, const QString&)> bring;
};

// Pastes through the field's context menu: the menu pops up, "Paste".
inline void pasteByContextMenu(platform::TextField& field) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), field.mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(&field, &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "no context menu";
  QAction* paste = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text().startsWith(QStringLiteral("&Paste"))) {
      paste = action;
    }
  }
  ASSERT_NE(paste, nullptr) << "no Paste in the context menu";
  ASSERT_TRUE(paste->isEnabled());
  paste->trigger();
  menu->close();
}

// Drops `text` on the field as from another program; returns whether the field took it.
inline bool dropText(platform::TextField& field, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPoint at(4, 4);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&field, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&field, &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&field, &drop);
  return drop.isAccepted();
}

inline std::vector<TextInputWay> userTextInputWays() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  std::vector<TextInputWay> ways = {
      {"Ctrl+V",
       [clipboard](platform::TextField& field, const QString& text) {
         clipboard->setText(text);
         QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
       }},
      {"Shift+Insert",
       [clipboard](platform::TextField& field, const QString& text) {
         clipboard->setText(text);
         QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
       }},
      {"the context menu's Paste",
       [clipboard](platform::TextField& field, const QString& text) {
         clipboard->setText(text);
         pasteByContextMenu(field);
       }},
      {"a drop", [](platform::TextField& field, const QString& text) { dropText(field, text); }},
  };
  if (clipboard->supportsSelection()) {  // X11: the middle button pastes the selection
    ways.push_back({"a middle click", [clipboard](platform::TextField& field, const QString& text) {
                      clipboard->setText(text, QClipboard::Selection);
                      QTest::mouseClick(&field, Qt::MiddleButton, Qt::NoModifier, QPoint(4, 4));
                    }});
  }
  return ways;
}
