// Every control event of the main window reaches its own handler method, array members
// with their own index, and the window's Open, Close and key events reach theirs.
#include "RecordingWindow1.h"

#include "support/FakeSerialLink.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "platform/controls/UpDownArrows.h"
#include "support/WindowFixtures.h"

#include <QLabel>
#include <QPoint>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One case: a label for the failure message, a function that raises the event on the window, and
// the records that event must leave.
struct Binding {
  const char* what;
  std::function<void(RecordingWindow1&)> raise;
  QStringList expected;
};

// The click lands at (5, 5) inside the widget, so the press and release fall on the control itself
// rather than on its edge.
void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(widget, button, Qt::NoModifier, QPoint(5, 5));
}

// The events in the order of the window's handler table.
std::vector<Binding> bindings() {
  using W = RecordingWindow1;
  // All entries run in this order on one window, so the page an entry brings forward stays current
  // for the entries after it.
  return {
      {"tab panel", [](W& w) { w.TabPanel1()->setValue(3); }, {"TabPanel1_Change"}},
      {"port menu change",
       [](W& w) {
         // The menu starts with no rows, so a row is added first and index 0 can then be chosen.
         w.SerialPortMenu()->addRow(QStringLiteral("/dev/ttyS0"));
         w.SerialPortMenu()->setListIndex(0);
       },
       {"SerialPortMenu_Change"}},
      {"folder key", [](W& w) { QTest::keyClick(w.FolderPath(), Qt::Key_X); },
       {"FolderPath_KeyDown(x)"}},
      {"Default",
       [](W& w) {
         // Bringing page 1 forward raises TabPanel1_Change. The clear drops that record, so only
         // the button's record remains.
         w.TabPanel1()->setValue(1);
         w.calls.clear();
         click(w.DefaultButton());
       },
       {"DefaultButton_Action"}},
      {"Browse", [](W& w) { click(w.BrowseButton()); }, {"BrowseButton_Action"}},
      {"log text", [](W& w) { w.StatusField()->setText(QStringLiteral("line")); },
       {"StatusField_TextChange"}},
      {"log key", [](W& w) { QTest::keyClick(w.StatusField(), Qt::Key_C, Qt::ControlModifier); },
       {"StatusField_KeyDown(c)"}},
      {"log right-click",
       [](W& w) { QTest::mousePress(w.StatusField()->viewport(), Qt::RightButton); },
       {"StatusField_MouseDown(context)"}},
      {"macro 0", [](W& w) { w.CommandMacroButton(0)->push(); }, {"CommandMacroButton_Action(0)"}},
      {"macro 14", [](W& w) { w.CommandMacroButton(14)->push(); },
       {"CommandMacroButton_Action(14)"}},
      {"terminal key (the terminal is disabled in its layout)",
       [](W& w) { QTest::keyClick(w.TesterTermField(), Qt::Key_A, Qt::ControlModifier); },
       {"TesterTermField_KeyDown(a)"}},
      {"terminal click",
       [](W& w) {
         // Page 4 is the Command Tester page, which holds the terminal. Its page-change record is
         // cleared in the same way.
         w.TabPanel1()->setValue(4);
         w.calls.clear();
         QTest::mousePress(w.TesterTermField()->viewport(), Qt::LeftButton);
       },
       {"TesterTermField_MouseDown(plain)"}},
      {"command entry key",
       [](W& w) {
         // The entry field starts disabled, and Qt gives disabled widgets no key events, so it is
         // enabled first.
         w.TesterField()->setEnabled(true);
         QTest::keyClick(w.TesterField(), Qt::Key_Semicolon);
       },
       {"TesterField_KeyDown(;)"}},
      {"memory 8, made after 9",
       [](W& w) {
         // Memory 8 is made after memory 9. The recorded 8 therefore shows the index comes from
         // the member itself, not from its place among its siblings.
         w.TabPanel1()->setValue(2);
         w.calls.clear();
         click(w.FreqMemory(8));
       },
       {"FreqMemory_Action(8)"}},
      {"memory 11", [](W& w) { w.FreqMemory(11)->push(); }, {"FreqMemory_Action(11)"}},
      {"Edit", [](W& w) { w.Edit()->push(); }, {"Edit_Action"}},
      {"arrow up", [](W& w) { click(w.UpDownArrows1()->upButton()); }, {"UpDownArrows1_Up"}},
      {"arrow down", [](W& w) { click(w.UpDownArrows1()->downButton()); }, {"UpDownArrows1_Down"}},
      {"step size", [](W& w) { w.StepSize()->setValue(QStringLiteral("0.001000")); },
       {"StepSize_TextChange"}},
      {"frequency field", [](W& w) { QTest::keyClick(w.CurrentFreq(), Qt::Key_1); },
       {"CurrentFreq_TextChange"}},
      {"level 3", [](W& w) { w.OutputLevel(3)->setValue(true); }, {"OutputLevel_Action(3)"}},
      {"level 0", [](W& w) { w.OutputLevel(0)->setValue(true); }, {"OutputLevel_Action(0)"}},
      {"output", [](W& w) { w.EnableOutput()->setValue(true); }, {"EnableOutput_Action"}},
      {"Refresh", [](W& w) { w.RefreshPortButton()->push(); }, {"RefreshPortButton_Action"}},
      {"Test", [](W& w) { w.TestCommunicationsButton()->push(); },
       {"TestCommunicationsButton_Action"}},
      {"Check Revisions", [](W& w) { w.GetRevButton()->push(); }, {"GetRevButton_Action"}},
      {"Copy New Files", [](W& w) { w.CopyNewFilesButton()->push(); },
       {"CopyNewFilesButton_Action"}},
      {"Send Firmware", [](W& w) { w.SendRZ7Button()->push(); }, {"SendRZ7Button_Action"}},
      {"Sweep 1", [](W& w) { w.Sweep1()->push(); }, {"Sweep1_Action"}},
      {"Sweep 2", [](W& w) { w.Sweep2()->push(); }, {"Sweep2_Action"}},
      {"Edit Sweeps", [](W& w) { w.Sweep21()->push(); }, {"Sweep21_Action"}},
      {"Info", [](W& w) { w.Info()->push(); }, {"Info_Action"}},
      {"Edit Frequency Memories", [](W& w) { w.EditFrequencyMemories()->push(); },
       {"EditFrequencyMemories_Action"}},
      {"Edit Sweep Memories", [](W& w) { w.EditSweepMemories()->push(); },
       {"EditSweepMemories_Action"}},
      {"Edit Other Settings", [](W& w) { w.EditOtherSettings()->push(); },
       {"EditOtherSettings_Action"}},
      {"Edit Macros", [](W& w) { w.EditMacrosButton1()->push(); }, {"EditMacrosButton1_Action"}},
      {"Clear", [](W& w) { w.ClearButton()->push(); }, {"ClearButton_Action"}},
      {"serial data",
       [](W& w) { useFakeSerial1(w)->arrive("I,00;"); },
       {"Serial1_DataAvailable"}},
      {"mouse-up timer",
       [](W& w) {
         // A single shot fires once and stops. That makes isActive false, which ends the wait and
         // leaves one record.
         w.MouseUpTimer()->setSingleShot(true);
         w.MouseUpTimer()->start();
         // Until it has fired: a busy machine may hold it back well beyond its 20 ms.
         static_cast<void>(
             QTest::qWaitFor([&w] { return !w.MouseUpTimer()->isActive(); }, 10000));
       },
       {"MouseUpTimer_Action"}},
      {"a key no control takes", [](W& w) { QTest::keyClick(w.StaticText18(), Qt::Key_Q); },
       {"Event_KeyDown(q)"}},
  };
}

// The window is shown and exposed so real mouse and key events reach it. Calls are cleared before
// each case, so the expected list holds only that event's records. EXPECT keeps the loop going,
// and each mismatch is reported under its label.
TEST(Window1Handlers, EveryControlEventReachesItsHandler) {
  WindowHolder<RecordingWindow1> window;
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  for (const Binding& binding : bindings()) {
    window->calls.clear();
    binding.raise(*window);
    EXPECT_EQ(window->calls, binding.expected) << binding.what;
  }
}

// open() raises the Open event without showing the window. The record order shows the log field
// hears Open before the window does.
TEST(Window1Handlers, ControlsHearOpenAndCloseBeforeTheWindow) {
  WindowHolder<RecordingWindow1> window;
  window->open();
  EXPECT_EQ(window->calls, (QStringList{"StatusField_Open", "Event_Open"}));

  window->calls.clear();
  // The window is shown before it is closed. The port menu's Close then comes before the window's
  // own Close.
  window->show();
  window->close();
  EXPECT_EQ(window->calls, (QStringList{"SerialPortMenu_Close", "Event_Close"}));
}

// Neither timer runs when the window is made. Their intervals are 20 ms and 250 ms.
TEST(Window1Handlers, TheMouseUpTimerAndTheKillTimerStartOff) {
  WindowHolder<RecordingWindow1> window;
  EXPECT_FALSE(window->MouseUpTimer()->isActive());
  EXPECT_EQ(window->MouseUpTimer()->interval(), 20);
  EXPECT_FALSE(window->killTimer()->isActive());
  EXPECT_EQ(window->killTimer()->interval(), 250);
}

}  // namespace
