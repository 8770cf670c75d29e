// The frequency-memory editor on a scripted port: filling, the change test, the write
// sequence and its waits, factory default, a memory typed while its reply was lost, and
// the line that names memories typed that are not written. What it shares with the other editors
// (opening, closing, "OK", the key filter, a write's bounds) is in DeviceEditorFrameTest.
#include "DeviceEditorKinds.h"
#include "EditorFixture.h"

#include <QByteArray>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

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

// Memories typed out of range or as no number are named by their band labels. "OK"
// writes the valid change and stays open; the read-back shows the written memory as the
// generator holds it and leaves the named fields as the user typed them, still named,
// and "OK" stays open over them until they are put right.
TEST_F(FrequencyMemoryEditor, MemoriesTypedThatAreNotWrittenAreNamedAndKeepOkFromClosing) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  typeInto(editor.FreqMem(5), QStringLiteral("14,25"));
  EXPECT_EQ(editor.UnwrittenLine()->text(),
            "Not written: memory 20 is out of range or not a number.");
  typeInto(editor.FreqMem(1), QStringLiteral("1400"));
  EXPECT_EQ(editor.UnwrittenLine()->text(),
            "Not written: memories 80 and 20 are out of range or not numbers.");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  typeInto(editor.FreqMem(3), QStringLiteral("7.03"));
  ASSERT_TRUE(editor.ApplyButton()->isEnabled());
  editor.OKButton()->push();
  EXPECT_EQ(takeJournal(), (QStringList{"M,03,00007030000;", "wait 100", kReadAll}));
  ASSERT_EQ(EditFrequencyMemoriesWindow::existing(), &editor);
  EXPECT_TRUE(editor.UnwrittenLine()->isVisible());

  QByteArray readBack = Kind::replies();
  readBack.replace("M,03,00007020000;", "M,03,00007030000;");
  deliver(readBack);
  EXPECT_EQ(editor.FreqMem(3)->value(), "7.030000");
  EXPECT_EQ(editor.FreqMem(1)->value(), "1400");
  EXPECT_EQ(editor.FreqMem(5)->value(), "14,25");
  EXPECT_EQ(editor.UnwrittenLine()->text(),
            "Not written: memories 80 and 20 are out of range or not numbers.");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  editor.OKButton()->push();
  EXPECT_TRUE(takeJournal().isEmpty());
  ASSERT_EQ(EditFrequencyMemoriesWindow::existing(), &editor);

  typeInto(editor.FreqMem(1), QStringLiteral("3.52"));  // the generator's own value
  typeInto(editor.FreqMem(5), QStringLiteral("14.25"));
  EXPECT_FALSE(editor.UnwrittenLine()->isVisible());
  editor.OKButton()->push();
  EXPECT_EQ(takeJournal(), (QStringList{"M,05,00014250000;", "wait 100", kReadAll}));
  EXPECT_EQ(EditFrequencyMemoriesWindow::existing(), nullptr);
}

// The reply for memory 3 is lost; the program's copy is an older reading. What the user
// types there is written even where it equals that copy: the generator may hold another
// value, and the window shows the user's.
TEST_F(FrequencyMemoryEditor, AMemoryTypedWhileItsReplyWasLostIsWrittenEvenAsTheOlderCopy) {
  deliver(Kind::replies());  // an earlier reading, with no editor open
  EditFrequencyMemoriesWindow& editor = open();
  QByteArray withoutMemory3 = Kind::replies();
  withoutMemory3.replace("M,03,00007020000;", "");
  deliver(withoutMemory3);
  takeJournal();
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());

  typeInto(editor.FreqMem(3), QStringLiteral("7.02"));
  typeInto(editor.FreqMem(4), QStringLiteral("10.12"));  // read: the generator's own value
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  EXPECT_FALSE(editor.UnwrittenLine()->isVisible());
  editor.OKButton()->push();
  EXPECT_EQ(takeJournal(), (QStringList{"M,03,00007020000;", "wait 100", kReadAll}));
  EXPECT_EQ(EditFrequencyMemoriesWindow::existing(), nullptr);
}

// A memory's reply with a digit lost, doubled or garbled on the line shows as another
// frequency than the generator holds (18.12 MHz here). It is no reading: "OK" with
// nothing typed, or with another memory changed, never writes it back; what the user
// types there is written, the generator's own frequency too. Blanks around a whole reply
// do not matter.
TEST_F(FrequencyMemoryEditor, AMemoryRepliedNotInElevenDigitsIsWrittenOnlyAsTyped) {
  struct Case {
    const char* what;
    QByteArray carried;
    const char* shown;
  };
  const Case cases[] = {
      {"a digit lost", "0001812000", "1.812000"},
      {"a digit doubled", "000181200000", "181.200000"},
      {"a leading zero lost", "0018120000", "18.120000"},
      {"a fraction of a hertz", "00018120000.6", "18.120001"},
  };
  for (const Case& c : cases) {
    QByteArray replies = Kind::replies();
    replies.replace("M,06,00018120000;", "M,06," + c.carried + ";");

    EditFrequencyMemoriesWindow& untouched = open();
    deliver(replies);
    EXPECT_EQ(untouched.FreqMem(6)->value(), c.shown) << c.what;
    EXPECT_FALSE(untouched.ApplyButton()->isEnabled()) << c.what;
    typeInto(untouched.FreqMem(3), QStringLiteral("7.03"));
    takeJournal();
    untouched.OKButton()->push();
    EXPECT_EQ(takeJournal(), (QStringList{"M,03,00007030000;", "wait 100", kReadAll})) << c.what;
    EXPECT_EQ(EditFrequencyMemoriesWindow::existing(), nullptr) << c.what;

    EditFrequencyMemoriesWindow& typed = open();
    deliver(replies);
    typeInto(typed.FreqMem(6), QStringLiteral("18.12"));
    EXPECT_TRUE(typed.ApplyButton()->isEnabled()) << c.what;
    EXPECT_FALSE(typed.UnwrittenLine()->isVisible()) << c.what;
    takeJournal();
    typed.OKButton()->push();
    EXPECT_EQ(takeJournal(), (QStringList{"M,06,00018120000;", "wait 100", kReadAll})) << c.what;
    EXPECT_EQ(EditFrequencyMemoriesWindow::existing(), nullptr) << c.what;
  }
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
