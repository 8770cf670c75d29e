/*
 * Routes each parsed generator reply to the settings editor it belongs to. Every method looks up
 * the open window of its editor class with existing() and passes the value on, and does nothing
 * when there is no such window. Frequency memories go to the frequency-memory editor. The
 * calibration factor, power-off time, LED brightness and the end of that editor's startup hold go
 * to the other-settings editor. Sweep fields and the end of the sweep startup hold go to the sweep
 * editor.
 */
#include "editors/EditorReplyTargets.h"

#include "editors/EditFrequencyMemoriesWindow.h"
#include "editors/EditOtherSettingsWindow.h"
#include "editors/EditSweepMemoriesWindow.h"

void EditorReplyTargets::showEditorMemory(int memory, const QString& mhzText) {
  if (EditFrequencyMemoriesWindow* editor = EditFrequencyMemoriesWindow::existing()) {
    editor->showMemory(memory, mhzText);
  }
}

void EditorReplyTargets::showCalibrationFactor(const QString& text) {
  if (EditOtherSettingsWindow* editor = EditOtherSettingsWindow::existing()) {
    editor->showCalibrationFactor(text);
  }
}

void EditorReplyTargets::showPowerOffTime(const QString& minutesText) {
  if (EditOtherSettingsWindow* editor = EditOtherSettingsWindow::existing()) {
    editor->showPowerOffTime(minutesText);
  }
}

void EditorReplyTargets::selectLedBrightness(int index) {
  if (EditOtherSettingsWindow* editor = EditOtherSettingsWindow::existing()) {
    editor->selectLedBrightness(index);
  }
}

void EditorReplyTargets::endOtherSettingsStartup() {
  if (EditOtherSettingsWindow* editor = EditOtherSettingsWindow::existing()) {
    editor->endStartupHold();
  }
}

void EditorReplyTargets::showSweep(int sweep, const SweepFields& fields) {
  if (EditSweepMemoriesWindow* editor = EditSweepMemoriesWindow::existing()) {
    editor->showSweep(sweep, fields);
  }
}

// Each editor class has its own endStartupHold, so ending the sweep hold leaves the other-settings
// window untouched.
void EditorReplyTargets::endSweepStartup() {
  if (EditSweepMemoriesWindow* editor = EditSweepMemoriesWindow::existing()) {
    editor->endStartupHold();
  }
}
