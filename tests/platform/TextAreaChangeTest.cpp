// A text area's TextChange after the program replaces its selection.
#include "platform/controls/TextArea.h"

#include <QObject>
#include <QString>
#include <QTextDocument>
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

// Every append and trim of a log that runs for days would otherwise stay in memory.
TEST(TextAreaChange, KeepsNoUndoHistoryOfWhatTheProgramWrites) {
  platform::TextArea area;
  area.setText(QStringLiteral("start"));
  for (int i = 0; i < 100; ++i) {
    area.appendAtEnd(QStringLiteral("line %1\n").arg(i), Qt::red);
    area.setSelection(0, 3);
    area.replaceSelection(QStringLiteral("x"));
    area.setRangeColour(0, 2, Qt::blue);
  }
  area.setText(QStringLiteral("again"));
  area.appendAtEnd(QStringLiteral("more"));
  EXPECT_FALSE(area.document()->isUndoRedoEnabled());
  EXPECT_EQ(area.document()->availableUndoSteps(), 0);
  EXPECT_EQ(area.text(), "againmore");
}

}  // namespace
