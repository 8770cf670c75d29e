// A one-line text field holds exactly what it shows, whatever brings the text: never a
// line break (a line end at the end of what comes in is dropped, every other one becomes
// a blank), every character drawn as a blank as a blank, none drawn as nothing.
#include "platform/OneLineText.h"
#include "platform/controls/TextField.h"
#include "support/TextInputWays.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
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
#include <ios>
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
      {"blanks and tabs are no line ends", " 1\t2 ", " 1 2 "},
      {"nothing but a line end", "\r\n", ""},
      {"a vertical tab and a form feed, drawn as blanks", "14.25\v\f", "14.25  "},
      {"an escape and a NUL inside", QStringLiteral("V;") + QChar(0x1b) + QChar(0) + "I;",
       "V;  I;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::keptOnOneLine(c.text), c.kept) << c.what;
  }
}

// Text copied from web pages and documents brings blanks of other kinds and characters
// drawn as nothing; what the field holds is what it draws.
TEST(OneLineText, WhatIsDrawnAsABlankIsABlankAndWhatIsDrawnAsNothingGoes) {
  struct Class {
    const char* what;
    std::vector<char32_t> characters;
    QString kept;  // for "V;" + the character + "I;"
  };
  const Class classes[] = {
      {"drawn as a blank",
       {0x09, 0xA0, 0x1680, 0x2000, 0x2003, 0x200A, 0x202F, 0x205F, 0x3000},
       "V; I;"},
      {"drawn as nothing",
       {0xAD, 0x061C, 0x180E, 0x200B, 0x200C, 0x200D, 0x200E, 0x200F, 0x202A, 0x202E, 0x2060,
        0x2066, 0x2069, 0xFEFF, 0xFE0F, 0x1D173, 0xE0001, 0xE0041, 0xE0100},
       "V;I;"},
      {"drawn as a sign or a box of its own, kept",
       {0x0600, 0x06DD, 0x110BD, 0x7F, 0x85, 0xE9},
       {}},
  };
  for (const Class& c : classes) {
    for (const char32_t character : c.characters) {
      const QString one = QString::fromUcs4(&character, 1);
      const QString kept = c.kept.isNull() ? QStringLiteral("V;") + one + "I;" : c.kept;
      EXPECT_EQ(platform::keptOnOneLine(QStringLiteral("V;") + one + "I;"), kept)
          << c.what << ": U+" << std::hex << static_cast<unsigned>(character);
    }
  }
  // The caret keeps its place among the characters that stay, a character beyond
  // U+FFFF (two places in the text) included.
  qsizetype caret = 6;
  EXPECT_EQ(platform::keptOnOneLine(QStringLiteral("\u200Ba\U000E0001b|\u00A0c"), caret),
            "ab| c");
  EXPECT_EQ(caret, 3);
}

TEST(TextFieldLineEnds, EveryWayTextComesInKeepsTheFieldOnOneLine) {
  struct Way {
    const char* what;
    std::function<void(platform::TextField&, const QString&)> bring;
    bool raisesChange = true;  // Qt's own setText raises no TextChange
  };
  std::vector<Way> ways;
  for (const TextInputWay& way : userTextInputWays()) {
    ways.push_back({way.what, way.bring});
  }
  ways.push_back({"an insert by the program",
                  [](platform::TextField& field, const QString& text) { field.insert(text); }});
  ways.push_back({"a text set by code",
                  [](platform::TextField& field, const QString& text) { field.setValue(text); }});
  ways.push_back({"a text set by Qt's own setText",
                  [](platform::TextField& field, const QString& text) { field.setText(text); },
                  false});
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
    field.clear();
    way.bring(field, QStringLiteral("14.25\u00A0\n"));  // a no-break space
    EXPECT_EQ(field.value(), "14.25 ") << way.what;
    field.clear();
    way.bring(field, QStringLiteral("\u200BV;\u00ADI;\uFEFF"));  // drawn as nothing
    EXPECT_EQ(field.value(), "V;I;") << way.what;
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
  // Characters drawn as nothing leave the caret after what was pasted.
  QGuiApplication::clipboard()->setText(QStringLiteral("\u200Bw\U000E0001\u00A0"));
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field.value(), "abx yzw cd");
  EXPECT_EQ(field.cursorPosition(), 8);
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
