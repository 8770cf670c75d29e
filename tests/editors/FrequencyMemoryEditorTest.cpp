// The frequency-memory editor on a scripted port: filling, the change test, the write
// sequence and its waits, and factory default. What it shares with the other editors
// (opening, closing, "OK", the key filter, a write's bounds) is in DeviceEditorFrameTest.
#include "DeviceEditorKinds.h"
#include "EditorFixture.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>

namespace {

using Kind = FrequencyMemoriesKind;

const QString kReadAll = Kind::readCommand();

class FrequencyMemoryEditor : public DeviceEditorTest {
 protected:
  EditFrequencyMemoriesWindow& open() { return openEditor<EditFrequencyMemoriesWindow>(); }
  EditFrequencyMemoriesWindow& openFilled() {
    return openFilledEditor<EditFrequencyMemoriesWindow>(Kind::replies());
  }
};

TEST_F(FrequencyMemoryEditor, TheReadCommandAsksForAllTwelveMemoriesInOneWrite) {
  EXPECT_EQ(kReadAll.size(), 60);
  open();
  EXPECT_EQ(takeJournal(), QStringList{kReadAll});
}

TEST_F(FrequencyMemoryEditor, FilledFieldsShowTheGeneratorsValuesAndLeaveApplyDisabled) {
  EditFrequencyMemoriesWindow& editor = open();
  deliver("M,05,00014250000;M,11,00145000000;");
  EXPECT_EQ(editor.FreqMem(5)->value(), "14.250000");
  EXPECT_EQ(editor.FreqMem(11)->value(), "145.000000");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  // A reply that differs from the layout's text replaces it, and the field then holds
  // the generator's own value: nothing to apply.
  deliver("M,04,00010000000;");
  EXPECT_EQ(editor.FreqMem(4)->value(), "10.000000");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
}

TEST_F(FrequencyMemoryEditor, ApplyWritesTheChangedMemoryWaitsAndReadsAllAgain) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  typeInto(editor.FreqMem(5), QStringLiteral("14.250"));
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  QTest::mouseClick(editor.ApplyButton(), Qt::LeftButton);
  EXPECT_EQ(takeJournal(), (QStringList{"M,05,00014250000;", "wait 100", kReadAll}));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
}

TEST_F(FrequencyMemoryEditor, ChangedMemoriesAreWrittenInOrderEachFollowedByItsWait) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  typeInto(editor.FreqMem(9), QStringLiteral("28.5"));
  typeInto(editor.FreqMem(3), QStringLiteral("7.03"));
  editor.ApplyButton()->push();
  EXPECT_EQ(takeJournal(), (QStringList{"M,03,00007030000;", "wait 100", "M,09,00028500000;",
                                        "wait 100", kReadAll}));
}

TEST_F(FrequencyMemoryEditor, TypingTheGeneratorsValueBackClearsTheChange) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  typeInto(editor.FreqMem(5), QStringLiteral("14.25"));
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  typeInto(editor.FreqMem(5), QStringLiteral("14.02"));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  // Rounding: 2.021060 is written as 2021060 Hz, not one hertz less.
  typeInto(editor.FreqMem(1), QStringLiteral("2.021060"));
  editor.ApplyButton()->push();
  EXPECT_EQ(takeJournal().first(), "M,01,00002021060;");
}

TEST_F(FrequencyMemoryEditor, InvalidValuesNeverEnableApplyNorAreWritten) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  for (const char* invalid : {"1.5", "1400", "", "-", ".", "-14.25", "1.5000004"}) {
    typeInto(editor.FreqMem(2), QString::fromLatin1(invalid));
    editor.FreqMem(2)->setValue(QString::fromLatin1(invalid));  // also text that was pasted
    EXPECT_FALSE(editor.ApplyButton()->isEnabled()) << invalid;
  }
  editor.OKButton()->push();
  EXPECT_TRUE(takeJournal().isEmpty());
}

TEST_F(FrequencyMemoryEditor, AFrequencyWithACommaIsNotWrittenAsAnother) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  typeInto(editor.FreqMem(5), QStringLiteral("14,25"));
  EXPECT_EQ(editor.FreqMem(5)->value(), "14,25");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  // Pasted from another program, with blanks around it: the number counts.
  QGuiApplication::clipboard()->setText(QStringLiteral(" 14.25 "));
  editor.FreqMem(6)->selectAll();
  QTest::keyClick(editor.FreqMem(6), Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  editor.OKButton()->push();
  EXPECT_EQ(takeJournal(), (QStringList{"M,06,00014250000;", "wait 100", kReadAll}));
}

TEST_F(FrequencyMemoryEditor, FactoryDefaultWritesYWaitsThenReadsAllAndWaitsAgain) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  typeInto(editor.FreqMem(5), QStringLiteral("14.25"));
  QStringList stateDuringWaits;
  clock.duringWait = [&](int ms) {
    stateDuringWaits << QStringLiteral("%1 group %2 ok %3 cancel %4 apply %5")
                            .arg(ms)
                            .arg(editor.GroupBox1()->isEnabled())
                            .arg(editor.OKButton()->isEnabled())
                            .arg(editor.CancelButton()->isEnabled())
                            .arg(editor.ApplyButton()->isEnabled());
    if (ms == 200) {
      deliver(Kind::replies());  // the generator's answer to the read
    }
  };
  editor.DefaultButton()->push();
  EXPECT_EQ(takeJournal(), (QStringList{"Y;", "wait 2000", kReadAll, "wait 200"}));
  // "Apply" keeps its state while the generator restores its memories.
  EXPECT_EQ(stateDuringWaits, (QStringList{"2000 group 0 ok 0 cancel 0 apply 1",
                                           "200 group 0 ok 0 cancel 0 apply 1"}));
  EXPECT_TRUE(editor.GroupBox1()->isEnabled());
  EXPECT_TRUE(editor.OKButton()->isEnabled());
  EXPECT_EQ(editor.FreqMem(5)->value(), "14.020000");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
}

}  // namespace
