// The other-settings editor on a scripted port: its start-up hold, filling, the change
// test, the write of the three settings with its waits, and the mends (nothing smuggled
// in through the calibration factor, no invalid power-off time written). What it shares
// with the other editors (opening, closing, "OK", the key filter, a write's bounds) is in
// DeviceEditorFrameTest.
#include "DeviceEditorKinds.h"
#include "EditorFixture.h"

namespace {

const QString kRead = OtherSettingsKind::readCommand();

class OtherSettingsEditor : public DeviceEditorTest {
 protected:
  EditOtherSettingsWindow& open() { return openEditor<EditOtherSettingsWindow>(); }
  EditOtherSettingsWindow& openFilled() {
    return openFilledEditor<EditOtherSettingsWindow>(OtherSettingsKind::replies());
  }

  // The buttons without a caption are clicked on their indicator.
  static void clickRadio(platform::RadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
  }
};

TEST_F(OtherSettingsEditor, OpeningHoldsApplyUntilTheBrightnessIsIn) {
  EditOtherSettingsWindow& editor = open();
  EXPECT_TRUE(editor.startup());
  deliver("B,1e2;");
  typeInto(editor.PowerOffTime(), QStringLiteral("45"));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  deliver("P,0030;");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  deliver("G,01;");
  EXPECT_FALSE(editor.startup());
  EXPECT_EQ(editor.CalibrationFactor()->value(), "1e2");
  EXPECT_EQ(editor.PowerOffTime()->value(), "30");  // 0030 shows as 30
  EXPECT_TRUE(editor.LEDBrightness(1)->value());
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
}

// The hold ends once the opening read has been answered, by any brightness record,
// or a second after opening without one.
TEST_F(OtherSettingsEditor, ABrightnessOutsideTheButtonsEndsTheOpeningHold) {
  EditOtherSettingsWindow& editor = open();
  deliver("B,1e2;P,0030;G,04;");
  EXPECT_FALSE(editor.startup());
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(editor.LEDBrightness(i)->value()) << i;
  }
  typeInto(editor.PowerOffTime(), QStringLiteral("45"));
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
}

// A change typed during the hold enables "Apply" when the hold ends, without another key.
TEST_F(OtherSettingsEditor, TheOpeningHoldEndsASecondAfterOpeningWithoutABrightnessReply) {
  EditOtherSettingsWindow& editor = open();
  deliver("B,1e2;P,0030;");
  typeInto(editor.PowerOffTime(), QStringLiteral("45"));
  clock.advanceMs(999);
  clock.runEventLoopOnce();
  EXPECT_TRUE(editor.startup());
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  clock.advanceMs(1);
  clock.runEventLoopOnce();
  EXPECT_FALSE(editor.startup());
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
}

TEST_F(OtherSettingsEditor, EachChangeEnablesApplyAndChangingItBackDisablesIt) {
  EditOtherSettingsWindow& editor = openFilled();
  for (const char* same : {"030", "30.0", "30"}) {
    typeInto(editor.PowerOffTime(), QString::fromLatin1(same));
    EXPECT_FALSE(editor.ApplyButton()->isEnabled()) << same;
  }
  typeInto(editor.PowerOffTime(), QStringLiteral("31"));
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  typeInto(editor.PowerOffTime(), QStringLiteral("30"));
  // A pasted factor compares without letter case and without the blanks around it.
  editor.CalibrationFactor()->setValue(QStringLiteral(" 1E2 "));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  QTest::mouseClick(editor.LEDBrightness(3), Qt::LeftButton);
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  clickRadio(editor.LEDBrightness(1));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
}

TEST_F(OtherSettingsEditor, ApplyWritesTheThreeSettingsEachSentThenPausesAndReads) {
  EditOtherSettingsWindow& editor = openFilled();
  typeInto(editor.CalibrationFactor(), QStringLiteral(" 1.5 "));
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

TEST_F(OtherSettingsEditor, NoCommandIsSmuggledInThroughTheCalibrationFactor) {
  EditOtherSettingsWindow& editor = openFilled();
  // Typed: ";" and "," pass the key filter; pasted: anything.
  for (const char* smuggled : {";O,01", "1;", "a,b", "1\r2"}) {
    editor.CalibrationFactor()->setValue(QString::fromLatin1(smuggled));
    EXPECT_FALSE(editor.ApplyButton()->isEnabled()) << smuggled;
  }
  typeInto(editor.CalibrationFactor(), QStringLiteral(";O,01"));
  EXPECT_EQ(editor.CalibrationFactor()->value(), ";,01");  // the letter is swallowed
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  editor.OKButton()->push();
  EXPECT_TRUE(takeJournal().isEmpty());

  // With another change the valid settings are written, the factor is not.
  EditOtherSettingsWindow& again = openFilled();
  again.CalibrationFactor()->setValue(QStringLiteral(";O,01"));
  typeInto(again.PowerOffTime(), QStringLiteral("60"));
  again.ApplyButton()->push();
  const QStringList written = takeJournal();
  EXPECT_EQ(written.filter(QStringLiteral(",")),
            (QStringList{"G,01;", "P,0060;"}));
  EXPECT_TRUE(written.filter(QStringLiteral("O")).isEmpty());
}

TEST_F(OtherSettingsEditor, ANegativePowerOffTimeIsNeverWritten) {
  EditOtherSettingsWindow& editor = openFilled();
  typeInto(editor.PowerOffTime(), QStringLiteral("-30"));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  clickRadio(editor.LEDBrightness(2));
  editor.ApplyButton()->push();
  EXPECT_EQ(takeJournal().filter(QStringLiteral(",")), (QStringList{"B,1e2;", "G,02;"}));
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

struct FactorCase {
  const char* what;
  QByteArray replies;
  std::function<void(EditOtherSettingsWindow&)> edit;
};

// The factor is written only when a "B" reply was read in this opening and the field is
// not empty, so a change of brightness never erases the generator's factor.
TEST_F(OtherSettingsEditor, TheCalibrationFactorIsWrittenOnlyAsReadAndNeverEmpty) {
  const FactorCase cases[] = {
      {"its reply was lost", "P,0030;G,01;", [](EditOtherSettingsWindow&) {}},
      {"typed while its reply was lost", "P,0030;G,01;",
       [](EditOtherSettingsWindow& e) { typeInto(e.CalibrationFactor(), QStringLiteral("5")); }},
      {"the generator's is empty", "B,;P,0030;G,01;", [](EditOtherSettingsWindow&) {}},
      {"the user emptied the field", OtherSettingsKind::replies(),
       [](EditOtherSettingsWindow& e) {
         e.CalibrationFactor()->selectAll();
         QTest::keyClick(e.CalibrationFactor(), Qt::Key_Backspace);
       }},
  };
  for (const FactorCase& c : cases) {
    EditOtherSettingsWindow& editor = openFilledEditor<EditOtherSettingsWindow>(c.replies);
    c.edit(editor);
    EXPECT_FALSE(editor.ApplyButton()->isEnabled()) << c.what;
    clickRadio(editor.LEDBrightness(2));
    editor.OKButton()->push();
    EXPECT_EQ(takeJournal().filter(QStringLiteral(",")), (QStringList{"G,02;", "P,0030;"}))
        << c.what;
  }
}

}  // namespace
