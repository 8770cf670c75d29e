// A text field's typed-text filter judges the characters a key types, never a shortcut
// or an editing key, and the characters a paste or a drop brings.
#include "platform/controls/TextField.h"
#include "support/FakeServices.h"
#include "support/TextInputWays.h"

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
  // Text the program puts in is not judged.
  field.insert(QStringLiteral("xy"));
  EXPECT_EQ(field.value(), "xy");
}

// What typing would swallow does not come in by a paste or a drop either: the whole text
// is refused, with a beep, never kept without the characters the filter refuses ("1e99"
// must not become "199"). Its line end is dealt with first, as for a typed value.
TEST(TextFieldFilter, APasteOrDropBringingWhatTypingWouldSwallowIsRefusedWhole) {
  FakeNotifier notifier;
  ScopedNotifier useNotifier{notifier};
  for (const TextInputWay& way : userTextInputWays()) {
    platform::TextField field;
    field.setTypedTextFilter([](const QString& typed) { return typed.at(0).isLetter(); });
    field.show();
    field.setFocus();
    field.setValue(QStringLiteral("12"));
    notifier.beeps = 0;
    way.bring(field, QStringLiteral("1e99"));
    EXPECT_EQ(field.value(), "12") << way.what;
    EXPECT_EQ(notifier.beeps, 1) << way.what;
    field.clear();
    way.bring(field, QStringLiteral("\u200B3.5\u00A0\r\n"));
    EXPECT_EQ(field.value(), "3.5 ") << way.what;
    EXPECT_EQ(notifier.beeps, 1) << way.what;
  }
}

// A letter the field got from the program (a generator's reply) stays editable: only
// what comes in is judged, so deleting it, and undoing that, work.
TEST(TextFieldFilter, WhatTheProgramPutInCanBeDeletedAndTheDeletionUndone) {
  FakeNotifier notifier;
  ScopedNotifier useNotifier{notifier};
  platform::TextField field;
  field.setTypedTextFilter([](const QString& typed) { return typed.at(0).isLetter(); });
  field.setValue(QStringLiteral("1e2"));
  field.setCursorPosition(2);
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.value(), "12");
  QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field.value(), "1e2");
  field.selectAll();
  QTest::keyClick(&field, Qt::Key_Delete);
  EXPECT_EQ(field.value(), "");
  EXPECT_EQ(notifier.beeps, 0);
}

}  // namespace
