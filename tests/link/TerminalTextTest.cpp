// The Command Tester's terminal: how received bytes read, where they go, and how the
// terminal sheds its oldest text.
#include "link/TerminalText.h"
#include "platform/controls/TextArea.h"

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QString>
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
  QElapsedTimer sinceFirstRead;
  sinceFirstRead.start();
  feed.receive("I,000");
  feed.receive("14250000;\r");
  QCoreApplication::processEvents();
  // Only while the batch time has surely not passed (a timer may end 5 % early): a busy
  // machine may have held this thread back beyond it.
  if (sinceFirstRead.elapsed() < kTerminalBatchMs * 9 / 10) {
    EXPECT_TRUE(terminal.text().isEmpty());
  }
  QDeadlineTimer deadline(10000);
  while (terminal.text().isEmpty() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  EXPECT_EQ(terminal.text(), "I,00014250000;\\xD");

  feed.receive("\n");
  feed.flush();  // as before the echo of a sent command
  EXPECT_EQ(terminal.text(), "I,00014250000;\\xD\\xA");
  EXPECT_FALSE(feed.hasPending());
}

// The text a read brings: printable bytes, with now and then a line end, so that
// lengths on the screen differ from lengths on the wire.
QByteArray readOf(int size, int seed) {
  QByteArray bytes;
  for (int i = 0; i < size; ++i) {
    const int k = (seed * 31 + i) % 97;
    bytes += k == 0 ? '\r' : char('A' + k % 26);
  }
  return bytes;
}

struct BatchCase {
  const char* what;
  int terminalAtStart;
  QList<int> reads;  // sizes in bytes
};

// A batch leaves the terminal as its reads appended one by one would: the same newest
// text, from the same point on, in black.
TEST(TerminalFeed, ABatchEndsAsItsReadsOneByOneWould) {
  const BatchCase cases[] = {
      {"small reads, no trim", 100, {10, 20, 30}},
      {"crossing the limit", 31990, {5, 5, 5, 5}},
      {"exactly at the limit", 31990, {10, 1}},
      {"many trims within one batch", 0, QList<int>(700, 100)},
      {"a large read after small ones", 20000, {50, 20000, 3}},
      {"one read beyond the limit", 5000, {40000}},
      {"a read of the kept length", 32001, {16000}},
  };
  for (const BatchCase& c : cases) {
    platform::TextArea fed;
    platform::TextArea oneByOne;
    const QString start = QString::fromLatin1(readOf(c.terminalAtStart, 7));
    fed.setText(start);
    oneByOne.setText(start);
    TerminalFeed feed(fed);
    int seed = 0;
    for (const int size : c.reads) {
      const QByteArray bytes = readOf(size, ++seed);
      feed.receive(bytes);
      QString text = terminalDisplayText(bytes);
      if (bytes.size() > kTerminalMaxCharacters) {  // a read longer than a terminal
        text = terminalDisplayText(bytes.right(kTerminalMaxCharacters))
                   .right(kTerminalMaxCharacters);
      }
      appendReceivedToTerminal(oneByOne, text);
      // Never more waits than the terminal will show.
      EXPECT_LE(feed.pendingLength(), oneByOne.textLength()) << c.what;
    }
    feed.flush();
    EXPECT_EQ(fed.textLength(), oneByOne.textLength()) << c.what;
    EXPECT_TRUE(fed.text() == oneByOne.text()) << c.what;
  }
}

// A flood in one batch never holds more than a terminal's worth of text, nor shows it.
TEST(TerminalFeed, AFloodWithinOneBatchStaysWithinATerminalsWorth) {
  platform::TextArea terminal;
  TerminalFeed feed(terminal);
  const QByteArray read = readOf(4096, 3);
  for (int i = 0; i < 256; ++i) {  // a megabyte
    feed.receive(read);
    ASSERT_LE(feed.pendingLength(), kTerminalMaxCharacters + 2 * read.size()) << i;
  }
  feed.flush();
  EXPECT_LE(terminal.textLength(), kTerminalMaxCharacters + read.size() * 2);
  EXPECT_TRUE(terminal.text().endsWith(terminalDisplayText(read)));
}

}  // namespace
