// The buttons that open the settings editors and the macro editor.
#include "mainwindow/Window1.h"

#include "editors/CommandMacroWin.h"
#include "editors/DeviceEditorFrame.h"
#include "editors/DeviceEditorWindow.h"
#include "editors/EditFrequencyMemoriesWindow.h"
#include "editors/EditOtherSettingsWindow.h"
#include "editors/EditSweepMemoriesWindow.h"

namespace {

// Every device editor gets the window and the link that Serial1 returns as its host.
EditorHost hostOf(Window1& window) {
  return {&window, &window.Serial1()};
}

}  // namespace

// Opens the same editor as EditFrequencyMemories_Action.
void Window1::Edit_Action() {
  showDeviceEditor<EditFrequencyMemoriesWindow>(hostOf(*this));
}

void Window1::EditFrequencyMemories_Action() {
  showDeviceEditor<EditFrequencyMemoriesWindow>(hostOf(*this));
}

// Opens the same editor as EditSweepMemories_Action.
void Window1::Sweep21_Action() {
  showDeviceEditor<EditSweepMemoriesWindow>(hostOf(*this));
}

void Window1::EditSweepMemories_Action() {
  showDeviceEditor<EditSweepMemoriesWindow>(hostOf(*this));
}

void Window1::EditOtherSettings_Action() {
  showDeviceEditor<EditOtherSettingsWindow>(hostOf(*this));
}

// The macro editor takes the window itself, not an EditorHost.
void Window1::EditMacrosButton1_Action() {
  showCommandMacroEditor(*this);
}
