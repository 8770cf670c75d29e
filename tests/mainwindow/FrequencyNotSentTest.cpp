// A frequency the frequency command cannot carry, stepped with the arrows on the real
// main window over a scripted port: nothing goes out, the field keeps what the user typed (or the
// last frequency it showed), one line in the activity log and a dark-red line beside the
// field say which frequency was not sent and why, and that line goes away once a
// frequency is sent or the field is filled anew. With no serial port open, every command
// of the tab says so in the log, once for each press, and the frequency also beside the
// field.
#include "core/Globals.h"
#include "mainwindow/FrequencyStep.h"
#include "mainwindow/Window1.h"
#include "platform/Clock.h"
#include "platform/SerialLink.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "platform/controls/UpDownArrows.h"
#include "support/FakeSerialLink.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"
#include "support/WindowFixtures.h"

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A bound for waits on the window's own timers: they end as soon as the timer has acted.
constexpr int kTimerWaitMs = 10000;

class FrequencyNotSent : public ::testing::Test {
 protected:
  void SetUp() override {
    port = useFakeSerial1(window);
    window.mStartup = false;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.TabPanel1()->setValue(static_cast<int>(MainTab::Operate));
    Globals.m_TabPanel = MainTab::Operate;
    port->writes.clear();
  }

  // Selects all of the field and types the text over it, as the user does.
  void type(const QString& text) {
    window.CurrentFreq()->selectAll();
    QTest::keyClick(window.CurrentFreq(), Qt::Key_Backspace);
    QTest::keyClicks(window.CurrentFreq(), text);
  }

  QToolButton* arrow(StepDirection direction) const {
    return direction == StepDirection::Up ? window.UpDownArrows1()->upButton()
                                          : window.UpDownArrows1()->downButton();
  }

  // The 20 ms timer has acted on the release once it is off.
  bool waitForTimerOff() {
    return QTest::qWaitFor([this] { return !window.MouseUpTimer()->isActive(); }, kTimerWaitMs);
  }

  // One click of an arrow and its release.
  void click(StepDirection direction) {
    QTest::mouseClick(arrow(direction), Qt::LeftButton);
    ASSERT_TRUE(waitForTimerOff());
  }

  // The activity log's lines since the last call, without their time stamps.
  QStringList newLogLines() {
    const QStringList all = window.StatusField()->text().split(u'\n', Qt::SkipEmptyParts);
    QStringList lines;
    for (qsizetype i = m_logLinesSeen; i < all.size(); ++i) {
      lines.append(all.at(i).mid(QStringLiteral("hh:mm:ss ").size()));
    }
    m_logLinesSeen = all.size();
    return lines;
  }

  bool lineShown() const { return window.FrequencyNotSent()->isVisible(); }

  FreshGlobals fresh;
  FakeMouseButtonProbe mouse;
  ScopedMouseButtonProbe useMouse{mouse};
  Window1 window;
  FakeSerialLink* port = nullptr;

 private:
  qsizetype m_logLinesSeen = 0;
};

struct NotSentCase {
  const char* what;
  const char* typed;
  const char* step;
  StepDirection direction;
  const char* logLine;
  const char* line;
  const char* fieldAfter;
};

TEST_F(FrequencyNotSent, NothingGoesOutAndTheLogAndTheLineSayWhichFrequencyAndWhy) {
  const NotSentCase cases[] = {
      {"step 0 on twelve digits of hertz", "100000", "0", StepDirection::Up,
       "Frequency 100000 MHz not sent: it is more than the frequency command can carry "
       "(eleven digits of hertz, at most 99999.999999 MHz).",
       "Not sent: more than the command can carry", "100000"},
      {"step 0 below 0", "-1", "0", StepDirection::Up,
       "Frequency -1 MHz not sent: it is below 0 MHz.", "Not sent: below 0 MHz", "-1"},
      {"a step down past 0", "0.000500", "0.001", StepDirection::Down,
       "Frequency -0.000500 MHz not sent: it is below 0 MHz.",
       "Not sent: -0.000500 MHz is below 0 MHz", "0.000500"},
      {"a step up past the highest", "99999.999999", "0.000001", StepDirection::Up,
       "Frequency 100000.000000 MHz not sent: it is more than the frequency command can "
       "carry (eleven digits of hertz, at most 99999.999999 MHz).",
       "Not sent: 100000.000000 MHz has too many digits", "99999.999999"},
      // Half a hertz past a limit: six decimals would show a frequency the command
      // carries, so the lines give the frequency's own digits.
      {"half a hertz below 0", "0.000000", "0.0000005", StepDirection::Down,
       "Frequency -0.0000005 MHz not sent: it is below 0 MHz.",
       "Not sent: -0.0000005 MHz is below 0 MHz", "0.000000"},
      {"half a hertz past the highest", "99999.999999", "0.0000005", StepDirection::Up,
       "Frequency 99999.9999995 MHz not sent: it is more than the frequency command can "
       "carry (eleven digits of hertz, at most 99999.999999 MHz).",
       "Not sent: 99999.9999995 MHz has too many digits", "99999.999999"},
      {"a decimal comma", "14,25", "0", StepDirection::Up,
       "Frequency \"14,25\" not sent: it is not a number.", "Not sent: not a number", "14,25"},
      // Digit grouping is not read as its first group, nor another unit as MHz.
      {"a grouped number", "1 296.5", "0", StepDirection::Up,
       "Frequency \"1 296.5\" not sent: it is not a number.", "Not sent: not a number",
       "1 296.5"},
      {"a grouped number stepped", "14 250", "0.001", StepDirection::Down,
       "Frequency \"14 250\" not sent: it is not a number.", "Not sent: not a number",
       "14 250"},
      {"a word after the number", "3.5 x", "0.001", StepDirection::Up,
       "Frequency \"3.5 x\" not sent: it is not a number.", "Not sent: not a number", "3.5 x"},
      {"another unit", "3.5 kHz", "0", StepDirection::Up,
       "Frequency \"3.5 kHz\" not sent: it is not a number.", "Not sent: not a number",
       "3.5 kHz"},
      {"infinity", "inf", "0", StepDirection::Up,
       "Frequency \"inf\" not sent: it is not a number.", "Not sent: not a number", "inf"},
      {"thirty digits", "123456789012345678901234567890", "0", StepDirection::Up,
       "Frequency 123456789012345678901234567890 MHz not sent: it is more than the frequency "
       "command can carry (eleven digits of hertz, at most 99999.999999 MHz).",
       "Not sent: more than the command can carry", "123456789012345678901234567890"},
      {"an empty field", "", "0.001", StepDirection::Down,
       "No frequency sent: the frequency field is empty.", "Not sent: the field is empty", ""},
  };
  for (const NotSentCase& c : cases) {
    type(QString::fromLatin1(c.typed));
    EXPECT_FALSE(lineShown()) << c.what << ": typing takes the last line away";
    window.StepSize()->setValue(QString::fromLatin1(c.step));
    newLogLines();
    click(c.direction);

    EXPECT_TRUE(port->written().isEmpty()) << c.what << ": " << port->written().toStdString();
    EXPECT_EQ(newLogLines(), QStringList{QString::fromLatin1(c.logLine)}) << c.what;
    EXPECT_TRUE(lineShown()) << c.what;
    EXPECT_EQ(window.FrequencyNotSent()->text(), QString::fromLatin1(c.line)) << c.what;
    EXPECT_EQ(window.CurrentFreq()->value(), QString::fromLatin1(c.fieldAfter)) << c.what;
  }

  // A frequency the command carries goes out as always, with its unit or without, and
  // the line goes away.
  type(QStringLiteral("14.25"));
  window.StepSize()->setValue(QStringLiteral("0"));
  click(StepDirection::Up);
  EXPECT_EQ(port->written(), "F,00014250000;I;");
  EXPECT_TRUE(newLogLines().isEmpty());
  EXPECT_FALSE(lineShown());
  EXPECT_EQ(window.CurrentFreq()->value(), "14.250000");

  type(QStringLiteral("3.5 x"));
  click(StepDirection::Up);
  ASSERT_TRUE(lineShown());
  port->writes.clear();
  type(QStringLiteral("3.5 MHz"));
  click(StepDirection::Up);
  EXPECT_EQ(port->written(), "F,00003500000;I;");
  EXPECT_FALSE(lineShown());
}

TEST_F(FrequencyNotSent, EachReleaseSaysSoOnceHoweverLongTheArrowIsHeld) {
  type(QStringLiteral("100000"));
  window.StepSize()->setValue(QStringLiteral("0"));
  newLogLines();
  for (int release = 1; release <= 2; ++release) {
    mouse.down = true;
    QTest::mousePress(arrow(StepDirection::Up), Qt::LeftButton);
    // The arrow repeats while held, after 300 ms; each repeat is refused again, quietly.
    QTest::qWait(600);
    EXPECT_TRUE(window.MouseUpTimer()->isActive());
    EXPECT_TRUE(newLogLines().isEmpty()) << release;
    mouse.down = false;
    QTest::mouseRelease(arrow(StepDirection::Up), Qt::LeftButton);
    ASSERT_TRUE(waitForTimerOff());
    EXPECT_EQ(newLogLines().size(), 1) << release;
  }
  EXPECT_TRUE(port->written().isEmpty());
  EXPECT_EQ(window.CurrentFreq()->value(), "100000");
}

TEST_F(FrequencyNotSent, AHeldArrowStopsAtTheLimitAndSendsWhatTheFieldShows) {
  // Down from 0.003 MHz by 1 kHz: 0.002, 0.001, 0.000, then the steps below 0 are
  // refused and the field stays at 0; the generator gets the 0 the field shows.
  type(QStringLiteral("0.003"));
  window.StepSize()->setValue(QStringLiteral("0.001"));
  newLogLines();
  mouse.down = true;
  QTest::mousePress(arrow(StepDirection::Down), Qt::LeftButton);
  // Each repeat comes every 100 ms once the first has come after 300 ms.
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return window.CurrentFreq()->value() == QStringLiteral("0.000000"); },
      kTimerWaitMs));
  QTest::qWait(300);  // a few refused steps
  mouse.down = false;
  QTest::mouseRelease(arrow(StepDirection::Down), Qt::LeftButton);
  ASSERT_TRUE(waitForTimerOff());
  EXPECT_EQ(window.CurrentFreq()->value(), "0.000000");
  EXPECT_EQ(port->written(), "F,00000000000;I;");
  EXPECT_TRUE(newLogLines().isEmpty());
  EXPECT_FALSE(lineShown());
}

TEST_F(FrequencyNotSent, TheLineGoesAwayWhenAStatusRecordRefillsTheField) {
  type(QStringLiteral("0.000500"));
  window.StepSize()->setValue(QStringLiteral("0.001"));
  click(StepDirection::Down);
  ASSERT_TRUE(lineShown());

  // The generator's status record, as the reply to another command brings it.
  port->arrive("I,00000000500,00,00,00;");
  EXPECT_EQ(window.CurrentFreq()->value(), "0.000500");
  EXPECT_FALSE(lineShown());

  // The next release judges the field as it is now: its frequency goes out.
  window.StepSize()->setValue(QStringLiteral("0"));
  click(StepDirection::Down);
  EXPECT_EQ(port->written(), "F,00000000500;I;");
}

TEST_F(FrequencyNotSent, WithNoPortOpenTheStepIsShownAndEachReleaseSaysItWasNotSent) {
  port->close();
  type(QStringLiteral("7.1"));
  window.StepSize()->setValue(QStringLiteral("0.001"));
  newLogLines();
  click(StepDirection::Up);
  // The field shows the step the user made; the line under it says it is not set.
  EXPECT_EQ(window.CurrentFreq()->value(), "7.101000");
  EXPECT_TRUE(port->writes.isEmpty());
  EXPECT_EQ(newLogLines(), QStringList{QStringLiteral(
                               "Frequency 7.101000 MHz not sent: no serial port is open.")});
  EXPECT_TRUE(lineShown());
  EXPECT_EQ(window.FrequencyNotSent()->text(), "Not sent: no serial port is open");

  // Held for several repeats: still one line, at the release, naming what the field shows.
  mouse.down = true;
  QTest::mousePress(arrow(StepDirection::Up), Qt::LeftButton);
  QTest::qWait(600);
  EXPECT_TRUE(newLogLines().isEmpty());
  mouse.down = false;
  QTest::mouseRelease(arrow(StepDirection::Up), Qt::LeftButton);
  ASSERT_TRUE(waitForTimerOff());
  const QString held = window.CurrentFreq()->value();
  EXPECT_EQ(newLogLines(), QStringList{QStringLiteral("Frequency ") + held +
                                       QStringLiteral(" MHz not sent: no serial port is open.")});
  EXPECT_TRUE(port->writes.isEmpty());

  // Once a port is open the next release sends what the field shows, and the line goes.
  ASSERT_TRUE(port->open());
  type(QStringLiteral("7.1"));
  click(StepDirection::Up);
  EXPECT_EQ(port->written(), "F,00007101000;I;");
  EXPECT_TRUE(newLogLines().isEmpty());
  EXPECT_FALSE(lineShown());
}

// An open port that refuses the write: the log names the port and its reason, the line
// beside the field says the port refused the frequency, and a click's line names the port
// in the same way.
TEST_F(FrequencyNotSent, AWriteTheOpenPortRefusesSaysSoWithThePortsReason) {
  port->setPortName(QStringLiteral("/dev/ttyUSB0"));
  port->refuseWritesWith = QStringLiteral("it hung up: unplugged or switched off");
  type(QStringLiteral("7.1"));
  window.StepSize()->setValue(QStringLiteral("0.001"));
  newLogLines();
  click(StepDirection::Up);
  window.Info()->push();

  EXPECT_EQ(window.CurrentFreq()->value(), "7.101000");
  EXPECT_TRUE(port->writes.isEmpty());
  EXPECT_EQ(newLogLines(),
            (QStringList{QStringLiteral("Frequency 7.101000 MHz not sent: the serial port "
                                        "/dev/ttyUSB0 refused it (it hung up: unplugged or "
                                        "switched off)."),
                         QStringLiteral("Information request not sent: the serial port "
                                        "/dev/ttyUSB0 refused it (it hung up: unplugged or "
                                        "switched off).")}));
  EXPECT_TRUE(lineShown());
  EXPECT_EQ(window.FrequencyNotSent()->text(), "Not sent: the serial port refused it");

  // Once the port takes writes, the next release sends and the line goes.
  port->refuseWritesWith.clear();
  click(StepDirection::Up);
  EXPECT_EQ(port->written(), "F,00007102000;I;");
  EXPECT_TRUE(newLogLines().isEmpty());
  EXPECT_FALSE(lineShown());
}

struct HeldCase {
  const char* what;
  // What happens while the exchange still holds the port, after the writes were taken.
  std::function<void(Window1&, FakeSerialLink&)> meanwhile;
  const char* frequencyLogLine;
  const char* infoLogLine;
  // Nothing when the line stays hidden.
  const char* line;
};

// A frequency released while a blocking exchange (a link test) holds the port is taken and
// waits for the exchange to end. When it cannot go out then, the line beside the field
// says so as the log does, unless the field shows another frequency by then; another
// command held with it leaves the line alone.
TEST_F(FrequencyNotSent, AFrequencyHeldDuringAnExchangeThatCannotGoOutThenSaysSoBesideTheField) {
  const HeldCase cases[] = {
      {"the port closed", [](Window1&, FakeSerialLink& link) { link.close(); },
       "Frequency 7.101000 MHz not sent: the serial port closed before it went out.",
       "Information request not sent: the serial port closed before it went out.",
       "Not sent: the serial port closed before it went out"},
      {"the port refuses",
       [](Window1&, FakeSerialLink& link) { link.refuseWritesWith = QStringLiteral("it failed"); },
       "Frequency 7.101000 MHz not sent: the serial port /dev/ttyUSB0 refused it (it failed).",
       "Information request not sent: the serial port /dev/ttyUSB0 refused it (it failed).",
       "Not sent: the serial port refused it"},
      {"the port closed after the user typed another frequency",
       [](Window1& w, FakeSerialLink& link) {
         w.CurrentFreq()->setValue(QStringLiteral("7.2"));
         link.close();
       },
       "Frequency 7.101000 MHz not sent: the serial port closed before it went out.",
       "Information request not sent: the serial port closed before it went out.", nullptr},
  };
  port->setPortName(QStringLiteral("/dev/ttyUSB0"));
  window.StepSize()->setValue(QStringLiteral("0.001"));
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(c.what);
    port->refuseWritesWith.clear();
    ASSERT_TRUE(port->open());
    type(QStringLiteral("7.1"));
    newLogLines();
    {
      const platform::ExclusiveRead exchange(*port);
      {
        // The release and the click come while the exchange's wait lets events run.
        const platform::EventRunScope handlerRuns;
        click(StepDirection::Up);
        window.Info()->push();
      }
      EXPECT_TRUE(newLogLines().isEmpty());
      EXPECT_FALSE(lineShown()) << "taken, as far as anyone could tell yet";
      c.meanwhile(window, *port);
    }
    EXPECT_TRUE(port->writes.isEmpty());
    EXPECT_EQ(newLogLines(), (QStringList{QString::fromLatin1(c.frequencyLogLine),
                                          QString::fromLatin1(c.infoLogLine)}));
    EXPECT_EQ(lineShown(), c.line != nullptr);
    if (c.line != nullptr) {
      EXPECT_EQ(window.FrequencyNotSent()->text(), QString::fromLatin1(c.line));
    }
  }

  // A frequency the generator got when the exchange ended leaves the line hidden, and a
  // later report of another command does not bring it up.
  port->refuseWritesWith.clear();
  ASSERT_TRUE(port->open());
  type(QStringLiteral("7.1"));
  {
    const platform::ExclusiveRead exchange(*port);
    const platform::EventRunScope handlerRuns;
    click(StepDirection::Up);
  }
  EXPECT_EQ(port->written(), "F,00007101000;I;");
  {
    const platform::ExclusiveRead exchange(*port);
    {
      const platform::EventRunScope handlerRuns;
      window.Info()->push();
    }
    port->close();
  }
  EXPECT_FALSE(lineShown());
}

struct NoPortCase {
  const char* what;
  std::function<QWidget*(Window1&)> control;
  const char* logLine;
};

TEST_F(FrequencyNotSent, WithNoPortOpenEveryOtherCommandOfTheTabSaysSoOncePerClick) {
  const NoPortCase cases[] = {
      {"memory 7", [](Window1& w) { return w.FreqMemory(7); },
       "Recall of memory 21.020000 MHz not sent: no serial port is open."},
      {"level -107 dBm", [](Window1& w) { return w.OutputLevel(3); },
       "Output level -107 dBm not sent: no serial port is open."},
      {"level 0 dBm", [](Window1& w) { return w.OutputLevel(0); },
       "Output level 0 dBm not sent: no serial port is open."},
      {"output on", [](Window1& w) { return w.EnableOutput(); },
       "Output on not sent: no serial port is open."},
      {"output off", [](Window1& w) { return w.EnableOutput(); },
       "Output off not sent: no serial port is open."},
      {"Sweep 1", [](Window1& w) { return w.Sweep1(); },
       "Start of sweep 1 not sent: no serial port is open."},
      {"Sweep 2", [](Window1& w) { return w.Sweep2(); },
       "Start of sweep 2 not sent: no serial port is open."},
      {"Info", [](Window1& w) { return w.Info(); },
       "Information request not sent: no serial port is open."},
  };
  port->close();
  newLogLines();
  for (const NoPortCase& c : cases) {
    QTest::mouseClick(c.control(window), Qt::LeftButton);
    EXPECT_EQ(newLogLines(), QStringList{QString::fromLatin1(c.logLine)}) << c.what;
    EXPECT_FALSE(lineShown()) << c.what << ": the line speaks of the frequency only";
  }
  EXPECT_TRUE(port->writes.isEmpty());

  // A level the generator reported is not sent, so nothing is missing and nothing said.
  Globals.m_processingINFO = true;
  window.OutputLevel(1)->setValue(true);
  EXPECT_TRUE(newLogLines().isEmpty());

  // The request that opening the tab makes for the generator in its main firmware.
  Globals.m_FirmwareStatus = QStringLiteral("Main");
  window.TabPanel1()->setValue(static_cast<int>(MainTab::Port));
  window.TabPanel1()->setValue(static_cast<int>(MainTab::Operate));
  EXPECT_EQ(newLogLines(),
            QStringList{QStringLiteral("The Operate tab's request for the status and the frequency "
                                       "memories not sent: no serial port is open.")});
  EXPECT_TRUE(port->writes.isEmpty());
}

TEST_F(FrequencyNotSent, ReturnInTheFieldSendsNothing) {
  type(QStringLiteral("7.02"));
  QTest::keyClick(window.CurrentFreq(), Qt::Key_Return);
  QTest::keyClick(window.CurrentFreq(), Qt::Key_Enter);
  QTest::qWait(50);  // longer than the 20 ms timer, were anything to start it
  EXPECT_TRUE(port->written().isEmpty());
  EXPECT_FALSE(window.MouseUpTimer()->isActive());
}

}  // namespace
