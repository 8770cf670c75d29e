// The boot-loader block exchange on a scripted port and a fake clock: its time-outs,
// retries and re-synchronisation take no real time.
#include "firmware/BootLoaderLink.h"

#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using firmware::BootLoaderLink;

// A boot loader that answers by script: the echo of "D", each send of a block in turn
// (no answer once the list is used up), and fill characters after a number of them.
class ScriptedBootLoader {
 public:
  QByteArray echo = "D";
  QList<QByteArray> blockAnswers;
  // Fill characters of one re-synchronisation that go unanswered before one is
  // answered; -1: none is ever answered.
  int fillsUnanswered = 0;

  int blockSends = 0;
  int fills = 0;

  QByteArray respond(const QByteArray& written) {
    if (written == "D") {
      return echo;
    }
    if (written == "N") {
      ++fills;
      ++m_fillsThisRun;
      if (fillsUnanswered >= 0 && m_fillsThisRun > fillsUnanswered) {
        m_fillsThisRun = 0;
        return "N";
      }
      return {};
    }
    m_fillsThisRun = 0;
    return blockAnswers.value(blockSends++);
  }

 private:
  int m_fillsThisRun = 0;
};

// A port on which bytes can also turn up at a given moment of a wait.
class TimedLink : public FakeSerialLink {
 public:
  bool waitForBytes(int ms) override {
    if (beforePoll) {
      arrive(beforePoll());
    }
    return FakeSerialLink::waitForBytes(ms);
  }
  std::function<QByteArray()> beforePoll;
};

class BootLoaderExchange : public ::testing::Test {
 protected:
  BootLoaderExchange() {
    link.responder = [this](const QByteArray& written) { return loader.respond(written); };
  }

  BootLoaderLink makeExchange() {
    return BootLoaderLink(
        link, clock,
        [this](const QString& text, bool verboseOnly) {
          (verboseOnly ? trace : lines) << text;
        },
        [this] { return stop && stop(); });
  }

  static QByteArray block() {
    QByteArray bytes(68, '\x5A');
    bytes[67] = 0;
    return bytes;
  }

  TimedLink link;
  FakeClock clock;
  ScriptedBootLoader loader;
  QStringList lines;  // always shown
  QStringList trace;  // Trace lines
  std::function<bool()> stop;
};

TEST_F(BootLoaderExchange, EchoOfEitherCaseEntersDownloadMode) {
  for (const QByteArray& echo : {QByteArray("D"), QByteArray("d")}) {
    loader.echo = echo;
    trace.clear();
    BootLoaderLink exchange = makeExchange();
    EXPECT_TRUE(exchange.enterDownloadMode());
    EXPECT_EQ(exchange.echoResponse(), echo);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(trace, QStringList({QStringLiteral("Send \"D\""),
                                  QStringLiteral("Response \"") + QString::fromLatin1(echo) +
                                      QStringLiteral("\"   5 msec")}));
  }
  EXPECT_GE(link.discardCount, 2);  // stale input is dropped before each "D"
}

TEST_F(BootLoaderExchange, NoEchoFailsAfterTwentySeconds) {
  loader.echo.clear();
  const qint64 start = clock.ticks();
  BootLoaderLink exchange = makeExchange();
  EXPECT_FALSE(exchange.enterDownloadMode());
  EXPECT_GT(clock.ticks() - start, BootLoaderLink::kEchoTimeoutTicks);
  EXPECT_LE(clock.ticks() - start, BootLoaderLink::kEchoTimeoutTicks + 1);
  EXPECT_EQ(lines, QStringList({QStringLiteral("RZ7 Bootstrap Loader did not echo \"D\""),
                                QStringLiteral("Remove RZ7 power and retry firmware load")}));
  EXPECT_TRUE(trace.last().startsWith(QStringLiteral("Response \"\"   200"))) << trace.last().toStdString();
  // The window stayed alive through the wait.
  EXPECT_GT(clock.eventLoopRuns, 1000);
}

TEST_F(BootLoaderExchange, OnlyTheEchoEntersDownloadMode) {
  // Another character, even one read in the very last poll, is no echo.
  loader.echo = "?";
  link.beforePoll = [this] {
    return clock.ticks() > BootLoaderLink::kEchoTimeoutTicks ? QByteArray("x") : QByteArray();
  };
  BootLoaderLink exchange = makeExchange();
  EXPECT_FALSE(exchange.enterDownloadMode());
  EXPECT_EQ(lines.size(), 2);
}

TEST_F(BootLoaderExchange, LateEchoAmongOtherCharactersCounts) {
  loader.echo = "?";
  int polls = 0;
  link.beforePoll = [&polls] { return ++polls == 100 ? QByteArray("D") : QByteArray(); };
  BootLoaderLink exchange = makeExchange();
  EXPECT_TRUE(exchange.enterDownloadMode());
}

struct RetryCase {
  const char* name;
  QList<QByteArray> answers;
  int fillsUnanswered;
  char expected;
  bool accepted;
  int sends;
  int fills;
  QStringList lines;
};

class BlockRetryTest : public BootLoaderExchange,
                       public ::testing::WithParamInterface<RetryCase> {};

TEST_P(BlockRetryTest, ResendsAfterResynchronisingWithinTheLimits) {
  const RetryCase& c = GetParam();
  loader.blockAnswers = c.answers;
  loader.fillsUnanswered = c.fillsUnanswered;
  BootLoaderLink exchange = makeExchange();
  exchange.setAddress(0x0848);
  EXPECT_EQ(exchange.writeBlock(block(), 68, c.expected, false), c.accepted);
  EXPECT_EQ(loader.blockSends, c.sends);
  EXPECT_EQ(loader.fills, c.fills);
  EXPECT_EQ(lines, c.lines);
  // Every send is the whole block.
  for (const QByteArray& written : link.writes) {
    EXPECT_TRUE(written == block() || written == "N");
  }
}

QStringList resynced(int retry, int fills) {
  return {QStringLiteral("Retry %1 successful at addresss x848, %2 fill bytes").arg(retry).arg(fills)};
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BlockRetryTest,
    ::testing::Values(
        RetryCase{"Accepted", {"A"}, 0, 'A', true, 1, 0, {}},
        RetryCase{"LowerCaseAccepted", {"a"}, 0, 'A', true, 1, 0, {}},
        RetryCase{"FinalBlockAccepted", {"b"}, 0, 'B', true, 1, 0, {}},
        RetryCase{"WrongAnswerResent", {"X", "A"}, 0, 'A', true, 2, 1,
                  resynced(1, 0) + QStringList{"Retry 1 successful at address 2120"}},
        RetryCase{"ThirdSendAccepted", {"", "", "A"}, 2, 'A', true, 3, 6,
                  resynced(1, 2) + resynced(2, 2) +
                      QStringList{"Retry 2 successful at address 2120"}},
        // Ten sends, each followed by a successful re-synchronisation; no eleventh.
        RetryCase{"FinalBlockAnsweredA", {"A", "A", "A", "A", "A", "A", "A", "A", "A", "A", "B"},
                  0, 'B', false, 10, 10,
                  resynced(1, 0) + resynced(2, 0) + resynced(3, 0) + resynced(4, 0) +
                      resynced(5, 0) + resynced(6, 0) + resynced(7, 0) + resynced(8, 0) +
                      resynced(9, 0) + resynced(10, 0)},
        RetryCase{"FillsNeverAnswered", {""}, -1, 'A', false, 1, 68, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootLoaderExchange, SilentBootLoaderCostsOneBlockWaitThePauseAndSixtyEightFillWaits) {
  loader.fillsUnanswered = -1;
  const qint64 start = clock.microseconds();
  BootLoaderLink exchange = makeExchange();
  EXPECT_FALSE(exchange.writeBlock(block(), 68, 'A', false));
  const double seconds = double(clock.microseconds() - start) / 1e6;
  // 2.5 s, 0.1 s and 68 × 2.5 s, each wait ending in the first poll past its limit.
  EXPECT_GT(seconds, 172.6);
  EXPECT_LT(seconds, 174.2);
  EXPECT_TRUE(trace.last().startsWith(QStringLiteral("Response \"\"    25"))) << trace.last().toStdString();
}

TEST_F(BootLoaderExchange, TraceLineCarriesTheBlockAsHexDuringALoad) {
  loader.blockAnswers = {"A"};
  BootLoaderLink exchange = makeExchange();
  ASSERT_TRUE(exchange.writeBlock(block(), 68, 'A', true));
  const QString send = trace.first();
  ASSERT_TRUE(send.startsWith(QStringLiteral("Send 68 bytes x")));
  EXPECT_EQ(send.mid(15).size(), 136);
  EXPECT_TRUE(send.endsWith(QStringLiteral("5A5A00")));
  EXPECT_EQ(trace.last(), QStringLiteral("Response \"A\"    5 msec"));

  trace.clear();
  loader.blockAnswers = {"A"};
  loader.blockSends = 0;
  ASSERT_TRUE(exchange.writeBlock(block(), 68, 'A', false));
  EXPECT_EQ(trace.first(), QStringLiteral("Send 68 bytes x"));
}

TEST_F(BootLoaderExchange, StopRequestEndsAWaitAndEveryLaterExchange) {
  loader.fillsUnanswered = -1;
  int polls = 0;
  stop = [&polls] { return ++polls > 50; };
  BootLoaderLink exchange = makeExchange();
  EXPECT_FALSE(exchange.writeBlock(block(), 68, 'A', false));
  EXPECT_TRUE(exchange.stopped());
  EXPECT_EQ(loader.blockSends, 1);
  EXPECT_EQ(loader.fills, 0);
  EXPECT_LT(clock.microseconds(), 2'000'000);

  const int writes = static_cast<int>(link.writes.size());
  EXPECT_FALSE(exchange.enterDownloadMode());
  EXPECT_FALSE(exchange.writeBlock(block(), 68, 'A', false));
  EXPECT_EQ(link.writes.size(), writes);  // neither a "D" nor a block
  EXPECT_TRUE(lines.isEmpty());           // a stop is no failure to report here
}

// A port that closes in the middle of a wait (the device went away, or the program is
// quitting) ends the exchange at once: nothing more is written to it or waited for, not
// even for a final block that no stop request may end, and every later exchange fails
// without touching it.
struct ClosingCase {
  const char* name;
  int closeAtPoll;
  char expected;  // 0: the entry into download mode
  bool ignoreStops;
  QStringList lines;
};

void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

class PortClosingTest : public BootLoaderExchange,
                        public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(PortClosingTest, EndsTheExchangeAtOnce) {
  const ClosingCase& c = GetParam();
  loader.echo.clear();
  loader.fillsUnanswered = -1;
  int polls = 0;
  qsizetype writesAtClose = -1;
  int pollsAtClose = -1;
  link.beforePoll = [&] {
    if (++polls == c.closeAtPoll) {
      link.close();
      writesAtClose = link.writes.size();
      pollsAtClose = clock.pollCount;
    }
    return QByteArray();
  };
  BootLoaderLink exchange = makeExchange();
  if (c.ignoreStops) {
    exchange.ignoreStopRequests();
  }
  const bool succeeded = c.expected == 0 ? exchange.enterDownloadMode()
                                         : exchange.writeBlock(block(), 68, c.expected, false);
  EXPECT_FALSE(succeeded);
  ASSERT_GE(writesAtClose, 0);
  EXPECT_EQ(link.writes.size(), writesAtClose);
  EXPECT_EQ(clock.pollCount, pollsAtClose);
  EXPECT_EQ(lines, c.lines);

  EXPECT_FALSE(exchange.enterDownloadMode());
  EXPECT_FALSE(exchange.writeBlock(block(), 68, 'A', false));
  EXPECT_EQ(link.writes.size(), writesAtClose);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, PortClosingTest,
    ::testing::Values(
        // No advice to power-cycle: the port, not the boot loader, went away.
        ClosingCase{"EchoWait", 10, 0, false, {}},
        ClosingCase{"BlockAnswerWait", 10, 'A', false, {}},
        // The block's wait takes about 500 polls; then come the fill characters.
        ClosingCase{"FillCharacterWait", 700, 'A', false, {}},
        ClosingCase{"FinalBlockAnswerWait", 10, 'B', true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootLoaderExchange, IgnoringStopRequestsSeesTheFinalBlockThrough) {
  loader.blockAnswers = {"", "B"};
  stop = [] { return true; };
  BootLoaderLink exchange = makeExchange();
  exchange.ignoreStopRequests();
  EXPECT_TRUE(exchange.writeBlock(block(), 68, 'B', false));
  EXPECT_EQ(loader.blockSends, 2);
}

}  // namespace
