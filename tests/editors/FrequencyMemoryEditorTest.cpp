// The frequency-memory editor on a scripted port: opening, filling, the change test,
// the write sequence and its waits, factory default, the ways to close, and the mends
// (a write that cannot run twice or outlive its window).
#include "EditorFixture.h"

#include "editors/EditFrequencyMemoriesWindow.h"
#include "editors/FrequencyMemoryValues.h"
#include "platform/controls/TextField.h"

#include <QGroupBox>
#include <QPointer>
#include <QTest>

namespace {

using frequency_memories::kReadAllCommand;

const QString kReadAll = QString::fromLatin1(kReadAllCommand);

// The generator's twelve factory memories as "M" records.
QByteArray factoryReplies() {
  const char* hertz[] = {"00001820000", "00003520000", "00005330500", "00007020000",
                         "00010120000", "00014020000", "00018120000", "00021020000",
                         "00024900000", "00028020000", "00050120000", "00144220000"};
  QByteArray replies;
  for (int n = 0; n < 12; ++n) {
    replies += QByteArray("M,") + QByteArray::number(n).rightJustified(2, '0') + "," +
               hertz[n] + ";";
  }
  return replies;
}

class FrequencyMemoryEditor : public DeviceEditorTest {
 protected:
  EditFrequencyMemoriesWindow& open() {
    EditFrequencyMemoriesWindow& editor = EditFrequencyMemoriesWindow::open(host());
    editor.show();
    return editor;
  }

  // Opened and filled from the generator's replies, journal emptied.
  EditFrequencyMemoriesWindow& openFilled() {
    EditFrequencyMemoriesWindow& editor = open();
    deliver(factoryReplies());
    takeJournal();
    return editor;
  }

  // What the user types replaces the field's text.
  static void type(platform::TextField* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
  }
};

TEST_F(FrequencyMemoryEditor, OpeningPlacesTheWindowAndWritesTheReadCommandOnce) {
  EditFrequencyMemoriesWindow& editor = EditFrequencyMemoriesWindow::open(host());
  EXPECT_EQ(takeJournal(), QStringList{kReadAll});
  EXPECT_EQ(kReadAll.size(), 60);
  EXPECT_TRUE(Globals.EditingFrequencyMemories);
  EXPECT_EQ(editor.geometry().topLeft(), mainWindow.geometry().topLeft() + QPoint(100, 20));
  EXPECT_EQ(editor.windowTitle(), "Edit Frequency Memories");
  EXPECT_EQ(editor.FreqMem(0)->value(), "1.820000");
  EXPECT_EQ(editor.FreqMem(11)->value(), "144.220000");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  // A second access returns the open window and writes nothing.
  EXPECT_EQ(&EditFrequencyMemoriesWindow::open(host()), &editor);
  EXPECT_TRUE(takeJournal().isEmpty());
}

TEST_F(FrequencyMemoryEditor, FilledFieldsShowTheGeneratorsValuesAndLeaveApplyDisabled) {
  EditFrequencyMemoriesWindow& editor = open();
  deliver("M,05,00014250000;M,11,00145000000;");
  EXPECT_EQ(editor.FreqMem(5)->value(), "14.250000");
  EXPECT_EQ(editor.FreqMem(11)->value(), "145.000000");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  // A layout text that differs from the generator's copy is a change the user can apply.
  deliver("M,04,00010000000;");
  EXPECT_EQ(editor.FreqMem(4)->value(), "10.000000");
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
}

TEST_F(FrequencyMemoryEditor, ApplyWritesTheChangedMemoryWaitsAndReadsAllAgain) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  type(editor.FreqMem(5), QStringLiteral("14.250"));
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  QTest::mouseClick(editor.ApplyButton(), Qt::LeftButton);
  EXPECT_EQ(takeJournal(), (QStringList{"M,05,00014250000;", "wait 100", kReadAll}));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  EXPECT_TRUE(editor.GroupBox1()->isEnabled());
  EXPECT_TRUE(editor.OKButton()->isEnabled());
  EXPECT_TRUE(editor.CancelButton()->isEnabled());
}

TEST_F(FrequencyMemoryEditor, ChangedMemoriesAreWrittenInOrderEachFollowedByItsWait) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  type(editor.FreqMem(9), QStringLiteral("28.5"));
  type(editor.FreqMem(3), QStringLiteral("7.03"));
  bool inputsDisabledMeanwhile = true;
  clock.duringWait = [&](int) {
    inputsDisabledMeanwhile = inputsDisabledMeanwhile && !editor.GroupBox1()->isEnabled() &&
                              !editor.OKButton()->isEnabled() &&
                              !editor.CancelButton()->isEnabled() &&
                              !editor.ApplyButton()->isEnabled();
  };
  editor.ApplyButton()->push();
  EXPECT_EQ(takeJournal(), (QStringList{"M,03,00007030000;", "wait 100", "M,09,00028500000;",
                                        "wait 100", kReadAll}));
  EXPECT_TRUE(inputsDisabledMeanwhile);
}

TEST_F(FrequencyMemoryEditor, TypingTheGeneratorsValueBackClearsTheChange) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  type(editor.FreqMem(5), QStringLiteral("14.25"));
  EXPECT_TRUE(editor.ApplyButton()->isEnabled());
  type(editor.FreqMem(5), QStringLiteral("14.02"));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  // Rounding: 2.021060 is written as 2021060 Hz, not one hertz less.
  type(editor.FreqMem(1), QStringLiteral("2.021060"));
  editor.ApplyButton()->push();
  EXPECT_EQ(takeJournal().first(), "M,01,00002021060;");
}

TEST_F(FrequencyMemoryEditor, InvalidValuesNeverEnableApplyNorAreWritten) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  for (const char* invalid : {"1.5", "1400", "", "-", ".", "-14.25", "1.5000004"}) {
    type(editor.FreqMem(2), QString::fromLatin1(invalid));
    editor.FreqMem(2)->setValue(QString::fromLatin1(invalid));  // also text that was pasted
    EXPECT_FALSE(editor.ApplyButton()->isEnabled()) << invalid;
  }
  editor.OKButton()->push();
  EXPECT_TRUE(takeJournal().isEmpty());
}

TEST_F(FrequencyMemoryEditor, KeyFilterSwallowsLettersAndPunctuationAndTheFieldHoldsElevenCharacters) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  platform::TextField* field = editor.FreqMem(0);
  field->clear();
  QTest::keyClicks(field, QStringLiteral("aZ+(1.,-"));
  EXPECT_EQ(field->value(), "1.,-");
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(field->value(), "1.,");
  field->clear();
  QTest::keyClicks(field, QStringLiteral("123456789012"));
  EXPECT_EQ(field->value(), "12345678901");
}

TEST_F(FrequencyMemoryEditor, FactoryDefaultWritesYWaitsThenReadsAllAndWaitsAgain) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  type(editor.FreqMem(5), QStringLiteral("14.25"));
  QStringList stateDuringWaits;
  clock.duringWait = [&](int ms) {
    stateDuringWaits << QStringLiteral("%1 group %2 ok %3 cancel %4 apply %5")
                            .arg(ms)
                            .arg(editor.GroupBox1()->isEnabled())
                            .arg(editor.OKButton()->isEnabled())
                            .arg(editor.CancelButton()->isEnabled())
                            .arg(editor.ApplyButton()->isEnabled());
    if (ms == 200) {
      deliver(factoryReplies());  // the generator's answer to the read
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

TEST_F(FrequencyMemoryEditor, OkWritesOnlyWhenApplyIsEnabledThenCloses) {
  {
    EditFrequencyMemoriesWindow& editor = openFilled();
    editor.OKButton()->push();
    EXPECT_TRUE(takeJournal().isEmpty());
    EXPECT_FALSE(Globals.EditingFrequencyMemories);
    EXPECT_EQ(EditFrequencyMemoriesWindow::existing(), nullptr);
  }
  {
    EditFrequencyMemoriesWindow& editor = openFilled();
    type(editor.FreqMem(0), QStringLiteral("1.9"));
    editor.OKButton()->push();
    EXPECT_EQ(takeJournal(), (QStringList{"M,00,00001900000;", "wait 100", kReadAll}));
    EXPECT_FALSE(Globals.EditingFrequencyMemories);
    EXPECT_EQ(EditFrequencyMemoriesWindow::existing(), nullptr);
  }
}

struct CloseWay {
  const char* name;
  std::function<void(EditFrequencyMemoriesWindow&)> close;
};

TEST_F(FrequencyMemoryEditor, CancelEscapeAndTheCloseBoxWriteNothing) {
  const CloseWay ways[] = {
      {"Cancel", [](EditFrequencyMemoriesWindow& e) { e.CancelButton()->push(); }},
      {"Escape", [](EditFrequencyMemoriesWindow& e) { QTest::keyClick(e.FreqMem(3), Qt::Key_Escape); }},
      {"close box", [](EditFrequencyMemoriesWindow& e) { e.close(); }},
  };
  for (const CloseWay& way : ways) {
    EditFrequencyMemoriesWindow& editor = openFilled();
    type(editor.FreqMem(3), QStringLiteral("7.03"));
    QPointer<EditFrequencyMemoriesWindow> window(&editor);
    way.close(editor);
    EXPECT_TRUE(takeJournal().isEmpty()) << way.name;
    EXPECT_FALSE(Globals.EditingFrequencyMemories) << way.name;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << way.name;
  }
  // Opened again: the layout texts until the replies come.
  EditFrequencyMemoriesWindow& again = open();
  EXPECT_EQ(again.FreqMem(3)->value(), "7.020000");
  EXPECT_EQ(takeJournal(), QStringList{kReadAll});
}

TEST_F(FrequencyMemoryEditor, ReturnPressesNoButton) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  type(editor.FreqMem(3), QStringLiteral("7.03"));
  QTest::keyClick(editor.FreqMem(3), Qt::Key_Return);
  EXPECT_TRUE(takeJournal().isEmpty());
  EXPECT_NE(EditFrequencyMemoriesWindow::existing(), nullptr);
}

TEST_F(FrequencyMemoryEditor, ASecondApplyOrOkDuringTheWaitsDoesNothing) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  type(editor.FreqMem(3), QStringLiteral("7.03"));
  type(editor.FreqMem(9), QStringLiteral("28.5"));
  int presses = 0;
  clock.duringWait = [&](int) {
    if (presses++ == 0) {
      editor.ApplyButton()->push();
      editor.OKButton()->push();
      editor.DefaultButton()->push();
    }
  };
  editor.ApplyButton()->push();
  EXPECT_EQ(takeJournal(), (QStringList{"M,03,00007030000;", "wait 100", "M,09,00028500000;",
                                        "wait 100", kReadAll}));
  EXPECT_NE(EditFrequencyMemoriesWindow::existing(), nullptr);
}

TEST_F(FrequencyMemoryEditor, TheCloseBoxDuringTheWaitsEndsTheWriteAndTheWindow) {
  EditFrequencyMemoriesWindow& editor = openFilled();
  type(editor.FreqMem(3), QStringLiteral("7.03"));
  type(editor.FreqMem(9), QStringLiteral("28.5"));
  QPointer<EditFrequencyMemoriesWindow> window(&editor);
  clock.duringWait = [&](int) {
    if (!window.isNull()) {
      window->close();
      // Whatever the event loop does meanwhile, the window is not deleted yet.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  };
  editor.ApplyButton()->push();
  EXPECT_EQ(takeJournal(), (QStringList{"M,03,00007030000;", "wait 100"}));
  EXPECT_FALSE(Globals.EditingFrequencyMemories);
  EXPECT_EQ(EditFrequencyMemoriesWindow::existing(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

}  // namespace
