// A text field's typing limit and its mouse handler: the limit holds for typing and
// pasting but never cuts a text set by code, and a mouse handler sees clicks first.
#include "platform/controls/TextField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(TextFieldLimits, TypingAndPastingStopAtTheLimitButCodeDoesNot) {
  platform::TextField field;
  field.setTypingLimit(4);
  QTest::keyClicks(&field, QStringLiteral("123456"));
  EXPECT_EQ(field.value(), "1234");

  field.clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("abcdef"));
  field.paste();
  EXPECT_EQ(field.value(), "");  // a paste that would pass the limit is refused whole

  field.setValue(QStringLiteral("123456"));
  EXPECT_EQ(field.value(), "123456");
  QTest::keyClick(&field, Qt::Key_7);
  EXPECT_EQ(field.value(), "123456");  // no longer than it was: nothing more goes in
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.value(), "12345");  // but it can be shortened
  field.selectAll();
  QTest::keyClick(&field, Qt::Key_9);
  EXPECT_EQ(field.value(), "9");

  field.setTypingLimit(0);
  QTest::keyClicks(&field, QStringLiteral("87654321"));
  EXPECT_EQ(field.value(), "987654321");
}

TEST(TextFieldLimits, AMouseHandlerSeesClicksFirst) {
  platform::TextField field;
  QStringList clicks;
  field.setMouseDownHandler([&](QMouseEvent* event) {
    clicks << (event->button() == Qt::RightButton ? "right" : "left");
    return event->button() == Qt::RightButton;
  });
  QTest::mouseClick(&field, Qt::RightButton, Qt::NoModifier, QPoint(4, 4));
  QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  EXPECT_EQ(clicks, (QStringList{"right", "left"}));
}

}  // namespace
