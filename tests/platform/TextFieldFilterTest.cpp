// A text field's typed-text filter judges the characters a key types, never a shortcut
// or an editing key.
#include "platform/controls/TextField.h"

#include <QEvent>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct KeyCase {
  const char* what;
  int key;
  Qt::KeyboardModifiers modifiers;
  const char* text;   // as the system gives it with the key
  const char* typed;  // what the filter is asked about; empty: not asked
};

TEST(TextFieldFilter, TypedTextIsWhatAKeyWouldInsert) {
  const KeyCase cases[] = {
      {"letter", Qt::Key_A, Qt::NoModifier, "a", "a"},
      {"capital", Qt::Key_A, Qt::ShiftModifier, "A", "A"},
      {"digit", Qt::Key_5, Qt::NoModifier, "5", "5"},
      {"keypad digit", Qt::Key_5, Qt::KeypadModifier, "5", "5"},
      {"Alt with a letter types it", Qt::Key_A, Qt::AltModifier, "a", "a"},
      {"Ctrl+Alt (AltGr) types its character", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier,
       "@", "@"},
      {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "\x16", ""},
      {"Ctrl+A without a control character", Qt::Key_A, Qt::ControlModifier, "a", ""},
      {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", ""},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", ""},
      {"Return", Qt::Key_Return, Qt::NoModifier, "\r", ""},
      {"left arrow", Qt::Key_Left, Qt::NoModifier, "", ""},
  };
  for (const KeyCase& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
    EXPECT_EQ(platform::typedText(&event), QString::fromLatin1(c.typed)) << c.what;
  }
}

TEST(TextFieldFilter, RefusesTypedTextOnlyAndLetsShortcutsEdit) {
  platform::TextField field;
  QStringList asked;
  field.setTypedTextFilter([&](const QString& typed) {
    asked << typed;
    return typed.at(0).isLetter();
  });
  QTest::keyClicks(&field, QStringLiteral("1a2B"));
  EXPECT_EQ(field.value(), "12");
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);  // select all, not "a"
  EXPECT_EQ(field.selectedText(), "12");
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.value(), "");
  EXPECT_EQ(asked, (QStringList{"1", "a", "2", "B"}));
  // A paste is no key: it is not judged.
  field.insert(QStringLiteral("xy"));
  EXPECT_EQ(field.value(), "xy");
}

}  // namespace
