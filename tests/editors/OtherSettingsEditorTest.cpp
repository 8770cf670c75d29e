// The other-settings editor on a scripted port: opening with the start-up hold, filling,
// the write of the three settings with its waits, and the mends (nothing smuggled in
// through the calibration factor, no invalid power-off time written).
#include "EditorFixture.h"

#include "editors/EditOtherSettingsWindow.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TextField.h"

#include <QGroupBox>
#include <QTest>

namespace {

const QString kRead = QStringLiteral("B;P;G;");

class OtherSettingsEditor : public DeviceEditorTest {
 protected:
  EditOtherSettingsWindow& open() {
    EditOtherSettingsWindow& editor = EditOtherSettingsWindow::open(host());
    editor.show();
    return editor;
  }

  EditOtherSettingsWindow& openFilled() {
    EditOtherSettingsWindow& editor = open();
    deliver("B,abc;P,0030;G,01;");
    takeJournal();
    return editor;
  }

  // The buttons without a caption are clicked on their indicator.
  static void clickRadio(platform::RadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
  }

  static void type(platform::TextField* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
  }
};

TEST_F(OtherSettingsEditor, OpeningWritesTheReadCommandOnceAndHoldsApplyUntilTheBrightnessIsIn) {
  EditOtherSettingsWindow& editor = open();
  EXPECT_EQ(takeJournal(), QStringList{kRead});
  EXPECT_TRUE(Globals.EditingOtherSettings);
  EXPECT_EQ(editor.geometry().topLeft(), mainWindow.geometry().topLeft() + QPoint(100, 20));
  EXPECT_EQ(editor.windowTitle(), "Edit Other Settings");
  EXPECT_TRUE(editor.startup());
  deliver("B,abc;");
  type(editor.PowerOffTime(), QStringLiteral("45"));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  deliver("P,0030;");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  deliver("G,01;");
  EXPECT_FALSE(editor.startup());
  EXPECT_EQ(editor.CalibrationFactor()->value(), "abc");
  EXPECT_EQ(editor.PowerOffTime()->value(), "30");  // 0030 shows as 30
  EXPECT_TRUE(editor.LEDBrightness(1)->value());
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
}

TEST_F(OtherSettingsEditor, EachChangeEnablesApplyAndChangingItBackDisablesIt) {
  EditOtherSettingsWindow& editor = openFilled();
  for (const char* same : {"030", "30.0", "30"}) {
    type(editor.PowerOffTime(), QString::fromLatin1(same));
    EXPECT_FALSE(editor.ApplyButton()->isEnabled()) << same;
  }
  type(editor.PowerOffTime(), QStringLiteral("31"));
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  type(editor.PowerOffTime(), QStringLiteral("30"));
  // Letters cannot be typed (the key filter); pasted ones compare without case.
  editor.CalibrationFactor()->setValue(QStringLiteral(" ABC "));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  QTest::mouseClick(editor.LEDBrightness(3), Qt::LeftButton);
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  clickRadio(editor.LEDBrightness(1));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
}

TEST_F(OtherSettingsEditor, ApplyWritesTheThreeSettingsEachSentThenPausesAndReads) {
  EditOtherSettingsWindow& editor = openFilled();
  type(editor.CalibrationFactor(), QStringLiteral(" 1.5 "));
  editor.ApplyButton()->push();
  EXPECT_EQ(takeJournal(), (QStringList{"B,1.5;", "sent", "G,01;", "sent", "P,0030;", "sent",
                                        "wait 200", kRead, "sent"}));
  // Until the read-back arrives the field still differs from the generator's copy.
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  deliver("B,1.5;P,0030;G,01;");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  EXPECT_TRUE(editor.PowerOffTime()->isEnabled());
  EXPECT_TRUE(editor.GroupBox1()->isEnabled());
  EXPECT_TRUE(editor.OKButton()->isEnabled());
}

TEST_F(OtherSettingsEditor, OkWritesOnlyWhenApplyIsEnabledThenCloses) {
  EditOtherSettingsWindow& editor = openFilled();
  editor.OKButton()->push();
  EXPECT_TRUE(takeJournal().isEmpty());
  EXPECT_FALSE(Globals.EditingOtherSettings);

  EditOtherSettingsWindow& again = openFilled();
  clickRadio(again.LEDBrightness(0));
  again.OKButton()->push();
  EXPECT_EQ(takeJournal(), (QStringList{"B,abc;", "sent", "G,00;", "sent", "P,0030;", "sent",
                                        "wait 200", kRead, "sent"}));
  EXPECT_EQ(EditOtherSettingsWindow::existing(), nullptr);
}

TEST_F(OtherSettingsEditor, NoCommandIsSmuggledInThroughTheCalibrationFactor) {
  EditOtherSettingsWindow& editor = openFilled();
  // Typed: ";" and "," pass the key filter; pasted: anything.
  for (const char* smuggled : {";O,01", "1;", "a,b", "1\r2"}) {
    editor.CalibrationFactor()->setValue(QString::fromLatin1(smuggled));
    EXPECT_FALSE(editor.ApplyButton()->isEnabled()) << smuggled;
  }
  type(editor.CalibrationFactor(), QStringLiteral(";O,01"));
  EXPECT_EQ(editor.CalibrationFactor()->value(), ";,01");  // the letter is swallowed
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  editor.OKButton()->push();
  EXPECT_TRUE(takeJournal().isEmpty());

  // With another change the valid settings are written, the factor is not.
  EditOtherSettingsWindow& again = openFilled();
  again.CalibrationFactor()->setValue(QStringLiteral(";O,01"));
  type(again.PowerOffTime(), QStringLiteral("60"));
  again.ApplyButton()->push();
  const QStringList written = takeJournal();
  EXPECT_EQ(written.filter(QStringLiteral(",")),
            (QStringList{"G,01;", "P,0060;"}));
  EXPECT_TRUE(written.filter(QStringLiteral("O")).isEmpty());
}

TEST_F(OtherSettingsEditor, ANegativePowerOffTimeIsNeverWritten) {
  EditOtherSettingsWindow& editor = openFilled();
  type(editor.PowerOffTime(), QStringLiteral("-30"));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  clickRadio(editor.LEDBrightness(2));
  editor.ApplyButton()->push();
  EXPECT_EQ(takeJournal().filter(QStringLiteral(",")), (QStringList{"B,abc;", "G,02;"}));
}

TEST_F(OtherSettingsEditor, KeyFilterAndLimitsOfTheTwoFields) {
  EditOtherSettingsWindow& editor = openFilled();
  editor.PowerOffTime()->clear();
  QTest::keyClicks(editor.PowerOffTime(), QStringLiteral("1a2b3c45"));
  EXPECT_EQ(editor.PowerOffTime()->value(), "1234");
  editor.CalibrationFactor()->clear();
  QTest::keyClicks(editor.CalibrationFactor(), QStringLiteral("-1.2,34"));
  EXPECT_EQ(editor.CalibrationFactor()->value(), "-1.2,");
}

TEST_F(OtherSettingsEditor, AFactorLongerThanTheFieldFromTheGeneratorIsShownWhole) {
  EditOtherSettingsWindow& editor = open();
  deliver("B,123456;P,0030;G,01;");
  EXPECT_EQ(editor.CalibrationFactor()->value(), "123456");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  // The user can shorten it.
  editor.CalibrationFactor()->setFocus();
  editor.CalibrationFactor()->end(false);
  QTest::keyClick(editor.CalibrationFactor(), Qt::Key_Backspace);
  EXPECT_EQ(editor.CalibrationFactor()->value(), "12345");
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
}

TEST_F(OtherSettingsEditor, CancelEscapeAndTheCloseBoxWriteNothing) {
  for (int way = 0; way < 3; ++way) {
    EditOtherSettingsWindow& editor = openFilled();
    type(editor.PowerOffTime(), QStringLiteral("45"));
    if (way == 0) {
      editor.CancelButton()->push();
    } else if (way == 1) {
      QTest::keyClick(editor.PowerOffTime(), Qt::Key_Escape);
    } else {
      editor.close();
    }
    EXPECT_TRUE(takeJournal().isEmpty()) << way;
    EXPECT_FALSE(Globals.EditingOtherSettings) << way;
  }
}

TEST_F(OtherSettingsEditor, EscapeDuringAWriteDoesNotClose) {
  EditOtherSettingsWindow& editor = openFilled();
  type(editor.PowerOffTime(), QStringLiteral("45"));
  clock.duringWait = [&](int) { QTest::keyClick(&editor, Qt::Key_Escape); };
  editor.ApplyButton()->push();
  EXPECT_EQ(takeJournal().last(), "sent");
  EXPECT_NE(EditOtherSettingsWindow::existing(), nullptr);
}

}  // namespace
