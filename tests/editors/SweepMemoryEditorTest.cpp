// The sweep-memory editor on a scripted port: its start-up hold, filling, the change test
// with its strict bounds, the write of both memories, and its guards (a memory is written
// only when read in this opening and valid as a whole). What it shares with the other
// editors (opening, closing, "OK", the key filter, a write's bounds) is in
// DeviceEditorFrameTest.
#include "DeviceEditorKinds.h"
#include "EditorFixture.h"
#include "core/Globals.h"
#include "editors/EditSweepMemoriesWindow.h"
#include "editors/SweepMemoryValues.h"
#include "editors/Unwritten.h"
#include "platform/controls/TextField.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray kSweep1Reply = "Q,01,00014000000,00014350000,00000001000,00100,00;";
const QByteArray kSweep2Reply = "Q,02,00007000000,00007300000,00000001000,00050,01;";
const QString kSweep1Write = QStringLiteral("Q,01,00014000000,00014350000,00000001000,00100,00;");
const QString kSweep2Write = QString::fromLatin1(kSweep2Reply);
const QString kReadBoth = SweepMemoriesKind::readCommand();

class SweepMemoryEditor : public DeviceEditorTest {
 protected:
  EditSweepMemoriesWindow& open() { return openEditor<EditSweepMemoriesWindow>(); }
  EditSweepMemoriesWindow& openFilled() {
    return openFilledEditor<EditSweepMemoriesWindow>(kSweep1Reply + kSweep2Reply);
  }
};

TEST_F(SweepMemoryEditor, OpeningHoldsApplyUntilMemoryTwoIsIn) {
  EditSweepMemoriesWindow& editor = open();
  EXPECT_TRUE(editor.startup());

  typeInto(editor.StartFreq(2), QStringLiteral("8"));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  deliver(kSweep1Reply);
  typeInto(editor.StartFreq(1), QStringLiteral("14.25"));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());

  deliver(kSweep2Reply);
  EXPECT_FALSE(editor.startup());
  // The reply fills the rest of memory 2 and leaves the start the user typed.
  EXPECT_EQ(editor.StartFreq(2)->value(), "8");
  EXPECT_FALSE(editor.UnwrittenLine(2)->isVisible());
  EXPECT_EQ(editor.EndFreq(2)->value(), "7.300000");
  EXPECT_EQ(editor.StepTime(2)->value(), "50");
  EXPECT_TRUE(editor.Repeat(2)->value());
  EXPECT_FALSE(editor.Repeat(1)->value());
  // The end of the hold checks again: the starts typed into both memories are changes.
  EXPECT_EQ(editor.StartFreq(1)->value(), "14.25");
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  typeInto(editor.StartFreq(1), QStringLiteral("14"));
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  typeInto(editor.StartFreq(2), QStringLiteral("7"));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
}

TEST_F(SweepMemoryEditor, ADifferenceThatVanishesInWholeHertzIsNoChange) {
  EditSweepMemoriesWindow& editor = openFilled();
  EXPECT_EQ(editor.StartFreq(1)->value(), "14.000000");
  for (const char* same : {"14", "14.0000004"}) {
    typeInto(editor.StartFreq(1), QString::fromLatin1(same));
    EXPECT_FALSE(editor.ApplyButton()->isEnabled()) << same;
  }
  typeInto(editor.StartFreq(1), QStringLiteral("14.25"));
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
}

struct BoundCase {
  const char* what;
  std::function<platform::TextField*(EditSweepMemoriesWindow&)> field;
  const char* value;
  bool enables;
};

TEST_F(SweepMemoryEditor, StrictBoundsDecideWhetherAFieldCanEnableApply) {
  using E = EditSweepMemoriesWindow;
  const BoundCase cases[] = {
      {"start 1.5", [](E& e) { return e.StartFreq(1); }, "1.5", false},
      {"start 1.500001", [](E& e) { return e.StartFreq(1); }, "1.500001", true},
      {"end 1400", [](E& e) { return e.EndFreq(2); }, "1400", false},
      {"end 1399.999999", [](E& e) { return e.EndFreq(2); }, "1399.999999", true},
      {"step 0", [](E& e) { return e.StepFreq(1); }, "0", true},
      {"empty step", [](E& e) { return e.StepFreq(1); }, "", true},
      {"negative step", [](E& e) { return e.StepFreq(1); }, "-0.001", false},
      {"step time 0", [](E& e) { return e.StepTime(2); }, "0", false},
      {"step time 65536", [](E& e) { return e.StepTime(2); }, "65536", false},
      {"step time 65535", [](E& e) { return e.StepTime(2); }, "65535", true},
  };
  for (const BoundCase& c : cases) {
    EditSweepMemoriesWindow& editor = openFilled();
    c.field(editor)->setValue(QString::fromLatin1(c.value));
    EXPECT_EQ(editor.ApplyButton()->isEnabled(), c.enables) << c.what;
    editor.CancelButton()->push();
  }
}

TEST_F(SweepMemoryEditor, ApplyWritesBothMemoriesThenReadsThemWithTheirWaits) {
  EditSweepMemoriesWindow& editor = openFilled();
  QTest::mouseClick(editor.Repeat(2), Qt::LeftButton);
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  editor.ApplyButton()->push();
  EXPECT_EQ(takeJournal(),
            (QStringList{kSweep1Write, "sent", "wait 200",
                         "Q,02,00007000000,00007300000,00000001000,00050,00;", "sent",
                         "wait 200", kReadBoth, "sent", "wait 200", "wait 200"}));
  EXPECT_TRUE(editor.GroupBox1()->isEnabled());
  EXPECT_TRUE(editor.GroupBox2()->isEnabled());
  // The fields still differ from the copies until the read-back arrives.
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  deliver("Q,02,00007000000,00007300000,00000001000,00050,00;");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
}

TEST_F(SweepMemoryEditor, TheExampleMemoryIsWrittenInFiftyCharacters) {
  EditSweepMemoriesWindow& editor = openFilled();
  typeInto(editor.StepTime(1), QStringLiteral("50"));
  QTest::mouseClick(editor.Repeat(1), Qt::LeftButton);
  editor.OKButton()->push();
  const QStringList written = takeJournal();
  ASSERT_FALSE(written.isEmpty());
  EXPECT_EQ(written.first(), "Q,01,00014000000,00014350000,00000001000,00050,01;");
  EXPECT_EQ(written.first().size(), 50);
  EXPECT_EQ(EditSweepMemoriesWindow::existing(), nullptr);
  EXPECT_FALSE(Globals.EditingSweepMemories);
}

TEST_F(SweepMemoryEditor, AMemoryNotReadInThisOpeningIsNeverWrittenUnlessEnteredInFull) {
  // Copies from an earlier opening do not count: this opening has read only memory 2.
  Globals.m_SweepStart[1] = QStringLiteral("00014000000");
  EditSweepMemoriesWindow& editor = open();
  deliver(kSweep2Reply);
  takeJournal();
  typeInto(editor.StartFreq(1), QStringLiteral("14"));
  typeInto(editor.EndFreq(1), QStringLiteral("14.35"));
  typeInto(editor.StepTime(1), QStringLiteral("100"));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  QTest::mouseClick(editor.Repeat(2), Qt::LeftButton);
  editor.ApplyButton()->push();
  const QStringList written = takeJournal().filter(QStringLiteral("Q,"));
  EXPECT_EQ(written, (QStringList{"Q,02,00007000000,00007300000,00000001000,00050,00;",
                                  kReadBoth}));
  // The memory the user changed says it was not written.
  EXPECT_TRUE(editor.UnwrittenLine(1)->isVisible());
  EXPECT_FALSE(editor.UnwrittenLine(2)->isVisible());
}

// The generator's reply for memory 1 is lost and the user enters the whole memory: it is
// written as a read one would be. Until every value is entered the window says why it
// is not, and "OK" neither writes it nor closes as if it had.
TEST_F(SweepMemoryEditor, AMemoryWhoseReplyWasLostIsWrittenOnceEveryValueIsEntered) {
  // An earlier opening's copy equal to what the user enters: the generator may hold
  // anything now, so the entry still counts.
  deliver(kSweep1Reply);
  EditSweepMemoriesWindow& editor = open();
  deliver(kSweep2Reply);
  takeJournal();
  EXPECT_FALSE(editor.UnwrittenLine(1)->isVisible());

  typeInto(editor.StartFreq(1), QStringLiteral("14"));
  typeInto(editor.EndFreq(1), QStringLiteral("14.35"));
  typeInto(editor.StepFreq(1), QStringLiteral("0.001"));
  // Pasted with its line end, as from a spreadsheet: entered as if typed.
  QGuiApplication::clipboard()->setText(QStringLiteral("100\n"));
  QTest::keyClick(editor.StepTime(1), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor.StepTime(1), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(editor.StepTime(1)->value(), "100");
  EXPECT_TRUE(editor.UnwrittenLine(1)->isVisible());
  EXPECT_EQ(editor.UnwrittenLine(1)->text(),
            sweep_memories::unwrittenText(sweep_memories::Unwritten::kNotRead));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  editor.OKButton()->push();
  EXPECT_TRUE(takeJournal().isEmpty());
  EXPECT_EQ(EditSweepMemoriesWindow::existing(), &editor);
  EXPECT_TRUE(editor.isVisible());

  // "Repeat" clicked on and off again: the user's choice is "once".
  QTest::mouseClick(editor.Repeat(1), Qt::LeftButton);
  QTest::mouseClick(editor.Repeat(1), Qt::LeftButton);
  EXPECT_FALSE(editor.UnwrittenLine(1)->isVisible());
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  editor.ApplyButton()->push();
  EXPECT_EQ(takeJournal().filter(QStringLiteral("Q,")),
            (QStringList{kSweep1Write, kSweep2Write, kReadBoth}));
  // Not yet read back, the write is unconfirmed; the read-back confirms it.
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  deliver(kSweep1Reply + kSweep2Reply);
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  EXPECT_FALSE(editor.UnwrittenLine(1)->isVisible());
  editor.OKButton()->push();
  EXPECT_TRUE(takeJournal().isEmpty());
  EXPECT_EQ(EditSweepMemoriesWindow::existing(), nullptr);
}

// A reply cut short still fills the fields as far as it goes, but the memory is not
// read: the window opens with "Apply" off, and a change to the other memory writes only
// that one, never a step time or a flag the generator did not send.
TEST_F(SweepMemoryEditor, AReplyNotInTheGeneratorsFullFormIsNotWrittenBack) {
  struct CutReply {
    const char* what;
    QByteArray reply;
    const char* stepTimeShown;
  };
  const CutReply cases[] = {
      {"step time cut, no flag", "Q,01,00014000000,00014350000,00000001000,5;", "5"},
      {"no flag", "Q,01,00014000000,00014350000,00000001000,00050;", "50"},
  };
  for (const CutReply& c : cases) {
    EditSweepMemoriesWindow& editor = openFilledEditor<EditSweepMemoriesWindow>(c.reply +
                                                                                kSweep2Reply);
    EXPECT_EQ(editor.StartFreq(1)->value(), "14.000000") << c.what;
    EXPECT_EQ(editor.StepTime(1)->value(), c.stepTimeShown) << c.what;
    EXPECT_TRUE(editor.Repeat(1)->value()) << c.what;  // an empty flag is not "00"
    EXPECT_FALSE(editor.ApplyButton()->isEnabled()) << c.what;
    EXPECT_FALSE(editor.UnwrittenLine(1)->isVisible()) << c.what;

    typeInto(editor.StepTime(2), QStringLiteral("75"));
    ASSERT_TRUE(editor.ApplyButton()->isEnabled()) << c.what;
    editor.ApplyButton()->push();
    EXPECT_EQ(takeJournal().filter(QStringLiteral("Q,")),
              (QStringList{"Q,02,00007000000,00007300000,00000001000,00075,01;", kReadBoth}))
        << c.what;
    editor.CancelButton()->push();
  }

  // Entered in full, as after a lost reply, the memory is written as the window shows it.
  EditSweepMemoriesWindow& editor = openFilledEditor<EditSweepMemoriesWindow>(
      "Q,01,00014000000,00014350000,00000001000,5;" + kSweep2Reply);
  typeInto(editor.StepTime(1), QStringLiteral("100"));
  EXPECT_EQ(editor.UnwrittenLine(1)->text(),
            sweep_memories::unwrittenText(sweep_memories::Unwritten::kNotRead));
  typeInto(editor.StartFreq(1), QStringLiteral("14"));
  typeInto(editor.EndFreq(1), QStringLiteral("14.35"));
  typeInto(editor.StepFreq(1), QStringLiteral("0.001"));
  QTest::mouseClick(editor.Repeat(1), Qt::LeftButton);
  EXPECT_FALSE(editor.UnwrittenLine(1)->isVisible());
  ASSERT_TRUE(editor.ApplyButton()->isEnabled());
  editor.OKButton()->push();
  EXPECT_EQ(takeJournal().filter(QStringLiteral("Q,")),
            (QStringList{kSweep1Write, kSweep2Write, kReadBoth}));
  EXPECT_EQ(EditSweepMemoriesWindow::existing(), nullptr);
}

// Without a reply for memory 2 the hold ends a second after opening, and a memory the
// user never touched is not written.
TEST_F(SweepMemoryEditor, TheOpeningHoldEndsASecondAfterOpeningWithoutMemoryTwo) {
  EditSweepMemoriesWindow& editor = open();
  deliver(kSweep1Reply);
  typeInto(editor.StepTime(1), QStringLiteral("50"));
  clock.advanceMs(999);
  clock.runEventLoopOnce();
  EXPECT_TRUE(editor.startup());
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  clock.advanceMs(1);
  clock.runEventLoopOnce();
  EXPECT_FALSE(editor.startup());
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  takeJournal();
  editor.ApplyButton()->push();
  EXPECT_EQ(takeJournal().filter(QStringLiteral("Q,")),
            (QStringList{"Q,01,00014000000,00014350000,00000001000,00050,00;", kReadBoth}));
  EXPECT_FALSE(editor.UnwrittenLine(2)->isVisible());
}

TEST_F(SweepMemoryEditor, AMemoryWithAnInvalidFieldIsNeverWrittenWhileTheOtherIs) {
  EditSweepMemoriesWindow& editor = openFilled();
  typeInto(editor.EndFreq(1), QStringLiteral("2000"));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  EXPECT_EQ(editor.UnwrittenLine(1)->text(),
            sweep_memories::unwrittenText(sweep_memories::Unwritten::kInvalidValue));
  typeInto(editor.StepTime(2), QStringLiteral("75"));
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  editor.ApplyButton()->push();
  const QStringList written = takeJournal().filter(QStringLiteral("Q,"));
  EXPECT_EQ(written, (QStringList{"Q,02,00007000000,00007300000,00000001000,00075,01;",
                                  kReadBoth}));
  deliver("Q,02,00007000000,00007300000,00000001000,00075,01;");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  // Memory 1 still says it was not written, and "OK" does not close over it.
  EXPECT_TRUE(editor.UnwrittenLine(1)->isVisible());
  editor.OKButton()->push();
  EXPECT_EQ(EditSweepMemoriesWindow::existing(), &editor);
  // Typed back into range, it is as the generator holds it: "OK" closes.
  typeInto(editor.EndFreq(1), QStringLiteral("14.35"));
  EXPECT_FALSE(editor.UnwrittenLine(1)->isVisible());
  editor.OKButton()->push();
  EXPECT_TRUE(takeJournal().isEmpty());
  EXPECT_EQ(EditSweepMemoriesWindow::existing(), nullptr);
}

}  // namespace
