/*
 * Stands in for the main window in tests by overriding each event handler so it only appends a
 * text record to calls. Tests raise an event on a real control, then compare calls with the
 * records they expect. One macro per handler shape builds the overrides. Key and menu handlers
 * always return false, while mouse handlers return true. The macros are undefined before the class
 * closes, so files that include this header never see them.
 */
#pragma once

#include "mainwindow/Window1.h"
#include "support/WindowFixtures.h"

#include <QString>
#include <QStringList>

// A main window whose handlers only write down that they were called, and with what:
// "FreqMemory_Action(8)", "FolderPath_KeyDown(x)", "StatusField_MouseDown(context)".
class RecordingWindow1 : public Window1 {
 public:
  // Records in the order the handlers ran. Nothing clears it but the tests, so each test clears it
  // before the event it checks.
  QStringList calls;

  // The window's Open event, as the accessor that makes the main window raises it.
  void open() { eventOpen(); }

// The handler's name is turned into the text itself, so RECORD(Edit_Action) makes Edit_Action()
// append exactly "Edit_Action".
#define RECORD(handler) \
  void handler() override { calls << QStringLiteral(#handler); }
// The index is put in parentheses after the name: FreqMemory_Action called with 8 appends
// "FreqMemory_Action(8)".
#define RECORD_INDEX(handler) \
  void handler(qint64 index) override { calls << QStringLiteral(#handler "(%1)").arg(index); }
// The key text goes in the parentheses, and every key gets false as the answer.
#define RECORD_KEY(handler)                                       \
  bool handler(const QString& key) override {                     \
    calls << QStringLiteral(#handler "(%1)").arg(key);            \
    return false;                                                 \
  }
// The point is ignored, and the flag becomes "context" or "plain". Every press gets true as the
// answer.
#define RECORD_MOUSE(handler)                                                          \
  bool handler(const QPoint&, bool contextual) override {                              \
    calls << QStringLiteral(#handler "(%1)").arg(contextual ? "context" : "plain");    \
    return true;                                                                       \
  }
// Menu handlers take no argument and all answer false.
#define RECORD_MENU(handler)               \
  bool handler() override {                \
    calls << QStringLiteral(#handler);     \
    return false;                          \
  }

  // Each line must match a virtual of Window1 with the same signature, because override turns any
  // mismatch into a compile error.
  RECORD(TabPanel1_Change)
  RECORD(SerialPortMenu_Change)
  RECORD(SerialPortMenu_Close)
  RECORD_KEY(FolderPath_KeyDown)
  RECORD(DefaultButton_Action)
  RECORD(BrowseButton_Action)
  RECORD(StatusField_TextChange)
  RECORD(StatusField_Open)
  RECORD_KEY(StatusField_KeyDown)
  RECORD_MOUSE(StatusField_MouseDown)
  RECORD_INDEX(CommandMacroButton_Action)
  RECORD_KEY(TesterTermField_KeyDown)
  RECORD_MOUSE(TesterTermField_MouseDown)
  RECORD_KEY(TesterField_KeyDown)
  RECORD_INDEX(FreqMemory_Action)
  RECORD(Edit_Action)
  RECORD(UpDownArrows1_Up)
  RECORD(UpDownArrows1_Down)
  RECORD(StepSize_TextChange)
  RECORD(CurrentFreq_TextChange)
  RECORD_INDEX(OutputLevel_Action)
  RECORD(EnableOutput_Action)
  RECORD(RefreshPortButton_Action)
  RECORD(TestCommunicationsButton_Action)
  RECORD(GetRevButton_Action)
  RECORD(CopyNewFilesButton_Action)
  RECORD(SendRZ7Button_Action)
  RECORD(Sweep1_Action)
  RECORD(Sweep2_Action)
  RECORD(Sweep21_Action)
  RECORD(Info_Action)
  RECORD(EditFrequencyMemories_Action)
  RECORD(EditSweepMemories_Action)
  RECORD(EditOtherSettings_Action)
  RECORD(EditMacrosButton1_Action)
  RECORD(ClearButton_Action)
  RECORD(Serial1_DataAvailable)
  RECORD(MouseUpTimer_Action)
  RECORD(Event_Open)
  RECORD(Event_Close)
  RECORD_KEY(Event_KeyDown)
  RECORD_MENU(_HelpRZ7UtilHelp_Action)
  RECORD_MENU(_HelpReleaseNotes_Action)
  RECORD_MENU(_HelpAboutRZ7Util_Action)
  RECORD_MENU(_BrowserHelp_Action)

#undef RECORD
#undef RECORD_INDEX
#undef RECORD_KEY
#undef RECORD_MOUSE
#undef RECORD_MENU
};
