#pragma once

#include "editors/DeviceEditorWindow.h"
#include "editors/SweepMemoryValues.h"
#include "editors/ValueSources.h"

#include <QString>

#include <vector>

class QGroupBox;
class QLabel;
struct SweepFields;

namespace platform {
class CheckBox;
class TextField;
}  // namespace platform

// "Edit Programmable Sweep Memories": the generator's two sweep memories. Opening reads
// both and holds "Apply" until the reply for memory 2 is in or a second has passed; the
// reply parser fills the fields. "Apply" writes each memory that was read in this
// opening (its reply in the generator's full form), or whose every value the user
// entered, and is valid as a whole, then reads both again. A memory the user changed
// that cannot be written says so beside its "Repeat" box, and keeps "OK" from closing
// the window.
class EditSweepMemoriesWindow : public DeviceEditorWindow<EditSweepMemoriesWindow> {
 public:
  EditSweepMemoriesWindow();

  QGroupBox* GroupBox1() const;
  QGroupBox* GroupBox2() const;
  // The controls of sweep 1 or 2.
  platform::TextField* StartFreq(int sweep) const;
  platform::TextField* EndFreq(int sweep) const;
  platform::TextField* StepFreq(int sweep) const;
  platform::TextField* StepTime(int sweep) const;
  platform::CheckBox* Repeat(int sweep) const;
  // Why the sweep is not written, shown only while it is one the user changed.
  QLabel* UnwrittenLine(int sweep) const;

  // The reply parser's fill of one sweep's controls. A control that holds what the user
  // entered and the editor has not sent keeps it; every other fill raises the control's
  // event, as typing does.
  void showSweep(int sweep, const SweepFields& fields);

  // Every field's TextChange and every box's Action.
  void Sweep_Change();
  bool Sweep_KeyDown(const QString& key);

 protected:
  bool hasValidChange() const override;
  bool hasUnwrittenChange() const override;
  std::vector<WriteStep> writeSteps() override;
  void setInputsEnabled(bool enabled) override;

 private:
  sweep_memories::SweepInput input(int sweep) const;
  void showUnwritten(int sweep);
  // The number of one value of sweep 1 or 2 in m_sources.
  static int valueOf(int sweep, sweep_memories::SweepValue value);

  // Each value of both memories: read in this opening, or entered by the user since.
  ValueSources m_sources;
};
