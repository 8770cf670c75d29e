// The three device editors against the device simulator, through the main window's real
// serial port and receive road: what the generator hears when each editor opens, applies
// and closes, and that the values it stores come back into the fields. The program's
// time moves only once the simulator has answered all it was sent, so the editors' waits
// take no real time and what the generator heard and answered cannot depend on how fast
// it runs.
#include "core/Globals.h"
#include "editors/DeviceEditorFrame.h"
#include "editors/EditFrequencyMemoriesWindow.h"
#include "editors/EditOtherSettingsWindow.h"
#include "editors/EditSweepMemoriesWindow.h"
#include "mainwindow/Window1.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextField.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"
#include "support/SimulatorClock.h"
#include "support/SimulatorProcess.h"
#include "support/WindowFixtures.h"

#include <QByteArray>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray kReadAllMemories =
    "m,00;m,01;m,02;m,03;m,04;m,05;m,06;m,07;m,08;m,09;m,10;m,11;";

class EditorsOnSimulator : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.start(simulatorFlags()));
    port = useSimulatorPort(window, sim);
    ASSERT_NE(port, nullptr);
    clock.watch(port);
    window.mStartup = false;
    window.TabPanel1()->setValue(static_cast<int>(MainTab::Configuration));
    Globals.m_TabPanel = MainTab::Configuration;
  }
  void TearDown() override {
    for (QDialog* editor : {static_cast<QDialog*>(EditFrequencyMemoriesWindow::existing()),
                            static_cast<QDialog*>(EditSweepMemoriesWindow::existing()),
                            static_cast<QDialog*>(EditOtherSettingsWindow::existing())}) {
      if (editor != nullptr) {
        editor->close();
      }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sim.stop();
  }

  EditorHost host() { return {&window, &window.Serial1()}; }
  virtual QStringList simulatorFlags() const { return {}; }

  // Opens the editor and lets the generator answer its opening read: the replies must
  // have filled it.
  template <typename Editor>
  Editor& openAndAnswer(const std::function<bool(Editor&)>& filled) {
    Editor& editor = Editor::open(host());
    editor.show();
    letSimulatorAnswer(clock, *port);
    EXPECT_TRUE(filled(editor));
    return editor;
  }

  // What the generator has received since the mark, once it has answered all of it and
  // the window has taken the replies.
  QByteArray heard() {
    letSimulatorAnswer(clock, *port);
    return sim.received();
  }

  static void type(platform::TextField* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
  }

  FreshGlobals fresh;
  SimulatorProcess sim;
  SimulatorClock clock{sim};
  ScopedClock useClock{clock};
  Window1 window;
  SimulatorPort* port = nullptr;
};

bool memoriesFilled(EditFrequencyMemoriesWindow&) {
  return !Globals.m_FreqMemories[11].isEmpty();
}

TEST_F(EditorsOnSimulator, FrequencyMemoriesAreReadWrittenAndReadBack) {
  auto& editor = openAndAnswer<EditFrequencyMemoriesWindow>(memoriesFilled);
  EXPECT_EQ(sim.received(), kReadAllMemories);
  EXPECT_EQ(editor.FreqMem(5)->value(), "14.020000");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());

  sim.clearTranscript();
  type(editor.FreqMem(5), QStringLiteral("14.250"));
  type(editor.FreqMem(1), QStringLiteral("2.021060"));
  editor.ApplyButton()->push();
  const QByteArray written = "M,01,00002021060;M,05,00014250000;" + kReadAllMemories;
  EXPECT_EQ(heard(), written);
  EXPECT_EQ(Globals.m_FreqMemories[5], "00014250000");
  EXPECT_EQ(editor.FreqMem(5)->value(), "14.250000");
  EXPECT_EQ(editor.FreqMem(1)->value(), "2.021060");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());

  // OK without a change closes and writes nothing.
  sim.clearTranscript();
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "");
  EXPECT_FALSE(Globals.EditingFrequencyMemories);
}

class EditorsOnSimulatorLosingMemoryThree : public EditorsOnSimulator {
 protected:
  QStringList simulatorFlags() const override { return {"--lose-reply", "m,03"}; }
};

// The reply for memory 3 is lost, and the program's copy is an older reading equal to
// what the user types: the generator, which holds another value, gets the user's.
TEST_F(EditorsOnSimulatorLosingMemoryThree, AMemoryTypedAsTheOlderCopyIsWritten) {
  Globals.m_FreqMemories[3] = QStringLiteral("00007250000");
  auto& editor = openAndAnswer<EditFrequencyMemoriesWindow>(memoriesFilled);
  EXPECT_EQ(Globals.m_FreqMemories[3], "00007250000");
  sim.clearTranscript();
  type(editor.FreqMem(3), QStringLiteral("7.25"));
  ASSERT_TRUE(editor.ApplyButton()->isEnabled());
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "M,03,00007250000;" + kReadAllMemories);
  EXPECT_EQ(EditFrequencyMemoriesWindow::existing(), nullptr);
  EXPECT_EQ(Globals.m_FreqMemories[3], "00007250000");  // read back from the generator
}

class EditorsOnSimulatorCuttingMemorySix : public EditorsOnSimulator {
 protected:
  // The generator holds 18.12 MHz in memory 6; its reply loses a digit on the line.
  QStringList simulatorFlags() const override {
    return {"--garble-reply", "m,06=M,06,0001812000;"};
  }
};

// The field shows the 1.812 MHz the cut reply makes, but the memory is not read: "OK"
// with another memory changed writes that one alone, and the generator keeps 18.12 MHz.
TEST_F(EditorsOnSimulatorCuttingMemorySix, ACutReplyIsNeverWrittenBackAsIfRead) {
  auto& editor = openAndAnswer<EditFrequencyMemoriesWindow>(memoriesFilled);
  EXPECT_EQ(editor.FreqMem(6)->value(), "1.812000");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  sim.clearTranscript();
  type(editor.FreqMem(3), QStringLiteral("7.03"));
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "M,03,00007030000;" + kReadAllMemories);
  EXPECT_EQ(EditFrequencyMemoriesWindow::existing(), nullptr);
}

TEST_F(EditorsOnSimulator, FactoryDefaultRestoresTheGeneratorsMemories) {
  auto& editor = openAndAnswer<EditFrequencyMemoriesWindow>(memoriesFilled);
  type(editor.FreqMem(0), QStringLiteral("1.9"));
  editor.ApplyButton()->push();
  letSimulatorAnswer(clock, *port);
  ASSERT_EQ(Globals.m_FreqMemories[0], "00001900000");

  sim.clearTranscript();
  editor.DefaultButton()->push();
  EXPECT_EQ(heard(), "Y;" + kReadAllMemories);
  EXPECT_EQ(editor.FreqMem(0)->value(), "1.820000");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  EXPECT_TRUE(editor.GroupBox1()->isEnabled());
}

bool bothSweepsFilled(EditSweepMemoriesWindow& editor) {
  return !editor.startup();
}

TEST_F(EditorsOnSimulator, SweepMemoriesAreReadWrittenWholeAndReadBack) {
  auto& editor = openAndAnswer<EditSweepMemoriesWindow>(bothSweepsFilled);
  EXPECT_EQ(sim.received(), "Q,01;Q,02;");
  EXPECT_EQ(editor.StartFreq(1)->value(), "14.000000");
  EXPECT_EQ(editor.StepTime(1)->value(), "100");
  EXPECT_FALSE(editor.Repeat(1)->value());
  EXPECT_EQ(editor.EndFreq(2)->value(), "7.300000");
  EXPECT_TRUE(editor.Repeat(2)->value());
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());

  sim.clearTranscript();
  type(editor.StepTime(1), QStringLiteral("50"));
  QTest::mouseClick(editor.Repeat(1), Qt::LeftButton);
  type(editor.EndFreq(2), QStringLiteral("7.35"));
  editor.ApplyButton()->push();
  const QByteArray expected =
      "Q,01,00014000000,00014350000,00000001000,00050,01;"
      "Q,02,00007000000,00007350000,00000001000,00050,01;"
      "Q,01;Q,02;";
  EXPECT_EQ(heard(), expected);
  EXPECT_EQ(Globals.m_SweepStepTime[1], "00050");
  EXPECT_EQ(Globals.m_SweepEnd[2], "00007350000");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());

  // An end beyond the generator's range leaves that memory unwritten, and says so.
  sim.clearTranscript();
  type(editor.EndFreq(1), QStringLiteral("2000"));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  EXPECT_TRUE(editor.UnwrittenLine(1)->isVisible());
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "");
  EXPECT_EQ(EditSweepMemoriesWindow::existing(), &editor);
}

class EditorsOnSimulatorLosingSweepOne : public EditorsOnSimulator {
 protected:
  QStringList simulatorFlags() const override { return {"--lose-reply", "Q,01"}; }
};

// The generator's reply to "Q,01;" is lost when the editor opens: the user enters the
// whole of sweep 1, and the generator gets it as a read sweep would be written.
TEST_F(EditorsOnSimulatorLosingSweepOne, ASweepEnteredInFullIsWrittenWhenItsReplyWasLost) {
  auto& editor = openAndAnswer<EditSweepMemoriesWindow>(bothSweepsFilled);
  EXPECT_EQ(sim.received(), "Q,01;Q,02;");
  EXPECT_EQ(editor.StartFreq(1)->value(), "");
  EXPECT_EQ(editor.EndFreq(2)->value(), "7.300000");

  sim.clearTranscript();
  type(editor.StartFreq(1), QStringLiteral("10"));
  type(editor.EndFreq(1), QStringLiteral("10.5"));
  type(editor.StepFreq(1), QStringLiteral("0.01"));
  type(editor.StepTime(1), QStringLiteral("20"));
  // "Repeat" not yet clicked: the sweep says it is not written, and "OK" stays.
  EXPECT_TRUE(editor.UnwrittenLine(1)->isVisible());
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "");
  EXPECT_EQ(EditSweepMemoriesWindow::existing(), &editor);

  QTest::mouseClick(editor.Repeat(1), Qt::LeftButton);
  EXPECT_FALSE(editor.UnwrittenLine(1)->isVisible());
  ASSERT_TRUE(editor.ApplyButton()->isEnabled());
  editor.ApplyButton()->push();
  EXPECT_EQ(heard(),
            "Q,01,00010000000,00010500000,00000010000,00020,01;"
            "Q,02,00007000000,00007300000,00000001000,00050,01;"
            "Q,01;Q,02;");
  // Read back: the generator holds it, and the window shows the generator's values.
  EXPECT_EQ(Globals.m_SweepStart[1], "00010000000");
  EXPECT_EQ(editor.StartFreq(1)->value(), "10.000000");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  sim.clearTranscript();
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "");
  EXPECT_EQ(EditSweepMemoriesWindow::existing(), nullptr);
}

// The reply to "Q,01;" is lost and the user has typed only part of sweep 1 when "OK"
// writes a change to sweep 2. The write's read-back answers for sweep 1 while the write
// still runs: the window stays open all the same, keeps the start the user typed, and
// now that sweep 1 is read, offers it for writing.
TEST_F(EditorsOnSimulatorLosingSweepOne, OkStaysOpenOverASweepItCouldNotWrite) {
  auto& editor = openAndAnswer<EditSweepMemoriesWindow>(bothSweepsFilled);
  sim.clearTranscript();
  type(editor.StartFreq(1), QStringLiteral("10"));
  EXPECT_TRUE(editor.UnwrittenLine(1)->isVisible());
  type(editor.StepTime(2), QStringLiteral("88"));
  ASSERT_TRUE(editor.ApplyButton()->isEnabled());
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "Q,02,00007000000,00007300000,00000001000,00088,01;Q,01;Q,02;");
  ASSERT_EQ(EditSweepMemoriesWindow::existing(), &editor);

  ASSERT_FALSE(Globals.m_SweepStart[1].isEmpty());  // read back
  EXPECT_EQ(editor.StartFreq(1)->value(), "10");
  EXPECT_FALSE(editor.EndFreq(1)->value().isEmpty());
  EXPECT_FALSE(editor.UnwrittenLine(1)->isVisible());
  ASSERT_TRUE(editor.ApplyButton()->isEnabled());
  sim.clearTranscript();
  editor.OKButton()->push();
  EXPECT_TRUE(heard().startsWith("Q,01,00010000000,")) << heard().toStdString();
  EXPECT_EQ(EditSweepMemoriesWindow::existing(), nullptr);
}

class EditorsOnSimulatorCuttingSweepOne : public EditorsOnSimulator {
 protected:
  // The step time cut and the flag missing, as a reply broken off on the line.
  QStringList simulatorFlags() const override {
    return {"--garble-reply", "Q,01=Q,01,00014000000,00014350000,00000001000,5;"};
  }
};

// The generator's reply to "Q,01;" arrives cut short when the editor opens: the fields
// show what came, but "OK" with nothing typed writes nothing, and a change to sweep 2
// alone writes sweep 2 alone. The read-back after that write is whole, and the window
// then shows the generator's sweep 1.
TEST_F(EditorsOnSimulatorCuttingSweepOne, ACutReplyIsNeverWrittenBackAsIfRead) {
  auto& editor = openAndAnswer<EditSweepMemoriesWindow>(bothSweepsFilled);
  EXPECT_EQ(sim.received(), "Q,01;Q,02;");
  EXPECT_EQ(editor.StepTime(1)->value(), "5");
  EXPECT_TRUE(editor.Repeat(1)->value());
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());

  sim.clearTranscript();
  type(editor.StepTime(2), QStringLiteral("88"));
  ASSERT_TRUE(editor.ApplyButton()->isEnabled());
  editor.ApplyButton()->push();
  EXPECT_EQ(heard(), "Q,02,00007000000,00007300000,00000001000,00088,01;Q,01;Q,02;");
  EXPECT_EQ(editor.StepTime(1)->value(), "100");
  EXPECT_FALSE(editor.Repeat(1)->value());
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());

  sim.clearTranscript();
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "");
  EXPECT_EQ(EditSweepMemoriesWindow::existing(), nullptr);
}

// Cut short on opening and nothing typed: "OK" closes and the generator hears no write.
TEST_F(EditorsOnSimulatorCuttingSweepOne, OkWithNothingTypedWritesNothing) {
  auto& editor = openAndAnswer<EditSweepMemoriesWindow>(bothSweepsFilled);
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  sim.clearTranscript();
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "");
  EXPECT_EQ(EditSweepMemoriesWindow::existing(), nullptr);
}

// The brightness reply comes last; the start-up hold alone may also end by time.
bool otherSettingsFilled(EditOtherSettingsWindow&) {
  return !Globals.m_LEDbrightness.isEmpty();
}

TEST_F(EditorsOnSimulator, OtherSettingsAreReadWrittenAndReadBack) {
  auto& editor = openAndAnswer<EditOtherSettingsWindow>(otherSettingsFilled);
  EXPECT_EQ(sim.received(), "B;P;G;");
  EXPECT_EQ(editor.CalibrationFactor()->value(), "0");
  EXPECT_EQ(editor.PowerOffTime()->value(), "30");
  EXPECT_TRUE(editor.LEDBrightness(1)->value());
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());

  sim.clearTranscript();
  type(editor.CalibrationFactor(), QStringLiteral("1.25"));
  QTest::mouseClick(editor.LEDBrightness(3), Qt::LeftButton);
  editor.ApplyButton()->push();
  const QByteArray written = "B,1.25;G,03;P,0030;B;P;G;";
  EXPECT_EQ(heard(), written);
  EXPECT_EQ(Globals.m_LEDbrightness, "03");
  EXPECT_EQ(Globals.m_CalibrationFactor, "1.25");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
}

class EditorsOnSimulatorLosingTheFactor : public EditorsOnSimulator {
 protected:
  QStringList simulatorFlags() const override { return {"--lose-reply", "B"}; }
};

// The reply to "B" is lost when the editor opens: a factor the user types is not written,
// the window says so under it, and "OK" writes the other settings but stays open. The
// read-back reads the generator's factor but leaves the user's in the field, now a
// change that can be written, and the next "OK" writes it and closes.
TEST_F(EditorsOnSimulatorLosingTheFactor, AFactorTypedWhileItsReplyWasLostSaysItIsNotWritten) {
  auto& editor = openAndAnswer<EditOtherSettingsWindow>(otherSettingsFilled);
  EXPECT_EQ(editor.CalibrationFactor()->value(), "");
  EXPECT_FALSE(editor.CalibrationUnwritten()->isVisible());

  sim.clearTranscript();
  type(editor.CalibrationFactor(), QStringLiteral("1.25"));
  EXPECT_TRUE(editor.CalibrationUnwritten()->isVisible());
  EXPECT_EQ(editor.CalibrationUnwritten()->text(), "Not written: not read from the generator.");
  type(editor.PowerOffTime(), QStringLiteral("45"));
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "G,01;P,0045;B;P;G;");
  ASSERT_EQ(EditOtherSettingsWindow::existing(), &editor);

  EXPECT_EQ(Globals.m_CalibrationFactor, "0");
  EXPECT_EQ(editor.CalibrationFactor()->value(), "1.25");
  EXPECT_FALSE(editor.CalibrationUnwritten()->isVisible());
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  sim.clearTranscript();
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "B,1.25;G,01;P,0045;B;P;G;");
  EXPECT_EQ(EditOtherSettingsWindow::existing(), nullptr);
}

class EditorsOnSimulatorSoftHyphenInTheFactor : public EditorsOnSimulator {
 protected:
  // The generator holds "0"; its reply comes with a soft hyphen inside a factor, which
  // the field drops: it shows "12345", a factor the generator never reported.
  QStringList simulatorFlags() const override {
    return {"--garble-reply", "B=B,12\\xAD345;"};
  }
};

// The field shows the factor without the byte, but the reply counts as not read: "OK"
// with nothing typed closes and the generator hears no write.
TEST_F(EditorsOnSimulatorSoftHyphenInTheFactor, OkWithNothingTypedWritesNothing) {
  auto& editor = openAndAnswer<EditOtherSettingsWindow>(otherSettingsFilled);
  EXPECT_TRUE(sim.sent().contains("B,12\xAD" "345;"));
  EXPECT_EQ(Globals.m_CalibrationFactor, QStringLiteral("12\u00AD345"));
  EXPECT_EQ(editor.CalibrationFactor()->value(), "12345");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  EXPECT_FALSE(editor.CalibrationUnwritten()->isVisible());
  sim.clearTranscript();
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "");
  EXPECT_EQ(EditOtherSettingsWindow::existing(), nullptr);
}

// The factor typed as the field shows it is not written, as over a lost reply, and the
// line says so; the other settings are written, and the read-back, whole this time,
// reads the generator's factor, so the line goes.
TEST_F(EditorsOnSimulatorSoftHyphenInTheFactor, AFactorTypedAsShownIsNotWrittenBack) {
  auto& editor = openAndAnswer<EditOtherSettingsWindow>(otherSettingsFilled);
  sim.clearTranscript();
  type(editor.CalibrationFactor(), QStringLiteral("12345"));
  type(editor.PowerOffTime(), QStringLiteral("45"));
  EXPECT_TRUE(editor.CalibrationUnwritten()->isVisible());
  EXPECT_EQ(editor.CalibrationUnwritten()->text(), "Not written: not read from the generator.");
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "G,01;P,0045;B;P;G;");
  ASSERT_EQ(EditOtherSettingsWindow::existing(), &editor);
  EXPECT_EQ(Globals.m_CalibrationFactor, "0");
  EXPECT_FALSE(editor.CalibrationUnwritten()->isVisible());

  sim.clearTranscript();
  editor.CancelButton()->push();
  EXPECT_EQ(heard(), "");
}

class EditorsOnSimulatorFractionalPowerOff : public EditorsOnSimulator {
 protected:
  // The generator holds 0030 minutes; its reply comes with a "0" garbled into a point.
  QStringList simulatorFlags() const override { return {"--garble-reply", "P=P,0.30;"}; }
};

// The field shows the reply's 0.3 minutes, which the generator's command could only take
// rounded to 0000: the reply counts as not read, and "OK" with nothing typed writes
// nothing. The generator's time typed back is written.
TEST_F(EditorsOnSimulatorFractionalPowerOff, AFractionalTimeIsNeverWrittenBackRounded) {
  auto& editor = openAndAnswer<EditOtherSettingsWindow>(otherSettingsFilled);
  EXPECT_EQ(Globals.m_PowerOffTimer, "0.30");
  EXPECT_EQ(editor.PowerOffTime()->value(), "0.3");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  sim.clearTranscript();
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "");
  EXPECT_EQ(EditOtherSettingsWindow::existing(), nullptr);

  auto& again = openAndAnswer<EditOtherSettingsWindow>(otherSettingsFilled);
  EXPECT_EQ(again.PowerOffTime()->value(), "30");  // the reply is whole this time
  EXPECT_FALSE(again.ApplyButton()->isEnabled());
}

TEST_F(EditorsOnSimulatorFractionalPowerOff, TheGeneratorsTimeTypedBackIsWritten) {
  auto& editor = openAndAnswer<EditOtherSettingsWindow>(otherSettingsFilled);
  sim.clearTranscript();
  type(editor.PowerOffTime(), QStringLiteral("30"));
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  EXPECT_FALSE(editor.PowerOffUnwritten()->isVisible());
  editor.OKButton()->push();
  EXPECT_EQ(heard(), "B,0;G,01;P,0030;B;P;G;");
  EXPECT_EQ(EditOtherSettingsWindow::existing(), nullptr);
}

TEST_F(EditorsOnSimulator, ACommandTypedIntoTheCalibrationFactorNeverReachesTheGenerator) {
  auto& editor = openAndAnswer<EditOtherSettingsWindow>(otherSettingsFilled);
  sim.clearTranscript();
  // ";" and "," pass the key filter; a paste that brings a letter is refused whole.
  type(editor.CalibrationFactor(), QStringLiteral(";,01"));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  for (const char* pasted : {";O,01", "1e99"}) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
    editor.CalibrationFactor()->selectAll();
    QTest::keyClick(editor.CalibrationFactor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.CalibrationFactor()->value(), ";,01") << pasted;
  }
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  type(editor.PowerOffTime(), QStringLiteral("45"));
  editor.OKButton()->push();
  const QByteArray written = "G,01;P,0045;B;P;G;";
  EXPECT_EQ(heard(), written);
  EXPECT_EQ(heard().indexOf("O,01"), -1);
}

TEST_F(EditorsOnSimulator, CancelAndTheCloseBoxWriteNothing) {
  auto& frequencies = openAndAnswer<EditFrequencyMemoriesWindow>(memoriesFilled);
  type(frequencies.FreqMem(3), QStringLiteral("7.1"));
  sim.clearTranscript();
  frequencies.CancelButton()->push();
  auto& sweeps = openAndAnswer<EditSweepMemoriesWindow>(bothSweepsFilled);
  type(sweeps.StartFreq(1), QStringLiteral("14.1"));
  sweeps.close();
  EXPECT_EQ(heard(), "Q,01;Q,02;");
  EXPECT_FALSE(Globals.EditingFrequencyMemories);
  EXPECT_FALSE(Globals.EditingSweepMemories);
}

}  // namespace
