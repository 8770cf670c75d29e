// The Command Tester's terminal: how received bytes read, where they go, and how the
// terminal sheds its oldest text.
#include "link/TerminalText.h"
#include "platform/controls/TextArea.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

TEST(TerminalDisplayText, WritesUnprintableBytesAsHexCodes) {
  struct Case {
    QByteArray bytes;
    QString shown;
  };
  const Case cases[] = {
      {"V,0105;", "V,0105;"},
      {"\r\n", "\\xD\\xA"},
      {QByteArray(1, char(200)), "\\xC8"},
      {QByteArray(1, '\0'), "\\x0"},
      {QByteArray(1, char(31)) + ' ' + '~' + char(127), "\\x1F ~\\x7F"},
      {QByteArray(1, char(255)), "\\xFF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminalDisplayText(c.bytes), c.shown) << c.bytes.toHex().constData();
  }
}

TEST(TerminalAppend, AppendsInBlackAtTheEndAndLeavesTheSelectionAlone) {
  platform::TextArea terminal;
  terminal.setText("first line\nsecond");
  terminal.setSelection(2, 4);
  appendReceivedToTerminal(terminal, terminalDisplayText("I,00014250000,00,00,00;\r\n"));
  EXPECT_EQ(terminal.text(), "first line\nsecondI,00014250000,00,00,00;\\xD\\xA");
  EXPECT_EQ(terminal.selectionStart(), 2);
  EXPECT_EQ(terminal.selectedText(), "rst ");

  QTextCursor last(terminal.document());
  last.movePosition(QTextCursor::End);
  EXPECT_EQ(last.charFormat().foreground().color(), QColor(Qt::black));
}

// Up to 32000 characters the terminal keeps everything; beyond, the oldest text goes
// and the newest 16000 characters stay, followed by what has just come.
TEST(TerminalAppend, DropsTheOldestTextOnceLongerThanThirtyTwoThousand) {
  platform::TextArea terminal;
  QString text;
  for (int i = 0; i < kTerminalMaxCharacters; ++i) {
    text += QChar(u'a' + i % 26);
  }
  terminal.setText(text);
  appendReceivedToTerminal(terminal, "X");
  EXPECT_EQ(terminal.text(), text + "X");

  terminal.setSelection(31990, 5);  // the user's selection among the newest text
  const QString selected = terminal.selectedText();
  appendReceivedToTerminal(terminal, "Y");
  const QString kept = (text + "X").right(kTerminalKeptCharacters);
  EXPECT_EQ(terminal.text(), kept + "Y");
  EXPECT_EQ(terminal.selectedText(), selected);
}

// Reads are collected and shown together, in order, once the batch time has passed;
// anything written into the terminal meanwhile flushes them first.
TEST(TerminalFeed, ShowsTheReadsOfOneBatchTogetherAndInOrder) {
  platform::TextArea terminal;
  TerminalFeed feed(terminal);
  feed.receive("I,000");
  feed.receive("14250000;\r");
  QCoreApplication::processEvents();
  EXPECT_TRUE(terminal.text().isEmpty());
  QDeadlineTimer deadline(2000);
  while (terminal.text().isEmpty() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  EXPECT_EQ(terminal.text(), "I,00014250000;\\xD");

  feed.receive("\n");
  feed.flush();  // as before the echo of a sent command
  EXPECT_EQ(terminal.text(), "I,00014250000;\\xD\\xA");
  EXPECT_FALSE(feed.hasPending());
}

}  // namespace
