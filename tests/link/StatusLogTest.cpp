// The activity log: stamped lines at the end, the newest eight lines in view, the copy
// to the load window's log while firmware loads, and the road from SetStatusText.
#include "core/Globals.h"
#include "link/StatusLog.h"
#include "platform/controls/TextArea.h"
#include "support/FakeClock.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTime>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QTime kFivePastTwo(14, 5, 9);

class StatusLog : public ::testing::Test {
 protected:
  void SetUp() override {
    log.resize(400, 120);  // a few lines high, so that long logs scroll
    log.show();
  }

  // The line at the top of the view. One pixel down, so that a line that starts exactly
  // at the top edge is not taken for the end of the line above it.
  int firstLineInView() const {
    return log.lineOfPosition(log.cursorForPosition(QPoint(0, 1)).position());
  }

  void write(const QString& text) {
    Globals.m_StatusMsg = text;
    writeStatusLine(log, loadWindowLog, kFivePastTwo);
  }

  FreshGlobals fresh;
  platform::TextArea log;
  platform::TextArea loadLog;
  int loadWindowAsked = 0;
  std::function<platform::TextArea*()> loadWindowLog = [this] {
    ++loadWindowAsked;
    return &loadLog;
  };
};

TEST_F(StatusLog, StampsTheTimeOfDayInFrontOfTheLine) {
  EXPECT_EQ(timeStampText(kFivePastTwo), "14:05:09 ");
  EXPECT_EQ(timeStampText(QTime(0, 0, 0)), "00:00:00 ");
  EXPECT_EQ(timeStampText(QTime(23, 59, 59, 999)), "23:59:59 ");

  write("RZ7 is not responding.");
  write("two\nlines");
  EXPECT_EQ(log.text(), "14:05:09 RZ7 is not responding.\n14:05:09 two\nlines\n");
  EXPECT_EQ(Globals.mTIMESTAMP, "14:05:09 ");
}

TEST_F(StatusLog, AppendsAtTheEndWhateverTheUserHasSelected) {
  write("one");
  log.setSelection(3, 2);
  write("two");
  EXPECT_EQ(log.text(), "14:05:09 one\n14:05:09 two\n");
  EXPECT_EQ(log.selectionStart(), 3);
  EXPECT_EQ(log.selectionLength(), 2);
}

TEST_F(StatusLog, KeepsTheNewestLineAndTheSevenAboveItInView) {
  for (int i = 0; i < 8; ++i) {
    write(QString::number(i));
    EXPECT_EQ(firstLineInView(), 0) << i;
  }
  for (int i = 8; i < 20; ++i) {
    write(QString::number(i));
  }
  // Lines 0 to 19 are written; the end of the text stands on line 20.
  EXPECT_EQ(firstLineInView(), 12);
}

TEST_F(StatusLog, CopiesTheLineWithoutStampToTheLoadLogOnlyWhileLoading) {
  write("before");
  EXPECT_EQ(loadWindowAsked, 0);  // no load window is made while none is open

  Globals.m_loadingfirmware = true;
  write("Loading block 1");
  write("Loading block 2");
  EXPECT_EQ(loadLog.text(), "Loading block 1\nLoading block 2\n");
  EXPECT_TRUE(log.text().endsWith("14:05:09 Loading block 1\n14:05:09 Loading block 2\n"));

  Globals.m_loadingfirmware = false;
  write("after");
  EXPECT_EQ(loadWindowAsked, 2);
}

// Trace lines pass the one status output only while Trace is on; the event loop runs
// once for every line, also for one that is dropped.
TEST_F(StatusLog, SetStatusTextWritesTraceLinesOnlyWithTraceOn) {
  FakeClock clock;
  ScopedClock useClock(clock);
  Globals.statusSink = [this] { writeStatusLine(log, loadWindowLog); };

  Globals.SetStatusText("plain", false);
  Globals.SetStatusText("trace hidden", true);
  EXPECT_EQ(Globals.m_StatusMsg, "plain");
  EXPECT_EQ(log.text().count('\n'), 1);
  EXPECT_TRUE(log.text().endsWith(" plain\n"));
  EXPECT_EQ(clock.eventLoopRuns, 2);

  Globals.m_Verbose = true;
  Globals.SetStatusText("trace shown", true);
  Globals.SetStatusText("plain again", false);
  const QStringList lines = log.text().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[1].mid(9), "trace shown");  // no mark of its own after the stamp
  EXPECT_EQ(lines[2].mid(9), "plain again");
  EXPECT_EQ(clock.eventLoopRuns, 4);
}

TEST(StatusText, RunsTheEventLoopAndUpdatesTheStampWithoutAWindow) {
  FreshGlobals fresh;
  FakeClock clock;
  ScopedClock useClock(clock);
  Globals.SetStatusText("no window yet", false);
  EXPECT_EQ(Globals.m_StatusMsg, "no window yet");
  EXPECT_EQ(Globals.mTIMESTAMP.size(), 9);
  EXPECT_EQ(clock.eventLoopRuns, 1);
}

}  // namespace
