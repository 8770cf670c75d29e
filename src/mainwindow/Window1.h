#pragma once

#include "mainwindow/FrequencyPress.h"
#include "platform/SingleInstance.h"

#include <QByteArray>
#include <QMainWindow>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QAction;
class ReplyTargets;
class TerminalFeed;
class QGroupBox;
class QLabel;
class QTimer;

namespace platform {
class CheckBox;
class LayoutBuilder;
class PopupMenu;
class PushButton;
class RadioButton;
class SerialLink;
class TabPanel;
class TextArea;
class TextField;
class UpDownArrows;
}  // namespace platform

// The main window: the tab panel with the Port, Firmware, Operate, Configuration and
// Command Tester pages, the one serial port to the generator and the menus' handlers.
// There is one, reached through `Window1::instance()`; closing it ends the program.
//
// Its controls come from the layout table in Window1Layout.cpp; each is reached through
// the accessor of its name, an array member by name and index. The handlers live in the
// files of the parts of the program they belong to.
class Window1 : public platform::SingleInstanceWindow<Window1, QMainWindow> {
  Q_OBJECT

 public:
  // Made by `instance()`; a test may make one of its own.
  Window1();
  ~Window1() override;

  // --- Declared properties -------------------------------------------------------------
  // Revision text of the newest firmware file in the local firmware folder; empty if none.
  QString hmcuRevision;
  // Index of the chosen port in SerialPortMenu; -1 for none.
  qint64 m_Port = 0;
  // The quiet flag: true from creation to the end of start-up, and while the Port page
  // refills its list or its link test runs the new-firmware check.
  bool mStartup = true;
  // The fifteen macro captions and command texts, element i for macro button i.
  QStringList mCommandMacroButtonText;
  QStringList mCommandMacroCommandText;
  // Answer of the yes/cancel question window.
  bool m_MyYesWindowResponse = false;
  QString m_PortName;
  // The licence agreement was accepted in this run.
  bool m_Agree = false;

  // --- Control accessors, in creation order ----------------------------------------------
  platform::TabPanel* TabPanel1() const;
  QLabel* StaticText18() const;
  platform::PopupMenu* SerialPortMenu() const;
  platform::CheckBox* PortCheck() const;
  platform::TextField* PortField() const;
  QLabel* StaticText1() const;
  QGroupBox* GroupBox2() const;
  platform::TextField* FolderPath() const;
  QLabel* StaticText21() const;
  platform::PushButton* DefaultButton() const;
  platform::PushButton* BrowseButton() const;
  QLabel* StaticText22() const;
  QGroupBox* CheckNewFilesGroup() const;
  QLabel* SerialNumberText() const;
  QGroupBox* DownloadGroup() const;
  QLabel* StaticText5() const;
  QLabel* StaticText6() const;
  QLabel* MCUinstalledText() const;
  QLabel* MCUavailableText() const;
  QLabel* StaticText23() const;
  QGroupBox* GroupBox1() const;
  platform::TextArea* StatusField() const;
  QGroupBox* MacroButtonsGroupBox() const;
  // Members 0 to 14; nullptr for any other index.
  platform::PushButton* CommandMacroButton(qint64 index) const;
  QLabel* StaticText19() const;
  platform::TextArea* TesterTermField() const;
  platform::TextField* TesterField() const;
  QGroupBox* GroupBox5() const;
  // Members 0 to 11; nullptr for any other index.
  platform::PushButton* FreqMemory(qint64 index) const;
  platform::PushButton* Edit() const;
  QGroupBox* GroupBox6() const;
  platform::UpDownArrows* UpDownArrows1() const;
  platform::TextField* StepSize() const;
  QLabel* StaticText26() const;
  platform::TextField* CurrentFreq() const;
  QGroupBox* GroupBox7() const;
  // Members 0 (0 dBm) to 3 (-107 dBm); nullptr for any other index.
  platform::RadioButton* OutputLevel(qint64 index) const;
  QLabel* StaticText27() const;
  QLabel* StaticText28() const;
  QLabel* StaticText29() const;
  QLabel* StaticText30() const;
  QLabel* StaticText31() const;
  QLabel* StaticText32() const;
  QLabel* StaticText33() const;
  QLabel* StaticText34() const;
  QLabel* StaticText35() const;
  QLabel* StaticText36() const;
  platform::CheckBox* EnableOutput() const;
  QLabel* StaticText43() const;
  QLabel* StaticText44() const;
  platform::PushButton* RefreshPortButton() const;
  platform::PushButton* TestCommunicationsButton() const;
  platform::PushButton* GetRevButton() const;
  platform::PushButton* CopyNewFilesButton() const;
  platform::PushButton* SendRZ7Button() const;
  QLabel* StaticText37() const;
  QLabel* StaticText38() const;
  QLabel* StaticText39() const;
  QLabel* StaticText40() const;
  QLabel* StaticText41() const;
  QLabel* StaticText42() const;
  platform::PushButton* Sweep1() const;
  platform::PushButton* Sweep2() const;
  platform::PushButton* Sweep21() const;
  platform::PushButton* Info() const;
  platform::PushButton* EditFrequencyMemories() const;
  platform::PushButton* EditSweepMemories() const;
  platform::PushButton* EditOtherSettings() const;
  platform::PushButton* EditMacrosButton1() const;
  platform::PushButton* ClearButton() const;
  QLabel* DisplayStatus() const;
  // Made after the others: the dark-red line beside CurrentFreq that says why the
  // frequency was not sent; hidden while there is nothing to say.
  QLabel* FrequencyNotSent() const;
  // The controls without a face.
  platform::SerialLink& Serial1() const;
  // 20 ms, off at creation: started by the frequency arrows, stopped by its own action.
  QTimer* MouseUpTimer() const;
  // 250 ms, off at creation; nothing starts it.
  QTimer* killTimer() const;
  using QObject::killTimer;

  // The Command Tester terminal's receiving side; flush it before writing into the
  // terminal so received text keeps its place.
  TerminalFeed& terminalFeed() const { return *m_terminalFeed; }

  // Puts a scripted port in place of the real one, bound to the receive road as it was.
  void setSerial1ForTesting(std::unique_ptr<platform::SerialLink> link);

  // --- Menu items (Window1Menus.cpp) -----------------------------------------------------
  QAction* FileMenu() const;
  QAction* FileQuit() const;
  QAction* FileSaveAs() const;
  QAction* ViewMenu() const;
  QAction* ViewTraceMenu() const;
  QAction* HelpMenu() const;
  QAction* HelpRZ7UtilHelp() const;
  QAction* HelpReleaseNotes() const;
  QAction* HelpAboutRZ7Util() const;
  QAction* UntitledSeparator() const;
  QAction* BrowserHelp() const;

  // --- Control-event handlers ------------------------------------------------------------
  // Virtual so that a test's window can stand in for the work and see each call arrive.
  // Key handlers get the key as text (platform::keyText) and return true to consume it;
  // mouse-down handlers get the position in the control and whether the click asks for
  // a context menu, and return true when they have handled it.
  virtual void TabPanel1_Change();                   // Window1PortTab.cpp
  virtual void SerialPortMenu_Change();              // Window1PortTab.cpp
  virtual void SerialPortMenu_Close();               // Window1PortTab.cpp
  virtual bool FolderPath_KeyDown(const QString& key);  // Window1Folder.cpp
  virtual void DefaultButton_Action();               // Window1Folder.cpp
  virtual void BrowseButton_Action();                // Window1Folder.cpp
  virtual void StatusField_TextChange();             // Window1Editing.cpp
  virtual void StatusField_Open();                   // Window1Editing.cpp
  virtual bool StatusField_KeyDown(const QString& key);  // Window1Editing.cpp
  virtual bool StatusField_MouseDown(const QPoint& position, bool contextualClick);
  virtual void CommandMacroButton_Action(qint64 index);  // Window1Tester.cpp
  virtual bool TesterTermField_KeyDown(const QString& key);  // Window1Editing.cpp
  virtual bool TesterTermField_MouseDown(const QPoint& position, bool contextualClick);
  virtual bool TesterField_KeyDown(const QString& key);  // Window1Tester.cpp
  virtual void FreqMemory_Action(qint64 index);      // Window1Operate.cpp
  virtual void Edit_Action();                        // Window1Editors.cpp
  virtual void UpDownArrows1_Up();                   // Window1Operate.cpp
  virtual void UpDownArrows1_Down();                 // Window1Operate.cpp
  virtual void StepSize_TextChange();                // Window1Operate.cpp
  virtual void CurrentFreq_TextChange();             // Window1Operate.cpp
  virtual void OutputLevel_Action(qint64 index);     // Window1Operate.cpp
  virtual void EnableOutput_Action();                // Window1Operate.cpp
  virtual void RefreshPortButton_Action();           // Window1PortTab.cpp
  virtual void TestCommunicationsButton_Action();    // Window1PortTab.cpp
  virtual void GetRevButton_Action();                // Window1Firmware.cpp
  virtual void CopyNewFilesButton_Action();          // Window1Download.cpp
  virtual void SendRZ7Button_Action();               // Window1Load.cpp
  virtual void Sweep1_Action();                      // Window1Operate.cpp
  virtual void Sweep2_Action();                      // Window1Operate.cpp
  virtual void Sweep21_Action();                     // Window1Editors.cpp
  virtual void Info_Action();                        // Window1Operate.cpp
  virtual void EditFrequencyMemories_Action();       // Window1Editors.cpp
  virtual void EditSweepMemories_Action();           // Window1Editors.cpp
  virtual void EditOtherSettings_Action();           // Window1Editors.cpp
  virtual void EditMacrosButton1_Action();           // Window1Editors.cpp
  virtual void ClearButton_Action();                 // Window1Tester.cpp
  virtual void Serial1_DataAvailable();              // Window1Link.cpp
  virtual void MouseUpTimer_Action();                // Window1Operate.cpp

  // --- The window's own events -----------------------------------------------------------
  virtual void Event_Open();                         // Window1Lifecycle.cpp
  virtual void Event_Close();                        // Window1Lifecycle.cpp
  // A key that no control of the window took; true would consume it.
  virtual bool Event_KeyDown(const QString& key);    // Window1Editing.cpp
  virtual void Event_EnableMenuItems();              // Window1Menus.cpp

  // --- Menu handlers (Window1Menus.cpp); each returns whether it handled the command --
  virtual bool _HelpRZ7UtilHelp_Action();
  virtual bool _HelpReleaseNotes_Action();
  virtual bool _HelpAboutRZ7Util_Action();
  virtual bool _ViewTraceMenu_Action();
  virtual bool _BrowserHelp_Action();

  // --- Methods -----------------------------------------------------------------------------
  void ProcessCommandMacro(qint64 index);            // Window1Tester.cpp
  void UpdateTimeStamp();                            // Window1Link.cpp
  void MyMsgBox(const QString& text);                // Window1Link.cpp
  void SetStatus();                                  // Window1Link.cpp
  void GetOSRevision();                              // Window1Link.cpp
  void processRZ7data();                             // Window1Link.cpp
  void Checklocalfiles();                            // Window1Firmware.cpp
  bool CheckRZ7Revision();                           // Window1Firmware.cpp
  void CheckNewRevision();                           // Window1Firmware.cpp
  // CheckRZ7Revision and CheckNewRevision for a Firmware tab button; refused, with a
  // line, while the program is talking to the generator already (Window1Firmware.cpp).
  void checkRevisionsOfDevice();
  bool ShowReleaseNotes();                           // Window1Firmware.cpp
  void CheckFolderPath();                            // Window1Folder.cpp
  void DoMacDownload();                              // Window1Download.cpp
  bool HasRequiredFiles();                           // Window1Load.cpp
  bool LoadMcu();                                    // Window1Load.cpp

 protected:
  void eventOpen() override;
  void eventClose() override;
  // Closing the main window ends the program; its object stays until then.
  bool deleteWhenClosed() const override { return false; }
  void keyPressEvent(QKeyEvent* event) override;

 private:
  template <typename Control>
  Control* control(const char* name, qint64 index = -1) const;
  // An array member; nullptr for an index no member has.
  template <typename Control>
  Control* member(const char* name, qint64 index) const;
  void applyWindowSettings();
  // Binds every control event to its handler, in the order of the handler table.
  void bindHandlers();
  void bindSerial1();
  // A write held during a blocking exchange did not go out when the exchange ended: the
  // activity log says so, and the line beside the frequency field as well when it was
  // the frequency the field still shows (Window1Operate.cpp).
  void heldWriteNotSent(const QByteArray& command, const QString& what,
                        const QString& refusal);
  // The port menu shows the row of the port in use again, without reopening it; no row
  // when the menu has none of that name (Window1PortTab.cpp).
  void showPortInUse();
  // Binds the menu items to the menu handlers by item name (Window1Menus.cpp).
  void AddMenuHandlers();

  platform::LayoutBuilder* m_layout = nullptr;
  std::unique_ptr<platform::SerialLink> m_serial1;
  QTimer* m_mouseUpTimer = nullptr;
  QTimer* m_killTimer = nullptr;
  std::unique_ptr<ReplyTargets> m_replyTargets;
  TerminalFeed* m_terminalFeed = nullptr;
  // The window closed while it was still starting (the program was asked to quit):
  // start-up stops at its next step (Window1Lifecycle.cpp).
  bool m_closedDuringStartup = false;
  // A link test of the Port tab is running; a second click waits for nothing and does
  // nothing (Window1PortTab.cpp).
  bool m_linkTestRunning = false;
  // The press of the frequency arrows that the mouse-up timer sends at its release
  // (Window1Operate.cpp).
  FrequencyPress m_frequencyPress;
  // The last frequency write the port took, while the field still shows its frequency:
  // taken during a link test, it may yet not go out (Window1Operate.cpp).
  struct FrequencyWrite {
    QByteArray command;
    QString purpose;
  };
  std::optional<FrequencyWrite> m_frequencyInField;
};
