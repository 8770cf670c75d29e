#include "platform/Clock.h"
#include "platform/QtSerialLink.h"
#include "platform/SerialLink.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/FakeServices.h"
#include "support/PseudoTerminal.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QSerialPort>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>
#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

namespace {

constexpr qint64 kOneSecondTicks = 60;

bool endsWithSemicolon(const QByteArray& reply) {
  return reply.endsWith(';');
}

TEST(PollUntil, TimesOutAtTheFirstSliceBeyondTheLimit) {
  FakeClock clock;
  FakeSerialLink link;
  const qint64 start = clock.ticks();

  const QByteArray reply = platform::pollUntil(link, clock, start, kOneSecondTicks, endsWithSemicolon);

  EXPECT_TRUE(reply.isEmpty());
  const qint64 waited = clock.ticks() - start;
  EXPECT_GT(waited, kOneSecondTicks);
  EXPECT_LE(waited, kOneSecondTicks + 1);  // stops at the first slice past the limit
}

TEST(PollUntil, StopsAsSoonAsTheReplyIsComplete) {
  FakeClock clock;
  FakeSerialLink link;
  link.arrive("V,0105;");

  const QByteArray reply =
      platform::pollUntil(link, clock, clock.ticks(), kOneSecondTicks, endsWithSemicolon);

  EXPECT_EQ(reply, QByteArray("V,0105;"));
  EXPECT_EQ(clock.pollCount, 1);
}

TEST(PollUntil, AlwaysPollsAtLeastOnceEvenWhenTheTimeIsUp) {
  FakeClock clock;
  FakeSerialLink link;
  link.arrive(";");
  const qint64 longAgo = clock.ticks() - 1000;

  const QByteArray reply = platform::pollUntil(link, clock, longAgo, kOneSecondTicks,
                                               [](const QByteArray&) { return false; });

  EXPECT_EQ(reply, QByteArray(";"));
  EXPECT_EQ(clock.pollCount, 1);
}

TEST(PollUntil, OnAClosedPortEndsAtOnce) {
  // A closed port brings nothing more: its device has gone, or the program is quitting.
  FakeClock clock;
  FakeSerialLink link;
  link.close();

  const QByteArray reply =
      platform::pollUntil(link, clock, clock.ticks(), kOneSecondTicks, endsWithSemicolon);

  EXPECT_TRUE(reply.isEmpty());
  EXPECT_EQ(clock.pollCount, 1);
}

class QtSerialLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.open());
    link.setPortName(pty.slavePath());
    ASSERT_TRUE(link.open()) << link.errorText().toStdString();
  }

  PseudoTerminal pty;
  platform::QtSerialLink link;
};

TEST_F(QtSerialLinkTest, ExchangesBytesWithTheOtherEnd) {
  link.setRequestToSend(false);  // a pseudo-terminal has no such line: tolerated
  EXPECT_EQ(link.write(QByteArray(";;\x00\xff", 4)), 4);
  EXPECT_TRUE(link.waitUntilSent(1000));
  EXPECT_EQ(pty.readFromProgram(4, 1000), QByteArray(";;\x00\xff", 4));

  pty.writeToProgram(QByteArray("I,00014250000;\r\n"));
  platform::SystemClock clock;
  const QByteArray reply = platform::pollUntil(link, clock, clock.ticks(), kOneSecondTicks,
                                               [](const QByteArray& r) { return r.endsWith('\n'); });
  EXPECT_EQ(reply, QByteArray("I,00014250000;\r\n"));
}

TEST_F(QtSerialLinkTest, DiscardDropsWhatHasArrived) {
  pty.writeToProgram("stale;");
  ASSERT_TRUE(link.waitForBytes(1000));
  link.discardInput();
  EXPECT_TRUE(link.readAll().isEmpty());
}

TEST_F(QtSerialLinkTest, ReadTakesOneByteAtATime) {
  pty.writeToProgram("AB");
  ASSERT_TRUE(link.waitForBytes(1000));
  platform::SystemClock clock;
  QByteArray first = platform::pollOneByte(link, clock);
  while (first.isEmpty()) {
    first = platform::pollOneByte(link, clock);
  }
  EXPECT_EQ(first, QByteArray("A"));
  EXPECT_EQ(platform::pollOneByte(link, clock), QByteArray("B"));
}

TEST_F(QtSerialLinkTest, DataAvailableIsHeldBackDuringABlockingExchange) {
  QSignalSpy spy(&link, &platform::SerialLink::dataAvailable);
  {
    platform::ExclusiveRead exclusive(link);
    pty.writeToProgram("A;");
    ASSERT_TRUE(link.waitForBytes(1000));
    link.readAll();
  }
  EXPECT_EQ(spy.count(), 0);

  pty.writeToProgram("B;");
  EXPECT_TRUE(spy.wait(1000));
  EXPECT_EQ(link.readAll(), QByteArray("B;"));
}

TEST(QtSerialLink, OpeningAMissingPortFails) {
  platform::QtSerialLink link;
  link.setPortName(QStringLiteral("/dev/does-not-exist-rz7"));
  EXPECT_FALSE(link.open());
  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(link.write("V;"), -1);
  EXPECT_TRUE(link.readAll().isEmpty());
}

// The CPU time this process has used, in seconds.
double processCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

TEST_F(QtSerialLinkTest, AVanishedDeviceClosesThePortOnceAndLeavesTheProgramIdle) {
  QSignalSpy lost(&link, &platform::SerialLink::lost);
  pty.hangUp();
  // The write is refused, with the reason, and is not taken as if it had gone out.
  EXPECT_EQ(link.write("V;"), -1);
  EXPECT_EQ(link.writeErrorText().toStdString(), platform::hangUpReason().toStdString());
  ASSERT_TRUE(QTest::qWaitFor([&lost] { return lost.count() > 0; }, 20000));
  const double cpuBefore = processCpuSeconds();
  QTest::qWait(1000);
  const double cpuUsed = processCpuSeconds() - cpuBefore;

  EXPECT_EQ(lost.count(), 1);
  // The write fails with the system's input/output error; the reason is still the
  // hang-up, in the program's words.
  EXPECT_EQ(lost.first().first().toString().toStdString(),
            platform::hangUpReason().toStdString());
  EXPECT_FALSE(link.isOpen());
  EXPECT_LT(cpuUsed, 0.3);  // a loop retrying the port would use the whole second
  EXPECT_EQ(link.write("V;"), -1);
  EXPECT_EQ(link.writeErrorText(), QString()) << "a closed port refuses nothing: it is closed";
}

// A device that takes its bytes slowly (nobody reads the other end of the pseudo-terminal
// here) fills the system's output queue. A write made then is queued and goes out once
// the device takes it, in order; it is no sign of a vanished device.
TEST_F(QtSerialLinkTest, AFullOutputQueueTakesTheNextWriteAndKeepsThePortOpen) {
  QSignalSpy lost(&link, &platform::SerialLink::lost);
  const QByteArray large(256 * 1024, 'x');
  ASSERT_EQ(link.write(large), large.size());
  EXPECT_EQ(link.write("V;"), 2);
  EXPECT_EQ(link.writeErrorText(), QString());
  EXPECT_EQ(link.write("I;"), 2);
  EXPECT_TRUE(link.isOpen());
  EXPECT_EQ(lost.count(), 0);

  const int total = int(large.size()) + 4;
  QByteArray arrived;
  QElapsedTimer waited;
  waited.start();
  // The event loop hands the queue over as the other end makes room by reading. A port
  // that closed meanwhile brings nothing more: the checks below say so at once.
  while (arrived.size() < total && link.isOpen() && waited.elapsed() < 20000) {
    arrived += pty.readFromProgram(total - int(arrived.size()), 10);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(arrived.size(), total);
  EXPECT_TRUE(arrived == large + "V;I;") << "the bytes went out changed or out of order";
  EXPECT_EQ(lost.count(), 0);
}

// Bytes whose order shows: a block cut or shifted anywhere differs from the original.
QByteArray countingBytes(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) {
    bytes[i] = char(i % 251);
  }
  return bytes;
}

// Bytes written while the device's queue in the system is full wait in the program, and
// closing the port would drop them. The close gives them time to go out: a reader that
// reads meanwhile gets them all, in order, and the close tells of nothing lost.
TEST_F(QtSerialLinkTest, ACloseLetsBytesStillWaitingGoOutToAReaderThatReadsMeanwhile) {
  QSignalSpy unsent(&link, &platform::SerialLink::closedWithBytesUnsent);
  const QByteArray large = countingBytes(256 * 1024);
  ASSERT_EQ(link.write(large), large.size());
  ASSERT_FALSE(link.waitUntilSent(0)) << "some of the bytes are meant to wait in the program";

  QByteArray arrived;
  std::thread reader([&] { arrived = pty.readFromProgram(int(large.size()), 5000); });
  link.close();
  reader.join();

  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(arrived.size(), large.size());
  EXPECT_TRUE(arrived == large) << "the bytes went out changed or out of order";
  EXPECT_EQ(unsent.count(), 0);
}

// A device that takes nothing more: the close waits no longer than a second of the clock,
// and tells how many bytes it dropped. What went out is whole and in order.
TEST_F(QtSerialLinkTest, ACloseTellsOfBytesThatDidNotGoOutWithinItsWait) {
  FakeClock clock;
  ScopedClock useClock{clock};
  QSignalSpy unsent(&link, &platform::SerialLink::closedWithBytesUnsent);
  QSignalSpy lost(&link, &platform::SerialLink::lost);
  const QByteArray large = countingBytes(256 * 1024);
  ASSERT_EQ(link.write(large), large.size());
  ASSERT_FALSE(link.waitUntilSent(0)) << "some of the bytes are meant to wait in the program";

  const qint64 before = clock.microseconds();
  link.close();
  const qint64 waitedMicros = clock.microseconds() - before;

  EXPECT_FALSE(link.isOpen());
  EXPECT_GE(waitedMicros, 1'000'000);  // 256 KiB at 9600 bit/s would take far longer
  EXPECT_LE(waitedMicros, 1'000'000 + platform::kPollSliceMs * 1000);
  ASSERT_EQ(unsent.count(), 1);
  const qint64 dropped = unsent.first().first().toLongLong();
  EXPECT_GT(dropped, 0);
  EXPECT_LT(dropped, large.size());
  const int keptSize = int(large.size() - dropped);
  const QByteArray arrived = pty.readFromProgram(keptSize, 5000);
  EXPECT_TRUE(arrived == large.left(keptSize)) << arrived.size() << " of " << keptSize;
  EXPECT_TRUE(pty.readFromProgram(1, 50).isEmpty()) << "more went out than the close says";
  EXPECT_EQ(lost.count(), 0);

  // Nothing waits: the close tells of nothing.
  ASSERT_TRUE(link.open());
  ASSERT_EQ(link.write("V;"), 2);
  link.close();
  EXPECT_EQ(unsent.count(), 1);
}

TEST(CloseWait, IsTheWiresTimeForTheBytesAndALittleMoreAtMostASecond) {
  const struct {
    qint64 bytes;
    int bitsPerSecond;
    int ms;
  } cases[] = {
      {0, 9600, 50},
      {96, 9600, 150},       // 960 bits: 100 ms on the wire
      {1152, 115200, 150},
      {900, 9600, 987},
      {960, 9600, 1000},     // a second on the wire, and more is not waited for
      {qint64(1) << 40, 9600, 1000},
      {qint64(1) << 40, 4'000'000, 1000},
      {96, 0, 1000},         // no speed: the limit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::closeWaitMs(c.bytes, c.bitsPerSecond), c.ms)
        << c.bytes << " bytes at " << c.bitsPerSecond;
  }
}

TEST_F(QtSerialLinkTest, AVanishedDeviceIsNoticedByAWaitForBytes) {
  QSignalSpy lost(&link, &platform::SerialLink::lost);
  pty.hangUp();
  // No read or write: only the wait, as a blocking exchange polls for its reply.
  EXPECT_FALSE(link.waitForBytes(0));
  EXPECT_EQ(lost.count(), 1);
  EXPECT_FALSE(link.isOpen());
  EXPECT_FALSE(link.waitForBytes(0));
  EXPECT_EQ(lost.count(), 1);
}

TEST_F(QtSerialLinkTest, AVanishedDeviceIsNoticedByTheEventLoopAlone) {
  // The program idles in its event loop, as between two exchanges: no read or write of
  // its own, only the port's read notification.
  QSignalSpy lost(&link, &platform::SerialLink::lost);
  pty.hangUp();
  for (int i = 0; i < 100 && lost.isEmpty(); ++i) {
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(lost.count(), 1);
  EXPECT_FALSE(link.isOpen());
}

// A read of a device that has hung up finds nothing and sets no error, so the system's
// error text is whatever an earlier call left ("Resource temporarily unavailable" after
// a read that found nothing, "Inappropriate ioctl for device" after setting a line a
// pseudo-terminal lacks). The reason given is the hang-up whatever was left, whether a
// blocking wait or the idle event loop notices it.
TEST(QtSerialLinkHangUp, GivesTheHangUpAsTheReasonWhateverAnEarlierCallLeft) {
  struct Case {
    const char* noticedBy;
    bool (*notice)(platform::QtSerialLink& link, const QSignalSpy& lost);
  };
  const Case roads[] = {
      {"a wait for bytes",
       [](platform::QtSerialLink& link, const QSignalSpy&) { return !link.waitForBytes(0); }},
      {"the event loop",
       [](platform::QtSerialLink&, const QSignalSpy& lost) {
         for (int i = 0; i < 100 && lost.isEmpty(); ++i) {
           QCoreApplication::processEvents();
         }
         return true;
       }},
  };
  const int leftErrors[] = {EAGAIN, EIO, ENOTTY, 0};
  for (const Case& road : roads) {
    for (const int leftError : leftErrors) {
      SCOPED_TRACE(std::string(road.noticedBy) + ", errno left " + std::to_string(leftError));
      PseudoTerminal pty;
      ASSERT_TRUE(pty.open());
      platform::QtSerialLink link;
      link.setPortName(pty.slavePath());
      ASSERT_TRUE(link.open());
      QSignalSpy lost(&link, &platform::SerialLink::lost);
      pty.hangUp();

      errno = leftError;
      EXPECT_TRUE(road.notice(link, lost));

      ASSERT_EQ(lost.count(), 1);
      EXPECT_EQ(lost.first().first().toString().toStdString(),
            platform::hangUpReason().toStdString());
      EXPECT_FALSE(link.isOpen());
    }
  }
}

// Every error Qt can end an open with has the program's own words; what the device file
// shows comes first, as Qt's error does not always name it.
TEST(OpenFailureReason, GivesTheProgramsOwnWordsForEveryError) {
  using platform::PortDevice;
  struct Case {
    QSerialPort::SerialPortError error;
    PortDevice device;
    const char* reason;
  };
  const char* const busy = "the port is busy: another program holds it";
  const char* const notASerialPort = "it is not a serial port";
  const char* const noReason = "the system refused it for a reason the program does not know";
  const Case cases[] = {
      {QSerialPort::PermissionError, PortDevice::NotPermitted,
       "permission denied: the user must be in the \"dialout\" group"},
      {QSerialPort::PermissionError, PortDevice::Usable, busy},
      {QSerialPort::DeviceNotFoundError, PortDevice::Usable,
       "no such device: the adapter may have been unplugged"},
      {QSerialPort::UnknownError, PortDevice::Missing,
       "no such device: the adapter may have been unplugged"},
      {QSerialPort::UnsupportedOperationError, PortDevice::Usable, notASerialPort},
      {QSerialPort::PermissionError, PortDevice::NotADevice, notASerialPort},
      {QSerialPort::UnknownError, PortDevice::NotADevice, notASerialPort},
      {QSerialPort::ResourceError, PortDevice::Usable, "the device reported a fault"},
      {QSerialPort::UnknownError, PortDevice::Usable, noReason},
      {QSerialPort::OpenError, PortDevice::Usable, noReason},
      {QSerialPort::NoError, PortDevice::Usable, noReason},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::openFailureReason(c.error, c.device).toStdString(), c.reason)
        << "error " << c.error << ", device " << int(c.device);
  }
}

// Real ports that do not open: the line's reason is the program's, never Qt's text.
TEST(QtSerialLinkOpen, SaysInTheProgramsWordsWhyAPortDoesNotOpen) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("not-a-port"));
  QFile plain(file);
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  PseudoTerminal held;
  ASSERT_TRUE(held.open());
  platform::QtSerialLink otherProgram;
  otherProgram.setPortName(held.slavePath());
  ASSERT_TRUE(otherProgram.open()) << otherProgram.errorText().toStdString();

  const struct {
    const char* what;
    QString path;
    const char* reason;
  } cases[] = {
      {"a path that does not exist", folder.filePath(QStringLiteral("ttyUSB9")),
       "no such device: the adapter may have been unplugged"},
      {"a path below a file", file + QStringLiteral("/ttyUSB0"),
       "no such device: the adapter may have been unplugged"},
      {"a plain file", file, "it is not a serial port"},
      {"a folder", folder.path(), "it is not a serial port"},
      {"a device that is no terminal", QStringLiteral("/dev/null"), "it is not a serial port"},
      {"a port another program holds", held.slavePath(),
       "the port is busy: another program holds it"},
  };
  for (const auto& c : cases) {
    platform::QtSerialLink link;
    link.setPortName(c.path);
    EXPECT_FALSE(link.open()) << c.what;
    EXPECT_EQ(link.errorText().toStdString(), c.reason) << c.what;
    EXPECT_FALSE(link.isOpen()) << c.what;
  }
  ASSERT_TRUE(otherProgram.isOpen());
  otherProgram.close();
  platform::QtSerialLink link;
  link.setPortName(held.slavePath());
  EXPECT_TRUE(link.open()) << "once the other program lets it go";
  EXPECT_EQ(link.errorText(), QString());
}

TEST(HeldWrites, AWriteFromAHandlerDuringAnExchangeGoesOutWhenTheExchangeEnds) {
  FakeSerialLink link;
  {
    const platform::ExclusiveRead exchange(link);
    link.write("V;");
    {
      // A handler that runs while the exchange's wait lets events run.
      const platform::EventRunScope handlerRuns;
      link.write("I;m,00;");
      link.write("m,01;");
    }
    {
      const platform::ExclusiveRead nested(link);  // the same exchange, one level down
      link.write("W;");
    }
    EXPECT_EQ(link.writes, (QByteArrayList{"V;", "W;"}));
  }
  EXPECT_EQ(link.writes, (QByteArrayList{"V;", "W;", "I;m,00;", "m,01;"}));

  const platform::EventRunScope handlerRuns;
  link.write("J;");  // no exchange: at once
  EXPECT_EQ(link.writes.last(), QByteArray("J;"));
}

// A write held during an exchange that cannot go out when the exchange ends is told, one
// signal for each, with the name its caller gave it and why; the held writes that can go
// out go out unchanged and in order, and an empty write is nothing to tell. One meant for
// a port that has closed does not go out on a port opened meanwhile.
TEST(HeldWrites, EachOneThatCannotGoOutWhenTheExchangeEndsIsTold) {
  struct Case {
    const char* what;
    std::function<void(FakeSerialLink&)> meanwhile;
    QString refusal;
  };
  const Case cases[] = {
      {"the port closed", [](FakeSerialLink& link) { link.close(); }, QString()},
      {"the port refuses",
       [](FakeSerialLink& link) { link.refuseWritesWith = QStringLiteral("it failed"); },
       QStringLiteral("it failed")},
      {"another port was chosen",
       [](FakeSerialLink& link) {
         link.close();
         link.setPortName(QStringLiteral("/dev/ttyUSB1"));
         link.open();
       },
       QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeSerialLink link;
    QSignalSpy notSent(&link, &platform::SerialLink::heldWriteNotSent);
    {
      const platform::ExclusiveRead exchange(link);
      {
        const platform::EventRunScope handlerRuns;
        EXPECT_EQ(link.write("I;", QStringLiteral("Information request")), 2);
        EXPECT_EQ(link.write("m,00;"), 5);
        EXPECT_EQ(link.write(QByteArray(), QStringLiteral("Nothing")), 0);
      }
      c.meanwhile(link);
    }
    EXPECT_TRUE(link.writes.isEmpty());
    ASSERT_EQ(notSent.count(), 2);
    EXPECT_EQ(notSent.at(0), (QVariantList{QByteArray("I;"), QStringLiteral("Information request"),
                                           c.refusal}));
    EXPECT_EQ(notSent.at(1), (QVariantList{QByteArray("m,00;"), QString(), c.refusal}));
  }

  FakeSerialLink link;
  QSignalSpy notSent(&link, &platform::SerialLink::heldWriteNotSent);
  {
    const platform::ExclusiveRead exchange(link);
    const platform::EventRunScope handlerRuns;
    link.write("I;", QStringLiteral("Information request"));
  }
  EXPECT_EQ(link.writes, QByteArrayList{"I;"});
  EXPECT_EQ(notSent.count(), 0);
}

// Once one held write has not gone out, the ones held after it are told with its reason and
// never tried: the port may take writes again by then (a report's log line lets the user
// choose a port meanwhile), and they would reach it out of order, after the user's newer
// writes.
TEST(HeldWrites, AfterOneHasNotGoneOutTheRestAreToldWithoutBeingTried) {
  FakeSerialLink link;
  QSignalSpy notSent(&link, &platform::SerialLink::heldWriteNotSent);
  // The port takes the first held write and fails on the next one, as a device that
  // vanishes between them does.
  link.responder = [&link](const QByteArray&) {
    link.refuseWritesWith = QStringLiteral("it failed");
    return QByteArray();
  };
  // Each report runs the event loop; there the user opens a port that takes writes.
  QObject::connect(&link, &platform::SerialLink::heldWriteNotSent, &link, [&link] {
    link.refuseWritesWith.clear();
    link.responder = nullptr;
    link.write("U;");
  });
  {
    const platform::ExclusiveRead exchange(link);
    const platform::EventRunScope handlerRuns;
    link.write("F,00007100000;I;", QStringLiteral("Frequency 7.100000 MHz"));
    link.write("O,01;", QStringLiteral("Output on"));
    link.write("m,00;");
    link.write("I;", QStringLiteral("Information request"));
  }
  EXPECT_EQ(link.writes, (QByteArrayList{"F,00007100000;I;", "U;", "U;", "U;"}));
  ASSERT_EQ(notSent.count(), 3);
  const QString refusal = QStringLiteral("it failed");
  EXPECT_EQ(notSent.at(0),
            (QVariantList{QByteArray("O,01;"), QStringLiteral("Output on"), refusal}));
  EXPECT_EQ(notSent.at(1), (QVariantList{QByteArray("m,00;"), QString(), refusal}));
  EXPECT_EQ(notSent.at(2),
            (QVariantList{QByteArray("I;"), QStringLiteral("Information request"), refusal}))
      << "the reason is the first failure's, whatever the reports wrote meanwhile";
}

// On a real port whose device vanishes during the exchange: when the exchange's wait has
// already seen it, the port is closed when the held write would go out; when nothing has
// noticed yet, the write itself finds the device gone and is refused with the reason.
TEST(HeldWrites, AVanishedDeviceLeavesAHeldWriteUnsentAndToldSo) {
  struct Case {
    const char* what;
    bool exchangeNotices;
    QString refusal;
  };
  const Case cases[] = {
      {"the exchange's wait notices", true, QString()},
      {"the held write notices", false, platform::hangUpReason()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PseudoTerminal pty;
    ASSERT_TRUE(pty.open());
    platform::QtSerialLink link;
    link.setPortName(pty.slavePath());
    ASSERT_TRUE(link.open());
    QSignalSpy lost(&link, &platform::SerialLink::lost);
    QSignalSpy notSent(&link, &platform::SerialLink::heldWriteNotSent);
    {
      const platform::ExclusiveRead exchange(link);
      {
        const platform::EventRunScope handlerRuns;
        EXPECT_EQ(link.write("I;", QStringLiteral("Information request")), 2);
      }
      pty.hangUp();
      if (c.exchangeNotices) {
        EXPECT_FALSE(link.waitForBytes(0));
        EXPECT_FALSE(link.isOpen());
      }
      EXPECT_EQ(notSent.count(), 0) << "told before the exchange ended";
    }
    EXPECT_EQ(lost.count(), 1);
    ASSERT_EQ(notSent.count(), 1);
    EXPECT_EQ(notSent.first(), (QVariantList{QByteArray("I;"),
                                             QStringLiteral("Information request"), c.refusal}));
    EXPECT_FALSE(link.isOpen());
  }
}

// A port that is not open takes nothing, held or not, and says so, so that the caller can
// tell the user instead of believing it went out.
TEST(HeldWrites, NothingIsTakenOrHeldForAPortThatIsNotOpen) {
  FakeSerialLink link;
  link.close();
  EXPECT_EQ(link.write("V;"), -1);
  {
    const platform::ExclusiveRead exchange(link);
    const platform::EventRunScope handlerRuns;
    EXPECT_EQ(link.write("I;"), -1);
  }
  EXPECT_TRUE(link.writes.isEmpty());
}

}  // namespace
