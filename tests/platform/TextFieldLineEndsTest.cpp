// A one-line text field never holds a line break, whatever brings the text: a line end
// at the end of what comes in is dropped, every other one becomes a blank, and the field
// holds exactly what it shows.
#include "platform/OneLineText.h"
#include "platform/controls/TextField.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

TEST(OneLineText, LineEndsAtTheEndGoAndOthersBecomeBlanks) {
  struct Case {
    const char* what;
    QString text;
    QString kept;
  };
  const Case cases[] = {
      {"a copied spreadsheet cell", "14.25\n", "14.25"},
      {"a line ended by CR LF", "14.33\r\n", "14.33"},
      {"commands one per line", "V;\nI;\n", "V; I;"},
      {"several line ends at the end", "45\n\r\n", "45"},
      {"CR LF inside is one line end", "V;\r\nI;", "V; I;"},
      {"a lone CR inside", "V;\rI;", "V; I;"},
      {"an empty line inside", "a\n\nb", "a  b"},
      {"a line end at the start", "\n50", " 50"},
      {"Unicode line and paragraph separators", QStringLiteral("a\u2028b\u2029"), "a b"},
      {"blanks and tabs are no line ends", " 1\t2 ", " 1\t2 "},
      {"nothing but a line end", "\r\n", ""},
      {"a vertical tab and a form feed, drawn as blanks", "14.25\v\f", "14.25  "},
      {"an escape and a NUL inside", QStringLiteral("V;") + QChar(0x1b) + QChar(0) + "I;",
       "V;  I;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::keptOnOneLine(c.text), c.kept) << c.what;
  }
}

// Pastes through the field's context menu as the user does: the menu pops up, "Paste".
void pasteByContextMenu(platform::TextField& field) {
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

void dropText(platform::TextField& field, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPoint at(4, 4);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&field, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&field, &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&field, &drop);
  ASSERT_TRUE(drop.isAccepted()) << "the field took no drop";
}

TEST(TextFieldLineEnds, EveryWayTextComesInKeepsTheFieldOnOneLine) {
  struct Way {
    const char* what;
    std::function<void(platform::TextField&, const QString&)> bring;
    bool raisesChange = true;  // Qt's own setText raises no TextChange
  };
  QClipboard* clipboard = QGuiApplication::clipboard();
  std::vector<Way> ways = {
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
      {"an insert by the program",
       [](platform::TextField& field, const QString& text) { field.insert(text); }},
      {"a text set by code",
       [](platform::TextField& field, const QString& text) { field.setValue(text); }},
      {"a text set by Qt's own setText",
       [](platform::TextField& field, const QString& text) { field.setText(text); }, false},
  };
  if (clipboard->supportsSelection()) {  // X11: the middle button pastes the selection
    ways.push_back({"a middle click", [clipboard](platform::TextField& field, const QString& text) {
                      clipboard->setText(text, QClipboard::Selection);
                      QTest::mouseClick(&field, Qt::MiddleButton, Qt::NoModifier, QPoint(4, 4));
                    }});
  }
  for (const Way& way : ways) {
    platform::TextField field;
    field.show();
    field.setFocus();
    QStringList changes;
    QObject::connect(&field, &platform::TextField::textChange,
                     [&] { changes << field.value(); });
    way.bring(field, QStringLiteral("14.25\r\n"));
    EXPECT_EQ(field.value(), "14.25") << way.what;
    EXPECT_EQ(field.displayText(), field.value()) << way.what;
    EXPECT_EQ(changes.isEmpty(), !way.raisesChange) << way.what;
    for (const QString& change : changes) {
      EXPECT_EQ(change, "14.25") << way.what << ": a change event saw a line end";
    }
    field.clear();
    way.bring(field, QStringLiteral("V;\nI;\n"));
    EXPECT_EQ(field.value(), "V; I;") << way.what;
    field.clear();
    way.bring(field, QStringLiteral("V;\vI;"));
    EXPECT_EQ(field.value(), "V; I;") << way.what;
    EXPECT_EQ(field.displayText(), field.value()) << way.what;
    field.clear();
    way.bring(field, QStringLiteral("V;\uFFFCI;"));  // an object replacement character
    EXPECT_EQ(field.value(), "V; I;") << way.what;
    EXPECT_EQ(field.displayText(), field.value()) << way.what;
  }
}

TEST(TextFieldLineEnds, APastedLineGoesInWhereTheCaretIsWithoutItsLineEnd) {
  platform::TextField field;
  field.setValue(QStringLiteral("abcd"));
  field.setCursorPosition(2);
  QGuiApplication::clipboard()->setText(QStringLiteral("x\r\ny\r\n"));
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field.value(), "abx ycd");
  EXPECT_EQ(field.cursorPosition(), 5);
  QTest::keyClicks(&field, QStringLiteral("z"));  // typing goes on at the caret
  EXPECT_EQ(field.value(), "abx yzcd");
}

// The limit counts what the field will hold: a line end does not push a value over it.
TEST(TextFieldLineEnds, TheTypingLimitJudgesTheTextWithoutItsLineEnd) {
  platform::TextField field;
  field.setTypingLimit(4);
  QGuiApplication::clipboard()->setText(QStringLiteral("0045\r\n"));
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field.value(), "0045");
  field.selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("12345\n"));
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field.value(), "0045");  // too long without its line end too: refused whole
}

}  // namespace
