// A text area's TextChange after the program replaces its selection.
#include "platform/controls/TextArea.h"

#include <gtest/gtest.h>

namespace {

TEST(TextAreaChange, AHandlerThatMovesTheInsertionPointHasTheLastWord) {
  platform::TextArea area;
  area.setText(QStringLiteral("hello world"));
  int changes = 0;
  QObject::connect(&area, &platform::TextArea::textChange, [&] {
    ++changes;
    area.setSelection(area.textLength());
  });

  area.setSelection(0, 5);
  area.replaceSelection(QStringLiteral("HELLO!"));
  EXPECT_EQ(area.text(), "HELLO! world");
  EXPECT_EQ(area.selectionStart(), area.textLength());
  EXPECT_EQ(changes, 1);

  // Replacing nothing with nothing changes nothing and raises nothing.
  area.setSelection(3);
  area.replaceSelection(QString());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(area.selectionStart(), 3);
}

}  // namespace
