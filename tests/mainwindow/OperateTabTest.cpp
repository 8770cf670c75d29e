// The Operate tab worked as the user works it, against the device simulator: what the
// generator receives for each click, and how the arrows, the 20 ms timer and the level
// buttons behave around its status records. What the generator heard is read once it
// has answered everything and the window has handled its replies, so a busy machine
// can neither hide a stray command nor hold a reply back past a check.
#include "core/Globals.h"
#include "mainwindow/FrequencyStep.h"
#include "mainwindow/Window1.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "platform/controls/UpDownArrows.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"
#include "support/SimulatorClock.h"
#include "support/SimulatorProcess.h"
#include "support/WindowFixtures.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A bound for waits on the window's own timers (the 20 ms timer, the arrows' repeat
// after 300 ms): they end as soon as the timer has acted.
constexpr int kTimerWaitMs = 10000;

class OperateTab : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.start());
    port = useSimulatorPort(window, sim);
    ASSERT_NE(port, nullptr);
    simulator.watch(port);
    window.mStartup = false;
    window.show();
    window.TabPanel1()->setValue(static_cast<int>(MainTab::Operate));
    Globals.m_TabPanel = MainTab::Operate;
    window.CurrentFreq()->setValue(QStringLiteral("14.250000"));
    window.StepSize()->setValue(QStringLiteral("0.001"));
  }

  // What the generator has received since the last mark, once it has answered all of it
  // and the window has handled the replies (and anything the window sent in return has
  // been answered too).
  QByteArray heard() {
    letSimulatorAnswer(simulator, *port);
    return sim.received();
  }

  // The 20 ms timer stops once the button is up; it has sent the frequency by then.
  bool waitForTimerOff() {
    return QTest::qWaitFor([this] { return !window.MouseUpTimer()->isActive(); }, kTimerWaitMs);
  }

  // The activity log's lines, without their time stamps.
  QStringList logLines() const {
    QStringList lines = window.StatusField()->text().split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines) {
      line.remove(0, QStringLiteral("hh:mm:ss ").size());
    }
    return lines;
  }

  QToolButton* upArrow() const { return window.UpDownArrows1()->upButton(); }
  QToolButton* downArrow() const { return window.UpDownArrows1()->downButton(); }
  QToolButton* arrow(StepDirection direction) const {
    return direction == StepDirection::Up ? upArrow() : downArrow();
  }

  FreshGlobals fresh;
  FakeMouseButtonProbe mouse;
  ScopedMouseButtonProbe useMouse{mouse};
  SimulatorProcess sim;
  Window1 window;
  SimulatorPort* port = nullptr;
  // Not the program's clock: the window runs on the real one. It tells when the
  // simulator has answered.
  SimulatorClock simulator{sim};
};

struct ButtonCase {
  const char* what;
  std::function<QWidget*(Window1&)> button;
  QByteArray command;
};

TEST_F(OperateTab, EachClickSendsItsOwnCommandAndNothingElse) {
  const ButtonCase cases[] = {
      {"memory 7", [](Window1& w) { return w.FreqMemory(7); }, "C,07;I;"},
      {"level -107 dBm", [](Window1& w) { return w.OutputLevel(3); }, "L,03;"},
      {"output on", [](Window1& w) { return w.EnableOutput(); }, "O,01;"},
      {"output off", [](Window1& w) { return w.EnableOutput(); }, "O,00;"},
      {"Sweep 1", [](Window1& w) { return w.Sweep1(); }, "S,01;"},
      {"Sweep 2", [](Window1& w) { return w.Sweep2(); }, "S,02;"},
      {"Info", [](Window1& w) { return w.Info(); }, "i;"},
  };
  for (const ButtonCase& c : cases) {
    sim.clearTranscript();
    QTest::mouseClick(c.button(window), Qt::LeftButton);
    // The status record that answers "I;" is shown and sends nothing back.
    EXPECT_EQ(heard(), c.command) << c.what;
  }
  // Memory 7 holds 21.02 MHz, and the generator's status record says so.
  EXPECT_EQ(window.CurrentFreq()->value(), "21.020000");
}

TEST_F(OperateTab, InfoChangesNoControl) {
  window.OutputLevel(2)->setValueQuietly(true);
  QTest::mouseClick(window.Info(), Qt::LeftButton);
  EXPECT_EQ(heard(), "i;");
  EXPECT_EQ(window.CurrentFreq()->value(), "14.250000");
  EXPECT_TRUE(window.OutputLevel(2)->value());
  EXPECT_FALSE(window.EnableOutput()->value());
}

TEST_F(OperateTab, HoldingAnArrowSendsNothingUntilReleaseThenExactlyOneFrequency) {
  mouse.down = true;
  QTest::mousePress(upArrow(), Qt::LeftButton);
  // The press and the button's repeats each step the shown frequency; nothing goes out.
  EXPECT_TRUE(QTest::qWaitFor(
      [this] { return window.CurrentFreq()->value().toDouble() >= 14.252; }, kTimerWaitMs))
      << window.CurrentFreq()->value().toStdString();
  EXPECT_TRUE(window.MouseUpTimer()->isActive());
  EXPECT_TRUE(heard().isEmpty());

  // Neither the timer nor the repeat runs between here and the release.
  const QString shown = window.CurrentFreq()->value();
  mouse.down = false;
  QTest::mouseRelease(upArrow(), Qt::LeftButton);
  ASSERT_TRUE(waitForTimerOff());
  const QByteArray expected =
      "F,000" + QByteArray::number(qRound64(shown.toDouble() * 1e6)) + ";I;";
  // One command; the status record that answers it sends nothing back.
  EXPECT_EQ(heard(), expected);
  EXPECT_EQ(window.CurrentFreq()->value(), shown);  // as the generator reports it
}

TEST_F(OperateTab, FiveClicksAtAStepOf1kHzSendFiveCommands1kHzApart) {
  EXPECT_EQ(Globals.m_StepSize, "0.001");
  for (int click = 1; click <= 5; ++click) {
    QTest::mouseClick(upArrow(), Qt::LeftButton);
    ASSERT_TRUE(waitForTimerOff()) << click;
    // The generator's answer rewrites the field; the next step starts from it.
    letSimulatorAnswer(simulator, *port);
    ASSERT_TRUE(Globals.m_INFOstatus.startsWith(QStringLiteral("000142%1000").arg(50 + click)))
        << click << ' ' << Globals.m_INFOstatus.toStdString();
  }
  EXPECT_EQ(sim.received(),
            "F,00014251000;I;F,00014252000;I;F,00014253000;I;F,00014254000;I;"
            "F,00014255000;I;");
  EXPECT_EQ(window.CurrentFreq()->value(), "14.255000");
}

TEST_F(OperateTab, ATypedFrequencyGoesOutOnlyStepped) {
  window.CurrentFreq()->clear();
  QTest::keyClicks(window.CurrentFreq(), QStringLiteral("7.02"));
  EXPECT_TRUE(heard().isEmpty());

  QTest::mouseClick(downArrow(), Qt::LeftButton);
  ASSERT_TRUE(waitForTimerOff());
  EXPECT_EQ(heard(), "F,00007019000;I;");
}

// Copied from a web page, with a no-break space after it: the field shows a blank, and
// a blank after the number does not matter.
TEST_F(OperateTab, AFrequencyPastedWithANoBreakSpaceGoesOutAsShown) {
  QGuiApplication::clipboard()->setText(QStringLiteral("7.02\u00A0"));
  window.CurrentFreq()->selectAll();
  QTest::keyClick(window.CurrentFreq(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window.CurrentFreq()->value(), "7.02 ");

  QTest::mouseClick(downArrow(), Qt::LeftButton);
  ASSERT_TRUE(waitForTimerOff());
  EXPECT_EQ(heard(), "F,00007019000;I;");
}

// Digit grouping, typed with a blank or pasted from a document with a no-break space
// (which the field shows as a blank), is one number the field cannot read: nothing goes
// out, not its first group, and the activity log says why. The same number ungrouped
// goes out whole.
TEST_F(OperateTab, AGroupedFrequencySendsNothingAndTheLogSaysItIsNotANumber) {
  window.StepSize()->setValue(QStringLiteral("0"));
  const qsizetype logLinesBefore = logLines().size();

  window.CurrentFreq()->selectAll();
  QTest::keyClicks(window.CurrentFreq(), QStringLiteral("1 296.5"));
  QTest::mouseClick(upArrow(), Qt::LeftButton);
  ASSERT_TRUE(waitForTimerOff());

  QGuiApplication::clipboard()->setText(QStringLiteral("1\u00A0296.500000"));
  window.CurrentFreq()->selectAll();
  QTest::keyClick(window.CurrentFreq(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window.CurrentFreq()->value(), "1 296.500000");
  QTest::mouseClick(downArrow(), Qt::LeftButton);
  ASSERT_TRUE(waitForTimerOff());

  EXPECT_TRUE(heard().isEmpty()) << sim.received().toStdString();
  EXPECT_EQ(logLines().mid(logLinesBefore),
            (QStringList{QStringLiteral("Frequency \"1 296.5\" not sent: it is not a number."),
                         QStringLiteral("Frequency \"1 296.500000\" not sent: it is not a "
                                        "number.")}));
  EXPECT_EQ(window.CurrentFreq()->value(), "1 296.500000");

  window.CurrentFreq()->selectAll();
  QTest::keyClicks(window.CurrentFreq(), QStringLiteral("1296.5"));
  QTest::mouseClick(upArrow(), Qt::LeftButton);
  ASSERT_TRUE(waitForTimerOff());
  EXPECT_EQ(heard(), "F,01296500000;I;");
}

TEST_F(OperateTab, AStepOfZeroSendsTheShownFrequencyAgain) {
  window.StepSize()->setValue(QStringLiteral("0"));
  window.CurrentFreq()->setValue(QStringLiteral("14.25"));
  QTest::mouseClick(upArrow(), Qt::LeftButton);
  EXPECT_EQ(window.CurrentFreq()->value(), "14.250000");
  ASSERT_TRUE(waitForTimerOff());
  EXPECT_EQ(heard(), "F,00014250000;I;");
}

struct UnsendableCase {
  const char* what;
  const char* shown;
  const char* step;
  StepDirection direction;
  const char* typedWhileHeld;  // replaces the field before release; null keeps it
};

TEST_F(OperateTab, AFrequencyTheGeneratorCannotTakeIsNotSent) {
  const UnsendableCase cases[] = {
      {"below zero", "0.000500", "0.001", StepDirection::Down, nullptr},
      {"twelve digits", "99999.999999", "0.000001", StepDirection::Up, nullptr},
      {"no number", "14.250000", "0.001", StepDirection::Up, "abc"},
      {"empty", "14.250000", "0.001", StepDirection::Up, ""},
  };
  for (const UnsendableCase& c : cases) {
    window.CurrentFreq()->setValue(QString::fromLatin1(c.shown));
    window.StepSize()->setValue(QString::fromLatin1(c.step));
    mouse.down = true;
    QTest::mousePress(arrow(c.direction), Qt::LeftButton);
    if (c.typedWhileHeld != nullptr) {
      window.CurrentFreq()->setValue(QString::fromLatin1(c.typedWhileHeld));
    }
    mouse.down = false;
    QTest::mouseRelease(arrow(c.direction), Qt::LeftButton);
    EXPECT_TRUE(waitForTimerOff()) << c.what;  // the timer stops all the same
  }
  EXPECT_TRUE(heard().isEmpty()) << sim.received().toStdString();

  // The port works: a frequency the generator can take goes out.
  window.CurrentFreq()->setValue(QStringLiteral("0.000500"));
  window.StepSize()->setValue(QStringLiteral("0.000500"));
  QTest::mouseClick(downArrow(), Qt::LeftButton);
  ASSERT_TRUE(waitForTimerOff());
  EXPECT_EQ(heard(), "F,00000000000;I;");
}

TEST_F(OperateTab, AnArrowClickOnAFieldWithoutAFrequencySendsNothing) {
  const char* const fields[] = {"abc", "", "nan", "inf", "0x10", "3.5MHz", "14 250"};
  for (const char* shown : fields) {
    for (const StepDirection direction : {StepDirection::Up, StepDirection::Down}) {
      window.CurrentFreq()->setValue(QString::fromLatin1(shown));
      QTest::mouseClick(arrow(direction), Qt::LeftButton);
      EXPECT_TRUE(waitForTimerOff()) << shown;
      EXPECT_EQ(window.CurrentFreq()->value(), QString::fromLatin1(shown));
    }
  }
  EXPECT_TRUE(heard().isEmpty()) << sim.received().toStdString();

  // A frequency typed after them goes out stepped.
  window.CurrentFreq()->setValue(QStringLiteral("3.5 MHz"));
  QTest::mouseClick(upArrow(), Qt::LeftButton);
  ASSERT_TRUE(waitForTimerOff());
  EXPECT_EQ(heard(), "F,00003501000;I;");
}

TEST_F(OperateTab, AClickedLevelIsSentWithOrWithoutAStatusRecordJustParsed) {
  // No status record yet.
  QTest::mouseClick(window.OutputLevel(2), Qt::LeftButton);
  EXPECT_EQ(heard(), "L,02;");

  // The shown level differs from the generator's; its status record corrects it
  // without sending the level back.
  window.OutputLevel(0)->setValueQuietly(true);
  sim.clearTranscript();
  QTest::mouseClick(window.FreqMemory(3), Qt::LeftButton);
  EXPECT_EQ(heard(), "C,03;I;");
  EXPECT_TRUE(window.OutputLevel(2)->value());
  EXPECT_FALSE(window.OutputLevel(0)->value());
  EXPECT_FALSE(Globals.m_processingINFO);

  // The user's next click is sent.
  sim.clearTranscript();
  QTest::mouseClick(window.OutputLevel(3), Qt::LeftButton);
  EXPECT_EQ(heard(), "L,03;");
  for (int level = 0; level < 3; ++level) {
    EXPECT_FALSE(window.OutputLevel(level)->value()) << level;
  }
}

TEST_F(OperateTab, ALevelSelectedWhileAStatusRecordIsShownIsNotSentBack) {
  Globals.m_processingINFO = true;
  window.OutputLevel(1)->setValue(true);
  EXPECT_FALSE(Globals.m_processingINFO);
  EXPECT_TRUE(window.OutputLevel(1)->value());

  QTest::mouseClick(window.OutputLevel(3), Qt::LeftButton);
  EXPECT_EQ(heard(), "L,03;");
}

TEST_F(OperateTab, TheStepFieldIsMirroredAtEveryChange) {
  window.StepSize()->clear();
  QTest::keyClicks(window.StepSize(), QStringLiteral("0.5"));
  EXPECT_EQ(Globals.m_StepSize, "0.5");
  window.StepSize()->setValue(QString());
  EXPECT_EQ(Globals.m_StepSize, "");
}

}  // namespace
