// The other-settings editor on a scripted port: its start-up hold, filling, the change
// test, the write of the three settings with its waits, and its guards (nothing smuggled
// in through the calibration factor, no invalid power-off time written, a setting written
// only as read in this opening). What it shares with the other editors (opening,
// closing, "OK", the key filter, a write's bounds) is in DeviceEditorFrameTest.
#include "DeviceEditorKinds.h"
#include "EditorFixture.h"
#include "core/Globals.h"
#include "editors/EditOtherSettingsWindow.h"
#include "editors/OtherSettingsValues.h"
#include "editors/Unwritten.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TextField.h"

#include <QByteArray>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace other_settings;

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
  // The reply is read, but the time the user typed stays, and is a change.
  EXPECT_EQ(Globals.m_PowerOffTimer, "0030");
  EXPECT_EQ(editor.PowerOffTime()->value(), "45");
  EXPECT_TRUE(editor.LEDBrightness(1)->value());
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  typeInto(editor.PowerOffTime(), QStringLiteral("30"));  // 0030 as the user writes it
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

// "OK" pressed while the hold still waits for the brightness writes the time the user
// typed rather than closing over it; the brightness, never read, is not written.
TEST_F(OtherSettingsEditor, OkDuringTheOpeningHoldWritesWhatWasTyped) {
  EditOtherSettingsWindow& editor = open();
  deliver("B,1e2;P,0030;");
  typeInto(editor.PowerOffTime(), QStringLiteral("45"));
  ASSERT_TRUE(editor.startup());
  takeJournal();
  editor.OKButton()->push();
  QStringList written = takeJournal();
  written.removeAll(QStringLiteral("sent"));
  written.removeAll(QStringLiteral("wait 200"));
  EXPECT_EQ(written, (QStringList{"B,1e2;", "P,0045;", kRead}));
  EXPECT_EQ(EditOtherSettingsWindow::existing(), nullptr);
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
  // A factor compares without letter case and without the blanks around it.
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
  // Typed or pasted, ";" and "," pass the key filter; text the program sets is not
  // judged by it.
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

struct ReadCase {
  const char* what;
  // The replies to the opening read; the generator holds "B,1e2;P,0030;G,02;".
  QByteArray replies;
  std::function<void(EditOtherSettingsWindow&)> edit;
  // What "OK" then writes, the read command included; nothing while "Apply" is off.
  QStringList written;
  // Why what the user typed into the power-off time or the factor is not written; while
  // either says so, "OK" keeps the window open.
  Unwritten powerOff = Unwritten::kNone;
  Unwritten factor = Unwritten::kNone;
};

void emptyField(platform::TextField* field) {
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
}

// A setting is written only when its reply was read in this opening, in range, or the
// user put in the power-off time or the brightness since, and its field is not empty:
// a lost or garbled reply never lets the write of another setting put in a value nobody
// read or chose, nor keeps the user's own choice from being written; the writes that do
// happen keep their bytes and order. What the user typed and is not written says why
// under its field, and "OK" writes the rest but does not close over it.
TEST_F(OtherSettingsEditor, EachSettingIsWrittenOnlyAsReadInThisOpening) {
  auto type45 = [](EditOtherSettingsWindow& e) {
    typeInto(e.PowerOffTime(), QStringLiteral("45"));
  };
  auto click2 = [](EditOtherSettingsWindow& e) { clickRadio(e.LEDBrightness(2)); };
  const QString read = kRead;
  using enum Unwritten;
  const ReadCase cases[] = {
      {"lost G", "B,1e2;P,0030;", type45, {"B,1e2;", "P,0045;", read}},
      {"G out of range", "B,1e2;P,0030;G,04;", type45, {"B,1e2;", "P,0045;", read}},
      {"chosen while G was out of range", "B,1e2;P,0030;G,04;", click2,
       {"B,1e2;", "G,02;", "P,0030;", read}},
      {"chosen while G was lost", "B,1e2;P,0030;", click2, {"B,1e2;", "G,02;", "P,0030;", read}},
      // The parser selects the brightest button for these, but no step was read.
      {"empty G", "B,1e2;P,0030;G,;", type45, {"B,1e2;", "P,0045;", read}},
      {"garbled G", "B,1e2;P,0030;G,x;", type45, {"B,1e2;", "P,0045;", read}},
      {"fractional G", "B,1e2;P,0030;G,-0.5;", type45, {"B,1e2;", "P,0045;", read}},
      // A fractional time (a "0" of "0030" garbled into "."): the field shows 0.3, which
      // would go back as "0000". Not read, so only a time the user enters is written.
      {"fractional P", "B,1e2;P,0.30;G,01;", [](EditOtherSettingsWindow&) {}, {}},
      {"a brightness chosen over a fractional P", "B,1e2;P,0.30;G,01;", click2,
       {"B,1e2;", "G,02;", read}},
      {"typed over a fractional P", "B,1e2;P,30.4;G,01;", type45,
       {"B,1e2;", "G,01;", "P,0045;", read}},
      {"the generator's time typed over a fractional P", "B,1e2;P,0.30;G,01;",
       [](EditOtherSettingsWindow& e) { typeInto(e.PowerOffTime(), QStringLiteral("30")); },
       {"B,1e2;", "G,01;", "P,0030;", read}},
      // A reply cut short on the line ("003" for "0030", "0" for "01") shows another
      // value than the generator holds: not read, so never written back as one.
      {"P cut short", "B,1e2;P,003;G,01;", [](EditOtherSettingsWindow&) {}, {}},
      {"a brightness chosen over a P cut short", "B,1e2;P,003;G,01;", click2,
       {"B,1e2;", "G,02;", read}},
      {"G cut short", "B,1e2;P,0030;G,0;", [](EditOtherSettingsWindow&) {}, {}},
      {"typed over a G cut short", "B,1e2;P,0030;G,0;", type45, {"B,1e2;", "P,0045;", read}},
      {"chosen while G was empty", "B,1e2;P,0030;G,;", click2,
       {"B,1e2;", "G,02;", "P,0030;", read}},
      // A later reply leaves what the user entered on screen, and so to be written.
      {"typed, then an empty P", "B,1e2;P,0030;G,01;",
       [&](EditOtherSettingsWindow& e) {
         type45(e);
         deliver("P,;");
       },
       {"B,1e2;", "G,01;", "P,0045;", read}},
      {"chosen, then an empty G", "B,1e2;P,0030;G,01;",
       [&](EditOtherSettingsWindow& e) {
         click2(e);
         deliver("G,;");
       },
       {"B,1e2;", "G,02;", "P,0030;", read}},
      {"lost P", "B,1e2;G,01;", click2, {"B,1e2;", "G,02;", read}},
      {"empty P", "B,1e2;P,;G,01;", click2, {"B,1e2;", "G,02;", read}},
      {"typed while P was lost", "B,1e2;G,01;", type45, {"B,1e2;", "G,01;", "P,0045;", read}},
      {"power-off emptied", "B,1e2;P,0030;G,01;",
       [](EditOtherSettingsWindow& e) { emptyField(e.PowerOffTime()); }, {}, kInvalidValue},
      {"power-off emptied, then a brightness", "B,1e2;P,0030;G,01;",
       [&](EditOtherSettingsWindow& e) {
         emptyField(e.PowerOffTime());
         click2(e);
       },
       {"B,1e2;", "G,02;", read}, kInvalidValue},
      {"power-off typed out of range while P was lost", "B,1e2;G,01;",
       [](EditOtherSettingsWindow& e) { typeInto(e.PowerOffTime(), QStringLiteral("-5")); },
       {}, kInvalidValue},
      {"lost B", "P,0030;G,01;", click2, {"G,02;", "P,0030;", read}},
      {"typed while B was lost", "P,0030;G,01;",
       [](EditOtherSettingsWindow& e) { typeInto(e.CalibrationFactor(), QStringLiteral("5")); },
       {}, kNone, kNotRead},
      {"typed while B was lost, then a brightness", "P,0030;G,01;",
       [&](EditOtherSettingsWindow& e) {
         typeInto(e.CalibrationFactor(), QStringLiteral("1e2"));
         click2(e);
       },
       {"G,02;", "P,0030;", read}, kNone, kNotRead},
      // Emptied again, the field shows what it showed: nothing, as no reply filled it.
      {"typed while B was lost, then emptied", "P,0030;G,01;",
       [](EditOtherSettingsWindow& e) {
         typeInto(e.CalibrationFactor(), QStringLiteral("5"));
         emptyField(e.CalibrationFactor());
       },
       {}},
      // A field the user emptied keeps nothing: the reply fills it.
      {"typed while B was lost, emptied, then B arrives", "P,0030;G,01;",
       [&](EditOtherSettingsWindow& e) {
         typeInto(e.CalibrationFactor(), QStringLiteral("5"));
         emptyField(e.CalibrationFactor());
         deliver("B,1e2;");
         EXPECT_EQ(e.CalibrationFactor()->value(), "1e2");
       },
       {}},
      {"empty B", "B,;P,0030;G,01;", click2, {"G,02;", "P,0030;", read}},
      {"empty B, typed then emptied", "B,;P,0030;G,01;",
       [](EditOtherSettingsWindow& e) {
         typeInto(e.CalibrationFactor(), QStringLiteral("5"));
         emptyField(e.CalibrationFactor());
       },
       {}},
      {"factor emptied, then a brightness", "B,1e2;P,0030;G,01;",
       [&](EditOtherSettingsWindow& e) {
         emptyField(e.CalibrationFactor());
         click2(e);
       },
       {"G,02;", "P,0030;", read}, kNone, kInvalidValue},
      {"factor typed as two numbers", "B,1e2;P,0030;G,01;",
       [](EditOtherSettingsWindow& e) { typeInto(e.CalibrationFactor(), QStringLiteral("1,5")); },
       {}, kNone, kInvalidValue},
      // The factor typed stays; the reply read, it is written.
      {"typed, then B arrives late", "P,0030;G,01;",
       [&](EditOtherSettingsWindow& e) {
         typeInto(e.CalibrationFactor(), QStringLiteral("5"));
         deliver("B,1e2;");
       },
       {"B,5;", "G,01;", "P,0030;", read}},
  };
  for (const ReadCase& c : cases) {
    deliver("B,1e2;P,0030;G,02;");  // an earlier read, with no editor open
    EditOtherSettingsWindow& editor = open();
    deliver(c.replies);
    clock.advanceMs(1000);  // the opening hold is over, replies or not
    clock.runEventLoopOnce();
    EXPECT_FALSE(editor.startup()) << c.what;
    EXPECT_FALSE(editor.ApplyButton()->isEnabled()) << c.what;
    takeJournal();
    c.edit(editor);
    EXPECT_EQ(editor.ApplyButton()->isEnabled(), !c.written.isEmpty()) << c.what;
    EXPECT_EQ(editor.PowerOffUnwritten()->isVisible(), c.powerOff != kNone) << c.what;
    EXPECT_EQ(editor.PowerOffUnwritten()->text(), unwrittenText(c.powerOff)) << c.what;
    EXPECT_EQ(editor.CalibrationUnwritten()->isVisible(), c.factor != kNone) << c.what;
    EXPECT_EQ(editor.CalibrationUnwritten()->text(), unwrittenText(c.factor)) << c.what;
    editor.OKButton()->push();
    QStringList written = takeJournal();
    written.removeAll(QStringLiteral("sent"));
    written.removeAll(QStringLiteral("wait 200"));
    EXPECT_EQ(written, c.written) << c.what;
    const bool keptOpen = c.powerOff != kNone || c.factor != kNone;
    EditOtherSettingsWindow* stillOpen = EditOtherSettingsWindow::existing();
    EXPECT_EQ(stillOpen != nullptr, keptOpen) << c.what;
    if (stillOpen != nullptr) {
      stillOpen->CancelButton()->push();
      EXPECT_TRUE(takeJournal().isEmpty()) << c.what;
    }
  }
}

}  // namespace
