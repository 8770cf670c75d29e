// The command-macro editor: opening and placement over the main window, Save and the
// ways to close without saving, the editing keys and context menu of the command
// fields (paste with an empty clipboard deletes nothing), and pasted line breaks, which
// give one line that is shown, sent, stored and restored alike.
#include "core/PreferenceKeys.h"
#include "editors/CommandMacroWin.h"
#include "mainwindow/Window1.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextField.h"
#include "support/FakeClock.h"
#include "support/FakeContextMenuChooser.h"
#include "support/FakeSerialLink.h"
#include "support/FakeServices.h"
#include "support/FakeSystemInfo.h"
#include "support/FreshGlobals.h"
#include "support/StartupEnvironment.h"
#include "support/WindowFixtures.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds Ctrl down for a scope, as the key handlers see the keyboard.
class HeldCtrl {
 public:
  // Sends a Ctrl press on construction and the matching release on destruction, so the shortcut
  // keys sent in between find Ctrl held as a pressed key as well as in their modifiers.
  explicit HeldCtrl(QWidget* widget) : m_widget(widget) {
    QTest::keyPress(m_widget, Qt::Key_Control, Qt::ControlModifier);
  }
  ~HeldCtrl() { QTest::keyRelease(m_widget, Qt::Key_Control); }
  // Not copyable, so each press is followed by exactly one release.
  HeldCtrl(const HeldCtrl&) = delete;
  HeldCtrl& operator=(const HeldCtrl&) = delete;

 private:
  QWidget* m_widget;
};

// Each test gets fresh globals, a main window with fifteen macros and a fake context-menu chooser.
// Tests set chooser.choice to the row to pick, and read chooser.rows and chooser.shown.
class CommandMacroEditor : public ::testing::Test {
 protected:
  // The lists are filled before any editor opens, because opening reads them: labels "Macro 1" to
  // "Macro 15", empty commands, and "I;" as the third command.
  void SetUp() override {
    for (int n = 1; n <= 15; ++n) {
      window->mCommandMacroButtonText << QStringLiteral("Macro %1").arg(n);
      window->mCommandMacroCommandText << QString();
    }
    window->mCommandMacroCommandText[2] = QStringLiteral("I;");
  }
  // Closes any editor a test left open and runs the pending deletions, so the next test starts
  // with no editor window.
  void TearDown() override {
    if (CommandMacroWin* editor = CommandMacroWin::existing()) {
      editor->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  CommandMacroWin& open() {
    CommandMacroWin& editor = CommandMacroWin::open(*window);
    editor.show();
    return editor;
  }

  FreshGlobals fresh;
  WindowHolder<Window1> window;
  FakeContextMenuChooser chooser;
  // Declared after chooser, so it is built after the fake it refers to and destroyed before it.
  ScopedContextMenuChooser scopedChooser{chooser};
};

TEST_F(CommandMacroEditor, OpeningFillsTheRowsFromTheMacrosAndSelectsTheFirstLabel) {
  CommandMacroWin& editor = open();
  EXPECT_EQ(editor.windowTitle(), "Edit Macros");
  EXPECT_EQ(editor.size(), QSize(594, 500));
  EXPECT_EQ(editor.StaticText1()->text(), "Macro Label");
  EXPECT_EQ(editor.StaticText2()->text(), "Macro Commands");
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(editor.MacroField(i)->value(), QStringLiteral("Macro %1").arg(i + 1));
  }
  EXPECT_EQ(editor.MacroCommand(2)->value(), "I;");
  EXPECT_EQ(editor.MacroCommand(0)->value(), "");
  EXPECT_EQ(editor.MacroField(0)->selectedText(), "Macro 1");
  EXPECT_EQ(editor.MacroField(10)->geometry().top(), 318);
  // An index past the rows gives nullptr rather than a field.
  EXPECT_EQ(editor.MacroField(16), nullptr);
}

// The label's blanks are kept, the command with no terminator is kept as it is, the emptied label
// stays empty, and the untouched row 2 keeps "I;". Save also updates the main window's button
// captions.
TEST_F(CommandMacroEditor, SaveHandsEveryRowToTheArraysAndTheButtonCaptions) {
  CommandMacroWin& editor = open();
  editor.MacroField(0)->setText(QStringLiteral(" Status "));
  editor.MacroCommand(0)->setText(QStringLiteral("I"));  // no terminator: kept as it is
  editor.MacroField(14)->setText(QString());
  editor.MacroCommand(14)->setText(QStringLiteral("F,00014250000;I;"));
  editor.SaveButton()->push();
  EXPECT_EQ(CommandMacroWin::existing(), nullptr);
  EXPECT_EQ(window->mCommandMacroButtonText.size(), 15);
  EXPECT_EQ(window->mCommandMacroCommandText.size(), 15);
  EXPECT_EQ(window->mCommandMacroButtonText[0], " Status ");
  EXPECT_EQ(window->mCommandMacroCommandText[0], "I");
  EXPECT_EQ(window->mCommandMacroButtonText[14], "");
  EXPECT_EQ(window->mCommandMacroCommandText[14], "F,00014250000;I;");
  EXPECT_EQ(window->mCommandMacroCommandText[2], "I;");
  EXPECT_EQ(window->CommandMacroButton(0)->text(), " Status ");
  EXPECT_EQ(window->CommandMacroButton(14)->text(), "");
  EXPECT_EQ(window->CommandMacroButton(1)->text(), "Macro 2");
}

TEST_F(CommandMacroEditor, CancelEscapeAndTheCloseBoxKeepTheMacros) {
  // way 0 is Cancel, 1 is Escape in a command field and 2 is the close box. The posted deletions
  // run after each way, so the next open builds a new editor.
  for (int way = 0; way < 3; ++way) {
    CommandMacroWin& editor = open();
    editor.MacroField(1)->setText(QStringLiteral("Changed"));
    editor.MacroCommand(1)->setText(QStringLiteral("O,01;"));
    if (way == 0) {
      editor.CancelButton()->push();
    } else if (way == 1) {
      QTest::keyClick(editor.MacroCommand(1), Qt::Key_Escape);
    } else {
      editor.close();
    }
    EXPECT_EQ(CommandMacroWin::existing(), nullptr) << way;
    EXPECT_EQ(window->mCommandMacroButtonText[1], "Macro 2") << way;
    EXPECT_EQ(window->mCommandMacroCommandText[1], "") << way;
    EXPECT_EQ(window->CommandMacroButton(1)->text(), "Macro 2") << way;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Reopening shows the stored label, not the one typed before the editor was closed.
  EXPECT_EQ(open().MacroField(1)->value(), "Macro 2");
}

// Inside HeldCtrl, copy and cut with nothing selected leave the clipboard and the text alone.
// Ctrl+A selects all, Ctrl+X cuts it and two pastes insert the text twice. Once Ctrl is released,
// typed text is added at the end.
TEST_F(CommandMacroEditor, ShortcutKeysEditTheCommandField) {
  CommandMacroWin& editor = open();
  platform::TextField* field = editor.MacroCommand(3);
  field->setText(QStringLiteral("F,00014250000;"));
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  {
    HeldCtrl ctrl(field);
    field->deselect();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);  // nothing selected
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_EQ(field->value(), "F,00014250000;");
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), "F,00014250000;");
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field->value(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "F,00014250000;");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->value(), "F,00014250000;F,00014250000;");
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);  // any other key: nothing
    EXPECT_EQ(field->value(), "F,00014250000;F,00014250000;");
  }
  QTest::keyClicks(field, QStringLiteral("I;"));
  EXPECT_EQ(field->value(), "F,00014250000;F,00014250000;I;");
}

// The whole text is selected and the clipboard is empty, so a paste by key or by menu must not
// replace the selection with nothing.
TEST_F(CommandMacroEditor, PasteWithAnEmptyClipboardDeletesNothing) {
  CommandMacroWin& editor = open();
  platform::TextField* field = editor.MacroCommand(0);
  field->setText(QStringLiteral("O,01;"));
  field->selectAll();
  QGuiApplication::clipboard()->clear();
  {
    HeldCtrl ctrl(field);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  }
  EXPECT_EQ(field->value(), "O,01;");
  chooser.choice = QStringLiteral("Paste");
  // With true as the last argument the call shows the program's menu and returns true. With false
  // it returns false and shows no menu, as the shown count staying at 1 below confirms.
  EXPECT_TRUE(editor.MacroCommand_MouseDown(*field, QPoint(4, 4), true));
  EXPECT_EQ(field->value(), "O,01;");
}

TEST_F(CommandMacroEditor, ContextMenuOffersWhatTheSelectionAndClipboardAllow) {
  CommandMacroWin& editor = open();
  platform::TextField* field = editor.MacroCommand(5);
  QGuiApplication::clipboard()->clear();
  EXPECT_TRUE(editor.MacroCommand_MouseDown(*field, QPoint(4, 4), true));
  // With no text and an empty clipboard, every row but Select All is recorded with "(off)".
  EXPECT_EQ(chooser.rows, (std::vector<std::string>{"Cut (off)", "Copy (off)", "Paste (off)",
                                                    "Delete (off)", "-", "Select All"}));
  EXPECT_FALSE(editor.MacroCommand_MouseDown(*field, QPoint(4, 4), false));
  EXPECT_EQ(chooser.shown, 1);

  field->setText(QStringLiteral("G,02;"));
  QGuiApplication::clipboard()->setText(QStringLiteral("P,0030;"));
  // Selecting from 0 to 2 selects "G,", so Delete leaves "02;" and does not touch the clipboard.
  field->setSelection(0, 2);
  chooser.choice = QStringLiteral("Delete");
  editor.MacroCommand_MouseDown(*field, QPoint(4, 4), true);
  EXPECT_EQ(chooser.rows, (std::vector<std::string>{"Cut", "Copy", "Paste", "Delete", "-",
                                                    "Select All"}));
  EXPECT_EQ(field->value(), "02;");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "P,0030;");

  chooser.choice = QStringLiteral("Select All");
  editor.MacroCommand_MouseDown(*field, QPoint(4, 4), true);
  EXPECT_EQ(field->selectedText(), "02;");
  chooser.choice = QStringLiteral("Copy");
  editor.MacroCommand_MouseDown(*field, QPoint(4, 4), true);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "02;");
  chooser.choice = QStringLiteral("Paste");
  QGuiApplication::clipboard()->setText(QStringLiteral("G,03;"));
  // Select All left "02;" selected, so the paste replaces it with the clipboard's "G,03;".
  editor.MacroCommand_MouseDown(*field, QPoint(4, 4), true);
  EXPECT_EQ(field->value(), "G,03;");
  field->selectAll();
  chooser.choice = QStringLiteral("Cut");
  editor.MacroCommand_MouseDown(*field, QPoint(4, 4), true);
  EXPECT_EQ(field->value(), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "G,03;");
  // An empty choice dismisses the menu, so nothing changes.
  chooser.choice.clear();  // dismissed
  field->setText(QStringLiteral("x"));
  editor.MacroCommand_MouseDown(*field, QPoint(4, 4), true);
  EXPECT_EQ(field->value(), "x");
}

// A real right click reaches the chooser through the field's own mouse handling. The count stays
// at 1 after the click on the label field.
TEST_F(CommandMacroEditor, ARightClickOnACommandFieldShowsTheProgramsMenu) {
  CommandMacroWin& editor = open();
  QTest::mouseClick(editor.MacroCommand(0), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(chooser.shown, 1);
  // The label fields have no menu of the program's.
  QTest::mouseClick(editor.MacroField(0), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(chooser.shown, 1);
}

// The button's push returns only after the editor has gone, so the zero-delay timer does its work
// while the push is still running.
TEST_F(CommandMacroEditor, TheButtonOpensItCentredOverTheMainWindowAndSaveReachesTheMacro) {
  window->setGeometry(100, 50, 600, 540);
  QPoint shownAt;
  QTimer::singleShot(0, [&] {
    CommandMacroWin* editor = CommandMacroWin::existing();
    ASSERT_NE(editor, nullptr);
    shownAt = editor->geometry().topLeft();
    editor->MacroCommand(0)->setText(QStringLiteral("I;"));
    editor->SaveButton()->push();
  });
  window->EditMacrosButton1()->push();
  // Horizontally centred: 100 + (600 - 594) / 2 = 103.
  EXPECT_EQ(shownAt, QPoint(103, 90));
  EXPECT_EQ(CommandMacroWin::existing(), nullptr);
  EXPECT_EQ(window->mCommandMacroCommandText[0], "I;");
}

TEST_F(CommandMacroEditor, QuitReachesTheProgramFromTheEditor) {
  CommandMacroWin& editor = open();
  // The main window's quit action is among the editor's own actions.
  EXPECT_TRUE(editor.actions().contains(window->FileQuit()));
}

// Commands copied one per line and pasted into a macro: the field, the port, the
// preferences file and the macro after a restart all hold the same one line.
TEST(CommandMacroEditorSaving, APastedMultiLineMacroIsShownSentStoredAndRestoredAlike) {
  // The first window lives in its own block, so it is closed and destroyed before the stored
  // preferences are read.
  StartupEnvironment environment;
  FakeClock clock;
  ScopedClock useClock{clock};
  FakeSystemInfo system;
  ScopedSystemInfo useSystem{system};
  FakeContextMenuChooser chooser;
  ScopedContextMenuChooser useChooser{chooser};
  QClipboard* clipboard = QGuiApplication::clipboard();
  {
    WindowHolder<StartingWindow1> window;
    FakeSerialLink* link = useFakeSerial1(*window);
    window->open();
    CommandMacroWin& editor = CommandMacroWin::open(*window);
    editor.show();

    platform::TextField* command = editor.MacroCommand(0);
    command->setFocus();
    // "V;\nI;\n" becomes "V; I;": the inner break becomes a blank and the final one is dropped.
    clipboard->setText(QStringLiteral("V;\nI;\n"));
    {
      HeldCtrl ctrl(command);
      QTest::keyClick(command, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(command->value(), "V; I;");
    EXPECT_EQ(command->displayText(), "V; I;");

    // A trailing CRLF adds nothing to the command.
    clipboard->setText(QStringLiteral("m,00;\r\n"));
    chooser.choice = QStringLiteral("Paste");
    editor.MacroCommand_MouseDown(*editor.MacroCommand(1), QPoint(4, 4), true);
    EXPECT_EQ(editor.MacroCommand(1)->value(), "m,00;");

    platform::TextField* label = editor.MacroField(0);
    label->setFocus();
    label->selectAll();
    // The label field treats a pasted line break the same way.
    clipboard->setText(QStringLiteral("Two\nlines\n"));
    QTest::keyClick(label, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(label->value(), "Two lines");

    editor.SaveButton()->push();
    EXPECT_EQ(window->mCommandMacroCommandText[0], "V; I;");
    // The earlier writes are cleared, so only the macro's own send is compared.
    link->writes.clear();
    window->CommandMacroButton(0)->push();
    EXPECT_EQ(link->written(), "V; I;");
    window->close();
  }
  // The preference keys number the rows from 1, so row 0 is stored as Macro1Command.
  EXPECT_EQ(environment.pref(QStringLiteral("Macro1Command")), "V; I;");
  EXPECT_EQ(environment.pref(QStringLiteral("Macro2Command")), "m,00;");
  EXPECT_EQ(environment.pref(QStringLiteral("Macro1Button")), "Two lines");

  // Resetting the globals stands for a restart; the new window reads the same preferences file
  // from the environment.
  FreshGlobals::reset();
  WindowHolder<StartingWindow1> restarted;
  FakeSerialLink* link = useFakeSerial1(*restarted);
  restarted->open();
  EXPECT_EQ(restarted->CommandMacroButton(0)->text(), "Two lines");
  link->writes.clear();
  restarted->CommandMacroButton(0)->push();
  EXPECT_EQ(link->written(), "V; I;");
  CommandMacroWin& editor = CommandMacroWin::open(*restarted);
  EXPECT_EQ(editor.MacroCommand(0)->value(), "V; I;");
  editor.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The file holds one value per line, but a line may still hold a lone CR or a Unicode
// line separator, or, copied from a web page, a no-break space or a character drawn as
// nothing: the macro is taken as its field would show it, and sent so.
TEST(CommandMacroEditorSaving, AStoredMacroWithALineEndInsideIsSentAsItsFieldShowsIt) {
  StartupEnvironment environment;
  FakeClock clock;
  ScopedClock useClock{clock};
  FakeSystemInfo system;
  ScopedSystemInfo useSystem{system};
  // Macro1's lone CRs give "V; I;" and Macro2's trailing U+2028 is dropped. Macro4's no-break
  // space becomes a blank, giving "V; I;", and Macro5's zero-width characters vanish, giving
  // "V;I;". Macro3's label "Two\rlines" shows as "Two lines", and Macro5's label drops the soft
  // hyphen and turns U+3000 into a blank, giving "Status ".
  environment.writePrefs({{"First", "1"},
                          {"Macro1Command", "V;\rI;\r"},
                          {"Macro2Command", QStringLiteral("O,01;\u2028")},
                          {"Macro3Button", "Two\rlines"},
                          {"Macro4Command", QStringLiteral("V;\u00A0I;")},
                          {"Macro5Command", QStringLiteral("\u200BV;\u2060I;\uFEFF")},
                          {"Macro5Button", QStringLiteral("Sta\u00ADtus\u3000")}});
  WindowHolder<StartingWindow1> window;
  FakeSerialLink* link = useFakeSerial1(*window);
  window->open();
  link->writes.clear();
  window->CommandMacroButton(0)->push();
  window->CommandMacroButton(1)->push();
  EXPECT_EQ(link->written(), "V; I;O,01;");
  link->writes.clear();
  window->CommandMacroButton(3)->push();
  window->CommandMacroButton(4)->push();
  EXPECT_EQ(link->written(), "V; I;V;I;");
  EXPECT_EQ(window->CommandMacroButton(2)->text(), "Two lines");
  EXPECT_EQ(window->CommandMacroButton(4)->text(), "Status ");
  CommandMacroWin& editor = CommandMacroWin::open(*window);
  // The editor's field shows exactly the cleaned value that the main window keeps and sends.
  EXPECT_EQ(editor.MacroCommand(0)->value(), window->mCommandMacroCommandText[0]);
  editor.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
