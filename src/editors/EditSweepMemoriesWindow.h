#pragma once

#include "editors/DeviceEditorWindow.h"
#include "editors/SweepMemoryValues.h"

#include <array>

class QGroupBox;
struct SweepFields;

namespace platform {
class CheckBox;
class TextField;
}  // namespace platform

// "Edit Programmable Sweep Memories": the generator's two sweep memories. Opening reads
// both and holds "Apply" until the reply for memory 2 is in; the reply parser fills the
// fields. "Apply" writes each memory that was read in this opening and is valid as a
// whole, then reads both again.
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

  // The reply parser's fill of one sweep's controls; each fill raises the control's
  // event, as typing does.
  void showSweep(int sweep, const SweepFields& fields);

  // Every field's TextChange and every box's Action.
  void Sweep_Change();
  bool Sweep_KeyDown(const QString& key);

 protected:
  bool hasValidChange() const override;
  std::vector<WriteStep> writeSteps() override;
  void setInputsEnabled(bool enabled) override;

 private:
  sweep_memories::SweepInput input(int sweep) const;
  // The memory as it would be written; nothing unless it was read in this opening and
  // is valid as a whole.
  std::optional<sweep_memories::SweepTexts> writable(int sweep) const;

  // Whether the generator's reply for memory 1 or 2 (elements 1, 2) came in this opening.
  std::array<bool, 3> m_read{};
};
