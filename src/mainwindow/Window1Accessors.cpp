// The accessors of the main window's controls: each finds its control by name, an
// array member by name and index, and hands it out as its kind.
#include "mainwindow/Window1.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "platform/controls/UpDownArrows.h"
#include "platform/layout/LayoutBuilder.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>

#include <limits>

using platform::CheckBox;
using platform::PopupMenu;
using platform::PushButton;
using platform::RadioButton;
using platform::TabPanel;
using platform::TextArea;
using platform::TextField;
using platform::UpDownArrows;

// The index is narrowed to int. Single controls pass the default -1, and member() has already kept
// any array index within int's range.
template <typename Control>
Control* Window1::control(const char* name, qint64 index) const {
  return m_layout->control<Control>(QString::fromLatin1(name), static_cast<int>(index));
}

// Array members must go through here rather than straight to control(), because control() narrows
// the index without any check.
template <typename Control>
Control* Window1::member(const char* name, qint64 index) const {
  // No member has a negative index; the registry knows the rest.
  if (index < 0 || index > std::numeric_limits<int>::max()) {
    return nullptr;
  }
  return control<Control>(name, index);
}

// Each accessor looks its control up again on every call, by the string that must match the name
// in the layout table; nothing is cached in the window.
TabPanel* Window1::TabPanel1() const { return control<TabPanel>("TabPanel1"); }
QLabel* Window1::StaticText18() const { return control<QLabel>("StaticText18"); }
PopupMenu* Window1::SerialPortMenu() const { return control<PopupMenu>("SerialPortMenu"); }
CheckBox* Window1::PortCheck() const { return control<CheckBox>("PortCheck"); }
TextField* Window1::PortField() const { return control<TextField>("PortField"); }
QLabel* Window1::StaticText1() const { return control<QLabel>("StaticText1"); }
QGroupBox* Window1::GroupBox2() const { return control<QGroupBox>("GroupBox2"); }
TextField* Window1::FolderPath() const { return control<TextField>("FolderPath"); }
QLabel* Window1::StaticText21() const { return control<QLabel>("StaticText21"); }
PushButton* Window1::DefaultButton() const { return control<PushButton>("DefaultButton"); }
PushButton* Window1::BrowseButton() const { return control<PushButton>("BrowseButton"); }
QLabel* Window1::StaticText22() const { return control<QLabel>("StaticText22"); }
QGroupBox* Window1::CheckNewFilesGroup() const { return control<QGroupBox>("CheckNewFilesGroup"); }
QLabel* Window1::SerialNumberText() const { return control<QLabel>("SerialNumberText"); }
QGroupBox* Window1::DownloadGroup() const { return control<QGroupBox>("DownloadGroup"); }
QLabel* Window1::StaticText5() const { return control<QLabel>("StaticText5"); }
QLabel* Window1::StaticText6() const { return control<QLabel>("StaticText6"); }
QLabel* Window1::MCUinstalledText() const { return control<QLabel>("MCUinstalledText"); }
QLabel* Window1::MCUavailableText() const { return control<QLabel>("MCUavailableText"); }
QLabel* Window1::StaticText23() const { return control<QLabel>("StaticText23"); }
QGroupBox* Window1::GroupBox1() const { return control<QGroupBox>("GroupBox1"); }
TextArea* Window1::StatusField() const { return control<TextArea>("StatusField"); }
QGroupBox* Window1::MacroButtonsGroupBox() const {
  return control<QGroupBox>("MacroButtonsGroupBox");
}
// Goes through member(), so a caller's -1 yields nullptr instead of being taken as the
// single-control index of the name.
PushButton* Window1::CommandMacroButton(qint64 index) const {
  return member<PushButton>("CommandMacroButton", index);
}
QLabel* Window1::StaticText19() const { return control<QLabel>("StaticText19"); }
TextArea* Window1::TesterTermField() const { return control<TextArea>("TesterTermField"); }
TextField* Window1::TesterField() const { return control<TextField>("TesterField"); }
QGroupBox* Window1::GroupBox5() const { return control<QGroupBox>("GroupBox5"); }
// Same path as CommandMacroButton; the memory buttons are the members 0 to 11 that the constructor
// hands to the reply targets.
PushButton* Window1::FreqMemory(qint64 index) const {
  return member<PushButton>("FreqMemory", index);
}
PushButton* Window1::Edit() const { return control<PushButton>("Edit"); }
QGroupBox* Window1::GroupBox6() const { return control<QGroupBox>("GroupBox6"); }
UpDownArrows* Window1::UpDownArrows1() const { return control<UpDownArrows>("UpDownArrows1"); }
TextField* Window1::StepSize() const { return control<TextField>("StepSize"); }
QLabel* Window1::StaticText26() const { return control<QLabel>("StaticText26"); }
TextField* Window1::CurrentFreq() const { return control<TextField>("CurrentFreq"); }
QGroupBox* Window1::GroupBox7() const { return control<QGroupBox>("GroupBox7"); }
// Same path. The radio buttons' indices are the slots 0 to 3 that the constructor copies into the
// Operate controls, and OutputLevel_Action receives the same index.
RadioButton* Window1::OutputLevel(qint64 index) const {
  return member<RadioButton>("OutputLevel", index);
}
QLabel* Window1::StaticText27() const { return control<QLabel>("StaticText27"); }
QLabel* Window1::StaticText28() const { return control<QLabel>("StaticText28"); }
QLabel* Window1::StaticText29() const { return control<QLabel>("StaticText29"); }
QLabel* Window1::StaticText30() const { return control<QLabel>("StaticText30"); }
QLabel* Window1::StaticText31() const { return control<QLabel>("StaticText31"); }
QLabel* Window1::StaticText32() const { return control<QLabel>("StaticText32"); }
QLabel* Window1::StaticText33() const { return control<QLabel>("StaticText33"); }
QLabel* Window1::StaticText34() const { return control<QLabel>("StaticText34"); }
QLabel* Window1::StaticText35() const { return control<QLabel>("StaticText35"); }
QLabel* Window1::StaticText36() const { return control<QLabel>("StaticText36"); }
CheckBox* Window1::EnableOutput() const { return control<CheckBox>("EnableOutput"); }
QLabel* Window1::StaticText43() const { return control<QLabel>("StaticText43"); }
QLabel* Window1::StaticText44() const { return control<QLabel>("StaticText44"); }
PushButton* Window1::RefreshPortButton() const { return control<PushButton>("RefreshPortButton"); }
PushButton* Window1::TestCommunicationsButton() const {
  return control<PushButton>("TestCommunicationsButton");
}
PushButton* Window1::GetRevButton() const { return control<PushButton>("GetRevButton"); }
PushButton* Window1::CopyNewFilesButton() const {
  return control<PushButton>("CopyNewFilesButton");
}
PushButton* Window1::SendRZ7Button() const { return control<PushButton>("SendRZ7Button"); }
QLabel* Window1::StaticText37() const { return control<QLabel>("StaticText37"); }
QLabel* Window1::StaticText38() const { return control<QLabel>("StaticText38"); }
QLabel* Window1::StaticText39() const { return control<QLabel>("StaticText39"); }
QLabel* Window1::StaticText40() const { return control<QLabel>("StaticText40"); }
QLabel* Window1::StaticText41() const { return control<QLabel>("StaticText41"); }
QLabel* Window1::StaticText42() const { return control<QLabel>("StaticText42"); }
PushButton* Window1::Sweep1() const { return control<PushButton>("Sweep1"); }
PushButton* Window1::Sweep2() const { return control<PushButton>("Sweep2"); }
PushButton* Window1::Sweep21() const { return control<PushButton>("Sweep21"); }
PushButton* Window1::Info() const { return control<PushButton>("Info"); }
PushButton* Window1::EditFrequencyMemories() const {
  return control<PushButton>("EditFrequencyMemories");
}
PushButton* Window1::EditSweepMemories() const { return control<PushButton>("EditSweepMemories"); }
PushButton* Window1::EditOtherSettings() const { return control<PushButton>("EditOtherSettings"); }
PushButton* Window1::EditMacrosButton1() const { return control<PushButton>("EditMacrosButton1"); }
PushButton* Window1::ClearButton() const { return control<PushButton>("ClearButton"); }
QLabel* Window1::DisplayStatus() const { return control<QLabel>("DisplayStatus"); }
// Found by name like the rest, so it must be in the layout table even though it was made after the
// other controls.
QLabel* Window1::FrequencyNotSent() const { return control<QLabel>("FrequencyNotSent"); }
// Dereferences m_serial1 without a check, so a link must be in place. After setSerial1ForTesting,
// this returns the test's link.
platform::SerialLink& Window1::Serial1() const { return *m_serial1; }
// The timers are the window's own objects, not layout controls, so they are returned directly
// instead of being looked up by name.
QTimer* Window1::MouseUpTimer() const { return m_mouseUpTimer; }
// Declaring killTimer() hides QObject::killTimer(int) in this class; the using-declaration in the
// header brings the base overload back, so both spellings still compile.
QTimer* Window1::killTimer() const { return m_killTimer; }
