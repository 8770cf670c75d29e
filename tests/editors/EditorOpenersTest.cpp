// The main window's buttons that open the device editors: each opens its editor
// beside the main window, modally, writes the editor's read command and returns once
// the editor has closed.
#include "core/Globals.h"
#include "editors/EditFrequencyMemoriesWindow.h"
#include "editors/EditOtherSettingsWindow.h"
#include "editors/EditSweepMemoriesWindow.h"
#include "mainwindow/Window1.h"
#include "platform/controls/PushButton.h"
#include "support/FakeSerialLink.h"
#include "support/FreshGlobals.h"
#include "support/WindowFixtures.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// One main-window button under test: its label tags each failure message, push finds it on the
// window, openEditor returns the open editor or null, and the last two fields are what that editor
// must show as its title and write on opening.
struct Opener {
  const char* button;
  std::function<platform::PushButton*(Window1&)> push;
  std::function<QDialog*()> openEditor;
  const char* title;
  QByteArray readCommand;
};

// "Edit" and "Edit Sweeps" are checked to open the same editors as their longer-named buttons.
TEST(EditorOpeners, EachButtonShowsItsEditorModallyBesideTheMainWindow) {
  const Opener openers[] = {
      {"Edit", [](Window1& w) { return w.Edit(); },
       [] { return EditFrequencyMemoriesWindow::existing(); }, "Edit Frequency Memories",
       "m,00;m,01;m,02;m,03;m,04;m,05;m,06;m,07;m,08;m,09;m,10;m,11;"},
      {"Edit Frequency Memories", [](Window1& w) { return w.EditFrequencyMemories(); },
       [] { return EditFrequencyMemoriesWindow::existing(); }, "Edit Frequency Memories",
       "m,00;m,01;m,02;m,03;m,04;m,05;m,06;m,07;m,08;m,09;m,10;m,11;"},
      {"Edit Sweeps", [](Window1& w) { return w.Sweep21(); },
       [] { return EditSweepMemoriesWindow::existing(); }, "Edit Programmable Sweep Memories",
       "Q,01;Q,02;"},
      {"Edit Sweep Memories", [](Window1& w) { return w.EditSweepMemories(); },
       [] { return EditSweepMemoriesWindow::existing(); }, "Edit Programmable Sweep Memories",
       "Q,01;Q,02;"},
      {"Edit Other Settings", [](Window1& w) { return w.EditOtherSettings(); },
       [] { return EditOtherSettingsWindow::existing(); }, "Edit Other Settings", "B;P;G;"},
  };
  // Each opener gets its own globals, main window and fake port, so nothing written or left open
  // carries over.
  for (const Opener& opener : openers) {
    FreshGlobals fresh;
    WindowHolder<Window1> window;
    FakeSerialLink* link = useFakeSerial1(*window);
    // The editor is expected at (220, 100), the window's top-left moved 100 right and 20 down.
    window->setGeometry(120, 80, 600, 540);
    QString title;
    QPoint place;
    bool modal = false;
    bool quitReachable = false;
    QByteArray writtenWhileOpen;
    // Pushing blocks until the editor closes, so this timer fires inside that wait, records the
    // editor's state and closes it to let the push return.
    QTimer::singleShot(0, [&] {
      QDialog* editor = opener.openEditor();
      ASSERT_NE(editor, nullptr) << opener.button;
      title = editor->windowTitle();
      place = editor->geometry().topLeft();
      modal = editor->isModal() && editor->isVisible();
      quitReachable = editor->actions().contains(window->FileQuit());
      writtenWhileOpen = link->written();
      editor->close();
    });
    opener.push(*window)->push();
    EXPECT_EQ(title, opener.title) << opener.button;
    EXPECT_EQ(place, QPoint(220, 100)) << opener.button;
    EXPECT_TRUE(modal) << opener.button;
    EXPECT_TRUE(quitReachable) << opener.button;
    EXPECT_EQ(writtenWhileOpen, opener.readCommand) << opener.button;
    // Equal to what was written while open, so closing wrote nothing more.
    EXPECT_EQ(link->written(), opener.readCommand) << opener.button;
    EXPECT_EQ(opener.openEditor(), nullptr) << opener.button;
    // Deletes the closed editor now, before the next opener looks for its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
