#pragma once

#include "core/Globals.h"
#include "editors/DeviceEditorWindow.h"

#include <array>

class QGroupBox;

namespace platform {
class PushButton;
class TextField;
}  // namespace platform

// "Edit Frequency Memories": the generator's twelve frequency memories in MHz. Opening
// reads them all; the reply parser fills FreqMem(n) from each "M" record. "Apply" writes
// each memory that holds a valid frequency other than the generator's, then reads them
// all again; "Set All to Factory Default" has the generator restore its own.
class EditFrequencyMemoriesWindow : public DeviceEditorWindow<EditFrequencyMemoriesWindow> {
 public:
  EditFrequencyMemoriesWindow();

  QGroupBox* GroupBox1() const;
  // Members 0 to 11; nullptr for any other index.
  platform::TextField* FreqMem(int index) const;
  platform::PushButton* DefaultButton() const;

  // IsDirty(n): field n held a valid frequency other than the generator's copy at its
  // last change, and has not been written since.
  std::array<bool, kFrequencyMemoryCount> IsDirty{};

  void FreqMem_TextChange(int index);
  bool FreqMem_KeyDown(int index, const QString& key);
  void DefaultButton_Action();

 protected:
  bool hasValidChange() const override;
  std::vector<WriteStep> writeSteps() override;
  void setInputsEnabled(bool enabled) override;
};
